/*
 * Mirrors running colliders and bodies into a Bullet world, steps it and copies the outcome back
 * to the nodes. Step and Raycast both start with CatchUp, which compares what the scene wants with
 * what each Actor was built from, rebuilds those that differ and reads in the state of the bodies.
 * Advance then simulates one step: solveConstraints gathers the touching pairs and weeds out
 * contact points on the way, and WriteBody moves the nodes at the end.
 */
#include "engine/physics/world.h"

#include <btBulletDynamicsCommon.h>

#include <list>

#include "engine/render/mesh.h"
#include "engine/roster.h"
#include "engine/time.h"

namespace platform {
namespace {

// Shapes this close count as touching.
constexpr float kTouchingGap = 0.02f;
// A continuous body is swept once it moves further than this in a step.
constexpr float kSweepThreshold = 0.4f;
constexpr float kSweepRadius = 0.02f;

btVector3 ToLibrary(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 FromLibrary(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// A collider's shape, and how it lies in the world or, for one of a body, in the body's unscaled space.
struct Placed {
    Collider::Shape shape;
    Mat4 matrix;

    // Decides whether an Actor is rebuilt. Meshes are compared by identity, not by content.
    bool operator==(const Placed& o) const {
        return matrix == o.matrix && shape.box.min == o.shape.box.min && shape.box.max == o.shape.box.max &&
               shape.mesh == o.shape.mesh && shape.convex == o.shape.convex;
    }
};

// The library's form of a placed shape. Scale and skew are worked into it.
struct Part {
    // Declared before the shape and so destroyed after it, because the shape refers to these
    // triangles without owning them.
    std::unique_ptr<btTriangleMesh> triangles;
    std::unique_ptr<btCollisionShape> shape;
    btTransform transform = btTransform::getIdentity();
};

// The product is 1 for axes at right angles, less when they are skewed and -1 when one is
// mirrored. Skewed and mirrored boxes therefore become hulls.
bool IsSquare(const Mat4& matrix) {
    const Vec3 x = Normalized(matrix[0]), y = Normalized(matrix[1]), z = Normalized(matrix[2]);
    return glm::dot(glm::cross(x, y), z) > 0.99999f;
}

// Needs a matrix that passes IsSquare, since a btTransform holds no skew. Scale goes into the half
// extents: a size of 2 scaled by 3 gives 3.
Part MakeBox(const Placed& placed) {
    const Vec3 x(placed.matrix[0]), y(placed.matrix[1]), z(placed.matrix[2]);
    const Vec3 scale(glm::length(x), glm::length(y), glm::length(z));
    auto box = std::make_unique<btBoxShape>(ToLibrary(glm::abs(placed.shape.box.Size()) * scale / 2.0f));
    // The separating axis test that Dynamics switches on works from these features.
    box->initializePolyhedralFeatures();
    // The constructor takes rows, while x, y and z are columns, hence the transpose.
    const btMatrix3x3 axes(ToLibrary(x / scale.x), ToLibrary(y / scale.y), ToLibrary(z / scale.z));
    const Vec3 center = TransformPoint(placed.matrix, placed.shape.box.Center());
    return {nullptr, std::move(box), btTransform(axes.transpose(), ToLibrary(center))};
}

Part MakeHull(const Placed& placed, std::span<const Vec3> points) {
    // About a point of its own, where single precision is at its best.
    const Vec3 origin = placed.matrix[3];
    auto hull = std::make_unique<btConvexHullShape>();
    // The library would add a margin around the points and so make the hull larger than the mesh.
    hull->setMargin(0);
    // Snapped, because rounding noise would split flat faces into slivers, which the library then loses.
    constexpr float kGrid = 1024;
    for (const Vec3& point : points) {
        // TransformVector leaves out the offset, which goes into the part's transform instead. On
        // the grid 0.30005 becomes 307/1024, about 0.2998. `false` puts off the bounds until
        // recalcLocalAabb.
        hull->addPoint(ToLibrary(glm::round(TransformVector(placed.matrix, point) * kGrid) / kGrid), false);
    }
    hull->optimizeConvexHull();
    hull->recalcLocalAabb();
    hull->initializePolyhedralFeatures();
    return {nullptr, std::move(hull), btTransform(btQuaternion::getIdentity(), ToLibrary(origin))};
}

// Corners are taken straight to their final place, so the part keeps the identity transform.
Part MakeTriangles(const Placed& placed) {
    const MeshData& mesh = placed.shape.mesh->Data();
    auto triangles = std::make_unique<btTriangleMesh>();
    const auto corner = [&](size_t i) {
        return ToLibrary(TransformPoint(placed.matrix, mesh.positions[mesh.triangles[i]]));
    };
    for (size_t i = 0; i < mesh.triangles.size(); i += 3)
        triangles->addTriangle(corner(i), corner(i + 1), corner(i + 2));
    auto shape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
    return {std::move(triangles), std::move(shape)};
}

Part MakePart(const Placed& placed, bool moves) {
    const Collider::Shape& shape = placed.shape;
    // The library's triangle mesh shape is meant for things that stand still, so a body gets a
    // hull whatever `convex` says.
    if (shape.mesh)
        return shape.convex || moves ? MakeHull(placed, shape.mesh->Data().positions) : MakeTriangles(placed);
    if (IsSquare(placed.matrix)) return MakeBox(placed);
    std::array<Vec3, 8> corners;
    // The bits of i pick min or max for x, y and z: 5 is binary 101, so x and z are at max and y
    // at min.
    for (int i = 0; i < 8; ++i) corners[i] = glm::mix(shape.box.min, shape.box.max, Vec3(i & 1, i >> 1 & 1, i >> 2));
    return MakeHull(placed, corners);
}

// A body with all its colliders, or one fixed collider.
struct Actor {
    Ref<Component> owner;
    Ref<RigidBody> body;
    // `wanted` is gathered afresh in each CatchUp; `built` is what the present parts were made
    // from.
    std::vector<Placed> wanted, built;
    std::vector<Part> parts;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> object;
    std::optional<uint32_t> placement;  // the version of the node's that the object has

    static const Actor& Of(const btCollisionObject* object) { return *static_cast<Actor*>(object->getUserPointer()); }

    void Build() {
        built = wanted;
        parts.clear();
        for (const Placed& placed : built) parts.push_back(MakePart(placed, static_cast<bool>(body)));
        if (body) {
            compound = std::make_unique<btCompoundShape>(false);
            for (const Part& part : parts) compound->addChildShape(part.transform, part.shape.get());
            // Mass 1 merely makes the object a moving one; ReadBody sets the real mass before the
            // object joins the world. The 0 below makes a fixed one.
            object = std::make_unique<btRigidBody>(1, nullptr, compound.get());
        } else {
            // CatchUp has dropped every Actor with neither body nor shape, so the first part
            // exists.
            object = std::make_unique<btRigidBody>(0, nullptr, parts[0].shape.get());
            object->setWorldTransform(parts[0].transform);
        }
        object->setUserPointer(this);
        // Makes ReadBody place the new object, without waking the body as a move by hand would.
        placement.reset();
    }

    // Needs a body. Gives 1 for a free axis and 0 for a frozen one, to serve as factor and as
    // mask.
    Vec3 FreeAxes() const { return {!body->freezeX, !body->freezeY, !body->freezeZ}; }

    void ReadBody() {
        const Node& node = body->GetNode();
        // WriteBody records the version it leaves behind, so a difference here means that the node
        // was moved by something else, or that the object is new.
        if (placement != node.PlacementVersion()) {
            if (placement) body->WakeUp();
            placement = node.PlacementVersion();
            const Quat turn = node.Rotation();
            object->setCenterOfMassTransform(
                btTransform(btQuaternion(turn.x, turn.y, turn.z, turn.w), ToLibrary(node.Position())));
        }
        // Kept above 0, which the library would take for a fixed object.
        const float mass = std::max(body->mass, 1e-3f);
        btVector3 inertia(mass, mass, mass);
        // Without colliders there is no extent to derive inertia from, so `mass` on each axis
        // stands.
        if (!parts.empty()) compound->calculateLocalInertia(mass, inertia);
        object->setMassProps(mass, inertia);
        object->updateInertiaTensor();
        object->setLinearFactor(ToLibrary(FreeAxes()));
        object->setGravity({0, -Physics::kGravity, 0});
        object->setAngularFactor(body->freezeRotation ? 0 : 1);
        // The library keeps the share 1 - damping of the speed per second, so speed falls as
        // exp(-drag * t): with drag 1 about 37% is left after a second.
        object->setDamping(1 - std::exp(-body->drag), 1 - std::exp(-body->angularDrag));
        // A threshold of 0 turns the sweep off.
        object->setCcdMotionThreshold(body->continuous ? kSweepThreshold : 0);
        object->setCcdSweptSphereRadius(kSweepRadius);
        object->setLinearVelocity(ToLibrary(body->velocity * FreeAxes()));
        // Bodies never fall asleep by themselves; only Sleep() stops them. The library's plain
        // setter refuses to leave either of these two states, so the change is forced.
        object->forceActivationState(body->IsSleeping() ? DISABLE_SIMULATION : DISABLE_DEACTIVATION);
    }

    void WriteBody() {
        if (body->IsSleeping()) return;
        Node& node = body->GetNode();
        const btTransform& moved = object->getWorldTransform();
        const btQuaternion turn = moved.getRotation();
        // On frozen axes the node keeps its own coordinate.
        node.SetPosition(glm::mix(node.Position(), FromLibrary(moved.getOrigin()), glm::bvec3(FreeAxes())));
        // Quat takes w first, btQuaternion last.
        if (!body->freezeRotation) node.SetRotation(Quat(turn.w(), turn.x(), turn.y(), turn.z()));
        body->velocity = FromLibrary(object->getLinearVelocity());
        // Keeps the next ReadBody from taking this move for one made by hand.
        placement = node.PlacementVersion();
    }
};

struct LayeredRay : btCollisionWorld::ClosestRayResultCallback {
    LayeredRay(Vec3 from, Vec3 to, LayerMask mask)
        : ClosestRayResultCallback(ToLibrary(from), ToLibrary(to)), layers(mask) {}

    // Replaces the library's test of collision groups, so layers alone decide.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return layers.Has(Actor::Of(static_cast<btCollisionObject*>(proxy->m_clientObject)).owner->GetNode().Layer());
    }

    LayerMask layers;
};

// What the library's world is made of; a base, so that it is there first and goes last.
struct Machinery {
    // The default pools are sized for thousands of contacts.
    static btDefaultCollisionConstructionInfo SmallPools() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = info.m_defaultMaxCollisionAlgorithmPoolSize = 64;
        return info;
    }

    btDefaultCollisionConfiguration configuration{SmallPools()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // The library's world still visits its objects while it is destroyed, so the Actors have to
    // outlive it. A list, because each object's user pointer holds its Actor's address, which must
    // not change.
    std::list<Actor> actors;
};

}  // namespace

class PhysicsWorld::Dynamics : private Machinery, public btDiscreteDynamicsWorld {
public:
    Dynamics() : btDiscreteDynamicsWorld(&dispatcher, &broadphase, &solver, &configuration) {
        // A body moved by hand keeps running into slopes. It is lifted and tilted out of them at once and without
        // gaining speed, or it would sink in and hop.
        btContactSolverInfo& info = getSolverInfo();
        // Sends every overlap, however shallow, through the split impulse, which corrects position
        // without adding to velocity.
        info.m_splitImpulsePenetrationThreshold = 0;
        info.m_erp2 = 0.8f;
        info.m_splitImpulseTurnErp = 1;
        info.m_linearSlop = 0.002f;
        getDispatchInfo().m_enableSatConvex = true;
        // Objects at rest do not have their bounds recomputed in each step; CatchUp updates those
        // of the bodies itself.
        setForceUpdateAllAabbs(false);
    }

