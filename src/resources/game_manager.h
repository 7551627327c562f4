// Drives the start-up: copies the package's content into the data folder (extraction.cpp), asks the server for a newer
// app (app_update.cpp) and newer content (hot_update.cpp), and hands over to the login page.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/common.h"
#include "core/constants.h"
#include "core/facade.h"
#include "resources/version_file.h"

namespace game {

class AppView;
class StaticDataModel;
struct StartDialog;

// Files that one routine copies, a file a frame.
struct PartVerInfo {
    std::vector<VerInfo> files_list;
    int sum_file_size = 0;
    std::string dataPath;
    std::string resPath;
};

class GameManager : public Manager, public INoticeResponder {
public:
    static constexpr const char* kWriteFailed = "游戏资源写入失败，\n请检查存储空间后重试。";

    // The server's wording for the offer of a new app: "title$content$cancel$sure", each optional.
    struct UpdateTipInfo {
        UpdateTipInfo() = default;
        explicit UpdateTipInfo(std::string_view str);

        std::string title, content, cancle_btn_tips, sure_btn_tips;
    };

    static inline std::shared_ptr<StaticDataModel> staticDataModel;
    // Until the hand-over; a later GameManager goes straight to it.
    static inline bool IsFirstEnterGame = true;
    static VersionFileManager& vfManager() { return VersionFileManager::Instance(); }

    GameManager();

    NoticeList NotificationList() const override;
    void NotifyHandler(const INotification& note) override;

    // The stages, each of which leads on to the next.
    void CheckExtractResource();
    void CheckMD5File();
    Routine OnUpdateResource();
    void OnResourceInited();
    // In place of the extraction: copies nothing, and leaves every file to be fetched from the package on first use.
    Routine CheckExtractResFileNew();
    void Init() { CheckExtractResource(); }
    void ExtractResFileOk() { CheckMD5File(); }
    void ErrorBusiLogic() { OnResourceInited(); }
    // The offer of a new app on a phone that installs from its store only: the settings name the store's page.
    void NewIOSVersionUpdateTips(const VersionFile& header);

    // The player has said no to a large hot update.
    void DeclineUpdate() { declined_ = true; }
    // The end of the start-up, and where a new page manager begins after a lost connection.
    void OpenLoginPage();

    // Parts of about 20 MiB, in list order.
    static std::vector<PartVerInfo> Partition(const std::vector<VerInfo>& files);

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    void OfferRetry(const char* problem, Delegate<> retry);
    void StartJiShi();
    float GetUseTime() const;
    void PrintUseTime(std::string_view tip) const;

    // extraction.cpp
    Routine CheckExtractResFile();
    Routine CompareAndExtract(bool hadBundleFolder);
    void StartExtraAllFiles(const std::vector<VerInfo>& files);
    Routine CheckExtractResFileHaveJar(std::vector<VerInfo> extra_list);
    static Routine CopyFromPackage(VerInfo file);
    void FinishExtraction();
    void ExtractionFailed();

    // app_update.cpp
    void AskServerVersion();
    Routine AwaitServerVersion(std::shared_ptr<std::optional<std::string>> reply);
    void OnServerVersion(const std::string& result);
    void CheckTesterLists(const std::string& versionText);
    void debugOpen();
    bool ReadUpdateSettings(const VersionFile& header);
    void NewAndroidVersionUpdateTips(const VersionFile& header);
    StartDialog Offer(std::string_view fixedContent, std::string_view fixedSure);
    void UpdateFailedTips();
    void AppCheckAppIsDown();
    void AppInnerDownTips();
    void UrlDownTips();
    void ShowWithLink(StartDialog dialog);
    Routine OnDownLoadAndroidApk();
    std::string ApkPath() const;
    // Whether the new app is in the data folder whole, as the worker finds it.
    Routine AppIsDownOk(bool& isDown);
    Routine OfferInnerDownload();
    static void InstallApk(const std::string& path);

    // hot_update.cpp
    Routine FetchServerList(std::string random, bool& fetched);
    std::vector<VerInfo> OutdatedFiles() const;
    std::vector<VerInfo> TakenBackFiles() const;
    Routine DownloadAll(std::vector<VerInfo> files, std::vector<VerInfo> takenBack, std::string random,
                        bool& committed);
    Routine CheckStaged(std::vector<VerInfo> files, std::vector<VerInfo>& whole);
    Routine AwaitGoAhead(std::vector<int> announcement);
    Routine SettleAndHandOver(bool committed);
    // Until the worker has put these files, which it reported whole, on the disk. Throws a FileError if it could not.
    static Routine AwaitSynced(std::vector<std::string> files);
    // Work that syncs, run on the download worker behind the syncs it has queued, while the page goes on. Throws what
    // the work throws, and a FileError if the worker stops first.
    Routine OffTheMainThread(std::function<void()> work);
    // The worker refuses a file of another size or digest than the entry's.
    Routine Download(VerInfo file, std::string random, DigestRule rule = DigestRule::AnyCase);
    void BeginDownload(const std::string& url, const std::string& file, const VerInfo& entry, DigestRule rule);
    void OnThreadCompleted(const NotiData& data);
    bool IsDownOK(const std::string& file) { return IsListed(downloadFiles, file); }
    bool IsListed(const std::vector<std::string>& downloads, const std::string& file);

    Ref<AppView> appView_;
    std::shared_ptr<std::optional<std::string>> serverVersionReply_;  // asked for and not yet read
    double stopwatchStart_ = 0;

    int cur_extra_count = 0;
    int total_extra_count = 0;
    bool copyFailed_ = false;

    std::shared_ptr<VersionFile> serverVersion;
    bool isSelfUpdateCheck = false;  // a tester's device, which updates whatever the versions say
    VerInfo apk_verinfo;
    bool isForceUpdate = false;
    UpdateTipInfo updateTipsInfo;

    bool IsStartDownLoad = false;
    bool declined_ = false;
    std::mutex downloadsLock_;  // the worker's thread adds to these three
    std::vector<std::string> downloadFiles;
    std::vector<std::string> failedFiles_;   // downloads, and checks of staged files
    std::vector<std::string> checkedFiles_;  // of staged files, and of the new app
};

}  // namespace game
