// The page that walks a new player through the pending guides. For each step it locks the interface, lifts the step's
// target onto the guide's layer, where the lock does not reach, and points at it.
#pragma once

#include <deque>

#include "guide/guide_data.h"
#include "ui/guide_state.h"
#include "widgets/label.h"
#include "widgets/pointer.h"
#include "widgets/sprite.h"

namespace game {

// On a step's target, beside whatever else listens there.
class GuideEventListener : public Component, public PointerHandler {
public:
    static constexpr int GuideLayer = 15;
    static inline Ref<Camera> GuideCamera;
    static inline Ref<EventCamera> GuideUICamera;

    static void lockEvent() { Common::uiManager->lockEvent(kLock); }
    static void unlockEvent() { Common::uiManager->unlockEvent(kLock); }

    Delegate<Node&> onClick, onDown, onUp, onDragEnd;

    void OnClick() override { onClick(GetNode()); }
    void OnPress(bool isDown) override;
    void OnDragEnd() override { onDragEnd(GetNode()); }

private:
    static constexpr int kLock = 10000;

    int down_count = 1;
};

struct GuideView {
    Ref<Node> parent_obj, hand_obj, handDrag_obj, box_obj;
    Ref<Label> tips_lbl;
    Ref<Sprite> dragf_sp;
    Ref<Picture> shade_tex;

    void Bind(AutoFindWidget& widgets);
};

class GuideCtrl : public PageCtrl<GuideView>, public IGuide {
public:
    static constexpr int LOCK_NUM = 9999;

    // Only when a guide is pending.
    void OpenUI() override;
    void OnPreShow() override;
    void OnShow() override;
    void Destroy() override;
    void OnMessage(Message& msg) override;

    // When false, the pending guides are in WaitList.
    bool IsComplete();
    bool IsPlaying() const override { return stage_ != Stage::Idle; }
    bool StaysOpen() const override { return IsPlaying(); }
    bool HoldsInput() const override { return stage_ == Stage::Shown && lockedAt_ == Common::uiManager->FreedTimes(); }
    int NowFrameId() const override { return frameData ? frameData->id : 0; }

    // The step's moment has come; and its action has happened.
    void PlayFrame(int id);
    void FinshFrame(int id);

private:
    // A step that was shown and gave way to what came over its target is withdrawn: it looks for its target as a
    // missing one does, but its action, wherever it happens, ends it.
    enum class Stage { Idle, Waiting, Seeking, Shown, Withdrawn, Reporting };

    struct Target {
        Ref<Node> node;
        Ref<Node> dragTo;  // where the document's fixed distance does not serve
        bool operator==(const Target&) const = default;
    };

    const GuideFrameData& NowGuide() const;
    void BeginGuide();
    void paly();
    void playFrame();
    void Complete();
    // To the cursor step, or to the report when none is left.
    void NextStepOrReport();
    void PlayNext();
    void OnRaceOver();

    Target FindTarget() const;
    // Ends the showing of the step: puts its target back and gives back the step's lock.
    void PutBack();
    // Lifts the target shown last onto the guide's layer, and puts it back on its own.
    void Raise();
    void LetDown();
    void ShowOverlay(const Target& target);
    void OnBoxPress(Node&, bool isDown);
    bool FingerDoesIt() const;
    void Withdraw();
    bool Seeks() const { return stage_ == Stage::Seeking || stage_ == Stage::Withdrawn; }
    void Tick();
    void Watch();
    void Guard();

    std::deque<int> WaitList;
    int nowId = 0;
    int frame_index = 0;  // of the next step to show
    const GuideNercomerData* frameData = nullptr;
    Target NowUI;
    int NowChangeLayer = 0;  // the target's own
    bool isFirstId = false;

    Stage stage_ = Stage::Idle;
    int tickIndex_ = 0;
    float sinceWatch_ = 0;
    int64_t lockedAt_ = -1;  // the page manager's FreedTimes when the step took its lock
};

}  // namespace game
