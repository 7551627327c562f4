/*
 * Drives the bundle loader from request to answer, against a package folder that each test fills
 * by hand. Ship writes a file and lists it in the package's version, Add and Record describe
 * bundles in the dependency table, Ask queues a load, and Answers steps the engine and hands over
 * what came back. A test ships and records its bundles before it asks for them. The manager in
 * Common::abManager and the VersionFileManager singleton are shared state, which StartAgain renews
 * to play a second start on the same data folder.
 */
#include <gmock/gmock.h>

#include "base/digest.h"
#include "base/files.h"
#include "base/text.h"
#include "core/utils.h"
#include "resources/asset_bundle_manager.h"
#include "resources/combin_perfab.h"
#include "resources/data_folder.h"
#include "resources/resource_manager.h"
#include "support/engine_test.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// A package of hand-made bundles. The one called "x" holds the effect template "x".
class Loader : public test::EngineTest {
protected:
    Loader() {
        // The folder is set before Restart, so that the engine starts with it. The package version
        // has to exist before the first Ship, which adds its entries there.
        config.packageFolder = home / "package";
        Restart();
        VersionFileManager::Instance().packageVersion = std::make_shared<VersionFile>("1.0");
        Common::abManager = res().GetNode().Add<AssetBundleManager>();
    }
    ~Loader() override { VersionFileManager::SetInstance(nullptr); }

    static ResourceManager& res() { return ResourceManager::Instance(); }
    static std::string Path(const std::string& name) { return "Assets/Build_Res/Effect/" + name + ".prefab"; }
    // The file name is the SHA-1 of the dotted, lower-case asset path. The name itself goes in as
    // given, so bundles need lower-case names here, while a request may use capitals.
    static std::string Key(const std::string& name) {
        return ToHex(Sha1(AsBytes("assets.build_res.effect." + name + ".prefab"))) + ".ab";
    }
    static std::string CacheFile(const std::string& file) { return Utils::DataPath() + "AssetBundles/" + file; }
    static Bytes BundleOf(const std::string& root) {
        return Bundle::Write({{"main", "template", JsonValue::Object{{"name", root}}, {}}});
    }

    // Writes the file and adds a "path|MD5|size" entry with the digest in upper case. Shipping a
    // path again replaces the file and adds a fresh entry, as happens to allasset.dep with every
    // record.
    void Ship(const std::string& path, ByteView content) {
        files::Replace(home / ("package/assets/" + path), content);
        const VerInfo entry(fmt::format("{}|{}|{}", path, text::Upper(Md5Hex(AsText(content))), content.size()));
        VersionFileManager::Instance().packageVersion->AddOneVerInfo(entry);
    }

    // The bundle's root node carries the bundle's own name, so an answer tells which bundle was
    // really read.
    void Add(const std::string& name, const std::vector<std::string>& needs = {}, int type = 1) {
        Ship("AssetBundles/" + Key(name), BundleOf(name));
        Record(Key(name), "", needs, type);
    }

    // Appends one record and ships the whole table anew. The number of needs stands before their
    // keys and a blank line closes the record; two needs, for example, give the line "2" and then
    // two key lines. No bundle is written, so a record may point at a file that does not exist.
    void Record(const std::string& file, const std::string& shortName, const std::vector<std::string>& needs,
                int type) {
        records += fmt::format("debug\n{}\n{}\nhash\n{}\n{}\n", file, shortName, type, needs.size());
        for (const std::string& need : needs) records += Key(need) + "\n";
        Ship("AssetBundles/allasset.dep", AsBytes(records += "\n"));
    }

    // The answer separates three outcomes: the root's name for a template, "is missing" when no
    // info comes, and "is unreadable" when there is an info but its main object is no template.
    void Ask(const std::string& name, int priority = 0) {
        Common::abManager->Load(Path(name), priority, [=, this](const std::shared_ptr<AssetBundleInfo>& info) {
            const auto main = info ? std::dynamic_pointer_cast<Template>(info->mainObject()) : nullptr;
            answers.push_back(main ? main->Root().Name() : name + (info ? " is unreadable" : " is missing"));
        });
    }