    void CatchUp() {
        DropIf([](const Actor& actor) { return !actor.owner || !actor.owner->IsRunning(); });
        for (Actor& actor : actors) actor.wanted.clear();
        // Each running body gets an Actor even without colliders, so it falls all the same.
        for (RigidBody* body : Roster<RigidBody>::All()) ActorOf(*body).body = body;
        for (Collider* collider : Roster<Collider>::All()) Assign(*collider);
        // Removes, for example, a fixed collider that has become a touch area or now belongs to a
        // body.
        DropIf([](const Actor& actor) { return !actor.body && actor.wanted.empty(); });

        for (Actor& actor : actors) {
            const bool rebuild = !actor.object || actor.wanted != actor.built;
            // The world holds a bare pointer, so the old object must leave before Build frees it.
            if (rebuild && actor.object) removeRigidBody(actor.object.get());
            if (rebuild) actor.Build();
            if (actor.body) actor.ReadBody();
            // Comes after ReadBody, so that the object joins with its real mass and place.
            if (rebuild) addRigidBody(actor.object.get());
            // A ray cast runs no step, and would otherwise test a moved body by its old bounds.
            if (actor.body) updateSingleAabb(actor.object.get());
        }
    }

    std::span<const Pair> Advance() {
        // Cleared here and not in CatchUp, so a ray cast from a contact hook leaves the list being
        // reported intact.
        touched_.clear();
        // With 0 substeps the library advances by exactly this time instead of dividing it up by
        // its own clock.
        stepSimulation(Time::kPhysicsStep, 0);
        for (Actor& actor : actors) {
            if (actor.body) actor.WriteBody();
        }
        return touched_;
    }

private:
    Actor& ActorOf(Component& owner) {
        const auto found = std::ranges::find(actors, Ref(owner), &Actor::owner);
        return found != actors.end() ? *found : actors.emplace_back(Actor{owner});
    }

