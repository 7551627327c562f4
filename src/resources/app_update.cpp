// The second stage of the start-up: reads the server's version text, and offers a new app when this one is too old.
#include "base/files.h"
#include "core/debugger.h"
#include "core/file_tools.h"
#include "core/gui_console.h"
#include "core/utils.h"
#include "data/app_data.h"
#include "device/bridge.h"
#include "engine/application.h"
#include "net/http_manager.h"
#include "resources/app_view.h"
#include "resources/data_folder.h"
#include "resources/game_manager.h"
#include "resources/thread_manager.h"

namespace game {
namespace {

constexpr const char* kUpdateTitle = "版本更新";
constexpr const char* kQuit = "退出游戏";

std::string Or(const std::string& wording, std::string_view fixed) {
    return wording.empty() ? std::string(fixed) : wording;
}

}  // namespace

GameManager::UpdateTipInfo::UpdateTipInfo(std::string_view str) {
    std::vector<std::string> parts = text::Split(str, '$');
    parts.resize(4);
    title = parts[0];
    content = parts[1];
    cancle_btn_tips = parts[2];
    sure_btn_tips = parts[3];
}

void GameManager::AskServerVersion() {
    Debugger::LogError("url=" + HttpConst::GetMd5FileUrl());
    const auto reply = serverVersionReply_ = std::make_shared<std::optional<std::string>>();
    Common::httpManager->CreateHttpRequest(HttpConst::GetMd5FileUrl(),
                                           [reply](const std::string& result) { *reply = result; });
}

void GameManager::CheckMD5File() {
    facade()->SendNotification(NotiConst::CHECK_RES, "update_conf");
    isSelfUpdateCheck = false;
    StartJiShi();
    if (!serverVersionReply_) AskServerVersion();  // a retry asks again
    StartRoutine(AwaitServerVersion(std::exchange(serverVersionReply_, nullptr)));
}

Routine GameManager::AwaitServerVersion(std::shared_ptr<std::optional<std::string>> reply) {
    while (!*reply) co_await NextFrame();
    OnServerVersion(**reply);
}

// Whatever goes wrong here, the game starts with what it has.
void GameManager::OnServerVersion(const std::string& result) {
    PrintUseTime("获取md5文件耗时");
    if (HttpConst::IsFailure(result)) return OnResourceInited();
    try {
        vfManager().serverVersion = serverVersion = std::make_shared<VersionFile>("", result);
        if (AppConst::packageVersion() < serverVersion->appstore_min_version) {
            return NewAndroidVersionUpdateTips(*serverVersion);
        }
        CheckTesterLists(result);
    } catch (const std::exception& error) {
        Debugger::LogError(error.what());
        return OnResourceInited();
    }
    StartRoutine(OnUpdateResource());
}

void GameManager::CheckTesterLists(const std::string& versionText) {
    const std::vector<std::string> lines = OperTxtUtils::getTxtListByStr(versionText);
    for (const std::string& name : {DeviceInfo::UniqueId(), AppData::UserName()}) {
        if (name.empty()) continue;
        if (std::ranges::count(lines, name) > 0) debugOpen();
        if (text::Contains(serverVersion->md5_Str, name)) isSelfUpdateCheck = true;
    }
    Debugger::LogError(DeviceInfo::UniqueId());
    Debugger::LogError("AppData.UserName==" + AppData::UserName());
}

void GameManager::debugOpen() {
    if (Debugger::useLog.exchange(true)) return;
    Log::SetEnabled(true);
    AppConst::IsPrintLog = true;
    GetNode().GetOrAdd<GuiConsole>();
}

// The settings are "location,0 for a download inside the app[,1 when forced[,wording]]".
// Returns whether the download is inside the app.
bool GameManager::ReadUpdateSettings(const VersionFile& header) {
    const std::vector<std::string> settings = text::Split(header.ios_Appid, ',');
    const bool inApp = settings.size() >= 2 && settings[1] == "0";
    const auto usable = [&] {
        return inApp ? files::StaysInside(settings[0]) && !data_folder::IsOwnFile(settings[0])
                     : IsWebAddress(settings[0]);
    };
    if (settings.size() < 2 || !usable()) {
        throw text::FormatError("unusable app update settings: " + header.ios_Appid);
    }
    apk_verinfo =
        VerInfo(text::Format("{0}|{1}|{2}|{3}", settings[0], header.md5_Str, header.size, header.version.ToString()));
    isForceUpdate = settings.size() >= 3 && settings[2] == "1";
    updateTipsInfo = UpdateTipInfo(settings.size() >= 4 ? settings[3] : "");
    return inApp;
}

void GameManager::NewAndroidVersionUpdateTips(const VersionFile& header) {
    if (!ReadUpdateSettings(header)) return UrlDownTips();
    StartRoutine(OfferInnerDownload());
}

Routine GameManager::OfferInnerDownload() {
    bool isDown = false;
    co_await AppIsDownOk(isDown);
    isDown ? AppCheckAppIsDown() : AppInnerDownTips();
}

void GameManager::NewIOSVersionUpdateTips(const VersionFile& header) {
    if (ReadUpdateSettings(header)) throw text::FormatError("this phone installs apps from its store only");
    ShowWithLink(Offer("检测到有新版本的游戏，大小为{0}，是否前往应用商店更新？", "前往更新"));
}

// What the offers of a download have in common.
StartDialog GameManager::Offer(std::string_view fixedContent, std::string_view fixedSure) {
    const UpdateTipInfo& tips = updateTipsInfo;
    const Delegate<> playOn(this, [this] { StartRoutine(OnUpdateResource()); });
    return {
        .title = Or(tips.title, kUpdateTitle),
        .content = Or(tips.content, text::Format(fixedContent, VersionFileManager::ParseSize(apk_verinfo.size))),
        .sure = {Or(tips.sure_btn_tips, fixedSure)},
        .cancel = isForceUpdate ? StartDialog::Button{Or(tips.cancle_btn_tips, kQuit), &Application::Quit, true}
                                : StartDialog::Button{Or(tips.cancle_btn_tips, "暂不更新"), playOn},
    };
}

void GameManager::AppInnerDownTips() {
    StartDialog dialog = Offer("检测到有新版本的游戏安装包，大小为{0}，确认要下载更新吗？", "下  载");
    if (!updateTipsInfo.content.empty()) {
        dialog.size = text::Format("本次更新大小为：{0}", VersionFileManager::ParseSize(apk_verinfo.size));
    }
    dialog.sure.action = {this, [this] { StartRoutine(OnDownLoadAndroidApk()); }};
    appView_->ShowDialog(dialog);
}

void GameManager::UrlDownTips() {
    StartDialog dialog =
        Offer("检测到有新版本的游戏安装包，大小为{0}，是否使用手机浏览器下载的新的安装包？", "前往下载");
    dialog.note = "温馨提示：在浏览器中下载完成后，要记得安装哦！";
    ShowWithLink(std::move(dialog));
}

void GameManager::ShowWithLink(StartDialog dialog) {
    dialog.sure.action = [address = apk_verinfo.path] { Application::OpenUrl(address); };
    dialog.sure.keepsDialog = true;
    appView_->ShowDialog(dialog);
}

void GameManager::AppCheckAppIsDown() {
    appView_->ShowDialog({
        .title = kUpdateTitle,
        .content = "检测到你的新版本的安装包已经下载完成，是否进行安装呢?",
        .note = "",
        .sure = {"安  装", [path = ApkPath()] { InstallApk(path); }, true},
        .cancel = StartDialog::Button{kQuit, &Application::Quit, true},
    });
}

void GameManager::UpdateFailedTips() {
    appView_->ShowDialog({
        .title = "网络连接失败",
        .content = "网络不可用,请在网络连接好之后，稍后重新尝试连接?",
        .note = "",
        .sure = {"重新连接", {this, &GameManager::CheckMD5File}},
    });
}

Routine GameManager::OnDownLoadAndroidApk() {
    bool isDown = false;
    co_await AppIsDownOk(isDown);
    if (!isDown) {
        if (!Utils::NetAvailable()) co_return UpdateFailedTips();
        const std::vector announcement{apk_verinfo.size, 1, 1};
        const std::string version = serverVersion->version.ToString();
        const std::string staged = data_folder::StagedPath(apk_verinfo);
        co_await AwaitGoAhead(announcement);
        try {
            // The worker works out the digest as the bytes arrive, and refuses another package than the one announced.
            co_await Download(apk_verinfo, version, DigestRule::Within);
            co_await AwaitSynced(std::vector(1, staged));
            files::Rename(staged, ApkPath());
        } catch (const FileError& error) {
            Debugger::LogError(error.what());
            appView_->HideProgress();
            Guarded([&] { files::Remove(staged); });
            co_return UpdateFailedTips();
        }
        facade()->SendNotification(NotiConst::UPDATE_DOWNLOADOK_ONEFILE, apk_verinfo);
    }
    Guarded([this] { InstallApk(ApkPath()); });
    AppCheckAppIsDown();
}

std::string GameManager::ApkPath() const { return Utils::DataPath() + apk_verinfo.path; }

// The package may be large: the worker reads it, while the page goes on. The announced digest may be one of several,
// and share its field with the names of testers.
Routine GameManager::AppIsDownOk(bool& isDown) {
    const std::string path = ApkPath();
    {
        const std::scoped_lock lock(downloadsLock_);
        std::erase(checkedFiles_, path);
        std::erase(failedFiles_, path);
    }
    Common::threadManager = appView_->GetNode().GetOrAdd<game::ThreadManager>();
    ThreadEvent job{
        NotiConst::UPDATE_CHECK, {path}, static_cast<uint64_t>(std::max(apk_verinfo.size, 0)), apk_verinfo.md5};
    job.md5Rule = DigestRule::Within;
    Common::threadManager->AddEvent(std::move(job), std::bind_front(&GameManager::OnThreadCompleted, this));
    while (!IsListed(checkedFiles_, path) && !IsListed(failedFiles_, path)) co_await NextFrame();
    isDown = IsListed(checkedFiles_, path);
}

void GameManager::InstallApk(const std::string& path) { Bridge::Class(device_class::kInstaller)->Call("Start", path); }

}  // namespace game
