/*
 * Keeps factories under unique names and builds a new installer on each request, handing its
 * ownership to the caller. Misuse surfaces as a BindingError that quotes the name.
 */
#include "platform/di/InstallerRegistry.hpp"

#include <fmt/format.h>

#include "platform/di/DiErrors.hpp"

namespace di {

void InstallerRegistry::Register(std::string name, Factory factory) {
  if (!factory) throw BindingError(fmt::format("installer \"{}\" registered without a factory", name));
  // Checked first because emplace would silently keep the old factory and drop the new one.
  if (Has(name)) throw BindingError(fmt::format("installer \"{}\" is already registered", name));
  factories_.emplace(std::move(name), std::move(factory));
}

// The map's transparent comparator lets a string_view be looked up without building a string.
bool InstallerRegistry::Has(std::string_view name) const { return factories_.find(name) != factories_.end(); }

std::unique_ptr<Installer> InstallerRegistry::Create(std::string_view name) const {
  const auto it = factories_.find(name);
  if (it == factories_.end()) throw BindingError(fmt::format("no installer is registered under the name \"{}\"", name));
  auto installer = it->second();
  // A factory may return null, so callers are spared that check.
  if (!installer) throw BindingError(fmt::format("the factory of installer \"{}\" returned nothing", name));
  return installer;
}

std::vector<std::string> InstallerRegistry::Names() const {
  std::vector<std::string> names;
  names.reserve(factories_.size());
  for (const auto& [name, factory] : factories_) names.push_back(name);
  return names;
}

}  // namespace di
