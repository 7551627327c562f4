// Colliders, falling bodies, contacts and ray casts. Nothing is simulated, or even built, while no body exists.
#pragma once

#include <memory>
#include <optional>

#include "engine/node.h"

namespace platform {

class Mesh;

// Contacts are steady: one lasts through the flicker of an edge, and those that begin in a step are told before those
// that end. One whose collider is switched off or destroyed ends without a word.
struct Contact {
    Node& other;  // the node of the collider touched, or of the body it belongs to
};

// A shape in its node's space. It belongs to the nearest body at or above its node; without one it stands fixed.
class Collider : public Component {
public:
    struct Shape {
        Bounds box;  // unless there is a mesh
        std::shared_ptr<Mesh> mesh;
        bool convex = true;
    };

    // None for a collider that physics is to ignore.
    virtual std::optional<Shape> SolidShape() const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class BoxCollider : public Collider {
public:
    Bounds LocalBounds() const { return Bounds::Around(center, size); }
    Bounds WorldBounds() const { return LocalBounds().Transformed(GetNode().WorldMatrix()); }
    std::optional<Shape> SolidShape() const override;

    Vec3 center{0};
    Vec3 size{1};
    // Only pointers hit a touch area. A box without depth, or on the interface's layer, is one without saying so.
    bool isTouchArea = false;
    FIELDS(BoxCollider, center, size, isTouchArea)
};

class MeshCollider : public Collider {
public:
    std::optional<Shape> SolidShape() const override;

    std::shared_ptr<Mesh> mesh;  // that of the node's mesh renderer when not given
    bool convex = false;         // the hull of the mesh; a body's meshes always are
    FIELDS(MeshCollider, mesh, convex)
};

// Falls, and turns about its node's origin. The game may move the node by hand at any time, along frozen axes too.
class RigidBody : public Component {
public:
    // A sleeping body stays put until it is woken or moved.
    void Sleep() { sleeping_ = true; }
    void WakeUp() { sleeping_ = false; }
    bool IsSleeping() const { return sleeping_; }

    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    bool freezeX = false, freezeY = false, freezeZ = false;
    bool freezeRotation = false;
    bool continuous = false;  // does not pass through thin things however fast it falls
    Vec3 velocity{0};
    FIELDS(RigidBody, mass, drag, angularDrag, freezeX, freezeY, freezeZ, freezeRotation, continuous, velocity)

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool sleeping_ = false;
};

struct RayHit {
    Ref<Node> node;
    Vec3 point, normal;
    float distance = 0;
};

class Physics {
public:
    static constexpr float kGravity = 9.81f;

    // The nearest solid collider on one of the layers, as the nodes stand now.
    static std::optional<RayHit> Raycast(const Ray& ray, float distance = 1000, LayerMask layers = LayerMask::All());

private:
    friend class Engine;
    static void Step();
    static void Reset();
};

}  // namespace platform
