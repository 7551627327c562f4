#include "device/phone.h"

#include "base/digest.h"
#include "base/files.h"
#include "base/regex.h"
#include "base/text.h"
#include "device/first_ad_network.h"
#include "device/overlays.h"
#include "device/second_ad_network.h"
#include "engine/application.h"
#include "engine/asset.h"
#include "engine/engine.h"

namespace platform {
namespace {

Ref<Phone> phone;
std::map<std::string, DeviceObjectPtr, std::less<>> classes;

std::string StoragePath(std::string_view file) {
    return fmt::format("{}/phone/{}", Application::PersistentDataPath(), file);
}

std::string JournalPath(std::string_view journal) { return StoragePath(journal) + ".jsonl"; }

// A package names its app in a line "package=<name>"; one that does not goes by the name of its file.
std::string AppNameOf(const std::string& path, std::string_view content) {
    const auto declared = Regex(R"((?m)^package=([\w.]+))").Find(content.substr(0, 4096));
    return declared ? declared->groups[1] : std::string(Asset::Stem(path));
}

void AddAssetReader() {
    Phone::Class(device_class::kAssetReader).Define("loadFile", [](const std::string& path) {
        if (!files::StaysInside(path)) throw BridgeError(path + " lies outside the package");
        return files::ReadBytes(Application::DataPath() + "/assets/" + path);
    });
}

// Until the game saves an id of its own, the device's is given.
void AddDeviceIdStore() {
    DeviceObject& store = Phone::Class(device_class::kDeviceIdStore);
    store.Define("GetIdStr", [] {
        const std::string path = StoragePath("login_id");
        return files::IsFile(path) ? files::ReadText(path) : DeviceInfo::UniqueId();
    });
    store.Define("SaveId", [](const std::string& id) { files::Replace(StoragePath("login_id"), id); });
}

void AddInstaller() {
    Phone::Class(device_class::kInstaller).Define("Start", [](const std::string& path) {
        const std::string content = files::ReadText(path);
        const std::string app = AppNameOf(path, content);
        Phone::Record("installer",
                      {{"package", app}, {"path", path}, {"size", content.size()}, {"md5", Md5Hex(content)}});
        const size_t kilobytes = (content.size() + 1023) / 1024;
        overlays::ShowNotice("安装程序", fmt::format("已收到 {}（{} KB）\n仅作记录，不会运行", app, kilobytes));
    });
}

void AddPackageManager() {
    const auto manager = std::make_shared<DeviceObject>("PackageManager");
    manager->Define("getLaunchIntentForPackage", [](const std::string& app) -> DeviceObjectPtr {
        const auto isApp = [&](const JsonValue& entry) { return entry["package"] == app; };
        if (std::ranges::none_of(Phone::Recorded("installer"), isApp)) return nullptr;
        const auto intent = std::make_shared<DeviceObject>("Intent");
        intent->Define("getPackage", [=] { return app; });
        return intent;
    });
    Phone::Activity()->Define("getPackageManager", [=] { return manager; });
    Phone::Activity()->Define("startActivity", [](const DeviceObjectPtr& intent) {
        if (!intent) throw BridgeError("the intent is null");
        const auto app = intent->Call<std::string>("getPackage");
        Phone::Record("launcher", {{"package", app}});
        overlays::ShowNotice("打开应用", "在手机上，这里会切换到 " + app);
    });
}

void AddNotificationReceiver() {
    DeviceObject& receiver = Phone::Class(device_class::kNotificationReceiver);
    receiver.Define("Init", [](const std::string& app) {
        Phone::Record("notifications", {{"call", "init"}, {"app", app}});
    });
    receiver.Define("ShowNotification", [](const std::string& title, const std::string& body, int seconds, bool flag) {
        Phone::Record("notifications",
                      {{"call", "show"}, {"title", title}, {"text", body}, {"seconds", seconds}, {"flag", flag}});
    });
    receiver.Define("ClearNotifications", [] { Phone::Record("notifications", {{"call", "clear"}}); });
}

void AddVibrator() {
    Phone::Activity()->Define("DoVibrate", [](int64_t wait, int64_t duration, bool repeat) {
        Phone::Record("vibrator", {{"call", "vibrate"}, {"wait", wait}, {"duration", duration}, {"repeat", repeat}});
    });
    Phone::Activity()->Define("CancelVibrate", [] { Phone::Record("vibrator", {{"call", "cancel"}}); });
}

Routine RunNextFrame(Action action) {
    co_await NextFrame();
    action();
}

}  // namespace

Phone& Phone::Get() {
    if (!phone) {
        Node& node = Node::Create("Phone");
        node.KeepAcrossLoads();
        node.Add<Phone>();
    }
    return *phone;
}

void Phone::OnCreate() {
    phone = this;
    DeviceProxy::DropWaitingCalls();
    Engine::At(FramePhase::Pointer) += {this, [] { DeviceProxy::RunWaitingCalls(); }};
    if (!classes.empty()) return;
    for (const auto add : {AddAssetReader, AddDeviceIdStore, AddInstaller, AddPackageManager, AddNotificationReceiver,
                           AddVibrator, net1::AddNativeAdHelper, net2::AddHelpers}) {
        add();
    }
}

void Phone::Soon(Action action) { StartRoutine(RunNextFrame(std::move(action))); }

DeviceObjectPtr Phone::FindClass(std::string_view name) {
    const auto found = classes.find(name);
    return found == classes.end() ? nullptr : found->second;
}

DeviceObject& Phone::Class(const std::string& name) {
    return *classes.try_emplace(name, std::make_shared<DeviceObject>(name)).first->second;
}

const DeviceObjectPtr& Phone::Activity() {
    static const auto activity = std::make_shared<DeviceObject>("Activity");
    return activity;
}

void Phone::Record(std::string_view journal, JsonValue::Object entry) {
    files::MakeFolders(StoragePath(""));
    files::Append(JournalPath(journal), JsonValue(std::move(entry)).Dump() + "\n");
}

std::vector<JsonValue> Phone::Recorded(std::string_view journal) {
    std::vector<JsonValue> entries;
    if (!files::IsFile(JournalPath(journal))) return entries;
    for (const std::string& line : text::Split(files::ReadText(JournalPath(journal)), '\n', text::Empties::Drop)) {
        try {
            entries.push_back(JsonValue::Parse(line));
        } catch (const JsonError&) {
            // A line that a crash cut short must not hide the others.
        }
    }
    return entries;
}

}  // namespace platform
