// From an empty home to the loading page, past everything that an update can do.
#include <atomic>
#include <filesystem>
#include <mutex>
#include <thread>

#include "base/digest.h"
#include "base/files.h"
#include "base/text.h"
#include "core/debugger.h"
#include "core/facade.h"
#include "core/settings.h"
#include "device/bridge.h"
#include "device/phone.h"
#include "engine/application.h"
#include "engine/bundle.h"
#include "pilot/journey.h"
#include "resources/data_folder.h"
#include "resources/dependency_file.h"
#include "resources/game_manager.h"
#include "resources/thread_manager.h"
#include "support/web_server.h"

namespace test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Answer = WebServer::Answer;
using Files = std::vector<std::pair<std::string, std::string>>;

const std::string kServerFolder = "/Android_QuellRunResPublic/";
const std::string kLoadingPage =
    "AssetBundles/" + ToHex(Sha1(AsBytes("assets.build_res.ui.loading.prefabs.loadingview.prefab"))) + ".ab";

std::string Digest(std::string_view content) { return text::Upper(Md5Hex(content)); }
std::string Line(const std::string& path, const std::string& content) {
    return fmt::format("{}|{}|{}\n", path, Digest(content), content.size());
}
std::string BundleOf(const std::vector<BundleEntry>& entries) { return std::string(AsText(Bundle::Write(entries))); }

// The package's dependency file in its text form, with the loading page's record under another bundle name, by
// which it is then found through its short name.
std::string DependenciesWithLoadingPageIn(const std::string& bundle) {
    const Bytes packaged = files::ReadBytes(BuildPath("package/assets/AssetBundles/allasset.dep"));
    const auto reader = game::AssetBundleDataReader::For(packaged);
    reader->Read(packaged);
    std::string text = "ABDT\r\n";
    for (auto [name, record] : reader->infoMap) {
        if ("AssetBundles/" + name == kLoadingPage) {
            record.fullName = bundle;
            record.shortName = "assets.build_res.ui.loading.prefabs.loadingview.prefab";
        }
        text += fmt::format("debug\n{}\n{}\n{}\n{}\n{}\n", record.fullName, record.shortName, record.hash,
                            static_cast<int>(record.compositeType), record.dependencies.size());
        for (const std::string& need : record.dependencies) text += need + "\n";
        text += "\n";
    }
    return text;
}

// A loading page that shows the news.
std::string LoadingPageWith(const std::string& news) {
    const std::string page = R"({"name": "LoadingView", "layer": "UI", "components": {"Panel": {}}, "children": [
        {"name": "@_lbl_jindu", "components": {"Label": {}}}, {"name": "@_slider_jindu", "components": {"Slider": {}}},
        {"name": "news", "components": {"Label": {"text": "NEWS"}}}]})";
    return BundleOf({{"page", "template", JsonValue::Parse(text::ReplaceAll(page, "NEWS", news)), {}}});
}

class StartUp : public Journey {
protected:
    void Start() {
        Launch();
        game::Settings settings = game::Settings::Current();
        settings.resourceUrl = server.Url("/");
        game::Settings::SetCurrent(settings);
    }

    void Announce(const std::string& versionText) { files::Replace(home / "services/version.txt", versionText); }

    // The package's files, and these.
    void Publish(const Files& changed, const std::string& moreLines = "", const std::string& version = "1.0.1") {
        std::string list = version + "\n";
        for (const game::VerInfo& file : packaged.filelist) list += file.NoVesionSaveStr() + "\n";
        for (const auto& [path, content] : changed) {
            list += Line(path, content);
            server.Serve(kServerFolder + path, {content});
        }
        server.Serve(kServerFolder + "files.txt", {list + moreLines});
        Announce("0|0|" + version);
    }

    // The package with another loading page, as a later build of the app would have it.
    void Rebuild(const std::string& version, const std::string& news) {
        options.package = home / "package";
        for (const std::string& file : files::List(BuildPath("package"))) {
            files::Replace(options.package + "/" + file, files::ReadBytes(BuildPath("package/" + file)));
        }
        const std::string page = LoadingPageWith(news);
        files::Replace(options.package + "/assets/" + kLoadingPage, page);
        std::string list = version + "\n";
        for (const game::VerInfo& file : packaged.filelist) {
            list += file.path == kLoadingPage ? Line(file.path, page) : file.NoVesionSaveStr() + "\n";
        }
        files::Replace(
            options.package + "/builtin.ab",
            BundleOf({{"files", "text", {}, ToBytes(list)}, {"md5_files", "text", {}, ToBytes("0|0|" + version)}}));
    }

    // Plays to the loading page, and gives its news. Notes the files that the progress bar has named on the way, and
    // the totals of the downloads it has shown.
    std::string LogIn() {
        const auto arrived = [&] {
            const auto shown = pilot->TryFind("filename_lbl");
            if (shown && shown->text != "") named.insert(*shown->text);
            const auto done = pilot->TryFind("tishi_lbl");
            const std::string doneText = done ? done->text.value_or("") : "";
            if (doneText.starts_with("当前下载：")) totals.insert(doneText.substr(doneText.rfind('/') + 1));
            return pilot->IsOpen("LoadingView");
        };
        EXPECT_TRUE(pilot->StepUntil(arrived, 60));
        const auto listed = game::data_folder::ReadCacheList();
        for (const auto& [_, file] : listed->fileDics) {
            EXPECT_TRUE(game::data_folder::Matches(Data(file.path), file)) << file.path;
        }
        return pilot->Sees("news") ? pilot->Text("news") : "";
    }

