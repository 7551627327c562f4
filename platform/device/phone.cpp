#include "device/phone.h"

#include "base/digest.h"
#include "base/files.h"
#include "base/regex.h"
#include "base/text.h"
#include "engine/application.h"
#include "engine/asset.h"

namespace platform {
namespace {

Ref<Phone> phone;

std::string StoragePath(std::string_view file) {
    return fmt::format("{}/phone/{}", Application::PersistentDataPath(), file);
}

std::string JournalPath(std::string_view journal) { return StoragePath(journal) + ".jsonl"; }

// A package names its app in a line "package=<name>"; one that does not goes by the name of its file.
std::string AppNameOf(const std::string& path, std::string_view content) {
    const auto declared = Regex(R"((?m)^package=([\w.]+))").Find(content.substr(0, 4096));
    return declared ? declared->groups[1] : std::string(Asset::Stem(path));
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
    AddAssetReader();
    AddDeviceIdStore();
    AddInstaller();
    AddPackageManager();
    AddNotificationReceiver();
    AddVibrator();
}

void Phone::OnDestroy() { DeviceProxy::DropWaitingCalls(); }

DeviceObjectPtr Phone::FindClass(std::string_view name) const {
    const auto found = classes_.find(name);
    return found == classes_.end() ? nullptr : found->second;
}

DeviceObject& Phone::AddClass(const std::string& name) {
    return *(classes_[name] = std::make_shared<DeviceObject>(name));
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

void Phone::AddAssetReader() {
    AddClass(device_class::kAssetReader).Define("loadFile", [](const std::string& path) {
        if (!files::StaysInside(path)) throw BridgeError(path + " lies outside the package");
        return files::ReadBytes(Application::DataPath() + "/assets/" + path);
    });
}

// Until the game saves an id of its own, the device's is given.
void Phone::AddDeviceIdStore() {
    DeviceObject& store = AddClass(device_class::kDeviceIdStore);
    const std::string path = StoragePath("login_id");
    store.Define("GetIdStr", [=] { return files::IsFile(path) ? files::ReadText(path) : DeviceInfo::UniqueId(); });
    store.Define("SaveId", [=](const std::string& id) { files::Replace(path, id); });
}

void Phone::AddInstaller() {
    AddClass(device_class::kInstaller).Define("Start", [](const std::string& path) {
        const std::string content = files::ReadText(path);
        const std::string app = AppNameOf(path, content);
        Record("installer", {{"package", app}, {"path", path}, {"size", content.size()}, {"md5", Md5Hex(content)}});
    });
}

void Phone::AddPackageManager() {
    const auto manager = std::make_shared<DeviceObject>("PackageManager");
    manager->Define("getLaunchIntentForPackage", [](const std::string& app) -> DeviceObjectPtr {
        const auto isApp = [&](const JsonValue& entry) { return entry["package"] == app; };
        if (std::ranges::none_of(Recorded("installer"), isApp)) return nullptr;
        const auto intent = std::make_shared<DeviceObject>("Intent");
        intent->Define("getPackage", [=] { return app; });
        return intent;
    });
    activity_->Define("getPackageManager", [=] { return manager; });
    activity_->Define("startActivity", [](const DeviceObjectPtr& intent) {
        if (!intent) throw BridgeError("the intent is null");
        const auto app = intent->Call<std::string>("getPackage");
        Record("launcher", {{"package", app}});
    });
}

void Phone::AddNotificationReceiver() {
    DeviceObject& receiver = AddClass(device_class::kNotificationReceiver);
    receiver.Define("Init", [](const std::string& app) { Record("notifications", {{"call", "init"}, {"app", app}}); });
    receiver.Define("ShowNotification", [](const std::string& title, const std::string& body, int seconds, bool flag) {
        Record("notifications",
               {{"call", "show"}, {"title", title}, {"text", body}, {"seconds", seconds}, {"flag", flag}});
    });
    receiver.Define("ClearNotifications", [] { Record("notifications", {{"call", "clear"}}); });
}

void Phone::AddVibrator() {
    activity_->Define("DoVibrate", [](int64_t wait, int64_t duration, bool repeat) {
        Record("vibrator", {{"call", "vibrate"}, {"wait", wait}, {"duration", duration}, {"repeat", repeat}});
    });
    activity_->Define("CancelVibrate", [] { Record("vibrator", {{"call", "cancel"}}); });
}

}  // namespace platform
