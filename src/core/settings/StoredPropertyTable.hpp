#pragma once
// A store's table of stored properties: one row per reactive property, naming the key it is kept
// under in the stored settings, its default and how its value converts to and from what is
// stored. A store fills its table once, in the order in which a first start writes the keys:
//
//   table.Switch(musicToggled, "music_enabled", true, &MusicToggled::Toggled)
//       .Integer(userXP, "user_xp", 0, &UserXP::XPAmount);
//
// Each row's value type holds the one field the row names (a default-constructed value with
// that field set is what the property receives).
//
// - Read sets every property from its key, row by row, by the rules of StoredSettingsHelper: a
//   key that is missing is written with the row's default and saved; one that holds a value of
//   the other kind (a text for an integer, an integer for a text) is treated the same way, with
//   a warning.
// - WriteChanges subscribes to every property: each later value (not the one held when it
//   subscribes) is written under its key and saved at once. A property assigned the value it
//   holds publishes nothing, so nothing is written.
//
// The rows refer to the properties: the table belongs to the object that owns them, and the
// subscriptions of WriteChanges must end before the properties and the store do.

#include "core/settings/StoredSettingsHelper.hpp"
#include "platform/rx/Rx.hpp"
#include "platform/storage/ISettingsStore.hpp"

#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Common::Settings {

// What an Integer row stores: an int32_t, or an enumeration over int32_t (stored as its number;
// a stored number outside the enumeration's names is passed on as it is).
template <typename F>
concept StoredInteger = std::same_as<F, int32_t> ||
    (std::is_enum_v<F>&& std::same_as<std::underlying_type_t<F>, int32_t>);

class StoredPropertyTable {
 public:
  StoredPropertyTable() = default;
  StoredPropertyTable(const StoredPropertyTable&) = delete;
  StoredPropertyTable& operator=(const StoredPropertyTable&) = delete;

  // A switch, stored as 1 (on) or 0 (off); any stored number other than 1 reads off.
  template <std::default_initializable T>
  StoredPropertyTable& Switch(rx::ReactiveProperty<T>& property, std::string key, bool defaultValue, bool T::*field) {
    return AddRow(
        property, std::move(key),
        [defaultValue, field](storage::ISettingsStore& store, const std::string& k) {
          return With(field, StoredSettingsHelper::GetOrCreateBool(store, k, defaultValue));
        },
        [field](storage::ISettingsStore& store, const std::string& k, const T& value) {
          StoredSettingsHelper::WriteBool(store, k, value.*field);
        });
  }

  // A whole number or an enumeration, stored as that number.
  template <std::default_initializable T, StoredInteger F>
  StoredPropertyTable& Integer(rx::ReactiveProperty<T>& property, std::string key, std::type_identity_t<F> defaultValue,
                               F T::*field) {
    return AddRow(
        property, std::move(key),
        [defaultValue, field](storage::ISettingsStore& store, const std::string& k) {
          return With(field, static_cast<F>(
                                 StoredSettingsHelper::GetOrCreateInt(store, k, static_cast<int32_t>(defaultValue))));
        },
        [field](storage::ISettingsStore& store, const std::string& k, const T& value) {
          StoredSettingsHelper::WriteInt(store, k, static_cast<int32_t>(value.*field));
        });
  }

  // A text; its default is made only when the key holds none (a new identifier, say).
  template <std::default_initializable T>
  StoredPropertyTable& Text(rx::ReactiveProperty<T>& property, std::string key,
                            std::function<std::string()> makeDefault, std::string T::*field) {
    return AddRow(
        property, std::move(key),
        [makeDefault = std::move(makeDefault), field](storage::ISettingsStore& store, const std::string& k) {
          return With(field, StoredSettingsHelper::GetOrCreateString(store, k, makeDefault));
        },
        [field](storage::ISettingsStore& store, const std::string& k, const T& value) {
          StoredSettingsHelper::WriteString(store, k, value.*field);
        });
  }

  // Sets every property from the store, in table order.
  void Read(storage::ISettingsStore& store) const;
  // Writes every later change of every property to `store`; the subscriptions go to `into`.
  void WriteChanges(storage::ISettingsStore& store, rx::CompositeDisposable& into) const;

 private:
  struct Row {
    std::function<void(storage::ISettingsStore&)> read;
    std::function<rx::Subscription(storage::ISettingsStore&)> writeChanges;
  };

  template <typename T, typename F>
  static T With(F T::*field, F value) {
    T result{};
    result.*field = std::move(value);
    return result;
  }

  template <typename T, typename ReadValue, typename WriteValue>
  StoredPropertyTable& AddRow(rx::ReactiveProperty<T>& property, std::string key, ReadValue read, WriteValue write) {
    rows_.push_back(Row{
        [&property, key, read](storage::ISettingsStore& store) { property.SetValue(read(store, key)); },
        [&property, key, write](storage::ISettingsStore& store) {
          return property.AsObservable().Skip(1).Subscribe(
              [&store, key, write](const T& value) { write(store, key, value); });
        },
    });
    return *this;
  }

  std::vector<Row> rows_;
};

}  // namespace Common::Settings
