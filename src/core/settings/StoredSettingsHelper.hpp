#pragma once
// Reading and writing the player's stores in the stored settings.
//
// - A key is read once, when a store is created; a key that is missing is written at once with
//   its default and saved. A key that holds a value of another type (a text where an integer
//   belongs, as a damaged or much older settings file may have) is treated the same way: it is
//   logged and overwritten with the default, so that what the game shows and what is stored
//   agree.
// - Booleans are the integers 1 and 0; on reading, only 1 is true.
// - Every write is saved at once. A save that fails is logged, and the change stays staged in
//   the store, so the next save writes it too; a failed save never reaches the caller.

#include "platform/storage/ISettingsStore.hpp"

#include <cstdint>
#include <functional>
#include <string>

namespace Common::Settings {

struct StoredSettingsHelper {
  // Whether `key` holds an integer (false when it is missing or holds anything else).
  static bool HoldsInt(const storage::ISettingsStore& store, const std::string& key);
  // Whether `key` holds a text (false when it is missing or holds anything else).
  static bool HoldsString(const storage::ISettingsStore& store, const std::string& key);

  static int32_t GetOrCreateInt(storage::ISettingsStore& store, const std::string& key, int32_t defaultValue);
  static bool GetOrCreateBool(storage::ISettingsStore& store, const std::string& key, bool defaultValue);
  // The stored text; when there is none, `makeDefault` makes one (a new identifier, say), which is
  // written and saved.
  static std::string GetOrCreateString(storage::ISettingsStore& store, const std::string& key,
                                       const std::function<std::string()>& makeDefault);

  static void WriteInt(storage::ISettingsStore& store, const std::string& key, int32_t value);
  static void WriteBool(storage::ISettingsStore& store, const std::string& key, bool value);
  static void WriteString(storage::ISettingsStore& store, const std::string& key, const std::string& value);
  // Saves what is staged, logging a failure instead of raising it.
  static void Save(storage::ISettingsStore& store);
};

}  // namespace Common::Settings
