/*
 * Builds small scenes, steps the engine through frames and compares single pixels of the captured
 * picture with colours worked out by hand. The usual path runs from a flat camera, through nodes
 * made from JSON or quads filled by hand, to Graphics::Capture, whose image is read with At and
 * judged by LooksLike. Draw-call counts show which meshes were merged or culled. The tests of
 * large pictures open a window and step frames while other threads decode, so they wait on
 * conditions, not on a fixed number of frames. The glyph tests work on the default font, whose
 * texture and version outlive a single call and make the order of their steps matter.
 */
#include <gmock/gmock.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include "base/files.h"
#include "engine/input.h"
#include "engine/render/camera.h"
#include "engine/render/font.h"
#include "engine/render/graphics.h"
#include "engine/render/gui.h"
#include "engine/render/lighting.h"
#include "engine/render/particles.h"
#include "engine/render/quad_batch.h"
#include "engine/render/ribbons.h"
#include "engine/render/window.h"
#include "engine/scenes.h"
#include "pack/packer.h"
#include "support/engine_test.h"

namespace test {
namespace {

using namespace platform;

// The colour at a screen point, as 0xRRGGBB.
uint32_t At(const Image& picture, Vec2 screen) {
    // Screen y counts up from the bottom while the image's rows count down from the top. In a
    // picture 1334 high, screen y 0 is row 1333. Fractions of a pixel are cut off, so {148.9, 50}
    // reads column 148.
    const uint8_t* pixel = picture.At(static_cast<int>(screen.x), picture.height - 1 - static_cast<int>(screen.y));
    return pixel[0] << 16 | pixel[1] << 8 | pixel[2];
}

// Lets each channel stray by up to 3, which covers rounding in blending and lighting: 0x7F7F7F
// passes for 0x808080, but 0x7C7C7C does not.
MATCHER_P(LooksLike, rgb, "") {
    // Both channels become signed before the subtraction; unsigned, a slightly darker pixel would
    // wrap round to a huge difference.
    const auto off = [&](int shift) { return std::abs(int(arg >> shift & 0xFF) - int(rgb >> shift & 0xFF)); };
    *result_listener << std::hex << arg;
    return std::max({off(0), off(8), off(16)}) <= 3;
}

// Shared helpers for tests that look at pixels: a camera that maps the world onto the screen one
// to one, quads, test PNGs and waiting for a texture to reach the driver.
class Drawing : public EngineTest {
protected:
    // One world unit is one pixel, with the origin at the bottom left.
    Camera& MakeFlatCamera() {
        // The orthographic size is half the height of the view: 667 above and below a centre at y
        // 667 gives 0 to 1334, and the width of 750 lies evenly about x 375. The camera stands at
        // z -10, so squares at z 0 are 10 in front of it.
        return *Make(R"({"position": [375, 667, -10], "components": {"Camera":
            {"orthographic": true, "orthographicSize": 667}}})")
                    .Get<Camera>();
    }

    // Replaces whatever the batch held with one quad that shows the whole texture. MarkChanged
    // comes last, once the new vertices are in place.
    static void Fill(QuadBatch& batch, const Rect& area, Color color) {
        batch.vertices.clear();
        AddQuad(batch.vertices, area, {{0, 0}, {1, 1}}, color);
        batch.MarkChanged();
    }

    // Drawn through a window, as the game is.
    static Window OpenWindow() {
        // SDL picks its drivers as it starts, so both variables must be set before the Window is
        // built. They let the test run on a machine with no display and no sound device.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        return Window("pictures");
    }

    // A PNG of one colour, or of noise, which takes long to decode.
    static Bytes Png(int width, int height, std::optional<std::array<uint8_t, 4>> rgba) {
        // The seed is fixed, so the noise is the same on every run. The multiplication wraps
        // modulo 2^32, which is well defined for unsigned numbers, and the bytes come from the top
        // of the word because the low bits of such a generator repeat after a short period.
        Image image = Image::Blank(width, height);
        uint32_t noise = 1;
        for (size_t pixel = 0; pixel < image.pixels.size(); pixel += 4) {
            noise = noise * 1664525u + 1013904223u;
            const std::array<uint8_t, 4> random{uint8_t(noise >> 24), uint8_t(noise >> 16), uint8_t(noise >> 8), 255};
            std::ranges::copy(rgba.value_or(random), &image.pixels[pixel]);
        }
        return image.EncodePng();
    }

    static bool Held(const QuadBatch& batch) { return gpu::HoldsCopy(batch.texture->GpuCopy()); }

