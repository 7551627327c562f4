/*
 * Drives the simulation step and turns the touching pairs it returns into begin and end hooks on
 * both nodes. A single Simulation holds the world and the contacts remembered between steps; a
 * step with bodies or a ray cast builds it on demand, and a long idle spell drops it. Colliders
 * and bodies only join rosters and describe themselves.
 */
#include "engine/physics/physics.h"

#include "engine/physics/world.h"
#include "engine/register.h"
#include "engine/render/renderer.h"
#include "engine/roster.h"

namespace platform {
namespace {

// How long the world outlives the last body or ray cast.
constexpr int kIdleStepsKept = 100;
// A contact ends when it has been missing from more steps in a row than this.
constexpr int kMissedStepsForgiven = 2;

struct Touching {
    PhysicsWorld::Pair pair;
    int missedSteps = 0;
};

struct Simulation {
    PhysicsWorld world;
    std::vector<Touching> contacts;
    int idleSteps = 0;
};

std::unique_ptr<Simulation> simulation;

Simulation& InUse() {
    if (!simulation) simulation = std::make_unique<Simulation>();
    simulation->idleSteps = 0;
    return *simulation;
}

PhysicsWorld::Pair Reversed(const PhysicsWorld::Pair& pair) { return {pair.second, pair.first}; }

bool BothRun(const PhysicsWorld::Pair& pair) {
    return pair.first && pair.second && pair.first->IsRunning() && pair.second->IsRunning();
}

void Tell(const PhysicsWorld::Pair& pair, void (Component::*hook)(const Contact&)) {
    for (const auto& [self, other] : {pair, Reversed(pair)}) {
        // Asked again before the second side is told, because a hook of the first may have
        // switched off or destroyed either one.
        if (!BothRun(pair)) return;
        const Contact contact{other->GetNode()};
        self->GetNode().Notify([&](Component& component) { (component.*hook)(contact); });
    }
}

void ReportContacts(std::vector<Touching>& contacts, std::span<const PhysicsWorld::Pair> touched) {
    std::erase_if(contacts, [](const Touching& contact) { return !BothRun(contact.pair); });
    // All counts rise first and a touch sets its own back to 0. A contact missing from two steps
    // lives on; the third in a row ends it.
    for (Touching& contact : contacts) ++contact.missedSteps;
    for (const PhysicsWorld::Pair& pair : touched) {
        // Matched in either order, so a pair that comes the other way round continues the same
        // contact.
        const auto known = std::ranges::find_if(
            contacts, [&](const Touching& contact) { return contact.pair == pair || contact.pair == Reversed(pair); });
        if (known != contacts.end()) {
            known->missedSteps = 0;
        } else {
            // Entered at once, so the same pair turning up again in `touched` is not told twice.
            contacts.push_back({pair});
            Tell(pair, &Component::OnContactBegin);
        }
    }
    std::erase_if(contacts, [](const Touching& contact) {
        if (contact.missedSteps <= kMissedStepsForgiven) return false;
        Tell(contact.pair, &Component::OnContactEnd);
        return true;
    });
}

}  // namespace

void Collider::OnEnable() { Roster<Collider>::Join(*this); }
void Collider::OnDisable() { Roster<Collider>::Leave(*this); }

REGISTER_COMPONENT(BoxCollider)

std::optional<Collider::Shape> BoxCollider::SolidShape() const {
    if (isTouchArea || size.z == 0 || GetNode().Layer() == Layers::kUI) return std::nullopt;
    return Shape{LocalBounds()};
}

REGISTER_COMPONENT(MeshCollider)

std::optional<Collider::Shape> MeshCollider::SolidShape() const {
    const auto* renderer = mesh ? nullptr : GetNode().Get<MeshRenderer>();
    const auto& used = renderer ? renderer->mesh : mesh;
    if (!used || used->Data().triangles.empty()) return std::nullopt;
    return Shape{.mesh = used, .convex = convex};
}

REGISTER_COMPONENT(RigidBody)

void RigidBody::OnEnable() { Roster<RigidBody>::Join(*this); }
void RigidBody::OnDisable() { Roster<RigidBody>::Leave(*this); }

std::optional<RayHit> Physics::Raycast(const Ray& ray, float distance, LayerMask layers) {
    // A direction of length 5 with distance 10 still reaches 10 units, not 50.
    return InUse().world.Raycast({ray.origin, Normalized(ray.direction)}, distance, layers);
}

void Physics::Step() {
    if (!Roster<RigidBody>::All().empty()) {
        Simulation& running = InUse();
        ReportContacts(running.contacts, running.world.Step());
    } else if (simulation && ++simulation->idleSteps > kIdleStepsKept) {
        Reset();
    }
}

void Physics::Reset() { simulation.reset(); }

}  // namespace platform
