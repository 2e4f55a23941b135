#pragma once
// The engine's own scene components, by the names scene files use for them.

namespace engine {

class ComponentRegistry;

// Registers Animator, AudioSource, ParticleSystem, VideoPlayer, Rigidbody, CircleCollider,
// BoxCollider, PolygonCollider and EdgeCollider under those names.
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace engine
