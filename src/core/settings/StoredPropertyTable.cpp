/*
 * Both methods run the closures that AddRow built, in insertion order; a second WriteChanges would
 * subscribe, and so write, twice.
 */
#include "core/settings/StoredPropertyTable.hpp"

namespace Common::Settings {

void StoredPropertyTable::Read(storage::ISettingsStore& store) const {
  for (const Row& row : rows_) row.read(store);
}

void StoredPropertyTable::WriteChanges(storage::ISettingsStore& store, rx::CompositeDisposable& into) const {
  for (const Row& row : rows_) into.Add(row.writeChanges(store));
}

}  // namespace Common::Settings