    // A frame that waits for a picture is short, so that a busy machine may pass any number of them before it has
    // decoded it: each frame first waits for the decoding under way, for a minute at most.
    testing::AssertionResult StepUntilHeld(const QuadBatch& batch) {
        // Only a frame moves the picture on once its decoding has ended, or starts the decoding if
        // it still waits for room. Hence the loop alternates between waiting and stepping, and
        // checks Held once more after the last frame.
        constexpr int kFrames = 100;
        for (int frame = 0; frame < kFrames && !Held(batch); ++frame) {
            // The deadline is set anew for each frame, and a steady clock keeps it from moving if
            // the system time is changed.
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
            while (batch.texture->IsDecoding()) {
                if (std::chrono::steady_clock::now() > giveUp)
                    return testing::AssertionFailure() << "the picture is still being decoded after a minute";
                std::this_thread::yield();
            }
            Step();
        }
        if (Held(batch)) return testing::AssertionSuccess();
        return testing::AssertionFailure() << "the driver holds no copy of the picture after " << kFrames << " frames";
    }

    // The material is JSON text pasted in as it stands, so it must be a whole object; "{}" leaves
    // every setting at its default. The scale of 100 makes a square 100 pixels wide under the flat
    // camera, reaching 50 to each side of its position.
    static Node& MakeSquare(Vec3 position, const std::string& material) {
        Node& square =
            Make(R"({"scale": 100, "components": {"MeshRenderer": {"mesh": {"shape": "Quad"}, "material": )" +
                 material + "}}}");
        square.SetPosition(position);
        return square;
    }
};

// Takes the whole route from source files through the packer and the loader to the screen. The
// package must exist and the config must name it before Restart, and the step after Scenes::Load
// lets the scene appear.
TEST_F(Drawing, APackedSceneShowsALitTexturedCrateThatFallsOnAFloorAmongParticles) {
    pack::Pack({SourcePath("tests/fixtures/yard"), home / "package"});
    config.packageFolder = home / "package";
    Restart();
    Scenes::Load("yard");
    Step();
    // World points go through the main camera at the moment of the call, so the camera must not
    // move between the capture and the look-up.
    const auto seen = [](const Image& picture, Vec3 world) {
        return At(picture, Camera::Main()->WorldToScreen(world));
    };
    // 0.25 + 0.8 x 0.866 is 0.943 of full brightness, or 240 of 255, within the matcher's
    // tolerance of 0xF1.
    EXPECT_THAT(seen(Graphics::Capture(), {-1, 0, 0}), LooksLike(0x00F100u)) << "ambient 0.25 + 0.8 sin 60";

    StepSeconds(3);
    const Image picture = Graphics::Capture();
    // 0.25 x 0.85 + 0.8 x 0.5 is 0.6125, and 255 times that is 156, or 0x9C. The point one unit
    // lower has the same brightness but is blue, which shows that the texture stands the right way
    // up.
    EXPECT_THAT(seen(picture, {-1, 1.5f, -1}), LooksLike(0x9C0000u)) << "ambient 0.25 x 0.85 + 0.8 cos 60";
    EXPECT_THAT(seen(picture, {-1, 0.5f, -1}), LooksLike(0x00009Cu));
    EXPECT_THAT(seen(picture, {1.5f, 1.1f, 0}), LooksLike(0xFFFF00u));
    EXPECT_THAT(seen(picture, {-1, 4, 0}), LooksLike(0x5EC8F2u));
    EXPECT_EQ(Graphics::DrawCalls(), 3);
}

// Draws the glyph twice into one batch, first in red with an outline of 8 pixels and then in white
// without one, so that red remains visible just around the white strokes.
TEST_F(Drawing, ChineseTextStandsUprightOverItsOutline) {
    MakeFlatCamera();
    Font& font = Font::Default();
    QuadBatch text;
    text.texture = font.GlyphTexture();
    // The batch is still empty here, so this frame uses the glyph texture before either glyph has
    // been asked for.
    Graphics::DrawFrame();  // glyphs that come later must reach the driver too
    for (const auto& [outline, color] : {std::pair(8.0f, Color{1, 0, 0, 1}), std::pair(0.0f, kWhite)}) {
        const Glyph glyph = font.GetGlyph(U'丁', 200, outline);
        // A glyph's box is relative to the pen, so adding 100 puts the pen at {100, 100}. The
        // later quad lies over the earlier one in the same batch.
        AddQuad(text.vertices, {glyph.box.min + 100.0f, glyph.box.max + 100.0f}, glyph.uv, color);
        text.MarkChanged();
        Graphics::DrawFrame();
    }
    const Glyph glyph = font.GetGlyph(U'丁', 200);
    // A Chinese character is as wide as its size: 200 at size 200.
    EXPECT_EQ(glyph.advance, 200);

    const Image picture = Graphics::Capture();
    // The top edge is taken from the glyph without an outline. Twelve pixels below it lies inside
    // the horizontal bar, and three above it falls within the 8 pixels of red.
    const float top = 100 + glyph.box.max.y;
    EXPECT_THAT(At(picture, {130, top - 12}), LooksLike(0xFFFFFFu)) << "the bar";
    EXPECT_THAT(At(picture, {130, top + 3}), LooksLike(0xFF0000u));
    // The stem runs down the middle of the character, near x 200, so x 130 at this height is
    // empty. Text drawn upside down would have its bar low and fail here or above.
    EXPECT_THAT(At(picture, {130, 160}), LooksLike(0u)) << "beside the stem";
}

