/*
 * Reads and writes single settings so that a read leaves the key holding the kind of value asked
 * for. The GetOrCreate functions test the kind, write the default if it does not fit, then read
 * the store again. All writes end in Save, which absorbs storage errors.
 */
#include "core/settings/StoredSettingsHelper.hpp"

#include "platform/log/Log.hpp"
#include "platform/storage/StorageErrors.hpp"

namespace Common::Settings {

// The store's getters return the default for a key of the other type, so a key holds a value of
// a type exactly when two different defaults read back the same value.
bool StoredSettingsHelper::HoldsInt(const storage::ISettingsStore& store, const std::string& key) {
  // A stored 0 reads 0 both times and counts as held; a text reads 0, then 1, and does not.
  return store.HasKey(key) && store.GetInt(key, 0) == store.GetInt(key, 1);
}

bool StoredSettingsHelper::HoldsString(const storage::ISettingsStore& store, const std::string& key) {
  return store.HasKey(key) && store.GetString(key, "0") == store.GetString(key, "1");
}

int32_t StoredSettingsHelper::GetOrCreateInt(storage::ISettingsStore& store, const std::string& key,
                                             int32_t defaultValue) {
  if (!HoldsInt(store, key)) {
    // A key that exists here holds the wrong kind, which deserves a warning; a missing key is
    // normal on a first start and stays silent.
    if (store.HasKey(key))
      logging::Warning("Stored setting \"{}\" does not hold an integer; it is reset to {}", key, defaultValue);
    WriteInt(store, key, defaultValue);
  }
  return store.GetInt(key, defaultValue);
}

bool StoredSettingsHelper::GetOrCreateBool(storage::ISettingsStore& store, const std::string& key, bool defaultValue) {
  // A stored 2 is an integer, so it reads as false and is left in the store, not reset to the
  // default.
  return GetOrCreateInt(store, key, defaultValue ? 1 : 0) == 1;
}

std::string StoredSettingsHelper::GetOrCreateString(storage::ISettingsStore& store, const std::string& key,
                                                    const std::function<std::string()>& makeDefault) {
  if (!HoldsString(store, key)) {
    if (store.HasKey(key)) logging::Warning("Stored setting \"{}\" does not hold a text; a new one is made", key);
    // The default maker runs only on this path, so a generated text is written once and later
    // reads return that same text.
    WriteString(store, key, makeDefault());
  }
  return store.GetString(key);
}

void StoredSettingsHelper::WriteInt(storage::ISettingsStore& store, const std::string& key, int32_t value) {
  store.SetInt(key, value);
  Save(store);
}

void StoredSettingsHelper::WriteBool(storage::ISettingsStore& store, const std::string& key, bool value) {
  WriteInt(store, key, value ? 1 : 0);
}

void StoredSettingsHelper::WriteString(storage::ISettingsStore& store, const std::string& key,
                                       const std::string& value) {
  store.SetString(key, value);
  Save(store);
}

void StoredSettingsHelper::Save(storage::ISettingsStore& store) {
  try {
    // Only StorageError is absorbed; an exception of an unrelated type still reaches the caller.
    store.Save();
  } catch (const storage::StorageError& error) {
    logging::Error("The stored settings could not be saved, the change is kept for the next save: {}", error.what());
  }
}

}  // namespace Common::Settings