    // Takes the answers out as it returns them, so the next call sees only what arrived since.
    std::vector<std::string> Answers(int frames = 8) {
        Step(frames);
        return std::exchange(answers, {});
    }

    // Forgets all that is loaded, as a new start would; the data folder stays.
    void StartAgain() {
        Common::abManager->DestroyNow();
        Common::abManager = res().GetNode().Add<AssetBundleManager>();
        VersionFileManager::Instance().cacheVersion = data_folder::ReadCacheList();
    }

    static bool IsLoaded(const std::string& name) {
        return Common::abManager->GetBundleInfo(AssetBundleManager::GetFormatPath(Path(name))) != nullptr;
    }

    std::string records = "ABDT\r\n";
    std::vector<std::string> answers;
};

TEST_F(Loader, EveryRequestIsAnsweredOnceAndNeverFromWithinTheCall) {
    // The needs name one bundle that does not exist and one bundle twice; the page must load all
    // the same.
    Add("page", {"absent", "atlas", "atlas"});
    Add("atlas");
    // These two need each other, and a request for either has to end in an answer instead of
    // waiting for ever.
    Add("egg", {"hen"});
    Add("hen", {"egg"});
    Record(Key("hollow"), "", {}, 1);
    // The recorded file lies outside the bundle folder, so it counts as missing.
    Record("../../escape.ab", "assets.build_res.effect.escape.prefab", {}, 1);
    Ship("AssetBundles/other.ab", BundleOf("alias"));
    // Here the short name leads to the file, whose own name is no digest. The request below spells
    // it "Alias", so the lookup must ignore case.
    Record("other.ab", "assets.build_res.effect.alias.prefab", {}, 2);

    for (const char* name : {"page", "page", "egg", "hollow", "escape", "Alias", "absent"}) Ask(name);
    EXPECT_THAT(answers, IsEmpty());
    EXPECT_THAT(Answers(), testing::UnorderedElementsAre("page", "page", "egg is missing", "hollow is unreadable",
                                                         "escape is missing", "alias", "absent is missing"));
    EXPECT_TRUE(IsLoaded("atlas"));
    EXPECT_FALSE(Common::abManager->isCurrentLoading());

    // The page is loaded by now, yet its answer still waits for the next frame.
    Ask("page");
    EXPECT_THAT(answers, IsEmpty());
    EXPECT_THAT(Answers(1), ElementsAre("page"));
}

TEST_F(Loader, AHundredLoadAtOnceByPriorityAndThenByAge) {
    std::vector<std::string> names;
    for (int i = 0; i < 102; ++i) Add(names.emplace_back(std::to_string(i)));
    for (const std::string& name : names) Ask(name);
    // These frames only bring the bundles into the data folder; their answers are thrown away
    // below.
    Step(2);
    StartAgain();  // from the data folder a load takes a frame
    answers.clear();

    // The comparison gives 101 priority 1 and all others 0. The first hundred are then 101
    // followed by 0 to 98, which leaves 99 and 100 for the next round.
    for (const std::string& name : names) Ask(name, name == "101");
    const auto first = Answers(2);
    ASSERT_EQ(first.size(), 100u);
    EXPECT_EQ(first.front() + " " + first.back(), "101 98");
    EXPECT_THAT(Answers(), ElementsAre("99", "100"));
}

