/*
 * Lays small made-up stages and checks where their grids, start and finish come to lie, how the
 * texture continues, and what a revive does to the road. The first two tests only load a stage and
 * read the road. The last two also run the countdown, which is needed again after each Restart
 * before progress or the car can be checked.
 */
#include "engine/render/renderer.h"
#include "race/race_fixture.h"

namespace test {
namespace {

using Road = Race;

// A road runs towards -z, or towards -x after a left turn, so `corner` is the corner of the second
// grid with the largest x and z. With align 1 a grid 6 wide after one 10 wide shares its left
// edge, which puts the corner at 6 - 10 = -4. The last case shows that -1 gives a grid of 12 by
// 12.
TEST_F(Road, GridsJoinByDirectionAndAlignment) {
    const struct {
        GridBean first, second;
        Vec3 corner;
    } cases[] = {
        {Forward(40, 10), Forward(20, 6, 0), {0, 0, -40}}, {Forward(40, 10), Forward(20, 6, 1), {-4, 0, -40}},
        {Forward(40, 10), Left(20, 8), {-10, 0, -32}},     {Left(40, 10), Left(20, 6, 1), {-40, 0, 0}},
        {Left(40, 10), Left(20, 6, 0), {-40, 0, -4}},      {Left(40, 10), Forward(20, 8), {-32, 0, -10}},
        {Forward(-1, -1), Left(20, 8), {-12, 0, -4}},
    };
    for (const auto& [first, second, corner] : cases) {
        Load(AddStage({{first, second}}));
        EXPECT_EQ(GridAt(1).position, corner) << &first - &cases[0].first;

        // The piece covers its grid and nothing else.
        const Bounds covered = *GridAt(1).roadTrans->GetInChildren<Renderer>()->WorldBounds();
        const Vec2 size = second.dir == 0 ? Vec2(second.width, 20) : Vec2(20, second.width);
        EXPECT_LT(glm::distance(covered.max, corner), 0.001f);
        EXPECT_LT(glm::distance(Vec2(covered.Size().x, covered.Size().z), size), 0.001f);
        EXPECT_EQ(GridAt(1).roadTrans->Name(), "2");
    }
}

TEST_F(Road, TheFinishIsCentredOnTheLastGridAndTheTextureRunsOn) {
    // The gap ends at z = -34 and the last grid at -52, where the finish begins. The total of 38
    // equals the way from the start at 14 to there.
    Load(AddStage({{Forward(30, 10), Forward(4, 10, 0, kGap), Forward(18, 10)}}));
    EXPECT_EQ(Match().GetStartPos(), Vec3(-5, 0, -14));
    EXPECT_FALSE(GridAt(1).roadTrans) << "a gap";
    EXPECT_EQ(GridAt(3).roadTrans->Position(), Vec3(5, 0, -52));
    EXPECT_EQ(Match().LevelTotalLength(), 34 + 18 + 5 - 19);

    const Material& material = *GridAt(2).roadTrans->GetInChildren<Renderer>()->SharedMaterial();
    EXPECT_EQ(material.texture->Name(), "1");
    EXPECT_EQ(material.textureScale, Vec2(1.5f, 10.0f / 12));
    // 34 units lie before this grid, which is two whole textures of 12 and 10 more, hence 10 / 12
    // along the road.
    EXPECT_EQ(material.textureOffset, Vec2(10.0f / 12, -10.0f / 12));
}

TEST_F(Road, ARevivedCarStartsOnItsRunUpHoweverThatIsShaped) {
    const struct {
        GridBean next;
        float width, length;
    } cases[] = {{Forward(60, 4), 4, 36}, {Forward(60, 6, 1), 6, 36}, {Left(60, 6), 8, 72}};
    for (const auto& [next, width, length] : cases) {
        // Grids 0 and 1 form the first group and `next` alone the second, so Restart(2) revives at
        // the start of the second group.
        Start(AddStage({{Forward(100, 12), Forward(100, 12)}, {next}, {Forward(30, 12)}}));
        const float wholeLength = Match().LevelTotalLength();
        Match().Restart(2);
        CountDown();
        EXPECT_LT(glm::distance(Car().position(), Vec3(-width / 2, 0, -14)), 0.01f);
        // A forward grid begins where the run-up ends. A left one, 6 wide, has its far edge level
        // with that end, so its near edge is at 6 - 72 = -66.
        EXPECT_EQ(GridAt(2).position.z, next.dir == 0 ? -length : 6 - length);
        EXPECT_EQ(Match().LevelTotalLength(), wholeLength);
        EXPECT_GT(progress, 40) << "the part left out counts as driven";

        Match().Restart(1);  // a crash on the run-up, which bears the number of the grid before
        CountDown();
        // Without a piece for grid 0, the road still begins at the run-up and not at the first
        // group.
        EXPECT_FALSE(GridAt(0).roadTrans);
        DriveToTheEnd();
        EXPECT_EQ(progress, 100);
    }
}

TEST_F(Road, ARebuildReusesThePieces) {
    Start(AddStage({std::vector(20, Forward(20, 10))}));
    // The reference is held across the Restart, so the root node itself must outlive the rebuild.
    const Node& pieces = *Scenes::Find("MapRoot");
    EXPECT_EQ(pieces.ChildCount(), 79 + 2);
    Match().Restart(7);
    CountDown();
    EXPECT_EQ(pieces.ChildCount(), 79 + 2);
    EXPECT_EQ(progress, 0) << "a revive in the first group starts over";
}

}  // namespace
}  // namespace test
