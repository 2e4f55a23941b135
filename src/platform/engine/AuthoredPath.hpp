#pragma once
// How authored fields name other objects: "" is the component's own object, "A/B" one of its
// descendants, and "/A/B" any object of the scene by its path from a root object (the first
// part names the root). Components resolve these when they wake, so a misspelt path fails the
// scene load with the component and the field instead of a missing reference at play time.

#include <string_view>

namespace engine {

class Component;
class GameObject;

// The object at `path` as seen from `self`, or nullptr.
GameObject* FindAuthoredPath(const GameObject& self, std::string_view path);

// The object at `path` as seen from `who`'s object; std::invalid_argument naming `who`, the field
// and the path when there is none.
GameObject& RequireAuthoredPath(const Component& who, std::string_view path, std::string_view field);

// The component T on the object at `path`; std::invalid_argument when the object or the
// component is missing.
template <class T>
T& RequireAuthoredComponent(const Component& who, std::string_view path, std::string_view field);

}  // namespace engine

#include "platform/engine/AuthoredPath.inl"
