#include "guide/guide_ctrl.h"

#include "city/main_city_ctrl.h"
#include "core/delay_to_invoke.h"
#include "core/event_manager.h"
#include "data/app_data.h"
#include "engine/render/camera.h"
#include "engine/scenes.h"
#include "engine/time.h"
#include "features/gm_ctrl.h"
#include "net/messages/role/role.h"
#include "race/race_rules.h"
#include "ui/page_behaviour.h"
#include "ui/text_tips.h"
#include "ui/tweens.h"

namespace game {
namespace {

using Frames = UI_TEXT_TIPS::GuideFrames;

const std::string kPath = "Guide/Prefabs/GuideView";

constexpr float kWatchSeconds = 0.05f;
constexpr float kEveryFrame = -1;  // due at the scheduler's next tick

std::vector<int> Pending() {
    const int done = AppData::GetRoleAttrCount(RoleAttrType::GuideComplete);
    return GuideDataMgr::Instance().PendingGuides(done, AppData::TongGuanMaxLevel());
}

MainCityCtrl& City() { return *Ref(PageCtrlManager::Instance().GetPageCtrl<MainCityCtrl>("MainCityView")); }

void PrepareGuideCamera() {
    using Listener = GuideEventListener;
    if (Node* cameras = Listener::GuideCamera ? nullptr : Scenes::Find("Cameras")) {
        Node& node = Node::Create("GuideCamera", cameras);
        Listener::GuideCamera = node.Add<Camera>();
        Listener::GuideUICamera = node.Add<EventCamera>();
    }
    if (!Listener::GuideCamera || !Listener::GuideUICamera) return;

    Camera& camera = *Listener::GuideCamera;
    camera.cullingMask = Listener::GuideUICamera->eventMask = LayerMask::Of(Listener::GuideLayer);
    camera.clearMode = ClearMode::Depth;
    camera.orthographic = true;
    camera.orthographicSize = 1;
    camera.nearPlane = -1;
    camera.farPlane = 1;
    camera.depth = 50;
}

// A target under a popup counts as missing, for the player has to be free to close that first; and so does one whose
// page is still coming in, as the hand would be left where the target passed. The guide's own page covers nothing. The
// debug page is for testing whatever shows: a step on show stays on screen under it, if `underDebugPage`, but no step
// is shown anew there.
bool InSight(const Node& target, bool underDebugPage = false) {
    const auto* page = target.GetInParents<PageBehaviour>();
    const std::string_view debugPage = underDebugPage ? GMCtrl::kPath : std::string_view();
    return !(page && page->IsOpening()) && !Common::uiManager->IsUnderPopup(target, {kPath, debugPage});
}

void PlaceHand(Node& hand, const Node& target, Vec2 offset, bool shown) {
    hand.SetPosition({Vec2(target.Position()), 0});
    hand.SetLocalPosition(hand.LocalPosition() + Vec3(offset, 0));
    hand.SetActive(shown);
}

}  // namespace

void GuideEventListener::OnPress(bool isDown) {
    if (isDown) {
        down_count += static_cast<bool>(onDown);
        onDown(GetNode());
    } else if (std::exchange(down_count, 1) >= 2) {
        onUp(GetNode());
    }
}

void GuideView::Bind(AutoFindWidget& widgets) {
    widgets.Find(parent_obj, "@_obj_parent");
    widgets.Find(tips_lbl, "@_lbl_tips");
    widgets.Find(hand_obj, "@_obj_hand");
    widgets.Find(handDrag_obj, "@_obj_handDrag");
    widgets.Find(dragf_sp, "@_sp_dragf");
    widgets.Find(shade_tex, "@_tex_shade");
    widgets.Find(box_obj, "@_obj_box");
}

bool GuideCtrl::IsComplete() {
    const std::vector<int> pending = Pending();
    WaitList.assign(pending.begin(), pending.end());
    return WaitList.empty();
}

void GuideCtrl::OpenUI() {
    if (IsComplete()) return;
    Common::uiManager->OpenUI(kPath, UIFormType::PopUp, UIFormShowMode::Normal, UIFormLucenyType::Pentrate);
}

void GuideCtrl::OnPreShow() {
    Destroy();  // an earlier showing leaves nothing behind: no handler, and no lock
    EventManager::AddListener(EventConst::EVENT_GUIDEFRAME, Delegate(this, &GuideCtrl::PlayFrame));
    EventManager::AddListener(EventConst::EVENT_GUIDECOMP, Delegate(this, &GuideCtrl::FinshFrame));
    EventManager::AddListener(EVENT_TYPE::ToGameOverUI, Delegate(this, &GuideCtrl::OnRaceOver));
}

void GuideCtrl::OnShow() {
    PrepareGuideCamera();
    mTrans->SetLayer(Common::GuideLayer());
    isFirstId = true;
    BeginGuide();
    sinceWatch_ = kWatchSeconds;
    Tick();
}

void GuideCtrl::Destroy() {
    PutBack();
    stage_ = Stage::Idle;
    frameData = nullptr;
    EventManager::RemoveListener(EventConst::EVENT_GUIDEFRAME, Delegate(this, &GuideCtrl::PlayFrame));
    EventManager::RemoveListener(EventConst::EVENT_GUIDECOMP, Delegate(this, &GuideCtrl::FinshFrame));
    EventManager::RemoveListener(EVENT_TYPE::ToGameOverUI, Delegate(this, &GuideCtrl::OnRaceOver));
}

const GuideFrameData& GuideCtrl::NowGuide() const {
    return GuideDataMgr::Instance().GuideFrameDataMgr.GetFrameByType(GuideType::NercomerGuide)->at(nowId);
}

void GuideCtrl::BeginGuide() {
    if (WaitList.empty()) {
        stage_ = Stage::Idle;
        Common::uiManager->CloseUIByName(kPath);
        mTrans->SetActive(false);
        // While this page was the newest, the focus came back to it instead of to the city.
        const bool cityInFront = City().mTrans->IsActive() && !Common::uiManager->HasStackedPage();
        if (cityInFront) static_cast<IPageCtrl&>(City()).PageOnFocus();
        return;
    }
    nowId = WaitList.front();
    frame_index = 0;
    paly();
}

void GuideCtrl::paly() {
    frameData = GuideDataMgr::Instance().GuideNercomerDataMgr.GetNercomer(NowGuide().frame.at(frame_index));
    stage_ = Stage::Waiting;
    model.parent_obj->SetActive(false);
    if (std::exchange(isFirstId, false) || !frameData->isStopStep) playFrame();
}

void GuideCtrl::playFrame() {
    Target target = FindTarget();
    if (target.node && !InSight(*target.node)) target = {};
    if (!target.node) {
        if (stage_ != Stage::Withdrawn) stage_ = Stage::Seeking;
        return;
    }
    stage_ = Stage::Shown;

    Common::uiManager->lockEvent(LOCK_NUM);
    lockedAt_ = Common::uiManager->FreedTimes();
    NowUI = target;
    mTrans->SetActive(true);
    model.parent_obj->SetActive(true);
    Raise();
    if (!frameData->isNoOnClick)
        target.node->GetOrAdd<GuideEventListener>().onClick = {this, [this](Node&) { Complete(); }};
    ShowOverlay(target);
    ++frame_index;
    if (FingerDoesIt()) Complete();
}

GuideCtrl::Target GuideCtrl::FindTarget() const {
    if (frameData->id != Frames::CarMerge) return {Scenes::Find(frameData->nodePath)};

    // Gift boxes and an earlier attempt may have left the two cars on other slots than the document expects.
    const auto [car, twin] = City().IconsOfTwins();
    return car && car->IsActive() ? Target{car, twin} : Target{};
}

void GuideCtrl::PutBack() {
    if (stage_ != Stage::Shown) return;
    const bool held = HoldsInput();
    stage_ = Stage::Seeking;
    LetDown();
    if (auto* listener = NowUI.node ? NowUI.node->Get<GuideEventListener>() : nullptr) listener->DestroyNow();
    // A lock that the debug page has lifted is given back by no one, or it would be taken from another.
    if (held) Common::uiManager->unlockEvent(LOCK_NUM);
}

void GuideCtrl::Raise() {
    Node* target = NowUI.node.Get();
    if (!target || target->Layer() == Common::GuideLayer()) return;
    NowChangeLayer = target->Layer();
    target->SetLayer(Common::GuideLayer());
}

// The layer remembered is that target's alone, and is forgotten even when the target has gone.
void GuideCtrl::LetDown() {
    const int own = std::exchange(NowChangeLayer, 0);
    if (Node* target = NowUI.node.Get(); target && own != 0) target->SetLayer(own);
}

void GuideCtrl::ShowOverlay(const Target& target) {
    const GuideNercomerData& step = *frameData;
    model.tips_lbl->SetText(step.talks);
    model.tips_lbl->GetNode().SetPosition({step.talkPos, 0});
    model.box_obj->SetActive(step.isNoBox);
    EventListener::Get(*model.box_obj).onPress = Delegate(this, &GuideCtrl::OnBoxPress);

    const bool drags = step.EndMovePos != Vec2();
    PlaceHand(*model.hand_obj, *target.node, step.offSet, !drags);
    PlaceHand(*model.handDrag_obj, *target.node, step.offSet, drags);
    // Letting go is shown as a finger that lifts off; everything else as one that taps.
    const bool lifts = step.id == Frames::CarRoad2;
    model.hand_obj->Find("tap")->SetActive(!lifts);
    model.hand_obj->Find("lift")->SetActive(lifts);
    if (drags) {
        TweenModel& tween = *model.dragf_sp->GetNode().Get<TweenModel>();
        tween.Remove(true);
        const Vec2 way = target.dragTo
                             ? mTrans->ToLocal(target.dragTo->Position()) - mTrans->ToLocal(target.node->Position())
                             : Vec3(step.EndMovePos, 0);
        const Vec3 start = model.dragf_sp->GetNode().LocalPosition();
        tween.SetMoveData(start, start + Vec3(way, 0), step.moveSpeed);
        tween.Play(false);
    }

    model.shade_tex->GetNode().SetActive(!step.isNoBox);
    model.shade_tex->GetNode().SetPosition({Vec2(target.node->Position()), 0});
}

void GuideCtrl::OnBoxPress(Node&, bool isDown) {
    if (stage_ == Stage::Shown && NowFrameId() == (isDown ? Frames::CarRoad1 : Frames::CarRoad2)) Complete();
}

// Holding and letting go are asked for where the race stops the car, and the finger may be down or up already.
bool GuideCtrl::FingerDoesIt() const {
    const bool down = Pointer::IsDown(0);
    return NowFrameId() == Frames::CarRoad1 ? down : NowFrameId() == Frames::CarRoad2 && !down;
}

void GuideCtrl::Complete() {
    PutBack();
    NextStepOrReport();
}

void GuideCtrl::NextStepOrReport() {
    if (frame_index < NowGuide().frameCount) return paly();
    stage_ = Stage::Reporting;
    Request(CSReqNewbieGuideStepDoneMessage(static_cast<int16_t>(nowId)), MessageType::SCResNewbieGuideStepDoneMessage);
}

void GuideCtrl::OnMessage(Message& msg) {
    EndRequest(msg);
    if (stage_ == Stage::Reporting) PlayNext();
}

void GuideCtrl::PlayNext() {
    std::erase(WaitList, nowId);
    BeginGuide();
}

void GuideCtrl::PlayFrame(int id) {
    if ((stage_ == Stage::Waiting || Seeks()) && id == NowFrameId()) playFrame();
}

// A step that was never on show only looks for its target again, or goes on waiting for its moment. One that gave way
// is done, as a car bought in the shop that came over the buying step is bought all the same.
void GuideCtrl::FinshFrame(int id) {
    if (id != NowFrameId()) return;
    if (stage_ == Stage::Shown) {
        Complete();
    } else if (stage_ == Stage::Withdrawn) {
        ++frame_index;
        NextStepOrReport();
    } else if (stage_ == Stage::Seeking) {
        playFrame();
    }
}

// A race that ends before its hold points, as every race of the second driver does, cannot show their steps. The
// guide passes over them rather than wait for them for good.
void GuideCtrl::OnRaceOver() {
    if (stage_ != Stage::Waiting && !Seeks()) return;
    const std::vector<int>& frame = NowGuide().frame;
    if (!IsRaceStep(frame.at(frame_index))) return;
    while (frame_index < std::ssize(frame) && IsRaceStep(frame[frame_index])) ++frame_index;
    NextStepOrReport();
}

void GuideCtrl::Withdraw() {
    PutBack();
    stage_ = Stage::Withdrawn;
    model.parent_obj->SetActive(false);
    --frame_index;
}

// Every frame while a guide plays: guarding the step on show, and now and then watching over the guide.
void GuideCtrl::Tick() {
    Common::act->RemoveDEvent(tickIndex_);
    if (!IsPlaying()) return;
    tickIndex_ = Common::act->DelayToInvokeNoGcDo(Delegate(this, &GuideCtrl::Tick), kEveryFrame);
    if ((sinceWatch_ += Time::Delta()) >= kWatchSeconds) {
        sinceWatch_ = 0;
        Watch();
    }
    if (IsPlaying()) Guard();
}

// Keeps a step from ever leaving the player stuck: while nothing else holds the input, it looks for a missing target
// again and lets go of a target that is no longer there. A step whose target is missing waits for it with the input
// free, for as long as its guide is pending: one that was never done is never reported.
void GuideCtrl::Watch() {
    if (Common::uiManager->UILockCount > (stage_ == Stage::Shown ? LOCK_NUM : 0)) return;

    if (stage_ == Stage::Reporting) {
        // The input is free and no reply has come: the report was refused. The guide is still pending next time.
        frameData = nullptr;  // or the race would go on holding the car for it
        WaitList.clear();
        return BeginGuide();
    }
    if (stage_ == Stage::Shown && FindTarget() != NowUI) Withdraw();
    if (stage_ == Stage::Shown) return;
    if (std::ranges::count(Pending(), nowId) == 0) {
        // The stage was cleared without the step's moment ever coming, as in a race of the second driver.
        isFirstId = true;
        return PlayNext();
    }
    if (Seeks()) playFrame();
}

// So that no touch meant for a popup reaches the target of a step under it: a shown step gives way at once to a popup
// that covers its target, whatever else holds the input.
void GuideCtrl::Guard() {
    if (stage_ != Stage::Shown) return;
    if (!NowUI.node || !InSight(*NowUI.node, true)) return Withdraw();
    // Once the debug page has lifted the step's lock, the step stays on screen, but its target and its box, which
    // covers the whole screen, stand above the other pages only while nothing else holds the input and the debug page
    // does not cover the step: no touch may reach them past a page on its way in, nor through the debug page. Nor is a
    // finger on what covers the step the step's.
    if (!HoldsInput()) {
        const bool covered = Common::uiManager->UILockCount > 0 || !InSight(*NowUI.node);
        covered ? LetDown() : Raise();
        model.box_obj->SetActive(frameData->isNoBox && !covered);
        if (covered) return;
    }
    if (FingerDoesIt()) Complete();
}

}  // namespace game
