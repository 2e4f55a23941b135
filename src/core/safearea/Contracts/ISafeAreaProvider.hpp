#pragma once
// The safe area of the screen: the part of it in which the interface is fully visible.

#include "platform/engine/Screen.hpp"

namespace Common::Engine {

class ISafeAreaProvider {
 public:
  virtual ~ISafeAreaProvider() = default;
  // In screen pixels, origin at the lower-left corner, y upwards.
  virtual engine::ScreenRect SafeArea() const = 0;
};

}  // namespace Common::Engine
