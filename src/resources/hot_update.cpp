// The last stage of the start-up: downloads the content that has changed. All of it takes effect, or none.
#include <set>

#include "base/clock.h"
#include "base/files.h"
#include "core/debugger.h"
#include "data/app_data.h"
#include "net/http_manager.h"
#include "resources/app_view.h"
#include "resources/asset_bundle_manager.h"
#include "resources/data_folder.h"
#include "resources/game_manager.h"
#include "resources/thread_manager.h"

namespace game {
namespace {

// `random` keeps caches on the way from answering with an older file.
std::string ResourceUrl(std::string_view path, const std::string& random) {
    const std::string encoded = text::ReplaceAll(text::PercentEncode(path), "%2F", "/");
    return AppConst::WebUrl() + AppConst::ServerDircName + "/" + encoded + "?v=" + random;
}

std::string LocalTimeStamp() {
    const auto [year, month, day, hour, minute, second] =
        AppData::ConvertToDateTime(static_cast<int>(Clock::UnixSeconds()));
    return fmt::format("{:04}{:02}{:02}{:02}{:02}{:02}", year, month, day, hour, minute, second);
}

// What the server lists must stay inside the data folder and keep off the files that the folder keeps for itself,
// and off the names of drafts, which each start removes.
bool IsInstallable(const std::string& path) {
    return files::StaysInside(path) && !data_folder::IsOwnFile(path) && !files::IsDraft(path);
}

// A refused entry takes no part in the update: not even its file name, which a real entry may share, and under which
// the list's lookup by name would otherwise find the refused one.
void DropRefused(VersionFile& list) {
    std::vector<VerInfo> listed = std::exchange(list.filelist, {});
    list.fileDics.clear();
    for (VerInfo& file : listed) {
        if (IsInstallable(file.path)) {
            list.AddOneVerInfo(std::move(file));
        } else {
            Debugger::LogError("the update may not write " + file.path);
        }
    }
}

}  // namespace

Routine GameManager::OnUpdateResource() {
    const Version announced = serverVersion->version;
    const bool newer = announced > vfManager().packageVersion->version && announced > vfManager().cacheVersion->version;
    const std::string random = isSelfUpdateCheck ? LocalTimeStamp() : announced.ToString();

    const bool asking = newer || isSelfUpdateCheck;
    bool fetched = false;
    if (asking) co_await FetchServerList(random, fetched);
    // What an earlier update staged waits for a server that says whether it still wants it.
    if (asking && !fetched) co_return OnResourceInited();
    if (fetched) facade()->SendNotification(NotiConst::CHECK_RES, "check_ok");
    const std::vector<VerInfo> outdated = fetched ? OutdatedFiles() : std::vector<VerInfo>();
    const std::vector<VerInfo> takenBack = fetched ? TakenBackFiles() : std::vector<VerInfo>();
    if (outdated.empty() && takenBack.empty()) {
        Guarded([] { data_folder::KeepStaged({}); });
        co_return OnResourceInited();
    }

    bool committed = false;
    try {
        co_await DownloadAll(outdated, takenBack, random, committed);
    } catch (const FileError& error) {
        Debugger::LogError(fmt::format("更新失败！{}", error.what()));
    }
    IsStartDownLoad = false;
    appView_->HideProgress();
    co_await SettleAndHandOver(committed);
}

// A committed update is settled, never undone: the retry goes on where the settle stopped, as the next start would.
// Until the settle is done, some of the files may have moved, and the game must not start on those.
Routine GameManager::SettleAndHandOver(bool committed) {
    try {
        std::function<void()> settle = data_folder::SettleUpdate;  // named: a temporary here is freed twice
        co_await OffTheMainThread(std::move(settle));
    } catch (const FileError& error) {
        Debugger::LogError(error.what());
        co_return OfferRetry(kWriteFailed, {this, [this, committed] { StartRoutine(SettleAndHandOver(committed)); }});
    }
    // A retry comes here after the bundle manager has read the dependency file and some bundles of the old content.
    if (committed && Common::abManager) Common::abManager->ForgetAll();
    OnResourceInited();
}

Routine GameManager::FetchServerList(std::string random, bool& fetched) {
    const auto reply = std::make_shared<std::optional<std::string>>();
    Common::httpManager->CreateHttpRequest(ResourceUrl("files.txt", random),
                                           [reply](const std::string& result) { *reply = result; });
    while (!*reply) co_await NextFrame();

    if (HttpConst::IsFailure(**reply)) co_return Debugger::LogError("更新失败！");
    try {
        serverVersion->InitVersionFile(**reply);
        DropRefused(*serverVersion);
        fetched = true;
    } catch (const text::FormatError&) {
        Debugger::Log("获取服务器资源失败！");
    }
}

std::vector<VerInfo> GameManager::OutdatedFiles() const {
    std::vector<VerInfo> outdated;
    std::ranges::copy_if(serverVersion->filelist, std::back_inserter(outdated), [](const VerInfo& file) {
        return !vfManager().packageVersion->IsMd5Right(file) && !vfManager().cacheVersion->IsMd5Right(file);
    });
    return outdated;
}

// An earlier update changed these, and the server lists them at the package's digest again. The package holds that
// digest, so nothing is downloaded for them; but the data folder's copy and its entry must go, or the rule that
// prefers a copy of a version at least the package's would go on loading the changed file for ever.
std::vector<VerInfo> GameManager::TakenBackFiles() const {
    std::vector<VerInfo> takenBack;
    for (const auto& [_, file] : serverVersion->fileDics) {
        const VerInfo* cached = vfManager().cacheVersion->Find(file.path);
        if (cached && !SameMd5(cached->md5, file.md5) && vfManager().packageVersion->IsMd5Right(file) &&
            IsInstallable(cached->path)) {
            takenBack.push_back(*cached);
        }
    }
    return takenBack;
}

// Ends with the update committed, declined, or a FileError. Only what is still missing is announced, asked for and
// reported file by file; what an update cut short has staged whole costs nothing, and neither does taking files back.
Routine GameManager::DownloadAll(std::vector<VerInfo> files, std::vector<VerInfo> takenBack, std::string random,
                                 bool& committed) {
    std::vector<VerInfo> whole;
    co_await CheckStaged(files, whole);
    const std::vector<VerInfo> missing = data_folder::KeepStaged(files, whole);
    for (const VerInfo& file : files) data_folder::PrepareToStage(file);  // a kept one too, before its commit
    if (!missing.empty()) {
        const std::vector announcement{VersionFileManager::GetFileTotalSize(missing), static_cast<int>(missing.size())};
        co_await AwaitGoAhead(announcement);
        if (declined_) co_return;
    }

    for (const VerInfo& file : missing) {
        co_await Download(file, random);
        facade()->SendNotification(NotiConst::UPDATE_DOWNLOADOK_ONEFILE, file);
    }
    VersionFile updated = *vfManager().cacheVersion;
    for (const VerInfo& file : files) updated.AddOneVerInfo(file);
    for (const VerInfo& file : takenBack) updated.Remove(file.path);
    updated.version = serverVersion->version;
    std::vector<std::string> staged;
    for (const VerInfo& file : files) staged.push_back(data_folder::StagedPath(file));
    if (!staged.empty()) co_await AwaitSynced(staged);
    // Named, as the settle's is.
    std::function<void()> commit = [updated, takenBack] { data_folder::CommitUpdate(updated, takenBack); };
    co_await OffTheMainThread(std::move(commit));
    // Whatever follows, the disk holds the new list now: the one in memory, which a bundle read from the package may
    // write back, is that one too.
    committed = true;
    *vfManager().cacheVersion = std::move(updated);
}

// What an update cut short has staged may be large: the worker reads it, while the page goes on showing the check.
Routine GameManager::CheckStaged(std::vector<VerInfo> files, std::vector<VerInfo>& whole) {
    const std::vector<VerInfo> staged = data_folder::StagedEntries(files);
    if (staged.empty()) co_return;
    {
        const std::scoped_lock lock(downloadsLock_);
        checkedFiles_.clear();
        failedFiles_.clear();
    }
    facade()->SendNotification(NotiConst::CHECK_RES, "check_start");
    Common::threadManager = appView_->GetNode().GetOrAdd<game::ThreadManager>();
    // One check a file. The wait ends at the first report of each, so a second check of a file listed twice could
    // report after the downloads have begun, and its failure would be taken for that of the file's download.
    std::set<std::string> asked;
    for (const VerInfo& file : staged) {
        if (!asked.insert(data_folder::StagedPath(file)).second) continue;
        ThreadEvent job{
            NotiConst::UPDATE_CHECK, {data_folder::StagedPath(file)}, static_cast<uint64_t>(file.size), file.md5};
        Common::threadManager->AddEvent(std::move(job), std::bind_front(&GameManager::OnThreadCompleted, this));
    }
    const auto reported = [&](const VerInfo& file) {
        const std::string path = data_folder::StagedPath(file);
        return IsListed(checkedFiles_, path) || IsListed(failedFiles_, path);
    };
    while (!std::ranges::all_of(staged, reported)) co_await NextFrame();
    std::ranges::copy_if(staged, std::back_inserter(whole),
                         [&](const VerInfo& file) { return IsListed(checkedFiles_, data_folder::StagedPath(file)); });
    facade()->SendNotification(NotiConst::CHECK_RES, "check_ok");
}

Routine GameManager::AwaitGoAhead(std::vector<int> announcement) {
    {
        const std::scoped_lock lock(downloadsLock_);
        downloadFiles.clear();
        failedFiles_.clear();
    }
    Common::threadManager = appView_->GetNode().GetOrAdd<game::ThreadManager>();
    IsStartDownLoad = declined_ = false;
    facade()->SendNotification(NotiConst::UPDATE_START, std::move(announcement));
    while (!IsStartDownLoad && !declined_) co_await NextFrame();
}

Routine GameManager::AwaitSynced(std::vector<std::string> files) {
    const auto state = [&] { return Common::threadManager ? Common::threadManager->Synced(files) : std::nullopt; };
    std::optional<ThreadManager::SyncState> now;
    while ((now = state()) && !now->done) co_await NextFrame();
    if (!now) throw FileError("the download worker stopped before the update was on the disk");
    if (!now->failed.empty()) throw FileError("cannot put " + now->failed.front() + " on the disk");
}

Routine GameManager::OffTheMainThread(std::function<void()> work) {
    Common::threadManager = appView_->GetNode().GetOrAdd<game::ThreadManager>();
    std::future<void> done = Common::threadManager->AfterSyncs(std::move(work));
    while (done.wait_for(std::chrono::seconds(0)) != std::future_status::ready) co_await NextFrame();
    try {
        done.get();
    } catch (const std::future_error&) {
        throw FileError("the download worker stopped before the update was settled");
    }
}

// Into the staging folder. Throws a FileError when the download fails.
Routine GameManager::Download(VerInfo file, std::string random, DigestRule rule) {
    const std::string staged = data_folder::StagedPath(file);
    data_folder::PrepareToStage(file);
    facade()->SendNotification(NotiConst::UPDATE_MESSAGE, file);
    if (IsDownOK(staged)) co_return;  // listed twice

    BeginDownload(ResourceUrl(file.path, random), staged, file, rule);
    do {
        co_await NextFrame();
        if (IsListed(failedFiles_, staged)) throw FileError("cannot download " + file.path);
    } while (!IsDownOK(staged));
}

void GameManager::BeginDownload(const std::string& url, const std::string& file, const VerInfo& entry,
                                DigestRule rule) {
    ThreadEvent job{NotiConst::UPDATE_DOWNLOAD, {url, file}, static_cast<uint64_t>(std::max(entry.size, 0)), entry.md5};
    job.md5Rule = rule;
    Common::threadManager->AddEvent(std::move(job), std::bind_front(&GameManager::OnThreadCompleted, this));
}

void GameManager::OnThreadCompleted(const NotiData& data) {
    const std::scoped_lock lock(downloadsLock_);
    if (data.evName == NotiConst::UPDATE_DOWNLOAD) downloadFiles.push_back(std::any_cast<std::string>(data.evParam));
    if (data.evName == NotiConst::UPDATE_FAILED) failedFiles_.push_back(std::any_cast<std::string>(data.evParam));
    if (data.evName == NotiConst::UPDATE_CHECKED) checkedFiles_.push_back(std::any_cast<std::string>(data.evParam));
}

bool GameManager::IsListed(const std::vector<std::string>& downloads, const std::string& file) {
    const std::scoped_lock lock(downloadsLock_);
    return std::ranges::count(downloads, file) > 0;
}

}  // namespace game
