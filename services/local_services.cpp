/*
 * Starts the game server and the web server over one home folder and one store, and writes the
 * settings file by which clients find them. Parts builds everything in order of need, and the
 * constructor then lets the web server answer, sending API paths to WebApi and resource paths to
 * the resource folder. The methods that look into or steer the game reach the gateway through
 * GameServer::Call, so they run on its thread and return when the work is done.
 */
#include "services/local_services.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

#include "base/files.h"
#include "base/text.h"
#include "services/game_server.h"
#include "services/package.h"
#include "services/resource_server.h"
#include "services/web_api.h"

namespace services {
namespace {

constexpr std::string_view kApiRoot = "/api/v1/";
constexpr std::string_view kResourceRoot = "/resources/";

// Keeps a second copy of the services out of a home. The system lets go of it when the process dies.
class HomeLock {
public:
    explicit HomeLock(const std::string& home) {
        files::MakeFolders(home);
        // Without O_CLOEXEC, a program started from this process would inherit the descriptor and
        // could hold the lock after the process has ended.
        file_ = open((home + "/lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
        if (file_ < 0) throw FileError("cannot write in " + home);
        // Does not wait: a lock held elsewhere, even through another HomeLock in this process,
        // fails at once.
        if (flock(file_, LOCK_EX | LOCK_NB) == 0) return;
        // The destructor does not run when the constructor throws.
        close(file_);
        throw FileError("the services are already running in " + home);
    }
    // A copy would close the same descriptor a second time.
    HomeLock(const HomeLock&) = delete;
    ~HomeLock() { close(file_); }

private:
    int file_;
};

LocalServices::Folders Resolved(const LocalServices::Folders& folders) {
    if (!files::IsFolder(folders.resources)) throw FileError("there is no folder " + folders.resources);
    // Absolute paths stay right if the working directory changes later.
    const auto absolute = [](const std::string& path) { return std::filesystem::absolute(path).string(); };
    return {absolute(folders.home), absolute(folders.resources),
            absolute(folders.package.empty() ? folders.resources : folders.package)};
}

// Tables that go out as an update are the ones the clients play by.
Tables CurrentTables(const LocalServices::Folders& folders) {
    return ReadTables(files::IsFile(folders.resources + kConfigBundle) ? folders.resources : folders.package);
}

// Coming back on the same port lets a game that is still running find the services again.
int EarlierPort(const std::string& settingsPath) {
    if (!files::IsFile(settingsPath)) return 0;
    try {
        const std::string url = JsonValue::Parse(files::ReadText(settingsPath))["webApiUrl"].AsString();
        // Reads the digits after the last colon: ":12345/api/v1/" gives 12345. Where no number
        // follows, the result is 0, which HttpsServer takes as no preference.
        return std::atoi(url.c_str() + (url.rfind(':') + 1));
    } catch (const JsonError&) {
        return 0;
    }
}

}  // namespace

// In the order of starting; they stop in reverse.
struct LocalServices::Parts {
    explicit Parts(const Folders& given) : folders(Resolved(given)) {}
    // The web server's threads use `api`, which can only be made once the port is known.
    ~Parts() { web.reset(); }

    std::string Url(std::string_view root) const { return fmt::format("https://127.0.0.1:{}{}", web->Port(), root); }

    WebReply Route(WebRequest request) {
        if (request.path.starts_with(kApiRoot)) {
            // WebApi sees the path without its root: "/api/v1/a/b" becomes "a/b". The request is
            // taken by value so that it can be cut here.
            request.path.erase(0, kApiRoot.size());
            return api.Answer(request);
        }
        if (request.isPost || !request.path.starts_with(kResourceRoot)) return WebReply::NotFound();
        return ServeResource(folders.resources, request.path.substr(kResourceRoot.size()));
    }

    // Members are made in the order of declaration, and later ones use earlier ones, so moving a
    // line can break the start.
    const Folders folders;
    const Tables tables = CurrentTables(folders);
    const std::string version = ReadVersion(folders.package);
    const std::string settingsPath = folders.home + "/settings.json";
    // Comes before the secrets and the store, so that a second copy fails before it opens either.
    const HomeLock lock{folders.home};
    const Secrets secrets = Secrets::LoadOrMake(folders.home);
    Store store{folders.home + "/state.sqlite"};
    Gateway gateway{tables, store, secrets.checkConstant};
    GameServer game{gateway};
    // Already has its port here but answers nothing until Serve. It is optional so that the
    // destructor can end it ahead of `api`.
    std::optional<HttpsServer> web{std::in_place, secrets, EarlierPort(settingsPath)};
    WebApi api{{folders.home, secrets.signSecret, version, Url(kResourceRoot), game.Port()}, store};
};

LocalServices::LocalServices(const Folders& folders) : parts_(std::make_unique<Parts>(folders)) {
    // Called only when Parts is complete, since requests may arrive at once and Route uses `api`.
    parts_->web->Serve([&parts = *parts_](const WebRequest& request) { return parts.Route(request); });
    const JsonValue settings(JsonValue::Object{{"webApiUrl", parts_->Url(kApiRoot)},
                                               {"resourceUrl", parts_->Url(kResourceRoot)},
                                               {"signSecret", parts_->secrets.signSecret},
                                               {"checkConstant", parts_->secrets.checkConstant},
                                               {"caFile", parts_->secrets.certificateFile}});
    // Written last, so that whoever reads the new addresses finds the servers running. It holds
    // the signing secret, hence the access for the owner only. The next start takes its preferred
    // port from webApiUrl.
    files::Replace(SettingsPath(), settings.Dump(2) + "\n", files::Access::OwnerOnly);
}

// Defined here because destroying parts_ needs the full definition of Parts.
LocalServices::~LocalServices() = default;

const std::string& LocalServices::SettingsPath() const { return parts_->settingsPath; }

Role LocalServices::Snapshot() {
    Role role;
    // Call waits for the work, so it may write to a local variable by reference; the other calls
    // below rely on this too.
    parts_->game.Call([&] { role = parts_->gateway.Snapshot(); });
    return role;
}

void LocalServices::EditRole(const std::function<void(Role&)>& edit) {
    parts_->game.Call([&] { parts_->gateway.EditRole(edit); });
}

void LocalServices::PrepareNewRoles(std::function<void(Role&)> prepare) {
    // The function is kept and later runs on the game server's thread, during the login of a new
    // user.
    parts_->game.Call([&] { parts_->gateway.prepareNewRole = std::move(prepare); });
}

void LocalServices::RefuseNext(int32_t requestId) {
    parts_->game.Call([&] { parts_->gateway.refuseNext = requestId; });
}

std::vector<int32_t> LocalServices::TakeRequestIds() {
    std::deque<int32_t> ids;
    // The swap empties the gateway's list, so each id is handed out once. Between two calls the
    // gateway keeps only the latest 1000.
    parts_->game.Call([&] { ids.swap(parts_->gateway.requestIds); });
    return {ids.begin(), ids.end()};
}

void LocalServices::DelayReplies(double seconds) { parts_->game.DelayReplies(seconds); }
void LocalServices::Pump() { parts_->game.Pump(); }
void LocalServices::DropConnections() { parts_->game.DropConnections(); }

}  // namespace services