    // One whole start in a process of its own.
    void ExpectStart(
        const std::string& news, const Action& checkMore = [] {}) {
        EarlierSitting([&] {
            Start();
            EXPECT_EQ(LogIn(), news);
            checkMore();
        });
    }

    // Waits for a dialog, and gives its texts in reading order.
    std::vector<std::string> Dialog() {
        EXPECT_TRUE(pilot->StepUntil([&] { return pilot->Sees("Button_sure"); }, 60));
        std::vector<std::string> texts;
        std::vector<Sighting> nodes = pilot->Nodes();
        std::ranges::sort(nodes, {}, [](const Sighting& seen) { return std::pair(-seen.y, seen.x); });
        for (const Sighting& seen : nodes) {
            if (text::Contains(seen.path, "/download/") && seen.text.value_or("") != "") texts.push_back(*seen.text);
        }
        return texts;
    }

    std::vector<std::string> Downloads() const {
        std::vector<std::string> targets;
        for (const auto& request : server.Requests()) targets.push_back(request.target.substr(kServerFolder.size()));
        return targets;
    }

    std::string Data(const std::string& path) const { return home / ("device/zavarorodazi/" + path); }

    const game::VersionFile packaged{files::ReadText(BuildPath("package/assets/files"))};
    const Files update{{kLoadingPage, LoadingPageWith("updated")}, {"more/新 file.bin", "12345678"}};
    WebServer server;
    std::set<std::string> named;
    std::set<std::string> totals;
};

TEST_F(StartUp, TheFirstStartCopiesEverythingAndLaterOnesOnlyWhatIsNew) {
    // The last file is never seen: the bar goes in the frame that names it.
    const auto copiedAll = [&] { EXPECT_EQ(named.size(), packaged.filelist.size() - 1); };
    const auto copiedOneAtMost = [&] { EXPECT_THAT(named, IsEmpty()); };
    ExpectStart("", copiedAll);
    ExpectStart("", copiedOneAtMost);
    files::Replace(Data("files.txt"), "1.0.0\ncut off");
    ExpectStart("", copiedAll);
    files::Remove(Data("AssetBundles"));
    ExpectStart("", copiedAll);

    Rebuild("1.0.0", "rebuilt");
    ExpectStart("rebuilt", copiedOneAtMost);
    Rebuild("1.0.2", "upgraded");
    ExpectStart("upgraded", copiedOneAtMost);
}

TEST_F(StartUp, DamagedFilesInTheDataFolderGiveWayToThoseOfThePackage) {
    ExpectStart("");
    for (const game::VerInfo& file : packaged.filelist) {
        files::Replace(Data(file.path), files::ReadText(Data(file.path)).substr(0, file.size / 2));
    }
    Start();
    EXPECT_TRUE(pilot->StepUntil([&] { return pilot->Sees("@_lbl_jindu") && pilot->Text("@_lbl_jindu") == "99%"; }));
}

TEST_F(StartUp, AFailedExtractionSaysSoAndCanBeRetried) {
    files::Replace(Data("cfg"), "a file where a folder belongs");
    Start();
    EXPECT_THAT(Dialog(), ElementsAre("加载失败", HasSubstr("存储空间"), "重  试"));
    EXPECT_FALSE(files::IsFile(Data("files.txt")));
    files::Remove(Data("cfg"));
    pilot->Tap("Button_sure");
    LogIn();
}

TEST_F(StartUp, WithoutThePhonesReaderFilesAreFetchedFromThePackageButNeverMadeUp) {
    Rebuild("1.0.0", "fetched");
    const std::string icons = options.package + "/assets/common_icon_item.ab";
    files::Move(icons, home / "icons");
    Start();
    Bridge::Class(device_class::kAssetReader)->Define("loadFile", [](std::string) -> Bytes {
        throw BridgeError("gone");
    });
    EXPECT_EQ(Dialog().front(), "加载失败");
    EXPECT_FALSE(files::IsFile(Data("common_icon_item.ab")));
    files::Move(home / "icons", icons);
    pilot->Tap("Button_sure");
    EXPECT_EQ(LogIn(), "fetched");
}

TEST_F(StartUp, ExtractionRunsInPartsOfTwentyMebibytes) {
    const auto parts = game::GameManager::Partition(
        game::VersionFile("1.0\na|A|15728640\nb|B|5242880\nc|C|20971519\nd|D|1\ne|E|0").filelist);
    EXPECT_THAT(parts, testing::SizeIs(3));
    EXPECT_EQ(parts.back().files_list.front().path, "e");
}