    void Assign(Collider& collider) {
        const auto shape = collider.SolidShape();
        if (!shape) return;
        const Node& node = collider.GetNode();
        RigidBody* body = node.GetInParents<RigidBody>();
        // Only the nearest body counts: if that one is not running, the collider stands fixed,
        // even with a running body further up.
        if (!body || !body->IsRunning()) return ActorOf(collider).wanted.push_back({*shape, node.WorldMatrix()});
        // The object carries position and rotation but no scale, so the body's scale is worked in
        // here: a collider at x = 1 below a body scaled by 2 lies 2 away. Being relative to the
        // body, the matrix stays the same as the body moves, and no rebuild follows.
        const Mat4 scale = ComposeMatrix(Vec3(0), Quat(1, 0, 0, 0), body->GetNode().WorldScale());
        ActorOf(*body).wanted.push_back({*shape, scale * node.MatrixTo(body->GetNode())});
    }

    void DropIf(auto isGone) {
        actors.remove_if([&](const Actor& actor) {
            if (!isGone(actor)) return false;
            if (actor.object) removeRigidBody(actor.object.get());
            return true;
        });
    }

    // Runs between finding the contacts and answering them.
    void solveConstraints(btContactSolverInfo& info) override {
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) Inspect(*dispatcher.getManifoldByIndexInternal(i));
        btDiscreteDynamicsWorld::solveConstraints(info);
    }

