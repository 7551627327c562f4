/*
 * Carries a page through its life. OnPreShow puts it under its layer's root, too small to see, and
 * takes the show lock; OnShow gives it depth and full size and plays the entry; OnHide hides it,
 * after a leave animation if one is wanted. BeginClosing runs the entry backwards before it asks
 * the manager to close the page. Animations and the scheduler call back later, when the page may
 * have moved on, so IsAlive, closing_ and leaving_ tell each step whether it still applies.
 */
#include "ui/page_behaviour.h"

#include <climits>

#include "core/delay_to_invoke.h"
#include "engine/render/camera.h"
#include "ui/base_ctrl.h"
#include "ui/tweens.h"
#include "widgets/panel.h"

namespace game {
namespace {

constexpr int kShowLock = 500'000'000;
constexpr int kLeaveLock = 200'000'000;
constexpr int kDepthGap = 100;
constexpr int kLeaveClip = 2;
constexpr float kUnseenScale = 0.0001f;

// Loading has no case of its own and lands under Sys_Trans.
Node& LayerRoot(const UIManager& manager, UIFormType type) {
    switch (type) {
        case UIFormType::Normal: return *manager.Normal_Trans;
        case UIFormType::Fixed: return *manager.Fixed_Trans;
        case UIFormType::PopUp: return *manager.PopUp_Trans;
        default: return *manager.Sys_Trans;
    }
}

}  // namespace

void PageBehaviour::OnCreate() {
    // Runs once, whether the engine or OnPreShow comes first; OnPreShow needs the controller in
    // place before it goes on.
    if (std::exchange(isAwake, true)) return;
    m_ctrl = PageCtrlManager::Instance().GetPageCtrl(GetNode().Name());
    if (m_ctrl) m_ctrl->Awake(GetNode());
}

void PageBehaviour::OnEnable() {
    if (m_ctrl) m_ctrl->OnEnable();
}

void PageBehaviour::OnDisable() {
    if (m_ctrl) m_ctrl->OnDisable();
}

bool PageBehaviour::StaysOpen() const { return m_ctrl && m_ctrl->StaysOpen(); }

// The lock is counted, so the page gives it back exactly once, however its showing ends.
void PageBehaviour::SetShowLock(bool held) {
    if (std::exchange(holdsShowLock_, held) == held) return;
    held ? uiManager()->lockEvent(kShowLock) : uiManager()->unlockEvent(kShowLock);
}

void PageBehaviour::OnPreShow(std::shared_ptr<PageModel> model) {
    OnCreate();
    // Must come before the new model is stored and the node activated: a leave still under way
    // ends here, and its ShowView(false) reads the old model and hides the page.
    ResetAnimation();
    pageModel = std::move(model);
    pageModel->IsAlive = true;
    isShow = closing_ = false;
    StartDepth.reset();

    Node& root = GetNode();
    root.SetParent(&LayerRoot(*uiManager(), pageModel->uiType.UIForms_Type), Keep::Local);
    root.SetLocalScale(kUnseenScale);
    root.SetActive(true);
    SetShowLock(true);
    Guarded([&] { m_ctrl->OnPreShow(); });

    // With LuaNotiShow neither branch runs, and the page stays tiny and locked until OnShow is
    // called or it is hidden.
    if (pageModel->uiType.UIForms_ShowType == UIFormShowType::AutoShow) OnShow();
    if (pageModel->uiType.UIForms_ShowType == UIFormShowType::WaitFrameAutoShow) {
        Common::act->DelayToInvokeNoGcDo(Delegate(this, &PageBehaviour::OnShow), 0);
    }
}

void PageBehaviour::OnShow() {
    // A delayed call may arrive after the page was hidden; OnHide has cleared IsAlive by then.
    if (!pageModel || !pageModel->IsAlive) return;
    const UIType type = pageModel->uiType;
    // Once shown, a further notice only reaches the controller; depth, mask and entry are not done
    // again.
    if (type.UIForms_ShowType == UIFormShowType::LuaNotiShow && isShow) return m_ctrl->OnShow();

    SwitchFocusCamera(true);
    if (type.UIForms_ShowMode == UIFormShowMode::HideOther || type.UIForms_ShowMode == UIFormShowMode::DestoryOther) {
        uiManager()->HideOtherPage();
    }
    if (type.UIForms_Type != UIFormType::Fixed && type.UIForms_Type != UIFormType::Loading) {
        SetDepth(uiManager()->CurMaxDepth);
    }
    GetNode().SetLocalScale(1);
    ShowView(true);
    uiManager()->SetMaskWindow(pageModel);
    Guarded([&] { m_ctrl->OnShow(); });

    // The controller may have closed its page again already.
    if (!pageModel->IsAlive) return;
    // A page whose closing has begun plays no entry; OnHide gives its lock back.
    if (!closing_) EnterAnimation({this, [this] { SetShowLock(false); }});
    isShow = true;
}

void PageBehaviour::SetDepth(int value) {
    StartDepth = value;
    // Guarantees at least one panel; with none, CurMaxDepth would end up as INT_MIN.
    GetNode().GetOrAdd<Panel>();
    MinDepth = INT_MAX;
    MaxDepth = INT_MIN;
    for (Panel* panel : GetNode().GetAllInChildren<Panel>(Search::All)) {
        // Takes off the shift of the last showing before adding the new one, so panels keep their
        // order. A panel at 5 shown at 200 goes to 305 and addDepth becomes 300; shown again at
        // 500 it goes to 305 + 500 - 300 + 100 = 605.
        panel->SetDepth(panel->Depth() + value - addDepth + kDepthGap);
        MinDepth = std::min(MinDepth, panel->Depth());
        MaxDepth = std::max(MaxDepth, panel->Depth());
    }
    uiManager()->CurMaxDepth = MaxDepth;
    addDepth = value + kDepthGap;
}

void PageBehaviour::OnHide(bool flag, bool isNeedAnim, Delegate<> level_action) {
    SetShowLock(false);
    if (flag) {
        closing_ = true;
        Guarded([&] { m_ctrl->Close(); });
        isShow = false;
    }
    pageModel->IsAlive = false;
    // Here the page vanishes at once and level_action is not called; it runs only after a leave
    // animation.
    if (!flag || !isNeedAnim) return ShowView(false);
    // A second close during the leave keeps the first one's action.
    if (leaving_) return;

    uiManager()->lockEvent(kLeaveLock);
    // Stored before the animation starts, because LeaveAnimation calls back at once when there is
    // nothing to play.
    leaving_ = std::move(level_action);
    LeaveAnimation(Delegate(this, &PageBehaviour::FinishLeaving));
}

void PageBehaviour::FinishLeaving() {
    // Both the animation's end and ResetAnimation come here; whichever is first empties leaving_,
    // so the lock is returned and the action run just once.
    if (!leaving_) return;
    const Delegate<> then = *std::exchange(leaving_, std::nullopt);
    uiManager()->unlockEvent(kLeaveLock);
    ShowView(false);
    then();
}

void PageBehaviour::OnReShow() {
    ShowView(true);
    pageModel->IsAlive = true;
}

void PageBehaviour::ShowView(bool show) {
    const bool byLayer = pageModel->uiType.UI3dCamera_ShowType == UI3dCameraShowType::NoSeeLayer;
    // A NoSeeLayer page is never deactivated here; hiding it moves its nodes to the unseen layer
    // and turns their cameras off.
    if (show || !byLayer) GetNode().SetActive(show);
    if (!byLayer) return;

    // Layers are recorded only while the page is still visible. A second hide would otherwise
    // record the unseen layer as the one to restore.
    if (!show && GetNode().Layer() != Common::NoSeeLayer()) {
        cache_layer_dics.clear();
        GetNode().ForEachInTree([&](Node& node) { cache_layer_dics.emplace_back(node, node.Layer()); });
    }
    for (const auto& [node, layer] : cache_layer_dics) {
        if (!node) continue;
        node->SetLayer(show ? layer : Common::NoSeeLayer());
        if (Camera* camera = node->Get<Camera>()) camera->SetEnabled(show);
    }
}

void PageBehaviour::SwitchFocusCamera(bool on) {
    if (pageModel->uiType.UI3dCamera_ShowType != UI3dCameraShowType::FocusCtrl) return;
    if (!Cam_3d) Cam_3d = GetNode().GetInChildren<Camera>();
    if (Cam_3d) Cam_3d->SetEnabled(on);
}

void PageBehaviour::PageOnFocus() {
    Guarded([&] { m_ctrl->PageOnFocus(); });
    SwitchFocusCamera(true);
}

void PageBehaviour::PageOnLoseFocus() {
    Guarded([&] { m_ctrl->PageOnLoseFocus(); });
    SwitchFocusCamera(false);
}

void PageBehaviour::Destroy() {
    // The controller is told first, while the node still exists.
    Guarded([&] { m_ctrl->Destroy(); });
    GetNode().Destroy();
    isShow = false;
}

void PageBehaviour::EnterAnimation(Delegate<> onComplete) {
    CorinTweenAnim* pop = GetNode().Get<CorinTweenAnim>();
    // Without a tween the entry counts as finished at once, which releases the show lock within
    // OnShow.
    if (!pop) return onComplete();
    pop->AnimEnd = std::move(onComplete);
    pop->IsBack = false;
    GetNode().SetLocalScale(0);
    pop->Reset();
}

void PageBehaviour::LeaveAnimation(Delegate<> onComplete) {
    PageAnimation* animation = GetNode().Get<PageAnimation>();
    if (!animation || !animation->CanPlay()) return onComplete();
    animation->PlayAnim(kLeaveClip, std::move(onComplete));
}

// Ends whatever the last showing left playing.
void PageBehaviour::ResetAnimation() {
    if (CorinTweenAnim* pop = GetNode().Get<CorinTweenAnim>()) pop->SetEnabled(false);
    FinishLeaving();
}

bool PageBehaviour::CanBeginClosing() const { return pageModel && !pageModel->IsCanDestory() && !closing_; }

void PageBehaviour::BeginClosing() {
    if (!CanBeginClosing()) return;
    closing_ = true;
    const Delegate<> close(this, [this] { uiManager()->ClosePage(pageModel->View_Path); });
    CorinTweenAnim* pop = GetNode().Get<CorinTweenAnim>();
    // With no tween, or a page not on show, there is nothing to play backwards.
    if (!pop || !isShow || !GetNode().IsActive()) return close();
    // A button tapped on the way out would send a request whose reply finds the page gone.
    SetShowLock(true);
    // Replaces the entry's callback if that is still playing, so the show lock stays held until
    // OnHide.
    pop->AnimEnd = close;
    pop->SetEnabled(false);
    pop->Back();
}

void PageBehaviour::HurryClosing() {
    CorinTweenAnim* pop = GetNode().Get<CorinTweenAnim>();
    // An entry still playing forwards is left alone.
    if (!pop || !pop->Enabled() || !pop->IsBack) return;
    pop->SetEnabled(false);
    // Called by hand now that the tween is stopped; it holds the close set in BeginClosing.
    pop->AnimEnd();
}

}  // namespace game