TEST_F(StartUp, AHotUpdateFetchesOnlyWhatChangedOrWasDamaged) {
    // Nor does it write outside the data folder, or over what the folder keeps for itself.
    std::string refused = Line("../outside", "x") + Line(home / "absolute", "x");
    for (const char* own : {"files.txt", "./package.txt", "Temp/files.txt", "temp/files/x", "Files.txt/x",
                            "CpaDownLoad/x.apk", "AdCpaIcon/x.png"}) {
        refused += Line(own, "1.0.9\n");
    }
    Publish(update, refused + Line(update[1].first, update[1].second));
    server.Serve(kServerFolder + update[1].first, {update[1].second, 200, Answer::Manner::Unsized});
    ExpectStart("updated", [&] {
        EXPECT_THAT(Downloads(),
                    ElementsAre("files.txt?v=1.0.1", kLoadingPage + "?v=1.0.1", "more/%E6%96%B0%20file.bin?v=1.0.1"));
    });
    ExpectStart("updated", [&] { EXPECT_THAT(Downloads(), IsEmpty()); });
    EXPECT_EQ(files::ReadText(Data(update[1].first)), "12345678");

    // Damaged, an updated file gives way to the package's, until the next start has fetched it again.
    files::Replace(Data(kLoadingPage), "PK");
    ExpectStart("");
    ExpectStart("updated");
}

TEST_F(StartUp, AFileThatAnUpdateTookBackLoadsAsThePackagesOwn) {
    const std::string packaged = files::ReadText(BuildPath("package/assets/" + kLoadingPage));
    Publish(update);
    ExpectStart("updated");
    // The loading page is listed at the package's digest again; nothing is downloaded or copied for it.
    Publish({update[1]}, "", "1.0.2");
    const auto fromThePackage = [&](const std::vector<std::string>& downloads) {
        return [&, downloads] {
            EXPECT_EQ(Downloads(), downloads);
            EXPECT_THAT(named, IsEmpty());
            EXPECT_EQ(files::ReadText(Data(kLoadingPage)), packaged);
        };
    };
    ExpectStart("", fromThePackage({"files.txt?v=1.0.2"}));
    ExpectStart("", fromThePackage({}));
    EXPECT_EQ(files::ReadText(Data(update[1].first)), "12345678");
}

TEST_F(StartUp, AListWithDigestsInLowerCaseInstallsOnce) {
    const auto lowerLine = [](const std::string& path, const std::string& md5, size_t size) {
        return fmt::format("{}|{}|{}\n", path, text::Lower(md5), size);
    };
    Publish(update);
    std::string list = "1.0.1\n";
    for (const game::VerInfo& file : packaged.filelist) list += lowerLine(file.path, file.md5, file.size);
    for (const auto& [path, content] : update) list += lowerLine(path, Digest(content), content.size());
    server.Serve(kServerFolder + "files.txt", {list});
    ExpectStart("updated", [&] {
        EXPECT_THAT(Downloads(),
                    ElementsAre("files.txt?v=1.0.1", kLoadingPage + "?v=1.0.1", "more/%E6%96%B0%20file.bin?v=1.0.1"));
    });
    for (int start = 0; start < 2; ++start) ExpectStart("updated", [&] { EXPECT_THAT(Downloads(), IsEmpty()); });
}

// The staging folder may not be written by the server's list, even under the name of a file that it may write.
TEST_F(StartUp, ARefusedEntryUnderTheNameOfARealOneTakesNoPartInTheUpdate) {
    const std::string packaged = files::ReadText(BuildPath("package/assets/" + kLoadingPage));
    const std::string refused = "Temp/" + kLoadingPage.substr(kLoadingPage.rfind('/') + 1);
    Publish(update, Line(refused, packaged));
    ExpectStart("updated");
    Publish({update[1]}, Line(refused, packaged), "1.0.2");
    ExpectStart("", [&] { EXPECT_EQ(files::ReadText(Data(kLoadingPage)), packaged); });
    EXPECT_FALSE(files::IsFolder(Data("Temp")));
}

TEST_F(StartUp, TheNextStartRemovesTheDraftsThatAKillLeftBeforeTheirRenaming) {
    // A file of the server's under a draft's name would be removed at every start, and never fetched again.
    const std::string listedDraft = "more/notes.4242-3.tmp";
    Publish({{listedDraft, "listed"}});
    ExpectStart("", [&] { EXPECT_FALSE(files::IsFile(Data(listedDraft))); });
    const std::string drafts[] = {"files.txt.4242-0.tmp", "package.txt.4242-1.tmp", kLoadingPage + ".4242-2.tmp"};
    for (const std::string& draft : drafts) files::Replace(Data(draft), "half");
    files::Replace(Data("AssetBundles/notes.tmp"), "not a draft");
    ExpectStart("");
    for (const std::string& draft : drafts) EXPECT_FALSE(files::IsFile(Data(draft))) << draft;
    EXPECT_TRUE(files::IsFile(Data("AssetBundles/notes.tmp")));
}

// So that the page goes on while a large file is read; the pilot's frame waits for the worker all the same.
class StartUpThreaded : public StartUp {};

// The worker's answers on the files it reads, by their paths in the data folder, and whether any came on the main
// thread.
struct WorkerAnswers : game::INoticeResponder {
    WorkerAnswers() { game::Common::facade->RegisterResponder(*this); }
    ~WorkerAnswers() override { game::Common::facade->RemoveResponder(*this); }

