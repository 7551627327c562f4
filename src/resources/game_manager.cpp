/*
 * Carries the start-up by notices from its first frame to the login page, and holds the stopwatch
 * and the retry dialog that other stages use. OnFirstFrame begins with the extraction or, on a
 * later entry, goes straight to OnResourceInited. The PRE_LOAD_OK sent there comes back through
 * NotifyHandler and starts the reading of the tables, and XML_LOAD_SUCC then leads to
 * OpenLoginPage. There is a single stopwatch, so a time must be printed before the next
 * StartJiShi.
 */
#include "resources/game_manager.h"

#include "base/clock.h"
#include "core/debugger.h"
#include "core/event_manager.h"
#include "core/utils.h"
#include "data/static_data_model.h"
#include "engine/application.h"
#include "net/data_parser.h"
#include "resources/app_view.h"
#include "resources/thread_manager.h"
#include "ui/ui_manager.h"

namespace game {

GameManager::GameManager() {
    if (!facade()) return;
    // Null when the model is missing or of another type.
    staticDataModel = std::dynamic_pointer_cast<StaticDataModel>(facade()->RetrieveModel(StaticDataModel::NAME));
    facade()->RegisterResponder(*this);
}

INoticeResponder::NoticeList GameManager::NotificationList() const {
    return std::vector<std::string>{GameNote::PRE_LOAD_OK,         GameNote::GAME_RESTART,
                                    GameNote::NETWORK_ERROR,       GameNote::XML_LOAD_SUCC,
                                    GameNote::CLIENT_FORCE_UPDATE, GameNote::GS_DISCONNECT_HANDLE,
                                    GameNote::LUA_LOAD_SUCC,       NotiConst::UPDATE_DOWNLOAD_FLAG};
}

void GameManager::NotifyHandler(const INotification& note) {
    if (note.Type() == GameNote::PRE_LOAD_OK) {
        StartJiShi();
        // While the tables are read.
        uiManager()->FetchCommonPrefab();
        uiManager()->FetchAhead("LoginView");
        // The retry asks the server again, which may have mended its tables by then.
        const Delegate retry(this, &GameManager::CheckMD5File);
        staticDataModel->ParseData({this, [=, this] { OfferRetry("游戏配置读取失败，请重试。", retry); }});
    } else if (note.Type() == GameNote::XML_LOAD_SUCC) {
        PrintUseTime("加载静态表耗时");
        OpenLoginPage();
    } else if (note.Type() == NotiConst::UPDATE_DOWNLOAD_FLAG) {
        // Ends the wait in AwaitGoAhead, which clears the flag before it announces the download.
        IsStartDownLoad = true;
    }
}

void GameManager::OnFirstFrame() { IsFirstEnterGame ? CheckExtractResource() : OnResourceInited(); }

void GameManager::OnResourceInited() {
    Application::targetFrameRate = 60;
    IsFirstEnterGame = false;
    facade()->SendNotification(NotiConst::CHECK_RES, "load_conf");
    facade()->SendNotification(GameNote::PRE_LOAD_OK);
}

void GameManager::OpenLoginPage() {
    StartJiShi();
    // Runs once the prefabs are loaded, so it captures nothing local to this call.
    const auto open = [this] {
        PrintUseTime("加载通用预设文件耗时");
        uiManager()->OpenUIByName("LoginView");
    };
    uiManager()->LoadCommonPrefabRes({this, open});
}

void GameManager::OfferRetry(const char* problem, Delegate<> retry) {
    Debugger::LogError(problem);
    // There is no page when the extraction was skipped, as in debug mode or on a later entry; the
    // problem is then only logged.
    if (!appView_) return;
    appView_->ShowDialog({.title = "加载失败", .content = problem, .note = "", .sure = {"重  试", retry}});
}

void GameManager::OnDestroy() {
    if (Common::threadManager) Common::threadManager->DestroyNow();  // its thread reports to this object
    AppConst::UserId.clear();
    Utils::ClearMemory(false);
    // Has to precede DestroyInstance, while there is still a facade to leave.
    if (facade()) facade()->RemoveResponder(*this);
    AppFacade::DestroyInstance();
    EventManager::ClearAllEvents();
    DataParser::SharedInstance()->Close();
}

void GameManager::StartJiShi() { stopwatchStart_ = Clock::Steady(); }
// Cuts to whole milliseconds: 1.2349 s becomes 1234, then 1.234.
float GameManager::GetUseTime() const { return static_cast<int>((Clock::Steady() - stopwatchStart_) * 1000) / 1000.0f; }
void GameManager::PrintUseTime(std::string_view tip) const { Debugger::LogError("{0}: {1} s", tip, GetUseTime()); }

}  // namespace game