// Follows the cache through both ways of making room: first the texture doubles in height and
// keeps its glyphs, then at its largest it is emptied. Each of these raises the version by one,
// which tells holders of old glyphs that their texture coordinates no longer hold.
TEST(GlyphCache, GrowsWhenFullKeepingItsGlyphsThenStartsAfreshAndSaysSo) {
    Font& font = Font::Default();
    // Where a glyph lies in the texture as it now stands, in pixels from the top left.
    const auto place = [&](const Glyph& glyph) {
        // Texture coordinates count up from the bottom, so the top row comes from the larger y:
        // 0.75 to 1 in a height of 1024 is rows 0 to 256. Growth changes the coordinates of a
        // glyph but not its pixels, hence the comparison in pixels with the size read afresh.
        const Vec2 size = font.GlyphTexture()->Size();
        return Rect{Vec2(glyph.uv.min.x, 1 - glyph.uv.max.y) * size, Vec2(glyph.uv.max.x, 1 - glyph.uv.min.y) * size};
    };
    const auto pixels = [&](const Rect& area) {
        std::vector<uint8_t> inside;
        // Copies the area row by row from the full-size level. The texture has one byte per pixel,
        // so a row of the area is as many bytes as it is wide.
        font.GlyphTexture()->WithPixels([&](std::span<const Image> levels) {
            for (int y = static_cast<int>(area.min.y); y < static_cast<int>(area.max.y); ++y) {
                const uint8_t* row = levels[0].At(static_cast<int>(area.min.x), y);
                inside.insert(inside.end(), row, row + static_cast<int>(area.Size().x));
            }
        });
        return inside;
    };
    // Glyphs of three sizes, some outlined, until the texture changes; all lie apart, within it.
    char32_t character = U'一';
    // Returns the glyph whose request changed the version. The character is shared by both calls
    // and keeps counting up, so the second call asks for new glyphs and not for ones already
    // cached.
    const auto fill = [&] {
        const uint32_t version = font.Version();
        std::vector<Rect> places;
        for (int i = 0; i < 400; ++i, ++character) {
            const Glyph glyph = font.GetGlyph(character, std::array{300, 120, 40}[i % 3], i % 2 * 4.0f);
            // Must come before the checks below: once the version has changed, the places gathered
            // so far belong to the old texture.
            if (font.Version() != version) return glyph;
            const Rect placed = place(glyph);
            // A rectangle equal to its own intersection with the texture lies wholly inside it.
            EXPECT_EQ(placed.Intersection({{0, 0}, font.GlyphTexture()->Size()}), placed);
            for (const Rect& other : places) EXPECT_FALSE(placed.Overlaps(other)) << std::hex << uint32_t{character};
            places.push_back(placed);
        }
        ADD_FAILURE() << "never full";
        return Glyph{};
    };

    // The test counts on the starting size; with a texture that has already grown, the steps below
    // would not match.
    ASSERT_EQ(font.GlyphTexture()->Size(), Vec2(2048, 1024));
    const Rect first = place(font.GetGlyph(U'丁', 200, 8));
    const std::vector<uint8_t> drawn = pixels(first);
    // Ensures that the pixels compared later show real strokes; two empty areas would be equal as
    // well.
    EXPECT_GT(std::ranges::count_if(drawn, [](uint8_t alpha) { return alpha > 200; }), 1000);
    const uint32_t version = font.Version();
    fill();
    EXPECT_EQ(font.Version(), version + 1);
    EXPECT_EQ(font.GlyphTexture()->Size(), Vec2(2048, 2048));
    EXPECT_EQ(place(font.GetGlyph(U'丁', 200, 8)), first) << "kept where it was";
    EXPECT_EQ(pixels(first), drawn);

    const Glyph afresh = fill();
    EXPECT_EQ(font.Version(), version + 2);
    EXPECT_EQ(font.GlyphTexture()->Size(), Vec2(2048, 2048)) << "the largest";
    // The glyph that no longer fitted is the first one drawn into the emptied texture, so it sits
    // in the corner.
    EXPECT_EQ(place(afresh).min, Vec2(0, 0));
    EXPECT_NE(place(font.GetGlyph(U'丁', 200, 8)), first) << "drawn again, after the last glyph";
    EXPECT_TRUE(font.GetGlyph(U' ', 30).box.IsEmpty());

    // Mapped, the file would stay resident by the megabyte around every glyph touched.
    const std::string maps = files::ReadText("/proc/self/maps");
    for (const char* kind : {".ttc\n", ".ttf\n", ".otf\n"}) EXPECT_EQ(maps.find(kind), maps.npos) << kind;
}