    NoticeList NotificationList() const override {
        return std::vector<std::string>{game::NotiConst::UPDATE_CHECKED, game::NotiConst::UPDATE_FAILED,
                                        game::NotiConst::UPDATE_DOWNLOAD};
    }
    void NotifyHandler(const game::INotification& note) override {
        const std::string& path = note.BodyAs<std::string>();
        const std::scoped_lock lock(heardLock);
        heard.push_back(note.Type() + " " + path.substr(path.find(kFolder) + kFolder.size()));
        onTheMainThread += std::this_thread::get_id() == main;
    }
    std::vector<std::string> Heard() {
        const std::scoped_lock lock(heardLock);
        return std::exchange(heard, {});
    }

    static constexpr std::string_view kFolder = "zavarorodazi/";
    const std::thread::id main = std::this_thread::get_id();
    std::mutex heardLock;
    std::vector<std::string> heard;
    std::atomic<int> onTheMainThread = 0;
};

TEST_F(StartUpThreaded, WhatAKilledUpdateStagedIsCheckedOnTheWorker) {
    Publish(update, Line(update[1].first, update[1].second));  // listed twice, and checked once
    files::Replace(Data("Temp/files/" + kLoadingPage), update[0].second);
    files::Replace(Data("Temp/files/" + update[1].first), "1234");
    EarlierSitting([&] {
        Start();
        ASSERT_TRUE(pilot->StepUntil([] { return game::Common::facade != nullptr; }));
        WorkerAnswers listener;
        EXPECT_EQ(LogIn(), "updated");
        EXPECT_THAT(listener.Heard(), testing::UnorderedElementsAre("UpdateChecked Temp/files/" + kLoadingPage,
                                                                    "UpdateFailed Temp/files/" + update[1].first,
                                                                    "UpdateDownload Temp/files/" + update[1].first));
        EXPECT_EQ(listener.onTheMainThread, 0);
        EXPECT_THAT(Downloads(), ElementsAre("files.txt?v=1.0.1", "more/%E6%96%B0%20file.bin?v=1.0.1"));
    });
}

TEST_F(StartUp, AFaultyHotUpdateLeavesTheContentAsItWas) {
    using enum Answer::Manner;
    const std::string second = update[1].first;
    const std::pair<std::string, Answer> faults[] = {
        {second, {"87654321"}},
        {second, {"1234"}},
        {second, {"12345678", 404}},
        {second, {"1234", 200, Cut}},
        {second, {"1234", 200, Stalled}},
        {second, {"12345678", 200, Endless}},
        {"files.txt", {"", 500}},
        {"files.txt", {"<html>"}},
        {"files.txt", {"1.0.1\n" + Line(kLoadingPage, update[0].second) + Line("cfg", "a folder's name")}},
    };
    for (const auto& [path, answer] : faults) {
        SCOPED_TRACE(path + " " + answer.body);
        Publish(update);
        server.Serve(kServerFolder + path, answer);
        game::ThreadManager::stallSeconds = answer.manner == Stalled ? 0.2 : 15;
        ExpectStart("");
        EXPECT_FALSE(files::IsFile(Data(second)));
        // What arrived whole before the fault waits for the next start, and nothing else does.
        EXPECT_THAT(files::List(Data("Temp")), ElementsAre("files/" + kLoadingPage));
    }
    Publish(update);
    ExpectStart("updated", [&] {
        EXPECT_THAT(Downloads(), ElementsAre("files.txt?v=1.0.1", "more/%E6%96%B0%20file.bin?v=1.0.1"));
    });
    EXPECT_FALSE(files::IsFolder(Data("Temp")));
}

TEST_F(StartUp, AfterAKillTheNextStartPlaysWholeContentAndFinishesTheUpdate) {
    const auto killWhen = [&](const std::function<bool()>& moment, int framesLater) {
        EarlierSitting([&] {
            Start();
            ASSERT_TRUE(pilot->StepUntil(moment, 60));
            pilot->Step(framesLater);
            _exit(0);
        });
    };
    Publish(update);
    killWhen([&] { return pilot->Sees("slider/track"); }, 5);
    for (int frames = 0; frames < 4; ++frames) {
        SCOPED_TRACE(frames);
        Publish({{kLoadingPage, LoadingPageWith(std::to_string(frames))}, {"a", std::to_string(frames)}});
        if (frames > 0) files::Replace(Data("files.txt"), "1.0.0" + files::ReadText(Data("files.txt")).substr(5));
        killWhen([&] { return pilot->Sees("tishi_lbl") && pilot->Text("tishi_lbl").starts_with("当前下载"); }, frames);
        ExpectStart(std::to_string(frames));
    }
}

