#include "platform/engine/EngineComponents.hpp"

#include "platform/engine/ComponentRegistry.hpp"
#include "platform/engine/anim/Animator.hpp"
#include "platform/engine/media/AudioSource.hpp"
#include "platform/engine/media/ParticleSystem.hpp"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& registry) {
  registry.Register<Animator>("Animator");
  registry.Register<AudioSource>("AudioSource");
  registry.Register<ParticleSystem>("ParticleSystem");
}

}  // namespace engine