// The texture starts afresh at most once a frame, so that text too large for it is laid out a bounded number of times.
// Were every pass of a lay-out to meet a new frame, the texture would give way each time, and the lay-out fails rather
// than go on for ever.
using GlyphLayOut = EngineTest;
// Each pass steps a frame, which allows the texture to start afresh again, and then asks for large
// new glyphs until the version changes. LayOut therefore never sees a pass that ends with the
// version it began with.
TEST_F(GlyphLayOut, FailsWhenTheTextureKeepsGivingWay) {
    Font& font = Font::Default();
    char32_t character = U'一';
    int passes = 0;
    const auto overflowInANewFrame = [&] {
        ++passes;
        Step();
        const uint32_t version = font.Version();
        // The character goes on counting across passes, as a repeated one could come from the
        // cache and take no room. The limit of 1000 keeps a texture that never fills from hanging
        // the test.
        for (int i = 0; i < 1000 && font.Version() == version; ++i) font.GetGlyph(character++, 300);
        ASSERT_NE(font.Version(), version) << "the texture never gave way";
    };
    EXPECT_THROW(font.LayOut(overflowInANewFrame), std::logic_error);
    EXPECT_EQ(passes, 3) << "once as it was, once grown, once started afresh";
}

// Checks that quad batches and mesh renderers are sorted together: red batch, then green square at
// 3001, then half-clear blue batch at 3002. The probes sit on either side of each clip edge.
TEST_F(Drawing, BatchesAndRenderersInterleaveByQueueAndClip) {
    MakeFlatCamera().cullingMask = LayerMask::Of(0);
    QuadBatch over, under, unseen;
    Fill(under, {{0, 0}, {300, 100}}, {1, 0, 0, 1});
    Fill(over, {{0, 0}, {300, 100}}, {0, 0, 1, 0.5f});
    Fill(unseen, {{0, 0}, {300, 100}}, kWhite);
    over.renderQueue = 3002;
    over.clip = Rect{{150, 0}, {300, 100}};
    // The camera shows layer 0 alone, so this white batch must not appear; at {50, 50} it would
    // hide the red.
    unseen.layer = 1;
    Material& between =
        MakeSquare({150, 50, 0}, R"({"shader": "Additive", "color": "#00FF00"})").Get<Renderer>()->OwnMaterial();
    between.SetQueue(3001);
    // The first two numbers are offsets and the last two scales, and a point is kept while scale x
    // position + offset lies between -1 and 1. For x, 0.01 x 50 - 1.5 is -1 and 0.01 x 250 - 1.5
    // is 1.
    between.SetVector("_ClipRange0", {-1.5f, -1, 0.01f, 0.025f});  // x 50 to 250, y 0 to 80

    const Image picture = Graphics::Capture();
    EXPECT_THAT(At(picture, {50, 50}), LooksLike(0xFF0000u));
    EXPECT_THAT(At(picture, {148, 50}), LooksLike(0xFFFF00u));
    // Red plus green gives yellow, and blue at half strength over yellow gives 0x80 in each
    // channel. Two pixels to the left, the blue batch is clipped and the yellow shows.
    EXPECT_THAT(At(picture, {150, 50}), LooksLike(0x808080u));
    EXPECT_THAT(At(picture, {148, 90}), LooksLike(0xFF0000u));

    under.gray = true;
    // The batches are local variables and outlast the restart, but the camera is a node of the
    // scene and has to be made again.
    Restart();  // a new context: the batches must find their way into it
    MakeFlatCamera().cullingMask = LayerMask::Of(0);
    // Gray weighs red at 0.299, and 0.299 x 255 is 76, or 0x4C.
    EXPECT_THAT(At(Graphics::Capture(), {50, 50}), LooksLike(0x4C4C4Cu));
}

// The clear pixel of the picture is black. Halfway between the two pixels, plain interpolation
// gives gray at half alpha, which over white comes to 0.5 x 0.5 + 0.5 = 0.75, a visible dark edge.
// The colour of a clear pixel must not count.
TEST_F(Drawing, ScaledSpritesHaveNoDarkFringe) {
    MakeFlatCamera().backgroundColor = kWhite;
    QuadBatch sprite;
    sprite.texture = Texture::Decode(Image{2, 1, 4, {255, 255, 255, 255, 0, 0, 0, 0}}.EncodePng());
    Fill(sprite, {{0, 0}, {200, 100}}, kWhite);
    EXPECT_THAT(At(Graphics::Capture(), {100, 50}), LooksLike(0xFFFFFFu));
}

// Shown at 8 by 6, each screen pixel stands for 8 by 8 pixels of the picture, half red and half
// blue, so the mean is 0x800080. The levels run 64x48, 32x24, 16x12, 8x6, 4x3, 2x1, 1x1, with both
// odd and uneven sizes on the way.
TEST_F(Drawing, AShrunkenPictureShowsTheMeanOfItsPixels) {
    MakeFlatCamera();
    // Red and blue columns; the levels end in a row of two and then a single pixel.
    Image stripes = Image::Blank(64, 48);
    constexpr std::array<uint8_t, 4> kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};
    for (int y = 0; y < stripes.height; ++y) {
        for (int x = 0; x < stripes.width; ++x) std::ranges::copy(x % 2 ? kBlue : kRed, stripes.At(x, y));
    }
    QuadBatch sprite;
    sprite.texture = Texture::Decode(stripes.EncodePng(), {.mipmaps = true});
    Fill(sprite, {{0, 0}, {8, 6}}, kWhite);
    EXPECT_THAT(At(Graphics::Capture(), {4, 3}), LooksLike(0x800080u));
}

