/*
 * Runs the packer on small source trees written into a scratch folder and checks what comes out.
 * Put writes sources, Run packs the whole tree and Output reads the result back as a map from path
 * to bytes; Make goes past the packer and asks AssetMaker for one asset. A mistake in a source
 * reaches the tests as an Error.
 */
#include "pack/packer.h"

#include <gmock/gmock.h>

#include <map>

#include "base/digest.h"
#include "base/files.h"
#include "base/text.h"
#include "engine/bundle.h"
#include "engine/register.h"
#include "engine/template.h"
#include "pack/asset_maker.h"
#include "pack/picture.h"
#include "support/folders.h"

namespace pack {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;
using Files = std::map<std::string, std::string>;

// Gives sample templates something to refer to: other makes one template depend on another, and
// target has to name a node that exists.
struct Link : Component {
    std::shared_ptr<Template> other;
    Ref<Node> target;
    FIELDS(Link, other, target)
};
REGISTER_COMPONENT(Link)

constexpr char kSquare[] = R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="4" data-border="2 0 2 0">
    <rect width="4" height="4" class="paint"/></svg>)";

class PackerTest : public testing::Test {
protected:
    void Put(const Files& sources) {
        for (const auto& [path, text] : sources) files::Replace(folder_ / ("content/" + path), text);
    }
    // The result is the number of files the packer had to touch, 0 when nothing changed.
    int Run(const std::string& out = "out") { return Pack({folder_ / "content", folder_ / out, "2.3.4"}); }
    // Two of these maps are equal only if the trees have the same paths and the same bytes.
    Files Output(const std::string& out = "out") {
        Files all;
        for (const std::string& path : files::List(folder_ / out))
            all[path] = files::ReadText(folder_ / out + "/" + path);
        return all;
    }
    // The maker, its Content and its Cache are temporaries that live until make returns, so the
    // callback must not keep the maker. The cache folder itself stays on disk between calls.
    BundleEntry Make(const std::function<BundleEntry(const AssetMaker&)>& make) {
        return make(AssetMaker(Content(folder_ / "content"), Cache(folder_ / "cache")));
    }

    test::TempFolder folder_;
};

// The scene uses a and a uses b, so dependencies are tried both directly and through another
// template.
const Files kSample = {
    {"templates/a.json", R"({"components": {"Link": {"other": "Assets/Build_Res/b.prefab"}}})"},
    {"templates/b.json", "{}"},
    {"scenes/start.json", R"({"roots": [{"components": {"Link": {"other": "Assets/Build_Res/a.prefab"}}}]})"},
    {"icons/item/coin.svg", kSquare},
    {"sounds/Beep.sox", "synth 0.01 noise"},
    {"guide/guideconfig.json", "// a remark\n[1]"},
};

TEST_F(PackerTest, ListsEveryAssetFileWithItsDigestAndSize) {
    Put(kSample);
    Run();
    Files out = Output();
    std::string expected = "2.3.4\n";
    // In byte order, so the capital A of AssetBundles comes first; the list must match line for
    // line.
    for (const std::string path :
         {"AssetBundles/0b33f67c58d6679c28c766a73e0790c8402d3fcd.ab", "AssetBundles/allasset.dep",
          "AssetBundles/bc9aef5757d65ce059a7bec1c82fe871e9d9cafb.ab", "common_icon_item.ab", "sound/sound.ab",
          "ui/guide/guideconfig.ab"}) {
        const std::string& content = out.at("assets/" + path);
        expected += fmt::format("{}|{}|{}\n", path, text::Upper(Md5Hex(content)), content.size());
    }
    EXPECT_EQ(out["assets/files.txt"], expected);
    const auto builtIn = Bundle::FromBytes(AsBytes(out["builtin.ab"]));
    EXPECT_EQ(builtIn->Load<TextAsset>("files")->Text(), expected);
    EXPECT_THAT(std::string(builtIn->Load<TextAsset>("md5_files")->Text()),
                testing::MatchesRegex("[0-9A-F]{32}\\|[0-9]+\\|2\\.3\\.4\n"));
    const auto guide = Bundle::FromBytes(AsBytes(out["assets/ui/guide/guideconfig.ab"]));
    // The remark above [1] in the source is not packed.
    EXPECT_EQ(guide->Load<TextAsset>("guideconfig")->Text(), "[1]");
}

