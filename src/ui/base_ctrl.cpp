/*
 * Carries out what page controllers have in common, passing messages, pages, ads, sounds and
 * scenes on to the managers that handle them. Request and EndRequest are a pair: the first files a
 * handler and raises the busy indicator, and both last until the second. EnterFightScene and
 * QuitFightScene are a pair too, joined by the static lastSceneName. CloseUI works on the page's
 * node in mTrans, so it does nothing before Awake has set that.
 */
#include "ui/base_ctrl.h"

#include "ads/ad_main.h"
#include "core/audio_manager.h"
#include "core/debugger.h"
#include "core/delay_to_invoke.h"
#include "data/app_data.h"
#include "engine/scenes.h"
#include "net/data_parser.h"
#include "net/network_manager.h"
#include "ui/page_behaviour.h"
#include "widgets/panel.h"

namespace game {

void BaseCtrl::sendSocket(const Message& msg, MessageType type, const Delegate<Message&>& rev_action) {
    // Filed before the send, so that a reply cannot arrive ahead of its handler. An empty delegate
    // files nothing.
    if (rev_action) Common::dataParser->AddNetEvent(type, rev_action);
    sendSocket(msg);
}

void BaseCtrl::sendSocket(const Message& msg) { Common::networkManager->SendMessage(msg); }

void BaseCtrl::SendHttpMessage(std::string url, Delegate<const std::string&> func, bool IsGetRequeset, bool IsSign) {
    Common::networkManager->SendHttpMessage(std::move(url), std::move(func), IsGetRequeset, IsSign);
}

void BaseCtrl::Request(const Message& msg, MessageType reply) {
    showProcess();
    sendSocket(msg, reply, Delegate(this, &BaseCtrl::OnMessage));
}

void BaseCtrl::EndRequest(const Message& reply) {
    // The delegate must name the same object and method that Request filed, and the reply's id
    // must be the type given there, or the handler stays filed.
    Common::dataParser->RemoveNetEvent(reply.enumSCId(), Delegate(this, &BaseCtrl::OnMessage));
    closeProcess();
}

void BaseCtrl::LoadAdByType(AdPlayType type, AdCallback loadVideoAd, int banner_type) {
    if (type == AdPlayType::Banner && banner_type == kPageBanner && !AppData::IsBannerOpen()) return;
    if (type == AdPlayType::Banner && banner_type == kTopBanner) {
        if (!AppData::isTopBannerOpen()) return;
        // Set now and not in the delayed call, so that code running in the frame between already
        // sees a top banner on its way.
        AdMain::Instance().TopBannerIsOpening = true;
    }
    Common::act->DelayFrameToInvokeDo([=] { AdMain::Instance().ShowAdByType(type, loadVideoAd, banner_type); });
}

void BaseCtrl::CloseUI() {
    PageBehaviour* page = mTrans ? mTrans->Get<PageBehaviour>() : nullptr;
    // Leaving here while the page is closing keeps the sound and CloseBanner from running a second
    // time.
    if (!page || !page->CanBeginClosing()) return;
    PlayYxSound(AudioConst::Sound_Dialog);
    AdMain::Instance().CloseBanner();
    page->BeginClosing();
}

void BaseCtrl::SelfNotiPageShow(const Ref<Node>& root) {
    if (PageBehaviour* page = root ? root->Get<PageBehaviour>() : nullptr) page->OnShow();
}

void BaseCtrl::PlayYxSound(std::string_view key) { Common::audio().PlayOneShotMusic(key, "ui", 1); }

void BaseCtrl::SetAnchor(Widget& anchor, AnchorType anchor_type) {
    // The hair keeps 1334 from being cut down to 1333 by rounding.
    const Vec2 size = WidgetRoot::ScreenSize() + 0.001f;
    // Each test rules out one type, so All passes both and sets width and height.
    if (anchor_type != AnchorType::Heigh) anchor.SetWidth(static_cast<int>(size.x));
    if (anchor_type != AnchorType::Width) anchor.SetHeight(static_cast<int>(size.y));
}

Node& BaseCtrl::InstantiateObj(const Node& original, Node& parent) {
    Node& copy = original.Copy(&parent);
    copy.SetLocalPosition({});
    copy.SetLocalScale(1);
    return copy;
}

void BaseCtrl::setActive(const Ref<Node>& go, bool isActive) {
    if (go) go->SetActive(isActive);
}

WidgetTable BaseCtrl::GetAllComponents(Node& item, Delegate<Node&> onClick) {
    AutoFindWidget& widgets = AutoFindWidget::Get(item);
    widgets.setCallBack(std::move(onClick));
    return widgets.GetAllComponentsReplace();
}

void BaseCtrl::EnterFightScene(const std::string& sceneName, std::string_view fightView) {
    // One name is kept for all controllers, so a fight scene has to be quit before the next one is
    // entered.
    lastSceneName = sceneName;
    Scenes::LoadAdditive(sceneName);
    EnterPageView(fightView);
}

void BaseCtrl::QuitFightScene(Delegate<> action) {
    Scenes::Unload(lastSceneName);
    Common::act->DelayFrameToInvokeDo(std::move(action));
}

void BasePageCtrl::OpenPopup(const std::string& path, UIFormShowType showType) {
    Common::uiManager->OpenUI(path, UIFormType::PopUp, UIFormShowMode::ReverseChange, UIFormLucenyType::ImPenetrable,
                              showType);
}

void BasePageCtrl::PlayDialogSound() { PlayYxSound(AudioConst::Sound_Dialog); }

BasePageCtrl* PageCtrlManager::GetPageCtrl(std::string_view name) const {
    // The registry keeps ownership; the pointer is good until RegisterPageCtrl replaces the
    // controllers.
    if (const auto* ctrl = ctrl_dics.Find(name)) return ctrl->get();
    Debugger::LogError("-------" + std::string(name) + "不存在");
    return nullptr;
}

}  // namespace game