// Drawn through a window, as the game is: the pictures that nothing shows make room for a page's worth of new ones,
// and come back when they show again.
TEST_F(Drawing, HiddenPicturesLeaveTheDriverForNewOnesAndComeBack) {
    // Declared first, so that it is destroyed last, after the batches and textures that are drawn
    // through it.
    const Window window = OpenWindow();
    MakeFlatCamera();
    QuadBatch red, blue;  // each more than a frame can spare to decode
    red.texture = Texture::Decode(Png(750, 600, {{255, 0, 0, 255}}));
    blue.texture = Texture::Decode(Png(750, 600, {{0, 0, 255, 255}}));
    Fill(red, {{0, 0}, {750, 1334}}, kWhite);
    Fill(blue, {{0, 0}, {750, 1334}}, kWhite);
    // The last picture stays up while the new one is decoded on another thread, however many frames that takes.
    const auto showOnly = [&](QuadBatch& shown, QuadBatch& hidden) {
        hidden.visible = false;
        shown.visible = true;
        return StepUntilHeld(shown);
    };

    ASSERT_TRUE(showOnly(red, blue));
    ASSERT_TRUE(showOnly(blue, red));
    // Red was hidden while blue came in, so its copy has been given up. Showing it again below
    // must bring it back, at the cost of blue.
    EXPECT_FALSE(Held(red));
    ASSERT_TRUE(showOnly(red, blue));
    EXPECT_FALSE(Held(blue));
    EXPECT_THAT(At(Graphics::Capture(), {375, 667}), LooksLike(0xFF0000u));
}

// A bundle's large pictures are decoded ahead as it loads, a few at a time, so that their buffers are not all held at
// once; the rest wait for room, and each frame starts more.
TEST_F(Drawing, LargePicturesDecodedAheadKeepToTheBound) {
    const Window window = OpenWindow();
    std::vector<std::shared_ptr<Texture>> pictures;
    // Each picture has 750 x 600 = 450,000 pixels, so the six come to 2.7 million and some have to
    // wait.
    for (uint8_t shade = 0; shade < 6; ++shade)  // three of them, 1.35 million pixels, fit in the bound, four do not
        pictures.push_back(Texture::Decode(Png(750, 600, {{shade, 0, 0, 255}})));
    // No frame has run yet, so this shows that Decode itself starts the work.
    EXPECT_GT(Texture::PixelsInDecoding(), 0);
    EXPECT_LE(Texture::PixelsInDecoding(), Texture::kMostInDecoding);
    const auto waits = [](const auto& picture) { return picture->AwaitsDecoding(); };
    constexpr int kFrames = 100'000;
    // Awaiting means not yet started. The bound is checked after every frame, since a frame is
    // where waiting pictures are let in.
    for (int frame = 0; frame < kFrames && std::ranges::any_of(pictures, waits); ++frame) {
        Step();
        ASSERT_LE(Texture::PixelsInDecoding(), Texture::kMostInDecoding);
    }
    EXPECT_TRUE(std::ranges::none_of(pictures, waits)) << "some still wait after " << kFrames << " frames";
    // Some pictures may still be in decoding when the loop ends; WithPixels waits for them.
    for (const auto& picture : pictures)
        picture->WithPixels([](std::span<const Image> levels) { EXPECT_EQ(levels[0].width, 750); });
}