TEST_F(PackerTest, RecordsWhatATemplateUsesAndPacksASceneWhole) {
    using namespace std::string_literals;
    Put(kSample);
    Run();
    Files out = Output();
    // The s suffix keeps the literal from ending at its first zero byte.
    EXPECT_EQ(out["assets/AssetBundles/allasset.dep"],
              "ABDB\2\0\0\0+0b33f67c58d6679c28c766a73e0790c8402d3fcd.ab+bc9aef5757d65ce059a7bec1c82fe871e9d9cafb.ab"
              "\31Assets/Build_Res/a.prefab\0\0\0\0\31assets.build_res.a.prefab\0\1\0\0\0\1\0\0\0\1\0\0\0"
              "\31Assets/Build_Res/b.prefab\1\0\0\0\31assets.build_res.b.prefab\0\1\0\0\0\0\0\0\0"s);
    // The scene does not name b; it comes along because a uses it.
    EXPECT_THAT(Bundle::FromBytes(AsBytes(out["scenes/start.ab"]))->AssetNames(),
                ElementsAre("scenes/start.scene", "Assets/Build_Res/a.prefab", "Assets/Build_Res/b.prefab"));
}

TEST_F(PackerTest, GivesEqualBytesAndTouchesOnlyWhatChanged) {
    Put(kSample);
    Run();
    Run("again");
    // Packing into a new folder must give the same bytes, so nothing that differs between runs may
    // get into the output.
    EXPECT_EQ(Output(), Output("again"));
    EXPECT_EQ(Run(), 0);

    files::Replace(folder_ / "out/assets/sound/sound.ab", "damaged");
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(Output(), Output("again"));

    // The packer removes the bundle whose source has gone but leaves a file it did not make.
    files::Replace(folder_ / "out/assets/app.apk", "put here by hand");
    files::Remove(folder_ / "content/icons");
    EXPECT_EQ(Run(), 5);  // the bundle, three lists and the built-in resources
    EXPECT_FALSE(Output().contains("assets/common_icon_item.ab"));
    EXPECT_TRUE(Output().contains("assets/app.apk"));
}

TEST_F(PackerTest, NamesTheFileAndThePlaceOfAMistakeAndWritesNothing) {
    // Each source is packed alone, and the text on the right must be part of the message.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"templates/x.json", R"({"name": "a", "children": [{"name": "b", "components": {"Lunk": {}}}]})",
         "templates/x.json: a/b: unknown component \"Lunk\""},
        {"templates/x.json", R"({"name": "a", "components": {"Link": {"target": "b"}}})", "a: Link: target: no node"},
        {"templates/x.json", R"({"components": {"Link": {"other": "gone"}}})", "unknown template \"gone\""},
        {"templates/x.json", R"({"components": {"Link": {"other": "Assets/Build_Res/x.prefab"}}})", "needs itself"},
        {"templates/x.json", R"({"name": "a", "include": "gone"})", "node \"a\": piece \"gone\": there is no"},
        {"templates/x.json", "{", "templates/x.json: "},
        {"meshes/x.json", R"({"parts": [{"box": 1}, {"box": 1, "bevl": 1}]})", "x.json: part 2: unknown key \"bevl\""},
        {"textures/x.svg", "<svg><oops></svg>", "textures/x.svg: rsvg-convert failed"},
        {"atlases/a/x.svg", R"(<svg width="4" height="4" data-border="2 0 2 0"></svg>)", "x.svg: data-border"},
        {"sounds/x.sox", "sinth 1", "sounds/x.sox: sox failed"},
        {"texture/x.svg", kSquare, "texture/x.svg: no such file belongs here"},
    };
    for (const auto& [path, source, complaint] : cases) {
        // Without this the mistake of the case before would still be there.
        files::Remove(folder_ / "content");
        Put({{path, source}});
        EXPECT_THAT([&] { Run(); }, ThrowsMessage<Error>(HasSubstr(complaint))) << source;
        // Checked after every case, so a failed run may not leave even an empty folder behind.
        EXPECT_FALSE(files::IsFolder(folder_ / "out"));
    }
}

TEST_F(PackerTest, DrawsSpritesInTheSharedStyleWithoutDarkFringes) {
    Put({{"style/drawing.svg", "<svg><style>.paint { fill: #102030 }</style></svg>"},
         {"atlases/a/one.svg", kSquare},
         {"atlases/a/two.svg", kSquare}});
    const BundleEntry atlas = Make([](auto& maker) { return maker.Atlas("atlases/a/"); });
    // The 8 x 4 drawing comes out at 1.5 times its size: 12 x 6, with the border of 2 grown to 3.
    // The x fits a margin of 2 on each side of a sprite: 2 + 12 + 2 + 2 = 18.
    EXPECT_EQ(atlas.settings["sprites"].AsArray().at(1).Dump(),
              R"({"name":"two","x":18,"y":2,"width":12,"height":6,"border":[3,0,3,0]})");
    const Picture picture = Picture::FromPng(atlas.data);
    EXPECT_THAT(picture.At(17, 1), ElementsAre(0x10, 0x20, 0x30, 255));  // the margin
    // The square is 4 x 1.5 = 6 wide, so it covers x from 18 to 23. The pixel at 24 is clear but
    // keeps the square's colour, or filtering would mix in black at the edge.
    EXPECT_THAT(picture.At(24, 4), ElementsAre(0x10, 0x20, 0x30, 0));    // just beside the square
}

