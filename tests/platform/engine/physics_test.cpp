/*
 * Drives a sled over slabs and a ramp at several frame rates and checks contacts, heights and
 * landings, then tests ray queries and a sleeping body. The builders lay the ground along z, Drive
 * steps the frames, and the sled's contact callbacks write the story that the tests compare.
 */
#include "engine/physics/physics.h"

#include <gmock/gmock.h>

#include "engine/render/mesh.h"
#include "engine/time.h"
#include "support/engine_test.h"

namespace test {
namespace {

using namespace platform;
using testing::ElementsAre;

// Moved by hand along its own forward axis, or level while it touches nothing, and left to physics for the rest.
struct Sled : Component {
    void OnFrame() override {
        const Vec3 forward = GetNode().Forward();
        GetNode().Translate((touching > 0 ? forward : forward * Vec3(1, 0, 1)) * speed * Time::Delta());
    }
    // From one collider to the next, the new contact must begin before the old one ends, or
    // touching falls to 0 and the sled moves level for a while.
    void OnContactBegin(const Contact& contact) override { ++touching, story.push_back("+" + contact.other.Name()); }
    void OnContactEnd(const Contact& contact) override { --touching, story.push_back("-" + contact.other.Name()); }

    float speed = 0;
    int touching = 0;
    std::vector<std::string> story;
};

class Bodies : public EngineTest, public testing::WithParamInterface<int> {
protected:
    static Node& MakeSlab(const std::string& name, float from, float to, float top = 0) {
        // The box has its top at y = 0 and reaches from z = 0 to 1, so position and scale alone
        // place it: from 20 to 26.3 gives a scale of 6.3.
        Node& slab = Make(R"({"components": {"BoxCollider": {"center": [0, -0.25, 0.5], "size": [10, 0.5, 1]}}})");
        slab.SetName(name);
        slab.SetPosition({0, top, from});
        slab.SetLocalScale({1, 1, to - from});
        return slab;
    }

    static Node& MakeRamp(float from, float to, float rise, bool convex) {
        MeshData wedge;
        wedge.positions = {{-5, 0, 0},  {-5, rise, 1}, {5, rise, 1}, {5, 0, 0},
                           {-5, -1, 0}, {5, -1, 0},    {-5, -1, 1},  {5, -1, 1}};
        wedge.triangles = {0, 1, 2, 2, 3, 0};
        Node& ramp = Node::Create("ramp");
        auto& collider = ramp.Add<MeshCollider>();
        collider.mesh = std::make_shared<Mesh>(wedge);
        collider.convex = convex;
        ramp.SetPosition({0, 0, from});
        ramp.SetLocalScale({1, 1, to - from});
        return ramp;
    }

    // Runs the sled from rest at z = 2 to the mark, and gives the range of heights it went through.
    Vec2 Drive(float toZ) {
        StepSeconds(0.5);
        sled.speed = 20;
        Vec2 heights(0);
        // At 20 units a second the longest drive, from 2 to 250, takes about 12.4 seconds; the
        // limit of 30 ends the loop for a sled that is stuck.
        while (node.Position().z < toZ && Time::Now() < 30) {
            // GetParam needs a TEST_P, so the TEST_F tests on Rays and Sleep must not call Drive.
            Step(1, 1.0 / GetParam());
            heights = {std::min(heights.x, node.Position().y), std::max(heights.y, node.Position().y)};
        }
        return heights;
    }

    // The box stands on the node's origin, so the node's height is that of its underside. Scaled,
    // it is 2.2 x 1.5 = 3.3 long.
    Node& node = Make(R"({"position": [0, 0, 2], "scale": 1.5, "components": {
        "BoxCollider": {"center": [0, 0.4, 0], "size": [1.2, 0.8, 2.2]},
        "RigidBody": {"mass": 1000, "angularDrag": 0, "freezeX": true, "freezeZ": true, "continuous": true}}})");
    Sled& sled = node.Add<Sled>();
};

