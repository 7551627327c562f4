/*
 * Moves, spins, reveals and draws small parts of the interface. The components are independent,
 * except that AnimatorPlay extends AnimatorStateNamePlay and UITweenMove reads its numbers from a
 * UITweenMoveValue on the same node. Some work from OnFrame, others from repeats, timers or the
 * end of a tween. CloseBtnDelay therefore cancels its timer when disabled, and UITweenMove counts
 * its flights so that the last one to end unlocks the list.
 */
#include "ui/animators.h"

#include <fmt/core.h>

#include "core/common.h"
#include "core/delay_to_invoke.h"
#include "data/app_data.h"
#include "engine/register.h"
#include "engine/render/ribbons.h"
#include "engine/time.h"
#include "ui/better_grid.h"

namespace game {

REGISTER_COMPONENT(Rotation)
REGISTER_COMPONENT(SpinWithMouse)
REGISTER_COMPONENT(PlayAnimation)
REGISTER_COMPONENT(PlayRotaAnim)
REGISTER_COMPONENT(AnimatorNotify)
REGISTER_COMPONENT(AnimatorStateNamePlay)
REGISTER_COMPONENT(AnimatorPlay)
REGISTER_COMPONENT(ProcessLabelMove)
REGISTER_COMPONENT(LblBeishu)
REGISTER_COMPONENT(LblTween)
REGISTER_COMPONENT(CloseBtnDelay)
REGISTER_COMPONENT(UITweenMoveValue)
REGISTER_COMPONENT(UITweenMove)
REGISTER_COMPONENT(LinesGR)
REGISTER_COMPONENT(DrawScoreLine)

void Rotation::OnFrame() {
    Vec3 turn;
    // X, Y and Z are 0, 1 and 2, so the enum value picks the component. At -300 a frame of 0.02
    // seconds turns the node by -6 degrees.
    turn[static_cast<int>(rotationDir)] = angle * Time::Delta();
    GetNode().Rotate(turn);
}

void SpinWithMouse::OnDrag(Vec2 delta) {
    Pointer::Current()->mayClick = false;
    Node& model = target ? *target : GetNode();
    // Multiplying from the left turns the model about its parent's up axis, so a tilted model
    // keeps its tilt while it spins.
    model.SetLocalRotation(AngleAxis(-0.5f * delta.x * speed, kUp) * model.LocalRotation());
}

void PlayAnimation::ReSet() {
    mSprite = GetNode().Get<Sprite>();
    spriteNameList.clear();
    if (!mSprite || !mSprite->GetAtlas()) return;
    for (const Atlas::Entry& entry : mSprite->GetAtlas()->Sprites()) {
        if (entry.name.starts_with(mPrefix)) spriteNameList.push_back(entry.name);
    }
    // Names are compared as text, so "run10" plays before "run2" unless the numbers are padded
    // with zeros.
    std::ranges::sort(spriteNameList);
}

void PlayAnimation::OnEnable() { Repeat(Delegate(this, &PlayAnimation::ShowNextFrame), dt, dt); }

void PlayAnimation::ShowNextFrame() {
    // An empty list also covers a missing sprite, since ReSet leaves the list empty then; mSprite
    // is not tested again below.
    if (!mIsPlay || spriteNameList.empty()) return;
    // ReSet doesn't touch zs, which may lie beyond the end of a new, shorter list.
    if (zs >= spriteNameList.size()) zs = 0;
    mSprite->SetSpriteName(spriteNameList[zs++]);
    if (mSnap) mSprite->MakePixelPerfectOnlySize();
}

void PlayRotaAnim::OnClick() {
    if (tr) tr->Play(isPlay);
    isPlay = !isPlay;
}

void AnimatorNotify::OnAnimationEvent(std::string_view name, std::string_view argument) {
    if (name == "Notify") Notify(argument);
}

void AnimatorStateNamePlay::OnFirstFrame() {
    animator = GetNode().Get<Animator>();
    if (!animator || !stateNames.empty()) return;
    for (const auto& clip : animator->clips) stateNames.emplace_back(clip->Name());
}

void AnimatorStateNamePlay::OnFrame() {
    const int wanted = static_cast<int>(Ani_Index);
    // The new number is stored even when it can't be played, so a bad index is dropped once and
    // not retried each frame. Fractions are cut off: going from 1.0 to 1.9 plays nothing.
    if (std::exchange(cur_index, wanted) == wanted || !animator || wanted < 0 || wanted >= std::ssize(stateNames))
        return;
    Ani_Name = stateNames[wanted];
    animator->Play(Ani_Name);
}

void AnimatorPlay::OnFirstFrame() {
    // Filling the names first keeps the base class from taking the animator's clips instead.
    for (const auto& clip : clips) stateNames.emplace_back(clip->Name());
    AnimatorStateNamePlay::OnFirstFrame();
    if (!animator) return;
    if (clips.empty()) clips = animator->clips;

    const auto playing = std::ranges::find(stateNames, animator->CurrentState());
    // OnFrame plays a state only if Ani_Index differs from this. With state 2 playing and
    // Ani_Index at 0, state 0 starts; with an unknown state playing, 0 is assumed and an Ani_Index
    // of 0 starts nothing.
    cur_index = playing == stateNames.end() ? 0 : static_cast<int>(playing - stateNames.begin());
    if (playing != stateNames.end()) Ani_Name = *playing;
}

void ProcessLabelMove::OnFirstFrame() { Repeat(Delegate(this, &ProcessLabelMove::Step), 0, 0.25f); }

void ProcessLabelMove::Step() {
    count = (count + 1) % 4;
    // At 0 the text is left as it is, so three dots stay for two steps, half a second.
    if (count > 0) Ref(GetNode().Get<Label>())->SetText(Content + std::string(count, '.'));
}

void LblBeishu::OnCreate() {
    Label* label = GetNode().Get<Label>();
    const GlobalBean* row = AppData::GetGlobalConfigByKey(static_cast<GlobalType>(key));
    if (label && row) label->SetText(fmt::format("{0}倍领取", row->value));
}

void LblTween::MoveEnd() {
    GetNode().SetActive(false);
    if (auto* flight = GetNode().Get<PositionTweener>()) flight->DestroyNow();
    GetNode().SetLocalPosition(pos);
}

void LblTween::Call(std::string_view name, float) {
    if (name == "MoveEnd") MoveEnd();
}

void CloseBtnDelay::Validate() const {
    // Show uses one index for the nodes and for either list of places, so a shorter list would be
    // read past its end.
    if (ori_pos_ary.size() != move_trans_ary.size() || new_pos_ary.size() != move_trans_ary.size()) {
        throw ContentError("each moving node needs both of its places");
    }
}

void CloseBtnDelay::OnCreate() {
    w = GetNode().Get<Widget>();
    Show(0.01f, ori_pos_ary);
}

void CloseBtnDelay::OnEnable() {
    if (!w) return;
    Show(0, ori_pos_ary);
    index = Common::act->DelayToInvokeNoGcDo(Delegate(this, &CloseBtnDelay::Rest), delay);
}

void CloseBtnDelay::OnDisable() {
    // A timer left running would show the button too early: with a delay of 3, closing at 1 second
    // and reopening at 2 would reveal it after only one more second.
    if (Common::act) Common::act->RemoveDEvent(index);
}

void CloseBtnDelay::Show(float alpha, const std::vector<Vec3>& places) {
    if (w) w->SetAlpha(alpha);
    for (size_t i = 0; i < move_trans_ary.size(); ++i) move_trans_ary[i]->SetLocalPosition(places[i]);
}

void UITweenMove::SetTweenPosition() {
    grid = GetNode().Get<UIBetterGrid>();
    PositionTweener* timing = GetNode().Get<PositionTweener>();
    if (!grid || !grid->Scroll() || !timing) return FinishIfSettled();
    // The grid's tweener only lends its duration, delay, style and curve to the items; it must not
    // move the grid itself.
    timing->SetEnabled(false);
    grid->Scroll()->SetEnabled(false);
    if (const auto* values = GetNode().Get<UITweenMoveValue>()) {
        offset = values->TweenOffset;
        returnDuration = values->TweenReturnDuration;
    }

    const int count = std::min(grid->cacheCount, static_cast<int>(grid->Items().size()));
    for (int i = 0; i < count; ++i) {
        Node& item = *grid->Items()[i];
        if (!item.IsActive() || item.Get<PositionTweener>()) continue;
        item.SetLocalPosition({0, -grid->cellHeight * grid->cacheCount, 0});
        // With cells 100 high, a cacheCount of 6 and an offset of 20, item 2 starts at -600, flies
        // to -180 and is then settled at -200.
        auto& flight = PositionTweener::Begin(item, timing->duration, {0, offset - i * grid->cellHeight, 0});
        flight.style = timing->style;
        flight.curve = timing->curve;
        flight.delay = static_cast<float>(i + 1) * timing->delay;
        flight.onFinished = {this, [this, &item, i] { Settle(item, i); }};
        ++flying_;
    }
    FinishIfSettled();
}

void UITweenMove::Settle(Node& item, int index) {
    auto& settling = PositionTweener::Begin(item, returnDuration, {0, -index * grid->cellHeight, 0});
    // An item counts as flying until this second move ends, so the list stays locked through the
    // overshoot.
    settling.onFinished = {this, [this] { --flying_, FinishIfSettled(); }};
}

void UITweenMove::FinishIfSettled() {
    if (flying_ > 0) return;
    if (grid && grid->Scroll()) grid->Scroll()->SetEnabled(true);
    DestroyNow();
}

void LinesGR::Validate() const {
    if (!Shader::Find(shader)) throw ContentError("unknown shader \"" + shader + "\"");
}

LinesGR& LinesGR::CreateLine(const Node& clone_go, Vec3 end) {
    Node& node = clone_go.Copy();
    node.SetName("LinesGR");
    node.SetPosition(end);
    current = node.GetOrAdd<LinesGR>();
    current->SetEnabled(false);

    auto material = std::make_shared<Material>(*Shader::Find(current->shader));
    material->color = current->lineColor;
    LineRenderer& line = node.GetOrAdd<LineRenderer>();
    line.SetSharedMaterial(std::move(material));
    // StartDrawLine passes world positions.
    line.worldSpace = true;
    return *current;
}

void LinesGR::StartDrawLine(Vec3 start) {
    LineRenderer& line = GetNode().GetOrAdd<LineRenderer>();
    line.SetEnabled(true);
    SetEnabled(true);
    const Vec3 own = GetNode().Position();
    // The far end takes the node's height, so the line is level: with the node at (1, 2, 3) and
    // offset 0.5, a start of (4, 9, 6) gives (0.5, 2, 3) to (4, 2, 6).
    line.positions = {own - kRight * offset, {start.x, own.y, start.z}};
    line.startWidth = line.endWidth = lineWideth;
}

void LinesGR::StopDrawLine() {
    if (auto* line = GetNode().Get<LineRenderer>()) line->SetEnabled(false);
}

void DrawScoreLine::StartDrawLine() {
    const Vec3 own = GetNode().LocalPosition();
    // Both ends are measured from this node in local positions, which only match up if the nodes
    // involved share a parent.
    const Vec3 from = Lerp(own, start_trans->LocalPosition(), Clamp01(jindu_start));
    const Vec3 way = Lerp(own, end_trans->LocalPosition(), Clamp01(jindu_end)) - from;
    const float angle = AngleBetween(way, kRight);
    line_sp->SetSize({std::trunc(glm::length(way)) + 2, 10});
    line_sp->GetNode().SetLocalPosition(from);
    // The angle between two vectors has no sign, so a downward line is mirrored: a way of (1, -1)
    // measures 45 and becomes 315.
    line_sp->GetNode().SetLocalEulerAngles({0, 0, way.y < 0 ? 360 - angle : angle});
}

}  // namespace game
