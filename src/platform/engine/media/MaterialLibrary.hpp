#pragma once
// MaterialLibrary: the shared materials of a runtime, by name. Scene data names a shared
// material ("HardBorder"); every renderer and script that names it gets the same Material, so
// a colour set on it shows on every shape drawn with it. A material is made (with no property
// set) when its name is first asked for, and lives as long as the runtime: it outlives every
// scene object, and a colour set on it stays across scene loads until something sets it again.
// Addresses are stable, so holders keep plain pointers.

#include "platform/engine/media/Material.hpp"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class MaterialLibrary {
 public:
  // The shared material named `name`, made on first use (std::invalid_argument for an empty
  // name).
  Material& Shared(std::string_view name);
  // The shared material named `name` if one was made, else nullptr.
  Material* Find(std::string_view name) const;
  std::size_t Count() const { return materials_.size(); }

 private:
  std::map<std::string, std::unique_ptr<Material>, std::less<>> materials_;
};

}  // namespace engine
