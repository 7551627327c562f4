/*
 * Sets up the game's shared managers in two steps, then sends the heartbeat. In the first Init,
 * OnCreate claims permanent_, sets the global switches and keeps its node across scene loads;
 * OnFirstFrame then fills in the remaining Common pointers. A later Init finds permanent_ taken,
 * has that one renew the pages and destroys its own node. After each frame, real time is added up
 * until the next heartbeat is due.
 */
#include "app/init.h"

#include "ads/sdk_manager.h"
#include "core/audio_manager.h"
#include "core/constants.h"
#include "core/debugger.h"
#include "core/delay_to_invoke.h"
#include "core/facade.h"
#include "core/gui_console.h"
#include "core/timer_manager.h"
#include "data/app_data.h"
#include "engine/application.h"
#include "engine/register.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "login/local_token.h"
#include "net/data_parser.h"
#include "resources/asset_bundle_manager.h"
#include "resources/game_manager.h"
#include "resources/resource_manager.h"
#include "ui/base_ctrl.h"

namespace game {

REGISTER_COMPONENT(Init)

void Init::OnCreate() {
    if (permanent_) return;
    permanent_ = this;
    mTrans = GetNode();

    AppConst::IsFitUI = true;
    Debugger::useLog = false;
    Log::SetEnabled(Debugger::useLog);
    AppConst::IsPrintLog = Debugger::useLog;
    if (Debugger::useLog) mTrans->Add<GuiConsole>();

    mTrans->SetName("GameManager");
    mTrans->KeepAcrossLoads();
    Screen::neverSleep = true;
    Common::audioManager = AudioManager::Instance();
    Application::runInBackground = true;
    Common::facade = AppFacade::Instance();
    Common::facade->RegisterModels();
}

void Init::OnFirstFrame() {
    if (permanent_ == this) return InitManagers();
    permanent_->RenewPages();
    GetNode().DestroyNow();
}

void Init::InitManagers() {
    Common::facade->RegisterResponder(socketCommand_);
    Common::networkManager = mTrans->Add<NetworkManager>();
    Common::res = ResourceManager::Instance();
    Common::uiManager = UIManager::Instance;
    // Needs Common::res from two lines above, and DelayToInvoke below in turn needs this manager's
    // node, so these keep their order.
    Common::abManager = Common::res->GetNode().GetOrAdd<AssetBundleManager>();
    Common::gameManager = mTrans->Add<GameManager>();
    Common::dataParser = DataParser::SharedInstance();
    Common::timerManager = mTrans->Add<TimerManager>();
    Common::act = DelayToInvoke::Get(Common::abManager->GetNode(), false);
    Common::httpManager = mTrans->GetOrAdd<HttpManager>();
    PageCtrlManager::Instance().RegisterPageCtrl();
    LocalToken::SetUserName();
    CrashSDK::crashInit();
}

// All that the old controllers had registered goes quiet with them.
void Init::RenewPages() {
    Common::uiManager = UIManager::Instance;
    PageCtrlManager::Instance().RegisterPageCtrl();
    // Comes last, so that the login page is asked for when the fresh controllers are already
    // registered.
    Common::gameManager->OpenLoginPage();
}

void Init::DoCheckHeartBeat() {
    // While the flag is off the time already gathered is kept, not cleared, so the first beat
    // after it comes on may be due in less than HEARTBEATCDTIME.
    if (!AppData::heartStartFlag) return;
    total_time += Time::RealDelta();
    if (total_time < HEARTBEATCDTIME) return;
    // The excess is dropped, not carried over: at 20.3 seconds a beat goes out and the count
    // restarts from 0, so beats are never closer than 20 seconds of counted time.
    total_time = 0;
    Common::dataParser->SendCGReqHeartMessage();
}

}  // namespace game