TEST_F(StartUp, AKilledUpdateKeepsWhatArrivedWholeAndTheNextStartFetchesOnlyTheRest) {
    const Files killed{update[0], {"more/b.bin", "second"}, {"c.bin", "the third file"}};
    const auto killedInTheLastFile = [&] {
        Publish(killed);
        server.Serve(kServerFolder + "c.bin", {"the th", 200, Answer::Manner::Stalled});
        EarlierSitting([&] {
            Start();
            pilot->waitForWork = false;
            pilot->frameTime = 1e-5;  // the game all but stands still while the bytes travel
            ASSERT_TRUE(pilot->StepUntil([&] { return Downloads().size() == 4; }));
            _exit(0);
        });
        // Cut off where the kill came, even if the bytes were still on their way to the disk.
        files::Replace(Data("Temp/files/c.bin"), "the th");
        EXPECT_EQ(files::ReadText(Data("Temp/files/more/b.bin")), "second");
        EXPECT_FALSE(files::IsFile(Data("more/b.bin")));
    };
    struct Case {
        Files published;
        std::string version;
        std::vector<std::string> fetched;
        std::string total;  // as the progress page shows it
    };
    const Case cases[] = {
        {killed, "1.0.1", {"files.txt?v=1.0.1", "c.bin?v=1.0.1"}, "14B"},
        // The server has since changed "more/b.bin" at the same size, and no longer lists "c.bin".
        {{update[0], {"more/b.bin", "SECOND"}}, "1.0.2", {"files.txt?v=1.0.2", "more/b.bin?v=1.0.2"}, "6B"},
    };
    for (const auto& [published, version, fetched, total] : cases) {
        SCOPED_TRACE(version);
        files::Remove(home / "device");
        killedInTheLastFile();
        Publish(published, "", version);
        ExpectStart("updated", [&] {
            EXPECT_EQ(Downloads(), fetched);
            EXPECT_FALSE(named.contains(kLoadingPage));
            EXPECT_THAT(totals, ElementsAre(total));
        });
        for (const auto& [path, _] : killed) {
            const auto listed = std::ranges::find(published, path, &Files::value_type::first);
            const std::string now = files::IsFile(Data(path)) ? files::ReadText(Data(path)) : "none";
            EXPECT_EQ(now, listed == published.end() ? "none" : listed->second) << path;
        }
        EXPECT_FALSE(files::IsFolder(Data("Temp")));
    }
}

// The data folder's syncs and renames, as the file layer takes them, one of which a failing disk refuses.
class Disk {
public:
    // `refused`: "sync PATH" or "rename PATH", the path relative to the data folder ("." for the folder itself, and
    // "~" in place of a draft's mark), refused at its `occurrence`th time.
    Disk(const std::string& dataFolder, std::string refused = "", int occurrence = 1)
        : folder_(dataFolder.substr(0, dataFolder.size() - 1)), refused_(std::move(refused)), left_(occurrence) {
        files::SetStepWatcher([this](files::Step step, const std::string& path) { Take(step, path); });
    }
    ~Disk() { files::SetStepWatcher({}); }

    // In order; those taken on the main thread begin with "main ".
    std::vector<std::string> Steps() const {
        const std::scoped_lock lock(lock_);
        return steps_;
    }

private:
    void Take(files::Step step, std::string path) {
        if (path.ends_with('/')) path.pop_back();
        if (path != folder_ && !path.starts_with(folder_ + "/")) return;
        std::string name = path == folder_ ? "." : path.substr(folder_.size() + 1);
        if (files::IsDraft(name)) name = name.substr(0, name.rfind('.', name.size() - 5)) + "~";
        name = (step == files::Step::Sync ? "sync " : "rename ") + name;
        const std::scoped_lock lock(lock_);
        steps_.push_back(std::this_thread::get_id() == main_ ? "main " + name : name);
        if (name == refused_ && --left_ == 0) throw FileError("the disk refuses to " + name);
    }

    const std::string folder_, refused_;
    const std::thread::id main_ = std::this_thread::get_id();
    mutable std::mutex lock_;
    std::vector<std::string> steps_;
    int left_;
};

