#pragma once
// A group of bindings. The container keeps an installer it created alive as long as itself, so
// the bindings may refer to the installer's own settings. An installer may install others.

namespace di {

class DiContainer;

class Installer {
 public:
  virtual ~Installer();
  virtual void InstallBindings(DiContainer& container) = 0;
};

}  // namespace di
