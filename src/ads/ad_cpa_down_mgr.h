// What a tap on a promoted app does: launch it, install it, or download it, one download at a time.
#pragma once

#include <deque>
#include <memory>
#include <mutex>

#include "core/component_singleton.h"
#include "core/constants.h"
#include "net/web_replies.h"
#include "widgets/sprite.h"

namespace game {

class AutoFindWidget;
class ThreadManager;

}  // namespace game

namespace game::inline Core::inline Cpa {

enum class CpaDownState { NONE, READY, DOWNING, FINISH, FAILED };
// What the web API is told.
enum class CpaOpType { Click = 1, DownOk = 2, Intall = 3, OpenUse = 4 };

struct CpaDownInfo {
    std::shared_ptr<const AdCpaInfo> cpaInfo;
    CpaDownState state = CpaDownState::READY;
    Ref<Picture> slider;  // the grey overlay on the app's icon
};

class AdCpaDownMgr : public ComponentSingleton<AdCpaDownMgr> {
public:
    static constexpr int THREAD_IDLE_TIME = 5;
    static constexpr float MIN_PROGRESS = 0.98f;  // the overlay at its fullest

    void AddDownTaskQueue(const std::shared_ptr<const AdCpaInfo>& cpaInfo, AutoFindWidget& item);

    static bool ApkIsHaveInstall(const AdCpaInfo& cpaInfo, bool isLaunch);
    // Also opens the installer for a package that is there and sound.
    static bool ApkIsHaveDown(const AdCpaInfo& cpaInfo);
    static void ApkInstall(const AdCpaInfo& cpaInfo);
    // Throws for a name that would leave the download folder.
    static std::string GetLocalFilePath(const AdCpaInfo& cpaInfo, bool isdel);
    static void SendCpaAdCollect(const AdCpaInfo& cpaInfo, CpaOpType type);

private:
    void OnFrame() override;
    void OnDestroy() override { DismissWorker(); }

    void CheckFinished();
    void AdvanceHead();
    void StartDownload();
    void DismissWorker();
    // On the worker's thread.
    void OnThreadCompleted(const AdCpaInfo& cpaInfo, const NotiData& data);

    std::deque<std::shared_ptr<CpaDownInfo>> downinfo_list;
    Ref<ThreadManager> threadManager;
    float idle_total_time = 0;

    // Guards these two and the head's state.
    static inline std::mutex m_lockObj;
    std::shared_ptr<CpaDownInfo> cur_info;
    float _progress = MIN_PROGRESS;
};

}  // namespace game::inline Core::inline Cpa