TEST_F(Loader, ThePackageIsCopiedOnFirstUseAndStandsInForADamagedCopy) {
    Add("page");
    // With this switch on, bundles are read straight from the package and nothing is copied. It is
    // static, so it has to be put back before the part that expects copies.
    AssetBundleManager::IsLoadFromPage = true;
    Ask("page");
    EXPECT_THAT(Answers(), ElementsAre("page"));
    EXPECT_THAT(files::List(Utils::DataPath()), IsEmpty());
    AssetBundleManager::IsLoadFromPage = false;

    const auto start = [&] {
        StartAgain();
        Ask("page");
        return Answers();
    };
    // Run for its side effect: it puts the copies into the data folder. The readable but different
    // copy written next must then win over the package.
    start();
    files::Replace(CacheFile(Key("page")), BundleOf("updated"));
    EXPECT_THAT(start(), ElementsAre("updated"));

    for (const std::string& file : {Key("page"), std::string("allasset.dep")}) {
        // Nothing at all, the table's header without records, and a broken bundle header. Each is
        // tried on the bundle and on the table, and each time the package's file must answer and
        // also replace the damaged copy.
        for (const char* damage : {"", "ABDT\r\n", "ABDB\xFF\xFF\xFF\x7F"}) {
            files::Replace(CacheFile(file), damage);
            EXPECT_THAT(start(), ElementsAre("page")) << file;
            EXPECT_EQ(files::ReadText(CacheFile(file)),
                      files::ReadText(home / ("package/assets/AssetBundles/" + file)));
        }
    }
}

TEST_F(Loader, ADamagedBundleThatOnlyAnUpdateBroughtIsLeftForTheNextUpdateToFetch) {
    // Recorded but not shipped, so the package has nothing to fall back on.
    for (const char* name : {"whole", "damaged"}) Record(Key(name), "", {}, 1);
    files::Replace(CacheFile(Key("whole")), BundleOf("whole"));
    files::Replace(CacheFile(Key("damaged")), "PK");
    files::Replace(VersionFileManager::CacheListPath(),
                   fmt::format("1.1\nAssetBundles/{}|A|1\nAssetBundles/{}|B|1\n", Key("whole"), Key("damaged")));
    StartAgain();
    Ask("whole");
    Ask("damaged");
    EXPECT_THAT(Answers(), ElementsAre("whole", "damaged is unreadable"));

    // The damaged entry is gone and the list has dropped from version 1.1 to the package's 1.0, so
    // an update sees something to fetch. The whole bundle keeps its entry.
    const auto listed = data_folder::ReadCacheList();
    EXPECT_EQ(listed->version.ToString(), "1.0");
    EXPECT_TRUE(listed->Find(Key("whole")));
    EXPECT_FALSE(listed->Find(Key("damaged")));
}

TEST_F(Loader, ABundleStaysWhileSomethingNeedsItAndGoesWithItsDependencies) {
    for (const char* name : {"copied", "owned", "borrowed"}) Add(name, {std::string(name) + " atlas"});
    for (const char* name : {"copied atlas", "owned atlas", "borrowed atlas"}) Add(name);
    Ref<Node> copy, original, owner = Node::Create("owner");
    // Three ways to hold a bundle: through a live copy, through an owner although the copy is
    // destroyed at once, and through the original template, which nothing keeps alive.
    res().GetEffectFX("copied", [&](Node* node) { copy = node; });
    res().GetEffectFX(
        "owned", [](Node* node) { node->DestroyNow(); }, true, owner);
    res().LoadAssetAtPath(
        "Build_Res/Effect/borrowed.prefab", [&](Node* node) { original = node; }, false, {}, true);

    StepSeconds(9.9);
    EXPECT_TRUE(copy->IsActive() && !original->IsActive());
    // After 15.1 seconds in all, the unheld original and its atlas are gone; the Ref turns false
    // by itself when its node is destroyed.
    StepSeconds(5.2);
    EXPECT_FALSE(original || IsLoaded("borrowed") || IsLoaded("borrowed atlas"));
    EXPECT_TRUE(IsLoaded("copied atlas") && IsLoaded("owned atlas"));

    copy->Destroy();
    owner->Destroy();
    StepSeconds(5);
    EXPECT_FALSE(IsLoaded("copied atlas") || IsLoaded("owned atlas"));
    Ask("owned");
    EXPECT_THAT(Answers(), ElementsAre("owned"));
}