// v1.0.1 changes the loading page and adds two files; v2.0.0 takes the page back, changes one file and adds one in a
// new folder of a new folder.
TEST_F(StartUp, AnUpdateWhoseDiskRefusesASyncEndsOnTheNewVersionWholeAndFetchesNothingTwice) {
    const Files first{{kLoadingPage, LoadingPageWith("first")}, {"keep/old.bin", "old"}, {"chg/c.bin", "c1"}};
    const Files second{{"keep/old.bin", "old"}, {"chg/c.bin", "c2"}, {"new/deep/n1.bin", "n1"}};
    Publish(first);
    ExpectStart("first");
    std::filesystem::copy(Data(""), home / "at v1", std::filesystem::copy_options::recursive);
    Publish(second, "", "2.0.0");

    const auto version = [&] { return game::data_folder::ReadCacheList()->version.ToString(); };
    // Of the package's files, only the page taken back may be written again: by its first load.
    const auto copiedFromThePackage = [&](const std::vector<std::string>& steps) {
        std::vector<std::string> copied;
        for (const game::VerInfo& file : packaged.filelist) {
            const auto written = [&](const std::string& step) { return step.ends_with("rename " + file.path); };
            if (file.path != kLoadingPage && std::ranges::any_of(steps, written)) {
                copied.push_back(file.path);
            }
        }
        return copied;
    };
    struct Case {
        std::string refused;
        int occurrence;
        bool committed;  // whether the refusal comes after the commit point
        bool retried;    // whether the player then taps the retry, or quits and starts again
    };
    const Case cases[] = {
        {"", 1, true, false},
        {"sync Temp/files/chg/c.bin", 1, false, false},
        {"sync Temp/files/new/deep/n1.bin", 1, false, false},
        {"sync .", 1, false, false},  // which holds the new folder "new"
        {"sync new", 1, false, false},
        {"sync Temp/files/new/deep", 1, false, false},
        {"sync Temp/files.txt~", 1, false, false},
        {"rename Temp/files.txt", 1, false, false},
        {"sync Temp", 2, true, false},  // the commit's last step
        {"sync Temp", 3, true, true},   // the settle's first
        {"sync AssetBundles", 1, true, false},
        {"sync chg", 1, true, true},
        {"rename new/deep/n1.bin", 1, true, false},
        {"sync new/deep", 1, true, true},
        {"rename files.txt", 1, true, false},
        {"sync .", 3, true, true},  // after the list has moved into place
    };
    for (const auto& [refused, occurrence, committed, retried] : cases) {
        SCOPED_TRACE(fmt::format("{} ({})", refused, occurrence));
        files::Remove(Data(""));
        std::filesystem::copy(home / "at v1", Data(""), std::filesystem::copy_options::recursive);
        files::Remove(home / "fetched");  // by the sittings, each of which has a server of its own
        const auto noteFetched = [&] {
            for (const std::string& target : Downloads()) {
                if (!target.starts_with("files.txt")) files::Append(home / "fetched", target + "\n");
            }
        };
        EarlierSitting([&] {
            Start();
            const Disk disk(Data(""), refused, occurrence);
            const auto failed = [&] { return pilot->Sees("Button_sure"); };
            ASSERT_TRUE(pilot->StepUntil([&] { return failed() || pilot->IsOpen("LoadingView"); }, 60));
            const std::vector<std::string> steps = disk.Steps();
            EXPECT_THAT(copiedFromThePackage(steps), IsEmpty());
            noteFetched();
            if (refused.empty()) {
                // Each file is on the disk before the list that names it, and so is each folder made for it; and
                // only the folders that the update changes are synced, none of them on the main thread.
                const std::vector<std::string> expected{"sync Temp/files/chg/c.bin",
                                                        "sync Temp/files/new/deep/n1.bin",
                                                        "sync .",
                                                        "sync new",
                                                        "sync Temp/removed.txt~",
                                                        "rename Temp/removed.txt",
                                                        "sync .",
                                                        "sync Temp",
                                                        "sync Temp/files",
                                                        "sync Temp/files/chg",
                                                        "sync Temp/files/new",
                                                        "sync Temp/files/new/deep",
                                                        "sync Temp/files.txt~",
                                                        "rename Temp/files.txt",
                                                        "sync Temp",
                                                        "sync Temp",
                                                        "rename chg/c.bin",
                                                        "rename new/deep/n1.bin",
                                                        "sync AssetBundles",
                                                        "sync chg",
                                                        "sync new/deep",
                                                        "rename files.txt",
                                                        "sync ."};
                EXPECT_EQ(std::vector(steps.begin(), steps.begin() + std::min(steps.size(), expected.size())),
                          expected);
            }
            if (failed()) {
                EXPECT_TRUE(committed) << "only a settle asks for a retry";
                EXPECT_THAT(Dialog(), ElementsAre("加载失败", HasSubstr("游戏资源写入失败"), "重  试"));
                if (!retried) _exit(HasFailure());  // as a player who gives up and starts again
                pilot->Tap("Button_sure");
            }
            EXPECT_EQ(LogIn(), committed ? "" : "first");
            EXPECT_EQ(version(), committed ? "2.0.0" : "1.0.1");
            // Refused before its commit, the update waits staged for the next start.
            if (!committed) {
                EXPECT_THAT(files::List(Data("Temp")), ElementsAre("files/chg/c.bin", "files/new/deep/n1.bin"));
            }
            EXPECT_THAT(copiedFromThePackage(disk.Steps()), IsEmpty());
        });
        EarlierSitting([&] {
            Start();
            const Disk disk(Data(""));
            EXPECT_EQ(LogIn(), "");
            EXPECT_EQ(version(), "2.0.0");
            EXPECT_THAT(copiedFromThePackage(disk.Steps()), IsEmpty());
            noteFetched();
        });
        for (const auto& [path, content] : second) EXPECT_EQ(files::ReadText(Data(path)), content) << path;
        EXPECT_FALSE(files::IsFolder(Data("Temp")));
        EXPECT_EQ(files::ReadText(home / "fetched"), "chg/c.bin?v=2.0.0\nnew/deep/n1.bin?v=2.0.0\n");
    }
}

TEST_F(StartUp, AboveFiveMebibytesThePlayerIsAsked) {
    const size_t room = (5 << 20) - update[0].second.size();
    Publish({update[0], {"big", std::string(room + 1, 'x')}});
    EarlierSitting([&] {
        Start();
        EXPECT_EQ(Dialog().at(1), "检测到更新资源，本次更新文件的大小为5M，确认要更新吗？");
        pilot->Tap("Button_cancle");
        EXPECT_EQ(LogIn(), "");
        EXPECT_THAT(Downloads(), ElementsAre("files.txt?v=1.0.1"));
    });
    EarlierSitting([&] {
        Start();
        pilot->Tap("Button_sure");
        EXPECT_EQ(LogIn(), "updated");
    });

    files::Remove(home / "device");
    Publish({update[0], {"big", std::string(room, 'x')}});
    ExpectStart("updated");
}

