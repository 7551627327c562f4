/*
 * Moves the content of a clipping panel by shifting the panel's node and its clip region in
 * opposite directions, driven by a finger, a fading velocity or a spring. A press takes hold of
 * one pointer, drags move the content at once, and the step after each frame turns the dragged
 * distance into the velocity that glides on after the release. Starting a spring clears the
 * velocity, while a press, the wheel or a set position disables the spring, so the two do not pull
 * against each other. A running snapper takes the place of the spring back to the edges. Scroll
 * bars both follow the content and move it, and one flag keeps the two directions from answering
 * each other.
 */
#include "widgets/scroll_view.h"

#include "engine/register.h"
#include "engine/render/camera.h"
#include "engine/time.h"
#include "widgets/layout.h"

namespace platform {
namespace {

// Rates are per second: speed or distance falls by the factor e that often.
constexpr float kGlideFriction = 4.5f;
// How fast the velocity follows the finger: in a frame of 1/60 s it covers about 34% of the way to
// the newest drag speed.
constexpr float kVelocityMemory = 25;
constexpr float kSpringBack = 13;
// In units per second; below this a glide counts as over.
constexpr float kSlowestGlide = 8;
constexpr float kOvershootDrag = 0.45f;
// A wheel delta of 0.1 adds a speed of 500, which carries the content about 500 / 4.5 = 111 units.
constexpr float kWheelSpeed = 5000;

// Capped, so that one long stall does not throw the content far in a single step.
float Elapsed() { return std::min(Time::RealDelta(), Time::kLongestFrame); }

// The share of the way covered in this frame at that rate.
float Approach(float rate) { return 1 - std::exp(-rate * Elapsed()); }

// The clip offset takes back what the node gains, so the window stays put while the content moves
// through it. Changing one without the other would move the window as well.
void Shift(Panel& panel, Vec2 distance) {
    Node& node = panel.GetNode();
    node.SetLocalPosition(node.LocalPosition() + Vec3(distance, 0));
    panel.SetClipOffset(panel.ClipOffset() - distance);
}

bool Steers(const Ref<ScrollSnapper>& snapper) { return snapper && snapper->IsRunning(); }

}  // namespace

REGISTER_COMPONENT(ScrollView)
REGISTER_COMPONENT(CenterOnChild)
REGISTER_COMPONENT(WrapContent)

PanelSpring& PanelSpring::Begin(Node& panel, Vec3 target, float strength) {
    PanelSpring& spring = panel.GetOrAdd<PanelSpring>();
    // A node has one spring, so a new start overwrites the target of one still running.
    spring.target = target;
    spring.strength = strength;
    // Drops the callback of the previous run, which would otherwise be told of this arrival. A
    // caller sets its own on the returned spring.
    spring.onFinished = nullptr;
    spring.SetEnabled(true);
    if (ScrollView* scrollView = panel.Get<ScrollView>()) scrollView->StopMomentum();
    return spring;
}

void PanelSpring::OnFrame() {
    const Vec2 rest = target - GetNode().LocalPosition();
    const bool arrived = glm::length(rest) < 0.25f;
    // Disabled before the callbacks below, so that one of them can begin a new spring and have it
    // stay enabled.
    if (arrived) SetEnabled(false);
    // With strength 10 and a frame of 1/60 s the share is about 15%: from 100 units away it moves
    // 15, then 13. Within a quarter unit it takes the whole rest, since the shares alone would
    // never quite arrive.
    Shift(*Ref(GetNode().Get<Panel>()), arrived ? rest : rest * Approach(strength));

    if (ScrollView* scrollView = GetNode().Get<ScrollView>()) {
        scrollView->UpdateScrollbars();
        onDraged();
    }
    if (arrived) onFinished();
}

Panel& ScrollView::GetPanel() const { return *Ref(GetNode().Get<Panel>()); }

// A factor for each axis, 0 for a locked one. Drags and the wheel are multiplied by it, so a
// custom (0.5, 0) follows the finger sideways at half its distance; elsewhere only zero or not
// matters.
Vec2 ScrollView::Freedom() const {
    if (movement == Movement::Custom) return customMovement;
    return {movement != Movement::Vertical, movement != Movement::Horizontal};
}

// If both axes are free, the width alone decides. Content of exactly the view's size does not
// count as contained.
bool ScrollView::IsContainsBounds() const {
    const Vec2 spare = GetPanel().LocalRect().Size() - ContentBounds().Size();
    return CanMoveHorizontally() ? spare.x > 0 : CanMoveVertically() && spare.y > 0;
}

bool ScrollView::IsRunningSpring() const {
    const PanelSpring* spring = GetNode().Get<PanelSpring>();
    return spring && spring->Enabled();
}

void ScrollView::DisableSpring() {
    if (PanelSpring* spring = GetNode().Get<PanelSpring>()) spring->SetEnabled(false);
}

// A speed v that decays at rate k covers v / k in all: 900 units per second still go 200 units.
Vec2 ScrollView::RemainingGlide() const { return velocity_ / kGlideFriction; }

void ScrollView::MoveRelative(Vec3 relative) {
    Shift(GetPanel(), relative);
    UpdateScrollbars();
}

Vec3 ScrollView::MoveToCenter(const Node& target) const {
    // Column 3 of the matrix is the target's origin in panel space, so it is that point which
    // comes to the middle, not the centre of its widget.
    const Vec2 offset = GetPanel().LocalRect().Center() - Vec2(target.MatrixTo(GetNode())[3]);
    return {offset * Vec2(CanMoveHorizontally(), CanMoveVertically()), 0};
}

// The move that shows the content at that drag amount.
Vec2 ScrollView::OffsetFor(Vec2 dragAmount) const {
    const Rect view = GetPanel().LocalRect(), content = ContentBounds();
    // Drag amounts count y from the top, panel space from the bottom. With a view of 0 to 100 and
    // content of 0 to 300, y = 0 gives a move of -200, which puts the content's top at the view's
    // top.
    const Vec2 fraction(dragAmount.x, 1 - dragAmount.y);
    const Vec2 offset = view.min - content.min - (content.Size() - view.Size()) * fraction;
    return offset * Vec2(CanMoveHorizontally(), CanMoveVertically());
}

// The move that closes any gap between the content and the edges of the view.
Vec2 ScrollView::Overshoot() const {
    const Rect view = GetPanel().LocalRect(), content = ContentBounds();
    // The moves that would align the low edges and the high edges. Their difference is the view's
    // size less the content's, so toHigh is the greater one just when the content is smaller.
    const Vec2 toLow = view.min - content.min, toHigh = view.max - content.max;
    Vec2 back;
    for (const int axis : {0, 1}) {
        if (Freedom()[axis] == 0) continue;
        const bool fits = toHigh[axis] > toLow[axis];
        // Smaller content rests between the two edges as the pivot says. Larger content moves only
        // as far as a gap needs: view 0 to 100 and content 20 to 320 give limits of -220 and -20,
        // so it goes back by 20. Without a gap, 0 lies between the limits and nothing moves.
        back[axis] = fits ? Lerp(toLow[axis], toHigh[axis], PivotOffset(contentPivot)[axis])
                          : std::clamp(0.0f, toHigh[axis], toLow[axis]);
    }
    // Ignores tiny remainders, which would otherwise start a spring again and again.
    return glm::length(back) > 0.1f ? back : Vec2();
}

void ScrollView::SetDragAmount(float x, float y) {
    // Both are stopped first, or they would carry the content away from the new place in the next
    // frame.
    DisableSpring();
    StopMomentum();
    MoveRelative({OffsetFor({x, y}), 0});
}

void ScrollView::SetMyDragAmount(float x, float y, bool) {
    if (!GetNode().IsActive()) return;
    // A list that recycles its items has other bounds once it has moved.
    SetDragAmount(x, y);
    SetDragAmount(x, y);
}

void ScrollView::ResetPosition() {
    // The pivot counts y from the bottom and the drag amount from the top, so an offset of (0, 1)
    // becomes (0, 0). Going through SetMyDragAmount, this too does nothing on an inactive node.
    SetMyDragAmount(PivotOffset(contentPivot).x, 1 - PivotOffset(contentPivot).y, true);
}

void ScrollView::ResetLastPosition() {
    SetMyDragAmount(1 - PivotOffset(contentPivot).x, PivotOffset(contentPivot).y, true);
}

void ScrollView::MoveTrueRelativeAndResetPosition(Vec3 relative) {
    // The distance counts from the start position, not from where the content was. Content that
    // fits stays at the start.
    ResetPosition();
    if (!GetNode().IsActive() || IsContainsBounds()) return;
    MoveRelative(relative);
    const Rect view = GetPanel().LocalRect(), content = ContentBounds();
    if ((CanMoveHorizontally() && content.min.x < view.max.x) || (CanMoveVertically() && content.min.y > view.min.y)) {
        ResetLastPosition();
    }
}

// With a spring, true means that the way back has begun, not that it is done.
bool ScrollView::RestrictWithinBounds(bool instant) {
    const Vec3 back(Overshoot(), 0);
    if (back == Vec3()) return false;
    StopMomentum();
    instant ? MoveRelative(back) : void(PanelSpring::Begin(GetNode(), GetNode().LocalPosition() + back, kSpringBack));
    return true;
}

void ScrollView::ScrollTo(const Node& target, bool needSpring, float strength) {
    const Rect view = GetPanel().LocalRect();
    // Kept at zero or more, because the clamps below need their limits in order even when the
    // content is smaller than the view.
    const Vec2 spare = glm::max(ContentBounds().Size() - view.Size(), Vec2());
    Vec2 offset = Vec2(GetNode().ToLocal(target.Position())) - view.Center();
    if (!CanMoveVertically()) offset = {CanMoveHorizontally() ? std::clamp(offset.x, 0.0f, spare.x) : 0, 0};
    if (!CanMoveHorizontally()) offset = {0, std::clamp(offset.y, -spare.y, 0.0f)};

    if (!needSpring) return MoveRelative({-offset, 0});
    PanelSpring::Begin(GetNode(), GetNode().LocalPosition() - Vec3(offset, 0), strength);
}

void ScrollView::OnSpringMove(Vec3 pos) { PanelSpring::Begin(GetNode(), pos, 8); }

void ScrollView::EnableSnapper(bool centering, bool enabled) {
    for (ScrollSnapper* snapper : GetNode().GetAllInChildren<ScrollSnapper>()) {
        // Only the first snapper of the wanted kind is switched.
        if ((dynamic_cast<CenterOnChild*>(snapper) != nullptr) == centering) return snapper->SetEnabled(enabled);
    }
}

void ScrollView::Call(std::string_view name, float) {
    if (name == "ResetPosition") ResetPosition();
    if (name == "ResetLastPosition") ResetLastPosition();
    if (name == "OnRightOnEnable") OnRightOnEnable();
    if (name == "OnRightOnDisable") OnRightOnDisable();
    if (name == "OnCenterOnEnable") OnCenterOnEnable();
}

void ScrollView::UpdateScrollbars() {
    // Setting a bar's value can come back through OnScrollBar, which would move the content; the
    // flag stops that, and also keeps OnScrollBar's own move from writing to the bars.
    if (updatingBars_ || (!horizontalScrollBar && !verticalScrollBar)) return;
    const Rect view = GetPanel().LocalRect(), content = ContentBounds();
    updatingBars_ = true;
    for (const int axis : {0, 1}) {
        ScrollBar* bar = (axis == 0 ? horizontalScrollBar : verticalScrollBar).Get();
        if (!bar) continue;
        const float spare = (content.Size() - view.Size())[axis];
        // How far the start of the content lies outside the view, from the left or from the top.
        // With a view of 100 and content of 300 whose top is 50 above the view's, the bar gets
        // size 1/3 and value 50 / 200 = 0.25.
        const float scrolled = axis == 0 ? view.min.x - content.min.x : content.max.y - view.max.y;
        bar->SetBarSize(spare > 0 ? std::max(view.Size()[axis] / content.Size()[axis], 0.1f) : 1);
        bar->SetValue(spare > 0 ? scrolled / spare : 0);
        if (bar->foreground) bar->foreground->SetAlpha(spare > 0);
    }
    updatingBars_ = false;
}

void ScrollView::OnScrollBar(float) {
    // Tests and sets the flag in one step: a change made by UpdateScrollbars ends here, one from
    // the user goes on with the flag held. An axis without a bar goes to its start.
    if (std::exchange(updatingBars_, true)) return;
    SetDragAmount(horizontalScrollBar ? horizontalScrollBar->Value() : 0,
                  verticalScrollBar ? verticalScrollBar->Value() : 0);
    updatingBars_ = false;
}

void ScrollView::OnFirstFrame() {
    for (const Ref<ScrollBar>& bar : {horizontalScrollBar, verticalScrollBar}) {
        if (bar) bar->onChange += Delegate(this, &ScrollView::OnScrollBar);
    }
    UpdateScrollbars();
}

void ScrollView::OnDisable() {
    // A drag cut off here gets no onDragFinished, since Release returns at once when no pointer is
    // held.
    pointer_.reset();
    StopMomentum();
}

void ScrollView::Press(bool isDown) {
    Pointer* pointer = Pointer::Current();
    // The first pointer keeps hold until its release; presses and releases of others are ignored
    // meanwhile.
    if (!IsRunning() || !pointer || (pointer_ && pointer_ != pointer->id)) return;
    if (!isDown) return Release();

    shouldMove_ = !disableDragIfFits || !IsContainsBounds();
    if (!shouldMove_) return;
    // A tap that catches a list in full flight only stops it.
    if (glm::length(velocity_) > 200) pointer->mayClick = false;
    pointer_ = pointer->id;
    dragging_ = false;
    // Has to come after the speed test above, which would otherwise read zero.
    StopMomentum();
    DisableSpring();
}

void ScrollView::Drag() {
    if (!pointer_) Press(true);
    Pointer* pointer = Pointer::Current();
    // Also ends the drag if the press just tried was refused, because then no pointer is held.
    if (!pointer || pointer_ != pointer->id || !pointer->camera) return;
    pointer->mayClick = false;
    if (!std::exchange(dragging_, true)) onDragStarted();

    const auto local = [&](Vec2 screen) {
        return Vec2(GetNode().ToLocal(pointer->camera->ScreenToWorld({screen, 0})));
    };
    // Both places go through the camera before they are subtracted, so zoom and the panel's scale
    // are accounted for and the content keeps up with the finger.
    Vec2 distance = (local(pointer->position) - local(pointer->position - pointer->delta)) * Freedom();
    const bool bounded = restrictWithinPanel && !Steers(centerOnChild) && !Steers(rightOnChild);
    // Past an edge 10 units of finger move the content 4.5. A running snapper settles the content
    // itself, so there is no such resistance with one.
    if (bounded && Overshoot() != Vec2()) distance *= kOvershootDrag;
    // Several drags may arrive in one frame; OnAfterFrame takes their sum for the velocity.
    draggedThisFrame_ += distance;
    MoveRelative({distance, 0});
}

void ScrollView::Release() {
    // Both Press and OnAfterFrame may report the same release; the second finds no pointer and
    // does nothing.
    if (!std::exchange(pointer_, std::nullopt)) return;
    if (Steers(centerOnChild)) {
        centerOnChild->Recenter();
    } else if (restrictWithinPanel && !Steers(rightOnChild)) {
        RestrictWithinBounds(false);
    }
    if (dragging_) onDragFinished();
    // With neither speed nor spring left, no later frame would call Glide, so this call reports
    // onStoppedMoving and lets the right-hand snapper settle.
    if (velocity_ == Vec2() && !IsRunningSpring()) Glide(0);
}

void ScrollView::Scroll(float delta) { Pan(CanMoveVertically() ? Vec2(0, -delta) : Vec2(delta, 0)); }

void ScrollView::Pan(Vec2 delta) {
    // The wheel has no effect while a finger holds the content.
    if (!IsRunning() || pointer_ || (disableDragIfFits && IsContainsBounds())) return;
    DisableSpring();
    velocity_ += delta * Freedom() * kWheelSpeed;
}

void ScrollView::OnAfterFrame() {
    UpdateScrollbars();  // the content may have changed
    // Catches a release that never reached Press.
    if (pointer_ && !Pointer::IsDown(*pointer_)) Release();
    const Vec2 dragged = std::exchange(draggedThisFrame_, {});
    if (!pointer_) {
        if (velocity_ != Vec2()) Glide(Elapsed());
    } else if (Elapsed() > 0) {
        // Blends in the speed of this frame's drag. A finger that rests before it lifts adds
        // zeros, so the velocity fades and the content does not fly off. The test above keeps a
        // frame of no length from dividing by zero.
        velocity_ = Lerp(velocity_, dragged / Elapsed(), Approach(kVelocityMemory));
    }
}

void ScrollView::Glide(float elapsed) {
    const bool rightOn = Steers(rightOnChild);
    if (glm::length(velocity_) < kSlowestGlide) {
        StopMomentum();
        // The spring is still moving the content, so it has not stopped yet.
        if (IsRunningSpring()) return;
        onStoppedMoving();
        if (rightOn) rightOnChild->Recenter();
        return;
    }

    MoveRelative({velocity_ * elapsed, 0});
    velocity_ *= 1 - Approach(kGlideFriction);
    if (restrictWithinPanel && Steers(centerOnChild)) {
        // Picks the item where the glide would end. The spring that this starts clears the
        // velocity, so the snap takes over from the first step of the glide.
        centerOnChild->Recenter();
    } else if (restrictWithinPanel && rightOn) {
        rightOnChild->AutoSetScale();
        rightOnChild->nextPageThreshold != 0 ? StopMomentum() : rightOnChild->Recenter();
    } else if (restrictWithinPanel && Overshoot() != Vec2()) {
        // Past the end the glide dies quickly, and then the spring takes over.
        velocity_ *= 1 - Approach(45);
        // At 60 frames a second a speed of 600 falls to about 263 and then 115, so the spring
        // starts in the second frame past the end.
        if (glm::length(velocity_) < 150) RestrictWithinBounds(false);
    }
    onMomentumMove();
    if (rightOnChild) rightOnChild->AutoSetScale();
}

std::vector<Node*> ScrollSnapper::Items() const {
    const Grid* grid = GetNode().Get<Grid>();
    const auto children = GetNode().Children();
    std::vector<Node*> items = grid ? grid->ChildList() : std::vector(children.begin(), children.end());
    // Tests the item's own flag, so an inactive parent does not empty the list.
    std::erase_if(items, [](const Node* item) { return !item->IsActiveSelf(); });
    return items;
}

Node* ScrollSnapper::PickItem(const ScrollView& view, Vec2 glide, const Node* current) const {
    const std::vector<Node*> items = Items();
    if (items.empty()) return nullptr;
    // Compares the move each item needs with the move still to come. For a glide of -200, an item
    // that needs -210 wins over one that needs -90.
    const auto distance = [&](const Node* item) { return glm::distance(Vec2(view.MoveToCenter(*item)), glide); };
    ptrdiff_t index = std::ranges::min_element(items, {}, distance) - items.begin();

    // Pointer::Current is null between events, so a recentering from the glide after the frame
    // takes the nearest item as it is.
    if (const Pointer* pointer = Pointer::Current(); pointer && nextPageThreshold > 0 && items[index] == current) {
        const Vec2 drag = GetNode().Rotation() * Vec3(pointer->totalDelta, 0);
        const float back = view.movement == ScrollView::Movement::Horizontal ? drag.x
                           : view.movement == ScrollView::Movement::Vertical ? drag.y
                                                                             : glm::length(drag);
        // In a horizontal view with a threshold of 100, a drag of -120 goes one item on and one of
        // 120 goes one back.
        index += (back < -nextPageThreshold) - (back > nextPageThreshold);
    }
    const ptrdiff_t count = std::ssize(items);
    // The index is off by one at most, so adding the count once is enough: of 5 items, -1 becomes
    // 4 and 5 becomes 0. Without wrapping the end item stays.
    return items[GetNode().Get<WrapContent>() ? (index + count) % count : std::clamp<ptrdiff_t>(index, 0, count - 1)];
}

void CenterOnChild::OnEnable() {
    // The view keeps this reference when the component is disabled; Steers checks that it is
    // running before it is used.
    if (ScrollView* scrollView = GetNode().GetInParents<ScrollView>()) scrollView->centerOnChild = *this;
}

void CenterOnChild::Recenter() {
    const ScrollView* scrollView = GetNode().GetInParents<ScrollView>();
    Node* item = scrollView ? PickItem(*scrollView, scrollView->RemainingGlide(), centered_.Get()) : nullptr;
    if (item) CenterOn(*item);
}

void CenterOnChild::CenterOn(Node& target, bool noSpring) {
    ScrollView* scrollView = GetNode().GetInParents<ScrollView>();
    if (!scrollView) return;
    Node& panel = scrollView->GetNode();
    const Vec3 move = scrollView->MoveToCenter(target);
    if (noSpring) {
        scrollView->StopMomentum();
        scrollView->DisableSpring();
        scrollView->MoveRelative(move);
    } else {
        // Begin clears the callback, so it is set on the spring afterwards. The jump above does
        // not call it.
        PanelSpring::Begin(panel, panel.LocalPosition() + move, springStrength).onFinished = onFinished;
    }
    // Stored first, so that onCenter already finds the new item in CenteredObject. onCenter comes
    // as the move begins, not on arrival.
    centered_ = target;
    onCenter(target);
}

void WrapContent::OnFirstFrame() {
    ScrollView* scrollView = GetNode().GetInParents<ScrollView>();
    if (!scrollView) return;
    // Vertical items run downwards, hence the minus. Put and Wrap both rely on this step, so it is
    // set before either is called.
    step_ = scrollView->CanMoveHorizontally() ? Vec2(itemSize, 0) : Vec2(0, -itemSize);
    // An endless list has no edges to spring back to.
    if (minIndex == maxIndex) scrollView->restrictWithinPanel = false;
    for (int i = 0; i < GetNode().ChildCount(); ++i) Put(GetNode().Child(i), minIndex + i);
    scrollView->GetPanel().onClipMove += Delegate(this, &WrapContent::Wrap);
    // Brings the items round the view's middle at once, without waiting for the first move.
    Wrap(scrollView->GetPanel());
}

void WrapContent::Put(Node& item, int index) {
    item.SetLocalPosition({step_ * static_cast<float>(index), 0});
    onInitializeItem(item, index);
}

void WrapContent::Wrap(Panel& panel) {
    // Projects a place onto the step: with vertical items of 100, a y of -300 gives 30000 / 10000
    // = 3. The item size must not be zero.
    const auto indexAt = [&](Vec2 place) { return glm::dot(place, step_) / (itemSize * itemSize); };
    const float middle = indexAt(panel.RectIn(GetNode()).Center());
    const int count = GetNode().ChildCount();
    for (int i = 0; i < count; ++i) {
        Node& item = GetNode().Child(i);
        const float index = indexAt(item.LocalPosition());
        // Whole laps of the list between the item and the middle. With 5 items, the middle at 7
        // and an item at 1, 6 / 5 rounds to one lap and the item goes to 6.
        const int rounds = static_cast<int>(std::lround((middle - index) / static_cast<float>(count)));
        const int wrapped = static_cast<int>(std::lround(index)) + rounds * count;
        // An item whose new place is beyond the limits stays where it is. Only items that move are
        // put, so onInitializeItem is not called for the others.
        if (rounds != 0 && (minIndex == maxIndex || (wrapped >= minIndex && wrapped <= maxIndex))) Put(item, wrapped);
    }
}

}  // namespace platform