TEST_F(Loader, AMainObjectOfAnotherKindThanATemplateIsHandedOverAsItIs) {
    Ship("AssetBundles/" + Key("note"), Bundle::Write({{"main", "text", {}, ToBytes("a note")}}));
    Record(Key("note"), "", {}, 1);
    Add("page");
    std::vector<std::string> got;
    const auto take = [&](const LoadedObject& loaded) {
        const auto text = std::dynamic_pointer_cast<TextAsset>(loaded.asset);
        got.push_back(text ? std::string(text->Text()) : loaded.node ? loaded.node->Name() : "nothing");
    };
    const Ref<Node> owner = Node::Create("owner");
    // With and without a copy, with and without an owner: four requests, hence four times "a note"
    // below.
    for (const bool instantiate : {true, false}) {
        res().GetEffectFX("note", take, instantiate);
        res().GetEffectFX("note", take, instantiate, owner);
    }
    res().GetEffectFX("page", take, false);
    res().GetEffectFX("absent", take);
    Step(8);
    EXPECT_THAT(got, testing::UnorderedElementsAre("a note", "a note", "a note", "a note", "page", "nothing"));
}

TEST_F(Loader, ASetOfTemplatesLoadsAtOnceOrInTurnWhateverIsMissing) {
    for (const char* name : {"a", "b"}) Add(name);
    for (const bool atOnce : {true, false}) {
        auto& set = Node::Create("set").Add<CombinPathPerfab>();
        set.combin_prefab_paths = {Path("a"), Path("missing"), Path("b")};
        int finished = 0;
        set.loadFinish_call = [&] { ++finished; };
        if (atOnce) set.LoadPreRes(set.loadFinish_call);
        if (!atOnce) set.StartRoutine(set.StartLoad());
        StepSeconds(20);
        EXPECT_EQ(finished, 1);
        // The missing path leaves no entry behind, yet the set still finishes, and does so once.
        EXPECT_THAT(set.dics, ElementsAre(testing::Key("a"), testing::Key("b")));
        EXPECT_TRUE(set.dics["b"]);
    }
}

TEST_F(Loader, BundlesKnownByNameAreCachedAndFallBackOnThePackage) {
    Ship("cfg/data.ab", BundleOf("tables"));
    // This file exists just outside the assets folder, so "../secret" fails because of its path
    // and not for want of a file.
    files::Replace(home / "package/secret.ab", BundleOf("secret"));
    const auto fetch = [&](const std::string& name) {
        res().LoadBuddleAsyc(name, [&](const std::shared_ptr<Bundle>& bundle) {
            answers.push_back(bundle ? bundle->Load<Template>("main")->Root().Name() : "nothing");
        });
    };
    for (const char* name : {"cfg/data", "absent", "../secret", ".AssetBundles/./secret"}) fetch(name);
    EXPECT_THAT(Answers(), testing::UnorderedElementsAre("tables", "nothing", "nothing", "nothing"));
    fetch("cfg/data");
    // With zero frames stepped, a bundle that is already loaded must have answered.
    EXPECT_THAT(Answers(0), ElementsAre("tables"));
    // The direct call yields nothing while the bundle is held from the earlier load; after the
    // unloading at the end it yields one.
    EXPECT_FALSE(res().LoadBuddle("cfg/data"));
    EXPECT_FALSE(res().LoadBuddle("../secret"));
    EXPECT_FALSE(res().GetSharedSmallIcon("absent", "01"));

    // Unloads first, since a bundle still in memory would answer without a look at the damaged
    // file.
    const auto damage = [] {
        res().UnLoadAssetBundleByKey("cfg/data", true);
        files::Replace(Utils::DataPath() + "cfg/data.ab", "PK");
    };
    damage();
    fetch("cfg/data");
    EXPECT_THAT(Answers(), ElementsAre("tables"));
    damage();
    EXPECT_TRUE(res().LoadBuddle("cfg/data"));
}

}  // namespace
}  // namespace game