TEST_F(StartUp, UnreadableTablesAreReportedAndTheRetryAsksTheServerAgain) {
    Publish({{"cfg/data.ab", BundleOf({{"data", "text", {}, Bytes(9)}})}});
    Start();
    EXPECT_THAT(Dialog(), ElementsAre("加载失败", HasSubstr("配置"), "重  试"));

    // The package's own bundle would not be fetched, so the mended one differs from it. The retry also brings a
    // dependency file that finds the loading page in a bundle of another name, which only a new reading of it knows.
    const auto blob = Bundle::FromFile(BuildPath("package/assets/cfg/data.ab"))->Load<TextAsset>("data");
    Publish({{"cfg/data.ab", BundleOf({{"data", "text", {}, ToBytes(std::string(blob->Text()) + "!")}})},
             {"AssetBundles/allasset.dep", DependenciesWithLoadingPageIn("moved.ab")},
             {"AssetBundles/moved.ab", LoadingPageWith("retried")}});
    Announce("0|0|1.0.2");
    pilot->Tap("Button_sure");
    EXPECT_EQ(LogIn(), "retried");
}

TEST_F(StartUp, ATestersDeviceGetsTheConsoleAndUpdatesWhateverTheVersions) {
    Publish(update);
    Start();
    Announce(fmt::format("A;{0};B|0|1.0.0\n{0}", DeviceInfo::UniqueId()));
    EXPECT_EQ(LogIn(), "updated");
    EXPECT_THAT(Downloads().front(), testing::MatchesRegex(R"(files\.txt\?v=2026010[45][0-9]{6})"));
    EXPECT_TRUE(game::Debugger::useLog);
}

class NewApp : public StartUp {
protected:
    void Offer(const std::string& settings) {
        server.Serve(kServerFolder + "new.apk", {apk});
        Announce(fmt::format("tester;{}|{}|1.0.1|1.0.1|1.0.1|{}", Digest(apk), apk.size(), settings));
    }

    const std::string apk = std::string(6 << 20, 'a');
};

TEST_F(NewApp, IsInstalledOnlyOnceItHasArrivedAndIsVerified) {
    const auto installed = [] { return Phone::Recorded("installer").size(); };
    const auto retry = [&] {
        pilot->Tap("Button_sure");
        EXPECT_THAT(Dialog(), ElementsAre("网络连接失败", HasSubstr("网络不可用"), "重新连接"));
        Application::reachability = Reachability::LocalNetwork;
        pilot->Tap("Button_sure");
        EXPECT_EQ(Dialog().back(), "下  载");
    };
    Offer("new.apk,0,1");
    EarlierSitting([&] {
        Start();
        EXPECT_THAT(Dialog(), ElementsAre("版本更新", HasSubstr("大小为6M"), testing::_, "退出游戏", "下  载"));
        Application::reachability = Reachability::NotReachable;
        retry();
    });
    server.Serve(kServerFolder + "new.apk", {"b" + apk.substr(1)});
    Start();
    retry();
    EXPECT_FALSE(files::IsFile(Data("new.apk")) || installed());

    server.Serve(kServerFolder + "new.apk", {apk});
    pilot->Tap("Button_sure");
    EXPECT_THAT(Dialog(), ElementsAre("版本更新", HasSubstr("已经下载完成"), "退出游戏", "安  装"));
    EXPECT_TRUE(pilot->StepUntil([&] { return installed() != 0; })) << "the installer never noted the package";
    EXPECT_EQ(installed(), 1u);
}

using NewAppThreaded = NewApp;

// The package is large, and the main thread never reads it: whether it is there whole, and whether a download is the
// package announced, the worker finds out, and the dialogs follow its answers.
TEST_F(NewAppThreaded, IsCheckedAndVerifiedOnTheWorker) {
    const auto installed = [] { return Phone::Recorded("installer").size(); };
    Offer("new.apk,0,1");
    files::Replace(Data("new.apk"), "b" + apk.substr(1));
    server.Serve(kServerFolder + "new.apk", {"c" + apk.substr(1)});
    EarlierSitting([&] {
        Start();
        ASSERT_TRUE(pilot->StepUntil([] { return game::Common::facade != nullptr; }));
        WorkerAnswers listener;
        EXPECT_EQ(Dialog().back(), "下  载");
        EXPECT_THAT(listener.Heard(), ElementsAre("UpdateFailed new.apk"));

        pilot->Tap("Button_sure");
        EXPECT_EQ(Dialog().front(), "网络连接失败");
        EXPECT_THAT(listener.Heard(), ElementsAre("UpdateFailed new.apk", "UpdateFailed Temp/files/new.apk"));
        EXPECT_EQ(installed(), 0u);

        server.Serve(kServerFolder + "new.apk", {apk});
        pilot->Tap("Button_sure");
        EXPECT_EQ(Dialog().back(), "下  载");
        pilot->Tap("Button_sure");
        EXPECT_THAT(Dialog(), ElementsAre("版本更新", HasSubstr("已经下载完成"), "退出游戏", "安  装"));
        EXPECT_THAT(listener.Heard(),
                    ElementsAre("UpdateFailed new.apk", "UpdateFailed new.apk", "UpdateDownload Temp/files/new.apk"));
        EXPECT_TRUE(pilot->StepUntil([&] { return installed() != 0; })) << "the installer never noted the package";
        EXPECT_EQ(installed(), 1u);
        EXPECT_EQ(listener.onTheMainThread, 0);
    });
    EXPECT_EQ(files::ReadText(Data("new.apk")), apk);

    const size_t requests = server.Requests().size();
    Start();
    ASSERT_TRUE(pilot->StepUntil([] { return game::Common::facade != nullptr; }));
    WorkerAnswers listener;
    EXPECT_EQ(Dialog().back(), "安  装");
    EXPECT_THAT(listener.Heard(), ElementsAre("UpdateChecked new.apk"));
    EXPECT_EQ(server.Requests().size(), requests);
}

