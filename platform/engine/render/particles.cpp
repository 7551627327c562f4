/*
 * Keeps a list of living particles, emits new ones over a timed cycle and draws them all as one
 * list of quads. After each frame the living are moved and the spent dropped before the cycle
 * emits, so a new particle stays at age 0 until the next frame. Particles are held in the node's
 * space, or in the world with `worldSpace`; SpaceToWorld carries either into the world for bounds
 * and drawing. Nothing is emitted until Play has started the cycle.
 */
#include "engine/render/particles.h"

#include "engine/register.h"
#include "engine/time.h"

namespace platform {

ValueRange ValueRange::Read(const JsonValue& json) {
    const Vec4 ends = ReadVector(json, 2, 0);
    return {ends.x, ends.y};
}

REGISTER_COMPONENT(ParticleSystem)

void ParticleSystem::Validate() const {
    // Size, colour and opacity divide age by lifetime, so a lifetime of 0 must not get through.
    if (duration <= 0 || lifetime.least <= 0) throw ContentError("duration and lifetime must be above 0");
}

void ParticleSystem::Play() {
    // Seeded from the moment and the place, so that a replayed game looks the same and no two effects look alike.
    chance_ = Generator(Time::FrameCount() << 16 ^ std::hash<std::string>()(GetNode().Name()) ^ chance_.Next());
    playing_ = true;
    time_ = owed_ = 0;
    // Forgotten so that a node moved since the last cycle does not spread its first particles back
    // to its old place.
    lastPosition_.reset();
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (playOnEnable) Play();
}

void ParticleSystem::OnDisable() {
    // Emptied before the base class reports visibility: without particles there are no bounds.
    Stop();
    Clear();
    Renderer::OnDisable();
}

void ParticleSystem::OnAfterFrame() {
    Move(Time::Delta());
    if (playing_) RunCycle(Time::Delta());
}

void ParticleSystem::Move(float delta) {
    // Gravity is given in the node's units, so particles that live in the world need it scaled.
    const Vec3 pull = gravity * delta * (worldSpace ? NodeScale() : 1);
    // Exponential, so that the loss does not depend on how frames divide the time: a drag of 1
    // keeps about 0.37 of the speed after a second.
    const float kept = std::exp(-drag * delta);
    for (Particle& particle : particles_) {
        particle.age += delta;
        particle.velocity = (particle.velocity + pull) * kept;
        particle.position += particle.velocity * delta;
        particle.rotation += particle.spin * delta;
    }
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

void ParticleSystem::RunCycle(float delta) {
    const Vec3 position = GetNode().Position();
    const Vec3 wayBack = lastPosition_.value_or(position) - position;
    lastPosition_ = position;

    const float end = std::min(time_ + delta, duration);
    if (emitting) {
        for (const Burst& burst : bursts) {
            // The step covers its start but not its end, so a burst on the border of two steps
            // fires once. A burst has to lie before `duration` to fire.
            if (burst.time < time_ || burst.time >= end) continue;
            for (int i = 0; i < burst.count; ++i) Emit(Vec3(0));
        }
        // Spread along the way just travelled, so that a quick emitter leaves a line and not clumps.
        for (owed_ += rate * (end - time_); owed_ >= 1; --owed_) Emit(wayBack * chance_.Value());
    }
    // A loop begins again at 0 exactly; the part of the step beyond `duration` is not carried
    // over.
    time_ = end < duration ? end : 0;
    playing_ = end < duration || loop;
}

Ray ParticleSystem::PickStart() {
    const float turn = chance_.Range(0.0f, 2 * kPi);
    const Vec2 around(std::cos(turn), std::sin(turn));
    // The root fills a disc evenly, since area grows with the square of the radius: a quarter of
    // the values fall within half of it.
    const float reach = std::sqrt(chance_.Value());
    const auto tilted = [&](float up) {
        // Gives a direction of length 1 whose y is `up`; the floor of 0 keeps rounding from asking
        // for the root of a negative number.
        const Vec2 out = around * std::sqrt(std::max(1 - up * up, 0.0f));
        return Vec3(out.x, up, out.y);
    };
    switch (shape) {
        case Shape::Sphere: {
            // An even choice of height spreads directions evenly over a sphere.
            const Vec3 direction = tilted(chance_.Range(-1.0f, 1.0f));
            return {direction * reach * radius, direction};
        }
        case Shape::Circle: return {Vec3(around, 0) * reach * radius, Vec3(around, 0)};
        // One `reach` sets both start and tilt, so paths fan out: at an angle of 25, the centre
        // goes straight up and a reach of 0.5 leans by 12.5 degrees.
        case Shape::Cone: return {tilted(0) * reach * radius, tilted(std::cos(Radians(angle) * reach))};
        case Shape::Box: break;
    }
    return {(Vec3{chance_.Value(), chance_.Value(), chance_.Value()} - 0.5f) * box, kUp};
}

void ParticleSystem::Emit(Vec3 worldShift) {
    // A particle refused here is not made up for later, as the caller counts it as paid out.
    if (ParticleCount() >= maxParticles) return;
    const Ray start = PickStart();
    // Initialisers run in this order and each pick advances the generator, so reordering them
    // changes what a seed yields.
    Particle particle{.position = start.origin,
                      .velocity = start.direction * speed.Pick(chance_),
                      .age = 0,
                      .lifetime = lifetime.Pick(chance_),
                      .size = size.Pick(chance_),
                      .rotation = rotation.Pick(chance_),
                      .spin = spin.Pick(chance_),
                      .color = colors.empty() ? kWhite : colors[chance_.Next() % colors.size()]};
    if (worldSpace) {
        particle.position = GetNode().ToWorld(particle.position) + worldShift;
        particle.velocity = TransformVector(GetNode().WorldMatrix(), particle.velocity);
        // The size is brought to world scale once, here; Draw must not scale it again.
        particle.size *= NodeScale();
    }
    particles_.push_back(particle);
}

float ParticleSystem::SizeOf(const Particle& particle) const {
    return particle.size * sizeOverLife.Evaluate(particle.age / particle.lifetime, 1);
}

Color ParticleSystem::ColorOf(const Particle& particle) const {
    const float life = particle.age / particle.lifetime;
    const Color color = endColor ? Lerp(particle.color, *endColor, life) : particle.color;
    return color.WithAlpha(color.a * alphaOverLife.Evaluate(life, 1));
}

std::optional<Bounds> ParticleSystem::WorldBounds() const {
    if (particles_.empty()) return std::nullopt;
    Bounds bounds{particles_[0].position, particles_[0].position};
    for (const Particle& particle : particles_) {
        // Size times 1 + stretch is at least the quad's diagonal, so the quad fits however it is
        // turned: 2 against 1.41 for a plain square of size 1.
        bounds = bounds.Union(Bounds::Around(particle.position, Vec3(SizeOf(particle) * (1 + stretch))));
    }
    return bounds.Transformed(SpaceToWorld());
}

void ParticleSystem::Draw(const gpu::Surface& surface, const gpu::View& view) {
    const Mat4 toWorld = SpaceToWorld();
    const float scale = worldSpace ? 1 : NodeScale();
    const Vec3 planeUp = facing == Facing::Ground ? kForward : view.up;
    const Vec3 planeRight = facing == Facing::Ground ? kRight : glm::cross(view.up, view.forward);

    quads_.clear();
    for (const Particle& particle : particles_) {
        float turn = Radians(particle.rotation);
        if (facing == Facing::Velocity) {
            const Vec3 heading = TransformVector(toWorld, particle.velocity);
            // Turns the quad's top to the heading as seen in the plane: a heading along
            // `planeRight` gives -90 degrees, which makes `up` point along `planeRight`.
            turn = std::atan2(-glm::dot(heading, planeRight), glm::dot(heading, planeUp));
        }
        const float half = SizeOf(particle) * scale / 2;
        const Vec3 right = (planeRight * std::cos(turn) + planeUp * std::sin(turn)) * half;
        const Vec3 up = (planeUp * std::cos(turn) - planeRight * std::sin(turn)) * half * stretch;
        const Vec3 center = TransformPoint(toWorld, particle.position);
        const Color32 color = ColorOf(particle);
        quads_.insert(quads_.end(), {{center - right - up, {0, 0}, color},
                                     {center - right + up, {0, 1}, color},
                                     {center + right + up, {1, 1}, color},
                                     {center + right - up, {1, 0}, color}});
    }
    copy_.Invalidate();
    gpu::Draw(surface, Mat4(1), quads_, copy_);
}

}  // namespace platform
