/*
 * Fills a registry with the engine's built-in component types so that scene data can create them
 * by name. It can run once per registry: a second call throws at "Animator", the first name it
 * would repeat.
 */
#include "platform/engine/EngineComponents.hpp"

#include "platform/engine/ComponentRegistry.hpp"
#include "platform/engine/anim/Animator.hpp"
#include "platform/engine/media/AudioSource.hpp"
#include "platform/engine/media/ParticleSystem.hpp"
#include "platform/engine/media/VideoPlayer.hpp"
#include "platform/engine/physics/BoxCollider.hpp"
#include "platform/engine/physics/CircleCollider.hpp"
#include "platform/engine/physics/EdgeCollider.hpp"
#include "platform/engine/physics/PolygonCollider.hpp"
#include "platform/engine/physics/Rigidbody.hpp"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& registry) {
  // These strings are the lookup keys, matched exactly and with case. Their order does not affect
  // lookup.
  registry.Register<Animator>("Animator");
  registry.Register<AudioSource>("AudioSource");
  registry.Register<ParticleSystem>("ParticleSystem");
  registry.Register<VideoPlayer>("VideoPlayer");
  registry.Register<Rigidbody>("Rigidbody");
  registry.Register<CircleCollider>("CircleCollider");
  registry.Register<BoxCollider>("BoxCollider");
  registry.Register<PolygonCollider>("PolygonCollider");
  registry.Register<EdgeCollider>("EdgeCollider");
}

}  // namespace engine