INSTANTIATE_TEST_SUITE_P(FramesASecond, Bodies, testing::Values(30, 60, 144), testing::PrintToStringParamName());

TEST_P(Bodies, SlideOverFlushBoxesWithoutAHopOrALostContact) {
    MakeSlab("a", 0, 20);
    MakeSlab("b", 20, 26.3f);
    MakeSlab("c", 26.3f, 300);
    const Vec2 heights = Drive(250);
    // The sled, 3.3 long, spans a joint, so b begins before a ends; b is 6.3 long, so a ends
    // before c begins.
    EXPECT_THAT(sled.story, ElementsAre("+a", "+b", "-a", "+c", "-b"));
    EXPECT_GT(heights.x, -0.01f);
    EXPECT_LT(heights.y, 0.01f);
    EXPECT_NEAR(node.Position().x, 0, 0.05f);
}

TEST_P(Bodies, FlyOverAGapAndLandLevel) {
    MakeSlab("a", 0, 20);
    MakeSlab("b", 30, 300, -3);
    Drive(100);
    EXPECT_THAT(sled.story, ElementsAre("+a", "-a", "+b"));
    EXPECT_NEAR(node.Position().y, -3, 0.02f);
    EXPECT_LT(AngleBetween(node.Forward(), kForward), 0.5f);
}

TEST_P(Bodies, ClimbARampAndJumpFromIt) {
    MakeSlab("a", 0, 20);
    MakeRamp(20, 32, 2, true);
    MakeSlab("b", 38, 300);
    const Vec2 heights = Drive(100);
    EXPECT_THAT(sled.story, ElementsAre("+a", "+ramp", "-a", "-ramp", "+b"));
    EXPECT_NEAR(heights.y, 2.1f, 0.3f);
    EXPECT_NEAR(node.Position().y, 0, 0.02f);
    EXPECT_LT(AngleBetween(node.Forward(), kForward), 0.5f);
}

using Rays = Bodies;

TEST_F(Rays, HitTheNearestSolidColliderOnTheirLayersAsItStandsNow) {
    Node& slab = MakeSlab("slab", 10, 20);
    MakeRamp(10, 20, 2, false).SetLayer(9);
    Make(R"({"position": [0, 4, 15], "components": {"BoxCollider": {"isTouchArea": true}}})");
    const Ray down{{0, 5, 15}, -kUp};

    const auto hit = Physics::Raycast(down);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->node->Name(), "ramp");
    // The ramp is 1 high at its middle, so from y = 5 the ray runs 4, through the touch area,
    // which does not count. A reach of 3.9 is too short.
    EXPECT_NEAR(hit->distance, 4, 0.001f);
    EXPECT_FALSE(Physics::Raycast(down, 3.9f));
    EXPECT_NEAR(Physics::Raycast(down, 8, LayerMask::Of(0))->point.y, 0, 0.01f);

    // No frame is stepped in between, so the queries must see the moved and then the inactive slab
    // at once.
    slab.Translate({0, 3, 0});
    EXPECT_NEAR(Physics::Raycast(down)->point.y, 3, 0.01f);
    slab.SetActive(false);
    EXPECT_FALSE(Physics::Raycast(down, 8, LayerMask::Of(0)));
}

using Sleep = Bodies;

TEST_F(Sleep, HoldsABodyUntilItIsMoved) {
    // With the sled off, only physics and the test move the node. There is no ground, so once
    // awake the body falls about 9.8 / 2 = 4.9 in a second.
    sled.SetEnabled(false);
    node.Get<RigidBody>()->Sleep();
    StepSeconds(1);
    EXPECT_EQ(node.Position().y, 0);
    node.Translate(kRight);
    StepSeconds(1);
    EXPECT_NEAR(node.Position().y, -4.9f, 0.15f);
}

}  // namespace
}  // namespace test
