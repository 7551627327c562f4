/*
 * Takes a tapped app to its launch, its installer or a download: AddDownTaskQueue tries them in
 * that order and queues what is left. OnFrame then works on the head of the queue alone, starting
 * it, moving its overlay, and removing it once the worker has reported an end. The worker reports
 * through OnThreadCompleted on its own thread, so the head's state and the progress are exchanged
 * under m_lockObj. After a few idle seconds the component switches itself off and dismisses the
 * worker, until the next download is queued.
 */
#include "ads/ad_cpa_down_mgr.h"

#include "base/files.h"
#include "core/debugger.h"
#include "core/file_tools.h"
#include "core/utils.h"
#include "data/app_data.h"
#include "device/bridge.h"
#include "engine/time.h"
#include "net/network_manager.h"
#include "resources/data_folder.h"
#include "resources/thread_manager.h"
#include "ui/auto_find_widget.h"
#include "ui/ui_manager.h"

namespace game::inline Core::inline Cpa {
namespace {

void ShowFailure() { Common::uiManager->showToast("应用下载失败，请稍后再试"); }

// The name and the address come from the server.
bool HasSafeName(const AdCpaInfo& app) { return files::StaysInside(app.apkName); }

bool MayBeDownloaded(const AdCpaInfo& app) {
    const std::string url = text::Lower(app.url);
    return HasSafeName(app) && (url.starts_with("http://") || url.starts_with("https://"));
}

// The overlay is a copy of the icon, placed beside it and one depth above. Being a sibling, it
// goes away together with the item.
Picture& AddOverlay(const Picture& icon) {
    Picture& overlay = *icon.GetNode().Copy(icon.GetNode().Parent()).Get<Picture>();
    overlay.GetNode().SetName("overlay");
    overlay.SetDepth(icon.Depth() + 1);
    overlay.SetType(Picture::Type::Filled);
    overlay.SetFillDirection(Picture::FillDirection::Radial);
    overlay.SetInvert(true);  // so that the icon clears clockwise
    overlay.SetColor(Utils::ParseStrToColor("696969FF"));
    overlay.SetFillAmount(AdCpaDownMgr::MIN_PROGRESS);
    return overlay;
}

}  // namespace

void AdCpaDownMgr::AddDownTaskQueue(const std::shared_ptr<const AdCpaInfo>& cpaInfo, AutoFindWidget& item) {
    if (ApkIsHaveInstall(*cpaInfo, true)) return;
    // The queue comes first, or a package that has only just arrived would be installed twice.
    if (std::ranges::count(downinfo_list, cpaInfo, &CpaDownInfo::cpaInfo) > 0) {
        return Common::uiManager->showToast("当前应用已在下载队列，请耐心等待下载！");
    }
    if (ApkIsHaveDown(*cpaInfo)) return;
    // For a name that leaves the folder, ApkIsHaveDown catches the FileError and returns false, so
    // the name is turned down here, before anything is queued.
    if (!MayBeDownloaded(*cpaInfo)) return ShowFailure();

    if (!threadManager) threadManager = GetNode().Add<ThreadManager>();
    // The component may have switched itself off while idle, and without frames the queue would
    // not move.
    SetEnabled(true);
    Picture& overlay = AddOverlay(*item.MyGetComponentByName<Picture>("@_tex_icon"));
    downinfo_list.push_back(std::make_shared<CpaDownInfo>(cpaInfo, CpaDownState::READY, overlay));
    idle_total_time = 0;
    SendCpaAdCollect(*cpaInfo, CpaOpType::Click);
}

// With `isLaunch` false this is just a question. Android gives no launch intent for a package that
// is missing or has nothing to launch, and both count as not installed, as does a failed bridge
// call.
bool AdCpaDownMgr::ApkIsHaveInstall(const AdCpaInfo& cpaInfo, bool isLaunch) {
    try {
        const DeviceObjectPtr activity = Bridge::CurrentActivity();
        if (!activity) return false;
        const auto packages = activity->Call<DeviceObjectPtr>("getPackageManager");
        const auto intent = packages->Call<DeviceObjectPtr>("getLaunchIntentForPackage", cpaInfo.packageName);
        if (!intent || !isLaunch) return intent != nullptr;
        activity->Call("startActivity", intent);
    } catch (const BridgeError&) {
        return false;
    }
    SendCpaAdCollect(cpaInfo, CpaOpType::OpenUse);
    return true;
}

bool AdCpaDownMgr::ApkIsHaveDown(const AdCpaInfo& cpaInfo) {
    try {
        // Letter for letter: the configuration gives the digest in upper case, and a package listed otherwise is
        // fetched again. The check of a download just arrived is blind to case, so that it is installed that once.
        const std::string package = GetLocalFilePath(cpaInfo, false);
        if (!data_folder::Matches(package, cpaInfo.size, cpaInfo.Md5, DigestRule::Exactly)) return false;
    } catch (const FileError&) {
        return false;
    }
    Debugger::Log("ApkInstall 开始安装！！！");
    ApkInstall(cpaInfo);
    return true;
}

void AdCpaDownMgr::ApkInstall(const AdCpaInfo& cpaInfo) {
    Bridge::Class(device_class::kInstaller)->Call("Start", GetLocalFilePath(cpaInfo, false));
    // Reported once the installer has been called; whether the player completes the installation
    // is not known here.
    SendCpaAdCollect(cpaInfo, CpaOpType::Intall);
}

// The name "demo" becomes "CpaDownLoad/demo.apk" under the data path. With `isdel` the old file is
// removed and the path is still returned, which both clears the way for a new download and drops a
// failed one.
std::string AdCpaDownMgr::GetLocalFilePath(const AdCpaInfo& cpaInfo, bool isdel) {
    if (!HasSafeName(cpaInfo)) throw FileError(fmt::format("\"{}\" is no name for a package", cpaInfo.apkName));
    const std::string path = fmt::format("{}CpaDownLoad/{}.apk", Utils::DataPath(), cpaInfo.apkName);
    FileManager::CheckFileSavePath(path);
    if (isdel) FileManager::DelFile(path);
    return path;
}

void AdCpaDownMgr::SendCpaAdCollect(const AdCpaInfo& cpaInfo, CpaOpType type) {
    const std::string url =
        HttpConst::WithQuery(HttpConst::AdCpaUrl(), {{"game_id", std::to_string(GameConst::game_id)},
                                                     {"user_id", AppData::user_id},
                                                     {"da_type", std::to_string(GameConst::adcpa_type)},
                                                     {"da_position", std::to_string(cpaInfo.id)},
                                                     {"da_action", std::to_string(static_cast<int>(type))},
                                                     {"time", std::to_string(AppData::ServerTimeNow())}});
    Debugger::LogError("sb.ToString():" + url);
    const auto onAnswer = [](const std::string& answer) { Debugger::Log("OnHttpAdCollect===" + answer); };
    Common::networkManager->SendHttpMessage(url, onAnswer, false, true);
}

void AdCpaDownMgr::OnFrame() {
    // Runs before the head is advanced, so the next download starts in the same frame in which the
    // last one is removed.
    CheckFinished();
    if (!downinfo_list.empty()) return AdvanceHead();

    idle_total_time += Time::Delta();
    if (idle_total_time <= THREAD_IDLE_TIME) return;
    SetEnabled(false);
    DismissWorker();
}

void AdCpaDownMgr::CheckFinished() {
    if (downinfo_list.empty()) return;
    std::unique_lock hold(m_lockObj);
    // A copy is taken so that the lock is free during the toast, the deletion and the installer,
    // and the worker never waits for them.
    const CpaDownInfo head = *downinfo_list.front();
    hold.unlock();
    if (head.state != CpaDownState::FINISH && head.state != CpaDownState::FAILED) return;

    // The overlay may already be gone, since rebuilding the strip destroys its items while a
    // download goes on.
    if (head.slider) head.slider->GetNode().Destroy();
    // Removed before the file work below: should that throw, the same entry is not met again on
    // the next frame.
    downinfo_list.pop_front();
    if (head.state == CpaDownState::FAILED) {
        ShowFailure();
        GetLocalFilePath(*head.cpaInfo, true);
        return;
    }
    SendCpaAdCollect(*head.cpaInfo, CpaOpType::DownOk);
    ApkInstall(*head.cpaInfo);
}

void AdCpaDownMgr::AdvanceHead() {
    // Held through StartDownload as well. Otherwise a worker that ends at once could set its final
    // state before DOWNING is written over it, and the head would never finish.
    const std::lock_guard hold(m_lockObj);
    cur_info = downinfo_list.front();
    if (cur_info->state == CpaDownState::READY) {
        StartDownload();
    } else if (cur_info->state == CpaDownState::DOWNING && cur_info->slider) {
        // The overlay shrinks as data arrives, but is drawn no fuller than at the start: 0.99 is
        // shown as 0.98.
        cur_info->slider->SetFillAmount(std::min(_progress, MIN_PROGRESS));
    }
}

// The caller holds m_lockObj. If preparing the path throws, the state stays FAILED and the next
// frame drops the entry instead of trying it again.
void AdCpaDownMgr::StartDownload() {
    const std::shared_ptr<const AdCpaInfo> app = cur_info->cpaInfo;
    cur_info->state = CpaDownState::FAILED;  // should the folder prove unusable
    ThreadEvent job{NotiConst::UPDATE_DOWNLOAD, {app->url, GetLocalFilePath(*app, true)}};
    job.sizeLimit = std::max(app->size, 0);
    // The worker is joined before this component goes, so its callback may hold `this`.
    threadManager->AddEvent(std::move(job), [this, app](const NotiData& data) { OnThreadCompleted(*app, data); });
    cur_info->state = CpaDownState::DOWNING;
}

void AdCpaDownMgr::DismissWorker() {
    // OnDestroy comes here too, so the worker must end at once, while the fields used by its
    // callback still exist.
    if (threadManager) threadManager->DestroyNow();
}

void AdCpaDownMgr::OnThreadCompleted(const AdCpaInfo& cpaInfo, const NotiData& data) {
    const auto& detail = std::any_cast<const std::string&>(data.evParam);
    if (data.evName == NotiConst::UPDATE_PROGRESS) {
        // The received amount follows the last bar, so "10|250" gives 250; without a bar the whole
        // text is parsed.
        const float received = text::Parse<float>(detail.substr(detail.rfind('|') + 1));
        const std::lock_guard hold(m_lockObj);
        // With 250 of 1000 received, 0.75 of the icon stays covered. An unknown size leaves the
        // overlay as it is and avoids dividing by zero.
        if (cpaInfo.size > 0) _progress = 1 - received / static_cast<float>(cpaInfo.size);
        return;
    }
    // The digest is taken here, so that a large package does not stall a frame.
    const bool sound =
        data.evName == NotiConst::UPDATE_DOWNLOAD && data_folder::Matches(detail, cpaInfo.size, cpaInfo.Md5);
    // Taken after the digest, so that AdvanceHead does not wait for it. `cur_info` is still this
    // download, because the next one starts after this entry has been removed.
    const std::lock_guard hold(m_lockObj);
    _progress = MIN_PROGRESS;
    cur_info->state = sound ? CpaDownState::FINISH : CpaDownState::FAILED;
}

}  // namespace game::inline Core::inline Cpa
