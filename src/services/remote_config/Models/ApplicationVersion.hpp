#pragma once
// A version of two to four dot-separated components (major.minor[.build[.revision]]), each a
// non-negative 32-bit decimal integer. Versions compare component by component; an absent build
// or revision is lower than any present one, so 1.2 < 1.2.0 < 1.2.0.0.

#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>

namespace PluginsAdditions::FirebaseAdditions::RemoteConfig {

struct ApplicationVersion {
  int32_t major = 0;
  int32_t minor = 0;
  int32_t build = -1;     // -1: absent
  int32_t revision = -1;  // -1: absent

  // std::nullopt for anything else than two to four components of decimal digits in range
  // (no sign, no spaces, no empty component).
  static std::optional<ApplicationVersion> Parse(std::string_view text);

  friend auto operator<=>(const ApplicationVersion&, const ApplicationVersion&) = default;
};

}  // namespace PluginsAdditions::FirebaseAdditions::RemoteConfig
