// Sparks, smoke and confetti: small squares that are emitted, fly and fade.
#pragma once

#include <vector>

#include "engine/curve.h"
#include "engine/random.h"
#include "engine/render/renderer.h"

namespace platform {

// In a template one number, or [least, most].
struct ValueRange {
    float least = 0, most = 0;

    static ValueRange Read(const JsonValue& json);
    float Pick(Generator& chance) const { return chance.Range(least, most); }
};

// Lengths are in the node's own units, so an effect scales with its place in the tree.
class ParticleSystem : public Renderer {
public:
    // Where particles start and head: out of a ball; out of a disc in x and y; up the y axis, out of a disc and spread
    // by `angle`, or out of `box`.
    enum class Shape { Sphere, Circle, Cone, Box };
    NESTED_ENUM_NAMES(Shape, Sphere, Circle, Cone, Box)
    // Towards the camera, lying flat, or towards the camera with its top leading the way.
    enum class Facing { Camera, Ground, Velocity };
    NESTED_ENUM_NAMES(Facing, Camera, Ground, Velocity)

    struct Burst {
        float time = 0;
        int count = 0;
        FIELDS(Burst, time, count)
    };

    // Play starts the cycle again; Stop ends it and lets living particles run out.
    void Play();
    void Stop() { playing_ = false; }
    void Clear() { particles_.clear(); }
    bool IsPlaying() const { return playing_ || !particles_.empty(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }

    std::optional<Bounds> WorldBounds() const override;
    void Draw(const gpu::Surface& surface, const gpu::View& view) override;
    void Validate() const override;

    float duration = 1;
    bool loop = false;
    bool playOnEnable = true;
    bool emitting = true;
    bool worldSpace = false;  // particles stay behind when the node moves
    float rate = 0;           // a second
    std::vector<Burst> bursts;
    int maxParticles = 256;

    Shape shape = Shape::Sphere;
    float radius = 0;
    float angle = 25;
    Vec3 box{1};

    ValueRange lifetime{1, 1}, speed, size{1, 1}, rotation, spin;
    std::vector<Color> colors;  // each particle takes one; white without any
    Vec3 gravity{0};
    float drag = 0;  // the rate at which speed is lost, a second

    Curve sizeOverLife, alphaOverLife;  // factors, over 0 to 1
    std::optional<Color> endColor;
    Facing facing = Facing::Camera;
    float stretch = 1;  // height over width

    FIELDS_WITH_BASE(ParticleSystem, Renderer, duration, loop, playOnEnable, emitting, worldSpace, rate, bursts,
                     maxParticles, shape, radius, angle, box, lifetime, speed, size, rotation, spin, colors, gravity,
                     drag, sizeOverLife, alphaOverLife, endColor, facing, stretch)

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnAfterFrame() override;

private:
    struct Particle {
        Vec3 position, velocity;
        float age, lifetime, size, rotation, spin;
        Color color;
    };

    void Move(float delta);
    void RunCycle(float delta);
    void Emit(Vec3 worldShift);
    Ray PickStart();
    float SizeOf(const Particle& particle) const;
    Color ColorOf(const Particle& particle) const;
    Mat4 SpaceToWorld() const { return worldSpace ? Mat4(1) : GetNode().WorldMatrix(); }
    float NodeScale() const { return glm::length(Vec3(GetNode().WorldMatrix()[0])); }

    std::vector<Particle> particles_;
    Generator chance_{0};
    bool playing_ = false;
    float time_ = 0;
    float owed_ = 0;  // the fraction of a particle that `rate` has not yet paid out
    std::optional<Vec3> lastPosition_;
    std::vector<QuadVertex> quads_;
    gpu::Copy copy_;
};

}  // namespace platform
