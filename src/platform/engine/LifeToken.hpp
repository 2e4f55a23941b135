#pragma once
// LifeToken: a liveness marker an owner keeps as a member.
//
// Callbacks that may outlive their owner (worker results posted to the main thread, timers,
// tweens) capture Watch() instead of the owner itself and check it before touching the owner.
// The token dies with its owner, or earlier through Kill(). A token is not copyable: a copy of
// the owner is a different owner with its own life.

#include <memory>

namespace engine {

class LifeToken {
 public:
  LifeToken() : state_(std::make_shared<char>(0)) {}
  LifeToken(const LifeToken&) = delete;
  LifeToken& operator=(const LifeToken&) = delete;
  ~LifeToken() = default;

  // A weak watch on this token; expired once the token is killed or destroyed.
  std::weak_ptr<const void> Watch() const { return state_; }
  bool IsAlive() const { return state_ != nullptr; }
  // Ends the owner's life early; every watch taken before or after reads as expired.
  void Kill() { state_.reset(); }

 private:
  std::shared_ptr<const void> state_;
};

}  // namespace engine
