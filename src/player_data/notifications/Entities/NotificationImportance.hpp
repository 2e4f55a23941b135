#pragma once
// The importance of a notification channel, as the system settings order it.

#include "core/text/EnumTraits.hpp"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace Common::Notifications {

enum class NotificationImportance : int32_t { None = 0, Min = 1, Low = 2, Default = 3, High = 4, Max = 5 };

}  // namespace Common::Notifications

template <>
struct Common::EnumTraits<Common::Notifications::NotificationImportance> {
  using E = Common::Notifications::NotificationImportance;
  static constexpr std::array<std::pair<E, std::string_view>, 6> names{{
      {E::None, "None"},
      {E::Min, "Min"},
      {E::Low, "Low"},
      {E::Default, "Default"},
      {E::High, "High"},
      {E::Max, "Max"},
  }};
};
