#pragma once
// A scene object the game logic puts back to rest at every level load and at the end of a game.

namespace Velmora::Scripts::Game {

class IResettable {
 public:
  virtual ~IResettable() = default;
  virtual void Reset() = 0;
};

}  // namespace Velmora::Scripts::Game
