/*
 * Runs one-second tweens from 0 to 100 on stepped time, and checks how they end by finishing, by
 * Stop and by the destruction of their node.
 */
#include "tween/tween.h"

#include "support/engine_test.h"

namespace platform {
namespace {

using Tweens = test::EngineTest;

TEST_F(Tweens, EaseToTheirGoalUnlessStoppedOrOrphaned) {
    Node &owner = Node::Create("owner"), &doomed = Node::Create("doomed");
    float eased = 0, stopped = 0, orphaned = 0;
    int updates = 0;
    const auto start = [](const Node& node, float& value) {
        return Tween::To(
            node, [&] { return value; }, [&](float next) { value = next; }, 100.0f, 1);
    };
    Tween easing = start(owner, eased).SetEase(Ease::OutQuad).OnUpdate([&] { ++updates; });
    Tween stopping = start(owner, stopped);
    start(doomed, orphaned);

    // Halfway, OutQuad has covered 1 - 0.5 * 0.5 = 0.75 of the way, while the tweens with no ease
    // set are at 50.
    Step(2, 0.25);
    EXPECT_FLOAT_EQ(eased, 75);
    stopping.Stop();
    doomed.DestroyNow();
    Step(4, 0.25);

    EXPECT_EQ(eased, 100);
    EXPECT_EQ(updates, 4);
    EXPECT_FALSE(easing.IsPlaying());
    EXPECT_FLOAT_EQ(stopped, 50);
    EXPECT_FLOAT_EQ(orphaned, 50);
}

}  // namespace
}  // namespace platform