// A picture that shows and waits for room to be decoded comes before the pictures of bundles, even of one that loads
// while it waits.
TEST_F(Drawing, APictureThatShowsAgainIsDecodedBeforeThoseOfBundlesLoadedMeanwhile) {
    // Showing blue and then red leaves blue without a copy in the driver. A large picture then
    // blocks the decoding, so that blue has to queue behind it together with pictures that were
    // asked for earlier and later.
    const Window window = OpenWindow();
    MakeFlatCamera();
    QuadBatch red, blue;
    red.texture = Texture::Decode(Png(750, 600, {{255, 0, 0, 255}}));
    blue.texture = Texture::Decode(Png(750, 600, {{0, 0, 255, 255}}));
    Fill(red, {{0, 0}, {750, 1334}}, kWhite);
    Fill(blue, {{0, 0}, {750, 1334}}, kWhite);
    red.visible = false;
    ASSERT_TRUE(StepUntilHeld(blue));
    blue.visible = false, red.visible = true;
    ASSERT_TRUE(StepUntilHeld(red));
    ASSERT_FALSE(Held(blue)) << "made room for the red";

    // A bundle's picture larger than the bound is decoded alone, and the next waits for it.
    const Bytes largePng = Png(1600, 1600, std::nullopt), nextPng = Png(750, 600, {{0, 255, 0, 255}}),
                laterPng = Png(750, 600, {{255, 255, 0, 255}});
    const auto large = Texture::Decode(largePng);
    const auto next = Texture::Decode(nextPng);
    ASSERT_TRUE(large->IsDecoding());
    red.visible = false, blue.visible = true;
    // This frame wants to draw blue and finds its pixels gone, which puts it in the queue while
    // the large picture fills the bound.
    Step();
    ASSERT_TRUE(blue.texture->AwaitsDecoding()) << "waits for room";
    // An empty callback serves to wait for the decoding. Nothing takes the freed room before the
    // next Decode or frame, so the count is zero.
    large->WithPixels([](std::span<const Image>) {});
    EXPECT_EQ(Texture::PixelsInDecoding(), 0);

    const auto later = Texture::Decode(laterPng);
    EXPECT_TRUE(next->AwaitsDecoding());
    // There is room now, yet a new picture does not slip in ahead of blue, which is on show and
    // still waiting.
    EXPECT_TRUE(later->AwaitsDecoding());
    Step();
    EXPECT_FALSE(blue.texture->AwaitsDecoding());
    ASSERT_TRUE(StepUntilHeld(blue));
    EXPECT_THAT(At(Graphics::Capture(), {375, 667}), LooksLike(0x0000FFu));
    EXPECT_TRUE(next->IsDecoding() || next->IsDecoded()) << "once it had started";
    EXPECT_TRUE(later->IsDecoding() || later->IsDecoded());
}

