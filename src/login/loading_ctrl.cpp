/*
 * Runs the loading bar while role data, ad configuration and common resources are fetched, each
 * request starting when the one before has ended. Their callbacks only raise toProgress; the
 * Loading routine moves curProgress after it, opens the city on the way, and at 100 broadcasts the
 * end and closes the page. A refused role request or failed resources bring up the retry panel,
 * whereas a failed ad request is passed over.
 */
#include "login/loading_ctrl.h"

#include "ads/ad_main.h"
#include "core/debugger.h"
#include "core/event_manager.h"
#include "data/app_data.h"
#include "net/data_parser.h"
#include "net/http_manager.h"
#include "resources/game_manager.h"
#include "resources/resource_manager.h"

namespace game {
namespace {

constexpr int kDone = 100;
constexpr int kCityOpensAt = 50;  // so that it builds itself behind this page

}  // namespace

void LoadingView::Bind(AutoFindWidget& widgets) {
    widgets.Find(jindu_lbl, "@_lbl_jindu");
    widgets.Find(jindu_slider, "@_slider_jindu");
    widgets.Find(failed_obj, "@_obj_failed");
}

void LoadingCtrl::OpenUIWith(const std::any& argument) {
    // The pointer form of any_cast gives null for another type instead of throwing, so such an
    // argument clears the stored message.
    const auto* login = std::any_cast<GCResRoleLoginSuccessMessage>(&argument);
    roleLoginSuccess = login ? std::optional(*login) : std::nullopt;
    OpenUI();
}

void LoadingCtrl::OnPreShow() {
    toProgress = curProgress = 0;
    // Listens before the request goes out, so that neither the answer nor a refusal can be missed.
    AddListener();
    AddtoProgress(10);
    SendCSReqRoleInfoMessage();
}

void LoadingCtrl::InitViewValue() { Common::gameManager->StartRoutine(Loading(this)); }

// It runs on the game manager, which outlives both the page and the controller when the connection is lost.
Routine LoadingCtrl::Loading(Ref<LoadingCtrl> self) {
    self->setJinDu();
    for (;;) {
        co_await NextFrame();
        // Checked after every wait, since the page may have gone in the meantime; the routine then
        // ends without announcing that loading is done.
        if (!self || !self->mCacheObj) co_return;
        if (self->curProgress >= kDone) break;
        if (self->curProgress < self->toProgress) self->ShowNextStep();
    }
    Guarded([] { EventManager::Brocast(EventConst::EVENT_LOADEND); });
    co_await NextFrame();
    if (self) CloseLoadingPageView();
}

void LoadingCtrl::ShowNextStep() {
    setJinDu();
    // Compares the value before the increment, so the city opens on the step from 50 to 51. As
    // curProgress falls only in OnPreShow, a retry does not open it twice.
    if (curProgress++ == kCityOpensAt) EnterPageView("MainCityView");
}

void LoadingCtrl::setJinDu() {
    model.jindu_lbl->SetText(fmt::format("{}%", curProgress));
    // The cast avoids integer division, which would give 0 for every value below 100; 25 becomes
    // 0.25.
    model.jindu_slider->SetValue(static_cast<float>(curProgress) / kDone);
}

void LoadingCtrl::AddtoProgress(int value) { toProgress = std::min(kDone, toProgress + value); }

void LoadingCtrl::AddListener() {
    EventManager::AddListener(EventConst::EVENT_ADDJINDUID, Delegate(this, &LoadingCtrl::AddtoProgress));
    EventManager::AddListener(EventConst::EVENT_RESROLEINFOEND, Delegate(this, &LoadingCtrl::ResRoleInfoEnd));
    Common::dataParser->onRefusal += Delegate(this, &LoadingCtrl::OnRefused);
}

void LoadingCtrl::RemoveListener() {
    Common::dataParser->onRefusal -= Delegate(this, &LoadingCtrl::OnRefused);
    EventManager::RemoveListener(EventConst::EVENT_ADDJINDUID, Delegate(this, &LoadingCtrl::AddtoProgress));
    EventManager::RemoveListener(EventConst::EVENT_RESROLEINFOEND, Delegate(this, &LoadingCtrl::ResRoleInfoEnd));
}

void LoadingCtrl::SendCSReqRoleInfoMessage() {
    awaitsRole_ = true;
    sendSocket(CSReqRoleInfoMessage(0, 0, 0));
}

void LoadingCtrl::ResRoleInfoEnd() {
    // From here on, a refusal no longer shows the panel, and a retry goes to the resources instead
    // of the role data.
    awaitsRole_ = false;
    LoadAdCpaInfo();
}

void LoadingCtrl::OnRefused() {
    if (awaitsRole_) setActive(model.failed_obj, true);
}

void LoadingCtrl::LoadAdCpaInfo() {
    SendHttpMessage(HttpConst::GetAdcpaUrl(), {this, &LoadingCtrl::OnAdCpaInfo}, true, false);
}

// The game plays without ads too.
void LoadingCtrl::OnAdCpaInfo(const std::string& result) {
    AddtoProgress(1);
    Debugger::Log("LoadAdCpaInfo result==" + result);
    try {
        if (!HttpConst::IsFailure(result)) {
            AppData::hSCResAdCpaMsg.Parse(result);
            AdMain::Instance().InitWeight();
        }
    } catch (const std::exception& error) {
        Debugger::LogWarning(error.what());
    }
    // Outside the try block, so the resources are loaded whether the ad data was read, refused or
    // malformed.
    preLoadRes();
}

void LoadingCtrl::preLoadRes() {
    // The first callback adds 100, which the cap in AddtoProgress turns into exactly 100 whatever
    // has been gathered so far.
    Common::res->LoadCommonRes({this, [this] { AddtoProgress(kDone); }}, {this, [this] { AddtoProgress(1); }},
                               {this, [this] { setActive(model.failed_obj, true); }});
}

void LoadingCtrl::OnClick(Node& go) {
    if (go.Name() != "btn_retry") return;
    setActive(model.failed_obj, false);
    // The bar does not run back: if it shows 30, it stands still until toProgress has climbed from
    // 10 past 30.
    toProgress = std::min(toProgress, 10);  // or repeated attempts would add up to the city's opening
    awaitsRole_ ? SendCSReqRoleInfoMessage() : preLoadRes();
}

}  // namespace game
