// The part of the page manager that lies over all pages: the input lock, the busy indicator and the toast.

#include "core/utils.h"
#include "engine/render/camera.h"
#include "resources/resource_manager.h"
#include "ui/animators.h"
#include "ui/page_behaviour.h"
#include "ui/tweens.h"
#include "ui/ui_manager.h"
#include "widgets/label.h"
#include "widgets/pointer.h"
#include "widgets/tweener.h"

namespace game {
namespace {

constexpr const char* kCommonPrefab = "Common/Prefabs/CommonPrefab";

// The cameras that see only one of these layers are never locked.
constexpr LayerMask kGuideMask = LayerMask::Of(15), kSystemDialogMask = LayerMask::Of(13);

// Popups stand in the middle of the screen with their titles along their tops, so that there a toast covers no title,
// however short the popup. Without one, the middle is where the guide points and talks, and the toast stays where the
// common template puts it, under the purse.
constexpr Vec2 kMiddleOfTheScreen{0.5f, 0};

bool HasTitle(const PageModel& page) { return page.IsAlive && page.mPage && page.mPage->GetNode().Find("ribbon"); }

void SetSpinning(const Node& indicator, bool spinning) {
    Ref(indicator.Find("long_Sprite"))->Get<Rotation>()->SetEnabled(spinning);
}

// The busy indicator holds the guide's layer too, so that the target of a step that stays on show until the server
// has answered, as the buying step's does, cannot send its request twice.
void LetTheGuideTakeTouches(bool takes) {
    for (EventCamera* camera : EventCamera::All()) {
        const Camera* lens = camera->GetCamera();
        if (lens && lens->cullingMask == kGuideMask) camera->eventMask = takes ? kGuideMask : LayerMask();
    }
}

}  // namespace

void UIManager::FetchCommonPrefab() { FetchTemplate(kCommonPrefab); }

void UIManager::LoadCommonPrefabRes(Delegate<> done) {
    ResManager()->GetUIRes(kCommonPrefab, [self = Ref(this), done](Node* common) {
        if (!self) return common ? common->DestroyNow() : void();
        if (common) self->TakeCommonParts(*common);
        done();
    });
}

void UIManager::TakeCommonParts(Node& common) {
    AddChildNotInstantiate(Fixed_Trans.Get(), &common);
    dialog_gray_panel = Ref(common.Find("grayDialog"))->Get<Panel>();
    dialog_gray_panel->GetNode().SetParent(PopUp_Trans.Get(), Keep::Local);
    progessDialog = common.Find("processDialog");
    progessDialog->SetParent(Fixed_Trans.Get(), Keep::Local);
    clone_toast_go = common.Find("showMsgToast");

    if (!interruptedToast_.empty()) showToast(std::exchange(interruptedToast_, {}));
}

void UIManager::OnDestroy() {
    if (toast_go) interruptedToast_ = ToastText();
}

void UIManager::lockEvent(int amount) {
    UILockCount += amount;
    for (EventCamera* camera : EventCamera::All()) {
        if (camera->eventMask != kGuideMask && camera->eventMask != kSystemDialogMask) camera->eventMask = {};
    }
}

void UIManager::unlockEvent(int amount) {
    UILockCount = std::max<int64_t>(UILockCount - amount, 0);
    busyLocks_ = std::min(busyLocks_, UILockCount);
    if (UILockCount > 0) return;
    ++freedTimes_;
    for (EventCamera* camera : EventCamera::All()) {
        if (const Camera* lens = camera->GetCamera()) camera->eventMask = lens->cullingMask;
    }
}

void UIManager::showProcess() {
    ++busyLocks_;
    lockEvent(1);
    LetTheGuideTakeTouches(false);
    if (!progessDialog) return;
    progessDialog->Get<Panel>()->SetAlpha(0);
    progessDialog->Get<AlphaTweener>()->Restart();
    SetSpinning(*progessDialog, true);
    Utils::SetObjectLayer(progessDialog, "SystemDialog");
}

void UIManager::closeProcess() {
    if (busyLocks_ > 0) {
        --busyLocks_;
        unlockEvent(1);
        if (busyLocks_ == 0) LetTheGuideTakeTouches(true);
    }
    if (!progessDialog) return;
    progessDialog->Get<AlphaTweener>()->SetEnabled(false);
    SetSpinning(*progessDialog, false);
    Utils::SetObjectLayer(progessDialog, "NoSee");
}

void UIManager::showToast(std::string_view text) {
    if (!clone_toast_go) return;
    if (toast_go) toast_go->DestroyNow();
    toast_go = clone_toast_go->Copy(Sys_Trans.Get());
    if (std::ranges::any_of(ShownPages(), [](const Page& page) { return HasTitle(*page); }))
        toast_go->Get<Anchor>()->y = kMiddleOfTheScreen;
    toast_go->SetActive(true);
    toast_go->GetInChildren<Label>()->SetText(text);

    CorinTweenAnim& pop = *toast_go->Find("offset")->Get<CorinTweenAnim>();
    pop.AnimEnd = {toast_go.Get(), [toast = toast_go] { toast->DestroyNow(); }};
    pop.SetEnabled(true);
}

std::string UIManager::ToastText() const { return toast_go ? toast_go->GetInChildren<Label>()->Text() : ""; }

}  // namespace game