    void Inspect(btPersistentManifold& manifold) {
        const Actor* first = &Actor::Of(manifold.getBody0());
        const Actor* second = &Actor::Of(manifold.getBody1());
        // An axis is free if either side can move along it. With only y free, a floor's normal (0,
        // 1, 0) keeps length 1 and its point stays; a wall's (1, 0, 0) drops to 0 and its point
        // goes.
        const Vec3 free =
            glm::max(first->body ? first->FreeAxes() : Vec3(0), second->body ? second->FreeAxes() : Vec3(0));

        bool touches = false;
        // Backwards, because removal fills the gap with the last point, which has been looked at
        // by then.
        for (int i = manifold.getNumContacts() - 1; i >= 0; --i) {
            const btManifoldPoint& point = manifold.getContactPoint(i);
            // Noted before the point may be removed, so a contact is reported even when it must
            // not push.
            touches |= point.getDistance() <= kTouchingGap;
            // A push along frozen axes cannot part the two. All it could do is spin the body, at every seam in a floor.
            if (glm::length(FromLibrary(point.m_normalWorldOnB) * free) < 0.5f) manifold.removeContactPoint(i);
        }
        if (touches) touched_.emplace_back(first->owner, second->owner);
    }

    std::vector<Pair> touched_;
};

PhysicsWorld::PhysicsWorld() : dynamics_(std::make_unique<Dynamics>()) {}

PhysicsWorld::~PhysicsWorld() = default;

std::span<const PhysicsWorld::Pair> PhysicsWorld::Step() {
    dynamics_->CatchUp();
    return dynamics_->Advance();
}

std::optional<RayHit> PhysicsWorld::Raycast(const Ray& ray, float distance, LayerMask layers) {
    dynamics_->CatchUp();
    LayeredRay cast(ray.origin, ray.At(distance), layers);
    // A ray of no length has no direction to follow and counts as a miss.
    if (cast.m_rayFromWorld != cast.m_rayToWorld) dynamics_->rayTest(cast.m_rayFromWorld, cast.m_rayToWorld, cast);
    if (!cast.hasHit()) return std::nullopt;
    // The hit fraction is the share of the way covered: 0.25 of a distance of 40 is 10.
    return RayHit{Actor::Of(cast.m_collisionObject).owner->GetNode(), FromLibrary(cast.m_hitPointWorld),
                  FromLibrary(cast.m_hitNormalWorld), cast.m_closestHitFraction * distance};
}

}  // namespace platform