// A fast download reports thousands of times a frame. A frame shows the latest progress, unless a finished file came
// after it, and counts every finished file.
TEST_F(NewApp, TheProgressPageShowsTheLatestReportOfAFrameAndCountsEveryFinishedFile) {
    using game::NotiConst;
    Offer("new.apk,0");
    Start();
    Dialog();  // the start-up waits for the player here, and leaves the page to these reports
    const auto send = [](const char* name, std::any body) {
        game::Common::facade->SendNotification(name, std::move(body));
    };
    // The speed tells the batch and the report apart; the bytes rise to `last`.
    const auto progress = [&](int batch, int count, int64_t last) {
        for (int i = 1; i <= count; ++i) {
            send(NotiConst::UPDATE_PROGRESS, fmt::format("{}KB/s|{}", batch * 10000 + i, last - count + i));
        }
    };
    const auto finished = [&] { send(NotiConst::UPDATE_DOWNLOADOK_ONEFILE, game::VerInfo("f|0|1048576")); };
    send(NotiConst::UPDATE_START, std::vector<int>{4 << 20, 4});

    const std::function<void()> frames[] = {
        [&] { progress(1, 2000, 512 << 10); },
        [&] {
            progress(2, 2000, 1 << 20);
            finished();
            progress(3, 2000, 512 << 10);
        },
        [&] {
            progress(4, 3000, 1 << 20);
            finished();
            finished();
        },
    };
    const std::array<std::string, 3> shown[] = {{"12000KB/s", "当前下载：512KB/4M", "12.5%"},
                                                {"32000KB/s", "当前下载：1.50M/4M", "37.5%"},
                                                {"43000KB/s", "当前下载：3M/4M", "75.0%"}};
    for (size_t frame = 0; frame < std::size(frames); ++frame) {
        frames[frame]();
        pilot->Step(1);
        EXPECT_THAT((std::array{pilot->Text("kb_lbl"), pilot->Text("tishi_lbl"), pilot->Text("bar_percent_lbl")}),
                    testing::ElementsAreArray(shown[frame]))
            << "frame " << frame;
    }
    finished();
    pilot->Step(1);
    EXPECT_FALSE(pilot->Sees("tishi_lbl")) << "the last file hides the progress";
}

TEST_F(NewApp, ThatIsThereAlreadyIsOfferedForInstallingAtOnce) {
    Offer("new.apk,0");
    files::Replace(Data("new.apk"), apk);
    Start();
    pilot->Tap("Button_cancle");
    EXPECT_TRUE(Application::QuitRequested());
    pilot->Tap("Button_sure");
    ASSERT_TRUE(pilot->StepUntil([] { return !Phone::Recorded("installer").empty(); }))
        << "the installer never noted the package";
    EXPECT_THAT(Phone::Recorded("installer").at(0).Dump(), HasSubstr(Data("new.apk")));
    EXPECT_THAT(Downloads(), IsEmpty());
}

TEST_F(NewApp, CanBePutOffInTheServersOwnWordsAndTheHotUpdateFollows) {
    Publish(update);
    Offer("new.apk,0,0,新版本$全新赛道上线啦$$好的");
    Start();
    EXPECT_THAT(Dialog(),
                ElementsAre("新版本", "全新赛道上线啦", "本次更新大小为：6M", testing::_, "暂不更新", "好的"));
    pilot->Tap("Button_cancle");
    EXPECT_EQ(LogIn(), "updated");
}

TEST_F(NewApp, InTheBrowserLeavesItsDialogUp) {
    Offer("https://localhost/get,1,1");
    Start();
    std::vector<std::string> opened;
    Application::onOpenUrl = [&](const std::string& url) { opened.push_back(url); };
    pilot->Tap("Button_sure");
    EXPECT_THAT(opened, ElementsAre("https://localhost/get"));
    EXPECT_THAT(Dialog(),
                ElementsAre("版本更新", HasSubstr("手机浏览器"), HasSubstr("记得安装"), "退出游戏", "前往下载"));
    pilot->Tap("Button_cancle");
    EXPECT_TRUE(Application::QuitRequested());
}

TEST_F(NewApp, WithUnusableSettingsIsPassedOver) {
    // An app downloaded into the data folder may not land on what the folder keeps for itself.
    for (const char* settings : {"", "new.apk", "../new.apk,0,1", "/new.apk,0", "file:///etc/passwd,1,1",
                                 "files.txt,0,1", "Temp/new.apk,0,1"}) {
        SCOPED_TRACE(settings);
        Offer(settings);
        ExpectStart("", [&] { EXPECT_THAT(Downloads(), IsEmpty()); });
    }
    Announce("<html>");
    ExpectStart("");
}

}  // namespace
}  // namespace test
