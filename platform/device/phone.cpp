/*
 * Plays the phone's side of the bridge: a registry of named classes whose methods serve files,
 * show notices or note in journals what the game asked for. Phone::Get makes the component on
 * first use; its OnCreate fills the registry and has queued proxy calls run each frame. Packages
 * are read on a worker thread that reports through a DeviceProxy, so noting and showing them stays
 * on the main thread. The package manager answers from the installer's journal, so an app can be
 * launched once its package has been received.
 */
#include "device/phone.h"

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

#include "base/digest.h"
#include "base/files.h"
#include "base/in_flight.h"
#include "base/regex.h"
#include "base/text.h"
#include "device/first_ad_network.h"
#include "device/overlays.h"
#include "device/second_ad_network.h"
#include "engine/application.h"
#include "engine/asset.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace platform {
namespace {

Ref<Phone> phone;
std::map<std::string, DeviceObjectPtr, std::less<>> classes;

std::string StoragePath(std::string_view file) {
    return fmt::format("{}/phone/{}", Application::PersistentDataPath(), file);
}

std::string JournalPath(std::string_view journal) { return StoragePath(journal) + ".jsonl"; }

// A package names its app in a line "package=<name>" near its start; one that does not goes by the name of its file.
std::string AppNameOf(const std::string& path, std::string_view head) {
    // `(?m)` lets `^` match at the start of each line, not just of the head.
    const auto declared = Regex(R"((?m)^package=([\w.]+))").Find(head);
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

// On a phone the installer is another program, and the game goes on while it reads the package. Here a thread of its
// own reads each package handed over and works out its digest; the main thread notes and shows what it received.
class Installer : public Component {
public:
    // Adding the component starts its thread, so none runs before the first package comes.
    static Installer& Get() { return Phone::Get().GetNode().GetOrAdd<Installer>(); }

    void Start(std::string path) {
        const std::lock_guard hold(guard_);
        // The token is taken here, not on the worker, so a package counts as under way while it
        // still queues.
        handed_.push_back({std::move(path), InFlight::Begin()});
        arrived_.notify_one();
    }

private:
    struct Handed {
        std::string path;
        InFlight::Token underWay;  // until its answer waits for the main thread
    };

    static std::shared_ptr<DeviceProxy> MakeAnswers() {
        const auto answers = std::make_shared<DeviceProxy>("InstallerAnswers");
        // The worker's Call on this proxy only queues; the body runs later, on the main thread.
        answers->Define(
            "onReceived", [](const std::string& path, const std::string& app, int64_t size, const std::string& md5) {
                Phone::Record("installer", {{"package", app}, {"path", path}, {"size", size}, {"md5", md5}});
                // Rounds up: 1 byte gives 1 KB, and 1025 bytes give 2.
                const int64_t kilobytes = (size + 1023) / 1024;
                overlays::ShowNotice("安装程序", fmt::format("已收到 {}（{} KB）\n仅作记录，不会运行", app, kilobytes));
            });
        // As a phone's installer would report a package it cannot open; the game goes on.
        answers->Define("onFailed", [](const std::string& path, const std::string& reason) {
            Log::Error(fmt::format("the installer could not read {}: {}", path, reason));
        });
        return answers;
    }

    // Holds each package, and with it the token, until Read has returned; by then the answer is
    // queued or a stop has cut the reading short.
    void Work(const std::stop_token& stop) {
        while (const std::optional<Handed> package = Next(stop)) Read(package->path, stop);
    }

    std::optional<Handed> Next(const std::stop_token& stop) {
        std::unique_lock hold(guard_);
        // Wakes for a package or a stop. After a stop it still yields what is queued, which Read
        // then cuts short, and nullopt comes only once the queue is empty.
        if (!arrived_.wait(hold, stop, [this] { return !handed_.empty(); })) return std::nullopt;
        Handed package = std::move(handed_.front());
        handed_.pop_front();
        return package;
    }

    // Piece by piece, so that a quit need not wait for the rest of a large package.
    void Read(const std::string& path, const std::stop_token& stop) {
        const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
        if (!file) return Fail(path, errno);
        Digest digest(Digest::Kind::Md5);
        std::vector<char> piece(1 << 20);
        std::string head;  // where a package names its app
        int64_t size = 0;
        // Zero means the end or an error; ferror below tells them apart.
        while (const size_t got = std::fread(piece.data(), 1, piece.size(), file.get())) {
            // A package given up here gets no answer, neither received nor failed.
            if (stop.stop_requested()) return;
            digest.Add(AsBytes(std::string_view(piece.data(), got)));
            // Once the head holds 4096 bytes this appends nothing, so a name further in is not
            // found.
            head.append(piece.data(), std::min(got, kHeadSize - head.size()));
            size += static_cast<int64_t>(got);
        }
        if (std::ferror(file.get())) return Fail(path, errno);
        answers_->Call("onReceived", path, AppNameOf(path, head), size, ToHex(digest.Finish()));
    }

    void Fail(const std::string& path, int error) {
        answers_->Call("onFailed", path, std::generic_category().message(error));
    }

    static constexpr size_t kHeadSize = 4096;

    // Declared before the thread, as are the lock and the queue, because the thread starts during
    // construction and may use them at once.
    const std::shared_ptr<DeviceProxy> answers_ = MakeAnswers();
    std::mutex guard_;
    std::condition_variable_any arrived_;
    std::deque<Handed> handed_;
    std::jthread thread_{[this](const std::stop_token& stop) { Work(stop); }};  // last: it ends before the rest
};

void AddInstaller() {
    Phone::Class(device_class::kInstaller).Define("Start", [](const std::string& path) {
        Installer::Get().Start(path);
    });
}

void AddPackageManager() {
    const auto manager = std::make_shared<DeviceObject>("PackageManager");
    manager->Define("getLaunchIntentForPackage", [](const std::string& app) -> DeviceObjectPtr {
        const auto isApp = [&](const JsonValue& entry) { return entry["package"] == app; };
        // Only an app whose package the installer has recorded can be launched; for another the
        // game gets a null intent.
        if (std::ranges::none_of(Phone::Recorded("installer"), isApp)) return nullptr;
        const auto intent = std::make_shared<DeviceObject>("Intent");
        intent->Define("getPackage", [=] { return app; });
        return intent;
    });
    Phone::Activity()->Define("getPackageManager", [=] { return manager; });
    Phone::Activity()->Define("startActivity", [](const DeviceObjectPtr& intent) {
        if (!intent) throw BridgeError("the intent is null");
        // The app's name travels inside the intent, as the getPackage method defined above.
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
        // The request is only noted; nothing is shown, at once or after `seconds`.
        Phone::Record("notifications",
                      {{"call", "show"}, {"title", title}, {"text", body}, {"seconds", seconds}, {"flag", flag}});
    });
    receiver.Define("ClearNotifications", [] { Phone::Record("notifications", {{"call", "clear"}}); });
}

// Both calls leave a line in the journal and do nothing else.
void AddVibrator() {
    Phone::Activity()->Define("DoVibrate", [](int64_t wait, int64_t duration, bool repeat) {
        Phone::Record("vibrator", {{"call", "vibrate"}, {"wait", wait}, {"duration", duration}, {"repeat", repeat}});
    });
    Phone::Activity()->Define("CancelVibrate", [] { Phone::Record("vibrator", {{"call", "cancel"}}); });
}

// Takes the action by value: the coroutine keeps its own copy across the wait, when the caller's
// may be gone.
Routine RunNextFrame(Action action) {
    co_await NextFrame();
    action();
}

}  // namespace

Phone& Phone::Get() {
    if (!phone) {
        Node& node = Node::Create("Phone");
        node.KeepAcrossLoads();
        // OnCreate sets `phone` during this call, which the return below relies on.
        node.Add<Phone>();
    }
    return *phone;
}

void Phone::OnCreate() {
    phone = this;
    // Calls queued for an earlier Phone must not run under this one.
    DeviceProxy::DropWaitingCalls();
    Engine::At(FramePhase::Pointer) += {this, [] { DeviceProxy::RunWaitingCalls(); }};
    // The classes outlive the component, so a Phone made anew keeps them, with the state their
    // methods hold, instead of defining them again.
    if (!classes.empty()) return;
    for (const auto add : {AddAssetReader, AddDeviceIdStore, AddInstaller, AddPackageManager, AddNotificationReceiver,
                           AddVibrator, net1::AddNativeAdHelper, net2::AddHelpers}) {
        add();
    }
}

// The action runs in the next frame, never within this call.
void Phone::Soon(Action action) { StartRoutine(RunNextFrame(std::move(action))); }

// Unlike Class, this adds nothing for an unknown name, so Bridge::Class can refuse it.
DeviceObjectPtr Phone::FindClass(std::string_view name) {
    const auto found = classes.find(name);
    return found == classes.end() ? nullptr : found->second;
}

DeviceObject& Phone::Class(const std::string& name) {
    // An existing class is kept, so methods can be added to it in several places. The reference
    // stays good as the map grows, since the object is held by pointer.
    return *classes.try_emplace(name, std::make_shared<DeviceObject>(name)).first->second;
}

const DeviceObjectPtr& Phone::Activity() {
    static const auto activity = std::make_shared<DeviceObject>("Activity");
    return activity;
}

void Phone::Record(std::string_view journal, JsonValue::Object entry) {
    files::MakeFolders(StoragePath(""));
    // One entry to a line, which lets Recorded skip a broken one.
    files::Append(JournalPath(journal), JsonValue(std::move(entry)).Dump() + "\n");
}

// Gives the entries oldest first, and none when the journal does not exist yet. The file is read
// anew on each call, so entries from earlier runs count too.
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
