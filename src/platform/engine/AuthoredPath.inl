#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"

#include <stdexcept>
#include <string>

namespace engine {

template <class T>
T& RequireAuthoredComponent(const Component& who, std::string_view path, std::string_view field) {
  GameObject& object = RequireAuthoredPath(who, path, field);
  if (T* found = object.GetComponent<T>()) return *found;
  throw std::invalid_argument(who.Describe() + ": " + std::string(field) + " '" + std::string(path) +
                              "' has no component of the needed type");
}

}  // namespace engine
