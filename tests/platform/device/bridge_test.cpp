#include <gmock/gmock.h>

#include <thread>

#include "base/files.h"
#include "device/phone.h"
#include "engine/application.h"
#include "support/engine_test.h"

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
    proxy->Define("onCount", [&, main = std::this_thread::get_id()](int count) {
        EXPECT_EQ(std::this_thread::get_id(), main);
        heard.push_back(count);
    });
    std::thread([&] {
        proxy->Call("onCount", 1);
        proxy->Call("onCount", 2);
    }).join();
    EXPECT_TRUE(heard.empty());
    Step();
    EXPECT_THAT(heard, testing::ElementsAre(1, 2));
}

}  // namespace
}  // namespace platform
