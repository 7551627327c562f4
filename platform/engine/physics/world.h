// Inside the engine: the physics library's picture of the scene, brought up to date before each step and ray cast.
#pragma once

#include <memory>
#include <span>
#include <utility>

#include "engine/physics/physics.h"

namespace platform {

class PhysicsWorld {
public:
    // Each is a body or a fixed collider, in no particular order.
    using Pair = std::pair<Ref<Component>, Ref<Component>>;

    PhysicsWorld();
    ~PhysicsWorld();

    // Moves the bodies' nodes by one step, and says what touched in it.
    std::span<const Pair> Step();
    std::optional<RayHit> Raycast(const Ray& ray, float distance, LayerMask layers);

private:
    class Dynamics;
    std::unique_ptr<Dynamics> dynamics_;
};

}  // namespace platform
