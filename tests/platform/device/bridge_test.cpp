/*
 * Calls device classes by name through Bridge and checks results, refusals and what the Phone
 * recorded. Some calls take effect only in a later frame, so the tests step frames by hand before
 * they look. The fixture's home folder outlives Restart, which lets a test write files or state,
 * restart the engine and look again.
 */
#include <gmock/gmock.h>

#include <thread>

#include "base/files.h"
#include "device/phone.h"
#include "engine/application.h"
#include "engine/log.h"
#include "support/engine_test.h"
#include "widgets/label.h"

namespace platform {
namespace {

using BridgeTest = test::EngineTest;
using BridgeThreaded = test::EngineTest;

TEST_F(BridgeTest, ReadsThePackageAndNothingBeyondIt) {
    config.packageFolder = home / "package";
    files::Replace(home / "package/assets/cfg/data.ab", "blob");
    files::Replace(home / "package/secret", "no");
    Restart();
    const DeviceObjectPtr reader = Bridge::Class(device_class::kAssetReader);
    EXPECT_EQ(reader->Call<Bytes>("loadFile", "cfg/data.ab"), ToBytes("blob"));

    // package/secret exists, so the first refusal is for leaving the assets folder, not for a
    // missing file. The rest are a missing file, an argument of the wrong type, no argument, an
    // unknown method, a result of the wrong type and an unknown class.
    const Action refused[] = {[&] { reader->Call("loadFile", "../secret"); },
                              [&] { reader->Call("loadFile", "missing"); },
                              [&] { reader->Call("loadFile", 1); },
                              [&] { reader->Call("loadFile"); },
                              [&] { reader->Call("saveFile"); },
                              [&] { reader->Call<int>("loadFile", "cfg/data.ab"); },
                              [] { Bridge::Class("no.such.Class"); }};
    for (const Action& call : refused) EXPECT_THROW(call(), BridgeError);
}

TEST_F(BridgeTest, TheSavedIdAndInstalledAppsSurviveARestart) {
    const auto intentFor = [](const char* app) {
        const auto manager = Bridge::CurrentActivity()->Call<DeviceObjectPtr>("getPackageManager");
        return manager->Call<DeviceObjectPtr>("getLaunchIntentForPackage", app);
    };
    EXPECT_EQ(Bridge::Class(device_class::kDeviceIdStore)->Call<std::string>("GetIdStr"), DeviceInfo::UniqueId());
    EXPECT_FALSE(intentFor("org.example.chess"));

    Bridge::Class(device_class::kDeviceIdStore)->Call("SaveId", "driver");
    files::Replace(home / "chess.apk", "package=org.example.chess\n");
    Bridge::Class(device_class::kInstaller)->Call("Start", home / "chess.apk");
    // The installer notes the package in a later frame, so the restart must wait for the note, or
    // there might be nothing yet to survive it.
    ASSERT_TRUE(StepUntil([] { return !Phone::Recorded("installer").empty(); })) << "the package was never noted";
    Restart();

    EXPECT_EQ(Bridge::Class(device_class::kDeviceIdStore)->Call<std::string>("GetIdStr"), "driver");
    EXPECT_EQ(Phone::Recorded("installer").at(0)["path"].AsString(), home / "chess.apk");
    Bridge::CurrentActivity()->Call("startActivity", intentFor("org.example.chess"));
    EXPECT_EQ(Phone::Recorded("launcher").at(0)["package"].AsString(), "org.example.chess");
}

TEST_F(BridgeThreaded, AProxyRunsOnTheMainThreadInTheNextFrame) {
    Phone::Get();
    std::vector<int> heard;
    const auto proxy = std::make_shared<DeviceProxy>("Listener");
    // The id is taken here, on the thread that runs the test, and compared when the handler runs.
    proxy->Define("onCount", [&, main = std::this_thread::get_id()](int count) {
        EXPECT_EQ(std::this_thread::get_id(), main);
        heard.push_back(count);
    });
    // The main thread is blocked in join while the calls are made, so a Call that waited for its
    // handler would hang the test.
    std::thread([&] {
        proxy->Call("onCount", 1);
        proxy->Call("onCount", 2);
    }).join();
    EXPECT_TRUE(heard.empty());
    Step();
    EXPECT_THAT(heard, testing::ElementsAre(1, 2));
}

// The installer reads a package on a thread of its own; the frame after, the main thread notes what it received and
// shows it. A package it cannot read is noted nowhere, and only logged.
TEST_F(BridgeThreaded, TheInstallerNotesEachPackageItCouldReadInALaterFrame) {
    std::vector<std::string> errors;
    Log::OnMessage() = [&](const LogMessage& message) {
        if (message.type == LogType::Error) errors.push_back(message.text);
    };
    // Clears the handler however the test ends, even by a failed ASSERT. Declared after errors, it
    // is destroyed first, so the handler is gone before the list it writes to.
    const struct Unhear {
        ~Unhear() { Log::OnMessage().Clear(); }
    } unhear;
    // Longer than one piece of the reading; the name counts only near the start.
    files::Replace(home / "chess.apk", "package=org.example.chess\n" + std::string(1 << 20, 'x'));
    // The package line starts 4,097 bytes in, too late to count, so the name comes from the file:
    // garden. The size is 4,096 + 1 + 17 = 4,114 bytes.
    files::Replace(home / "garden.apk", std::string(4096, 'y') + "\npackage=late.app\n");
    // A folder exists but cannot be read as a package, while gone.apk is not there at all; both
    // must end as errors that name the path.
    files::MakeFolders(home / "folder.apk");
    const DeviceObjectPtr installer = Bridge::Class(device_class::kInstaller);
    for (const char* package : {"chess.apk", "gone.apk", "folder.apk", "garden.apk"})
        installer->Call("Start", home / package);
    EXPECT_THAT(Phone::Recorded("installer"), testing::IsEmpty()) << "noted before a frame had run";

    ASSERT_TRUE(StepUntil([] { return Phone::Recorded("installer").size() == 2; })) << "the packages were never noted";
    std::vector<std::string> noted;
    for (const JsonValue& entry : Phone::Recorded("installer")) noted.push_back(entry.Dump());
    // The first size is the 26 bytes of the package line plus 1,048,576 of filling. Comparing the
    // dumped text checks all the fields at once.
    EXPECT_THAT(noted, testing::ElementsAre(JsonValue(JsonValue::Object{{"package", "org.example.chess"},
                                                                        {"path", home / "chess.apk"},
                                                                        {"size", 1048602},
                                                                        {"md5", "85207ce6442c124a17f9c410f17399df"}})
                                                .Dump(),
                                            JsonValue(JsonValue::Object{{"package", "garden"},
                                                                        {"path", home / "garden.apk"},
                                                                        {"size", 4114},
                                                                        {"md5", "e86c512c700439d82dc664dd179e241a"}})
                                                .Dump()));
    // The notice shows the last package, with its size rounded up: 4,114 bytes is just over 4 KB
    // and reads 5.
    EXPECT_EQ(Phone::Get().GetNode().Find("screen/notice/card/text")->Get<Label>()->Text(),
              "已收到 garden（5 KB）\n仅作记录，不会运行");
    EXPECT_THAT(errors,
                testing::ElementsAre(testing::HasSubstr(home / "gone.apk"), testing::HasSubstr(home / "folder.apk")));
}

}  // namespace
}  // namespace platform
