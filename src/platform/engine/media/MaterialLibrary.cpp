/*
 * Creates materials on demand and owns them through unique_ptr, so map changes never move a
 * Material; Find only looks and creates nothing.
 */
#include "platform/engine/media/MaterialLibrary.hpp"

#include <stdexcept>

namespace engine {

Material& MaterialLibrary::Shared(std::string_view name) {
  if (name.empty()) throw std::invalid_argument("a shared material needs a name");
  if (auto it = materials_.find(name); it != materials_.end()) return *it->second;
  auto made = std::make_unique<Material>(std::string(name));
  // The reference is taken before the move below, which leaves made null.
  Material& material = *made;
  materials_.emplace(std::string(name), std::move(made));
  return material;
}

Material* MaterialLibrary::Find(std::string_view name) const {
  auto it = materials_.find(name);
  return it == materials_.end() ? nullptr : it->second.get();
}

}  // namespace engine