// The front camera is made first but has the greater depth, so it draws second. It clears depth
// and keeps the colours, which lets its green square at z 90 cover the nearer ones at z -5 and 0.
TEST_F(Drawing, LaterCamerasDrawOverEarlierOnesAndFogGrowsWithDistance) {
    Camera& front = MakeFlatCamera();
    front.depth = 1;
    front.clearMode = ClearMode::Depth;
    front.cullingMask = LayerMask::Of(1);
    MakeFlatCamera().cullingMask = LayerMask::Of(0);
    MakeSquare({100, 100, -5}, R"({"shader": "Unlit", "color": "#FF0000"})");
    MakeSquare({100, 100, 0}, R"({"shader": "Unlit", "color": "#0000FF"})");
    MakeSquare({150, 100, 90}, R"({"shader": "Unlit", "color": "#00FF00"})").SetLayer(1);
    MakeSquare({-100, 100, 0}, "{}");
    // From the camera at z -10 the green square is 100 away, and (100 - 50) / (150 - 50) is 0.5,
    // so it is mixed half with white: 0x80FF80. The red one, 5 away, lies before the start of the
    // fog.
    RenderSettings::fog = {.enabled = true, .color = kWhite, .startDistance = 50, .endDistance = 150};

    const Image picture = Graphics::Capture();
    EXPECT_THAT(At(picture, {75, 100}), LooksLike(0xFF0000u));
    EXPECT_THAT(At(picture, {125, 100}), LooksLike(0x80FF80u));
    EXPECT_EQ(Graphics::DrawCalls(), 3) << "the square off the screen is not drawn";
}

TEST_F(Drawing, MeshesThatLookAlikeShareADrawYetKeepTheirOwnPlaceTexturingAndFacing) {
    MakeFlatCamera();
    const auto stripes = Texture::Decode(Image{2, 1, 4, {255, 0, 0, 255, 0, 0, 255, 255}}.EncodePng());
    const auto square = [&](Vec3 position, float textureOffset) -> Node& {
        Node& node = MakeSquare(position, R"({"shader": "Unlit"})");
        Material& material = node.Get<Renderer>()->OwnMaterial();
        material.texture = stripes;
        // So small a scale makes the whole square sample almost one point of the texture: 0.25 is
        // the middle of the red pixel and 0.75 the middle of the blue.
        material.textureScale = Vec2(0.001f);
        material.textureOffset = {textureOffset, 0.5f};
        return node;
    };
    square({100, 100, 0}, 0.25f);
    square({300, 100, 0}, 0.75f);
    // A negative scale on one axis reverses the winding of the triangles. Merged with its
    // neighbours, the mesh must have this corrected, or it would be culled as a back face.
    square({500, 100, 0}, 0.75f).SetLocalScale({-100, 100, 100});  // seen from behind unless its turn is undone

    const Image picture = Graphics::Capture();
    EXPECT_THAT(At(picture, {100, 100}), LooksLike(0xFF0000u));
    EXPECT_THAT(At(picture, {300, 100}), LooksLike(0x0000FFu));
    EXPECT_THAT(At(picture, {500, 100}), LooksLike(0x0000FFu));
    EXPECT_EQ(Graphics::DrawCalls(), 1);
}

// With blending, the order of drawing is part of the result, so equal materials may be merged only
// if nothing else is drawn between them. The first red is cut off from the second by the green,
// while the second and the separate square follow each other: four meshes, three draws.
TEST_F(Drawing, BlendedMeshesShareADrawOnlyWithTheirNeighbours) {
    MakeFlatCamera();
    for (const std::string color : {"#FF000080", "#00FF0080", "#FF000080"}) {
        MakeSquare({100, 100, 0}, R"({"shader": "Transparent", "color": ")" + color + R"("})");
    }
    MakeSquare({300, 100, 0}, R"({"shader": "Transparent", "color": "#FF000080"})");
    const Image picture = Graphics::Capture();
    // Each layer covers half of what lies below: 0x800000, then 0x408000, then 0xA04000.
    EXPECT_THAT(At(picture, {100, 100}), LooksLike(0xA04000u)) << "red over green over red";
    EXPECT_THAT(At(picture, {300, 100}), LooksLike(0x800000u));
    EXPECT_EQ(Graphics::DrawCalls(), 3);
}

// Turned by 90 degrees, the camera looks along +x with -z to its right, so the world point is 10
// ahead, 5 up and 2 to the right. At a field of view of 90, 10 units fill the half height of 667
// at that distance: 66.7 pixels a unit, hence 333.5 and 133.4. The node's scale of 3 must have no
// effect.
TEST_F(Drawing, ScreenAndWorldPointsConvertBothWays) {
    const Camera& camera =
        *Make(
             R"({"position": [10, 0, 0], "rotation": [0, 90, 0], "scale": 3, "components": {"Camera": {"fieldOfView": 90}}})")
             .Get<Camera>();
    const Vec3 world(20, 5, -2), screen(375 + 133.4f, 667 + 333.5f, 10);
    EXPECT_LT(glm::distance(camera.WorldToScreen(world), screen), 0.01f);
    EXPECT_LT(glm::distance(camera.ScreenToWorld(screen), world), 0.001f);
    EXPECT_LT(AngleBetween(camera.ScreenRay(screen).direction, {10, 5, -2}), 0.1f);
    // A height of 667 allows a width of 375 in the proportions 750 to 1334. The remaining 625 is
    // split into 312.5 on each side, and the edges are cut to whole pixels.
    EXPECT_EQ(Window::Fit({1000, 667}), (Rect{{312, 0}, {687, 667}}));
}

TEST_F(Drawing, RenderersCopySharedMaterialsAndReportComingIntoView) {
    MakeFlatCamera();
    Node& square = MakeSquare({100, 100, 0}, "{}");
    Renderer& renderer = *square.Get<Renderer>();
    Renderer& twin = *square.Copy().Get<Renderer>();
    // The copy shares its material with the original until OwnMaterial gives this renderer one of
    // its own, so black must not reach the twin.
    renderer.OwnMaterial().color = kBlack;
    EXPECT_EQ(twin.SharedMaterial()->color, kWhite);

    std::vector<bool> reports;
    renderer.onVisibilityChanged += [&](bool visible) { reports.push_back(visible); };
    // The square reaches 50 to each side: at -49 one pixel is still in view and nothing is
    // reported, at -51 it is out. Destroying it in view brings the last report of false.
    for (const float x : {100.0f, -49.0f, -51.0f, 100.0f}) {
        square.SetPosition({x, 100, 0});
        Step();
    }
    square.DestroyNow();
    EXPECT_THAT(reports, testing::ElementsAre(true, false, true, false));
}

// A speed of 100 in a node scaled by 0.01 is one unit a second, and a cone of angle 0 sends the
// particles straight up, so after a second they are at y 1. The node moves to x 5 after the burst:
// particles in world space stay at x 0, the others go with it.
TEST_F(Drawing, ParticlesScaleWithTheirNodeAndStayBehindOnlyInWorldSpace) {
    for (const bool worldSpace : {false, true}) {
        Node& node = Make(R"({"scale": 0.01, "components": {"ParticleSystem": {"duration": 0.5, "lifetime": 1.5,
            "bursts": [{"count": 3}], "shape": "Cone", "angle": 0, "speed": 100, "size": 10}}})");
        ParticleSystem& system = *node.Get<ParticleSystem>();
        system.worldSpace = worldSpace;
        Step();
        node.SetPosition({5, 0, 0});
        StepSeconds(1);
        EXPECT_EQ(system.ParticleCount(), 3);
        EXPECT_LT(glm::distance(system.WorldBounds()->Center(), Vec3(worldSpace ? 0 : 5, 1, 0)), 0.01f);
        // That makes 1.6 seconds in all, past the lifetime of 1.5 of the single burst at the
        // start.
        StepSeconds(0.6);
        EXPECT_FALSE(system.IsPlaying());

        // Switching the node off and on starts the effect again. With a duration of 0.5, a loop
        // bursts at 0, 0.5 and 1 second; at 1.2 none of the 3 x 3 particles has reached its
        // lifetime.
        node.SetActive(false);
        node.SetActive(true);
        system.loop = true;
        StepSeconds(1.2);
        EXPECT_EQ(system.ParticleCount(), 9) << "a pooled effect plays again";
    }
}

TEST_F(Drawing, ATrailFollowsItsNodeAndRunsOut) {
    MakeFlatCamera();
    Node& node = Make(R"({"position": [0, 100], "components": {"TrailRenderer":
        {"time": 0.5, "width": 20, "material": {"shader": "Transparent"}}}})");
    // Sixty steps of 10 bring the node to x 600. A trail of half a second covers the last 30
    // frames, so it reaches back to about x 300, and its width of 20 spans y 90 to 110. The probes
    // lie just inside and outside these edges.
    for (int frame = 0; frame < 60; ++frame) {
        node.Translate({10, 0, 0});
        Step();
    }
    const Image picture = Graphics::Capture();
    EXPECT_THAT(At(picture, {590, 108}), LooksLike(0xFFFFFFu));
    EXPECT_THAT(At(picture, {590, 112}), LooksLike(0u));
    EXPECT_THAT(At(picture, {320, 100}), LooksLike(0xFFFFFFu));
    EXPECT_THAT(At(picture, {270, 100}), LooksLike(0u));
    StepSeconds(0.6);
    // Once each point has expired there is nothing to bound, and the optional comes back empty.
    EXPECT_FALSE(node.Get<Renderer>()->WorldBounds());
}

