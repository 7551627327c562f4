#include "app/init.h"

#include "core/constants.h"
#include "core/debugger.h"
#include "core/delay_to_invoke.h"
#include "core/facade.h"
#include "core/timer_manager.h"
#include "engine/application.h"
#include "engine/register.h"
#include "engine/screen.h"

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

    mTrans->SetName("GameManager");
    mTrans->KeepAcrossLoads();
    Screen::neverSleep = true;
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
    Common::timerManager = mTrans->Add<TimerManager>();
    Common::act = DelayToInvoke::Get(*mTrans, false);
}

void Init::RenewPages() {}

void Init::DoCheckHeartBeat() {}

}  // namespace game
