#pragma once
// Installers by name, so that a scene file can list the installers of its context.
//
//   registry.Register(GameplayInstaller::kRegistryName, [] { return std::make_unique<GameplayInstaller>(); });
//   container.Install(registry.Create("Game.GameplayInstaller"));
//
// A name is "<Feature>.<Installer class>", kept by the installer class as kRegistryName, and is
// registered only for an installer that a scene file lists. Registering a name twice and
// creating an unknown name throw BindingError.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/di/Installer.hpp"

namespace di {

class InstallerRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Installer>()>;

  void Register(std::string name, Factory factory);
  bool Has(std::string_view name) const;
  std::unique_ptr<Installer> Create(std::string_view name) const;
  // Every registered name, in alphabetical order.
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace di