TEST_F(PackerTest, MixesTheVoicesOfASound) {
    // The lengths are in samples, which keeps the wave short enough to compare byte by byte.
    Put({{"x.sox", "# two voices\nsynth 2s square 1 vol 0.25\nsynth 1s square 1 vol 0.5  # shorter\n"}});
    const Bytes wave = Make([](auto& maker) { return maker.Make("x.sox"); }).data;
    // 44 bytes of header and two samples of 2 bytes.
    ASSERT_EQ(wave.size(), 48u);
    EXPECT_EQ(ToHex(ByteView(wave).subspan(20, 8)), "0100010044ac0000");  // PCM, mono, 44,100 Hz
    // The first sample has both voices, 0.25 + 0.5 = 0.75 of 32,768, or 0x6000; the second has
    // only the first voice, 0.25, or 0x2000. Low bytes come first, after the data length of 4.
    EXPECT_EQ(ToHex(ByteView(wave).subspan(40)), "0400000000600020");
}

TEST_F(PackerTest, APortraitFollowsItsMesh) {
    // Each call changes the mesh but writes the same template. The cache folder is kept, so a
    // portrait remembered by its template alone would show the old colour.
    const auto centre = [&](const char* mesh, const char* look) {
        Put({{"templates/x.json", R"({"components": {"MeshRenderer": {"mesh": "meshes/m"}}})"},
             {"meshes/m.json", mesh}});
        const auto draw = [&](auto& maker) { return maker.Portrait("templates/x.json", look); };
        const Picture picture = Picture::FromPng(Make(draw).data);
        EXPECT_EQ(picture.At(0, 0)[3], 0);
        return picture.At(picture.width / 2, picture.height / 2);
    };
    // Shading changes the brightness, so ranges are compared rather than exact values.
    const testing::Matcher<uint8_t> bright = testing::Gt(150), dark = testing::Lt(130);
    // The colour's own alpha of 0 must not make the portrait see-through.
    EXPECT_THAT(centre(R"({"box": 1, "color": "#FF000000"})", "Painted"), ElementsAre(bright, 0, 0, 255));
    EXPECT_THAT(centre(R"({"box": 1, "color": "#00FF0000"})", "Painted"), ElementsAre(0, bright, 0, 255));
    EXPECT_THAT(centre(R"({"box": 1, "color": "#00FF0000"})", "Locked"), ElementsAre(dark, dark, testing::_, 255));
}

TEST_F(PackerTest, ExpandsPieces) {
    Put({{"pieces/p.json", R"({"defaults": {"w": 10, "t": "a", "icon": null}, "name": "${t}_${w}+${0}", "tag": "$icon",
            "c": {"x": "=$w / 4 - 2 * -1", "y": "$w"}, "children": [{"if": "$icon"}, {"name": "in", "v": 1}]})"},
         {"pieces/outer.json", R"({"defaults": {"size": 0}, "include": "p", "with": {"w": "=$size * 2"}})"},
         {"pieces/loop.json", R"({"include": "loop"})"}});
    const auto expand = [&](const char* source) {
        Put({{"x.json", source}});
        return Content(folder_ / "content").Json("x.json").Dump();
    };
    // With w = 10, x is 10 / 4 - 2 * -1 = 4.5 and y stays a number. The icon is null, so tag and
    // the child that depends on it drop out, while ${0} names no parameter and is left as text.
    EXPECT_EQ(expand(R"({"include": "p"})"),
              R"({"name":"a_10+${0}","c":{"x":4.5,"y":10},"children":[{"name":"in","v":1}]})");
    // The outer piece passes w = 4 * 2 = 8, so x is 8 / 4 + 2 = 4. The including node's own
    // members win: null removes y, z is added, the override changes the child "in", and the new
    // child goes last. Its "$1" is not expanded.
    EXPECT_EQ(expand(R"({"include": "outer", "with": {"size": 4}, "name": "$1", "c": {"y": null, "z": 3},
                         "override": {"in": {"v": 2}}, "children": [{}]})"),
              R"({"name":"$1","c":{"x":4,"z":3},"children":[{"name":"in","v":2},{}]})");
    const std::pair<const char*, const char*> mistakes[] = {
        {R"({"include": "p", "with": {"v": 1}})", "unknown parameter \"v\""},
        {R"({"include": "p", "override": {"in/side": {}}})", "no node \"side\""},
        {R"({"include": "loop"})", "includes itself"},
    };
    for (const auto& mistake : mistakes) {
        EXPECT_THAT([&] { expand(mistake.first); }, ThrowsMessage<Error>(HasSubstr(mistake.second)));
    }
}

}  // namespace
}  // namespace pack
