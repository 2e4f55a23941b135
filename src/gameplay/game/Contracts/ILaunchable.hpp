#pragma once
// A scene object the game logic starts at every level load, after resetting it.

namespace Velmora::Scripts::Game {

class ILaunchable {
 public:
  virtual ~ILaunchable() = default;
  virtual void Launch() = 0;
};

}  // namespace Velmora::Scripts::Game