// The tool feeds each control the value it returned last time, as immediate controls keep none of
// their own here. The mouse is then driven through real input events.
TEST_F(Drawing, ImmediateControlsTakeClicksAndKeepTheirScrollInRange) {
    struct Tool : Component {
        void OnGui() override {
            clicks += Gui::Button({{0, 0}, {100, 50}}, "go");
            chosen = Gui::Toolbar({{0, 100}, {200, 150}}, chosen, names);
            scroll = Gui::ScrollList({{0, 200}, {100, 300}}, scroll, texts, 20, kWhite);
        }
        std::vector<std::string> names{"a", "b"};
        std::deque<std::string> texts{"一二三四五六", "a\nb", "c", "d"};
        int clicks = 0, chosen = 0;
        // Starts far beyond the end of the list, so the control has to pull it back into range.
        Vec2 scroll{0, 100000};
    };
    const Tool& tool = Node::Create("tool").Add<Tool>();
    const auto drag = [&](Vec2 from, Vec2 to) {
        // Input counts y up from the bottom, while the controls count down from the top. Press and
        // release are posted together and seen in successive frames, so two steps are needed.
        Input::PostMouseButton(0, true, {from.x, 1334 - from.y});
        Input::PostMouseButton(0, false, {to.x, 1334 - to.y});
        Step(2);
    };
    drag({10, 10}, {20, 20});
    // The press lands below the button and the release on it, which must not count as a click.
    drag({10, 70}, {10, 10});
    drag({150, 120}, {150, 120});
    EXPECT_EQ(tool.clicks, 1);
    EXPECT_EQ(tool.chosen, 1);
    // At size 20, six characters need 120 and wrap into two lines in a width of 100; "a\nb" makes
    // two more, and "c" and "d" one each. Six times 25 is 150, which leaves 50 to scroll.
    EXPECT_EQ(tool.scroll.y, 50) << "six lines of 25 in a height of 100";
    EXPECT_NE(At(Graphics::Capture(), {5, 1329}), 0u);
}

}  // namespace
}  // namespace test
