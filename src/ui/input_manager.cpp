/*
 * Turns each frame's raw input into listener calls. OnFrame picks one reader: the mouse off
 * mobile, otherwise one finger or several. The readers share the pointer position, the finger
 * count and the last pinch's fingers, which carry over between frames, so that moves, clicks and
 * scales are measured against what an earlier frame left.
 */
#include "ui/input_manager.h"

#include "engine/application.h"
#include "engine/register.h"
#include "engine/scenes.h"

namespace game {
namespace {

constexpr float kPixelsPerScaleStep = 50;

float Spread(const std::vector<MulTouchData>& fingers) {
    return std::hypot(fingers[0].x - fingers[1].x, fingers[0].y - fingers[1].y);
}

}  // namespace

REGISTER_COMPONENT(InputManager)

InputManager& InputManager::Instance() {
    static Ref<InputManager> instance;
    if (!instance) {
        Node* node = Scenes::Find("InputManager");
        instance = (node ? *node : Node::Create("InputManager")).GetOrAdd<InputManager>();
    }
    return *instance;
}

void InputManager::OnFrame() {
    if (!Application::IsMobile()) return ReadMouse();
    const auto touches = Input::Touches();
    if (touches.size() > 1) return ReadFingers(touches);

    // A new pinch must not be measured against where the last one ended.
    mulDatas.clear();
    if (touches.size() == 1) return ReadFinger(touches.front());
    // Fires in the first frame without touches if the length is still above 0, so after a single
    // finger too, as ReadFinger sets it to 1.
    if (std::exchange(mulTouchLen, 0) > 0) onMulTouchEnd_();
}

void InputManager::ReadFinger(const Touch& touch) {
    mulTouchLen = 1;
    mouse_ = touch.position;
    switch (touch.phase) {
        case TouchPhase::Began: mouseBeginPos = mouse_; return onTouchBegin_(mouse_.x, mouse_.y);
        case TouchPhase::Moved: return onTouchMove_(mouse_.x, mouse_.y);
        case TouchPhase::Stationary: return onTouchHold_(mouse_.x, mouse_.y);
        case TouchPhase::Ended: onTouchEnd_(mouse_.x, mouse_.y); return ReportClick();
        case TouchPhase::Canceled: return;
    }
}

void InputManager::ReadFingers(std::span<const Touch> touches) {
    const std::vector<MulTouchData> before = std::exchange(mulDatas, {});
    bool moved = false;
    for (int i = 0; i < std::ssize(touches); ++i) {
        // Lifted fingers are left out but still count towards i, so ids can have gaps.
        if (touches[i].IsOver()) continue;
        mulDatas.push_back({i, touches[i].position.x, touches[i].position.y});
        moved |= touches[i].phase == TouchPhase::Moved;
    }
    mulTouchLen = static_cast<int>(mulDatas.size());
    if (mulTouchLen < 2) return;
    if (!moved) return onMulTouchHold_(mulTouchLen, mulDatas);

    onMulTouchMove_(mulTouchLen, mulDatas);
    // Needs two fingers in the previous frame as well. Going from 100 to 200 pixels apart reports
    // 2, and coming back reports -2.
    if (before.size() >= 2) ReportScale((Spread(mulDatas) - Spread(before)) / kPixelsPerScaleStep);
}

void InputManager::ReadMouse() {
    if (Input::MousePressed(Input::kLeftButton)) {
        mouse_ = mouseBeginPos = Input::MousePosition();
        onTouchBegin_(mouse_.x, mouse_.y);
    } else if (Input::MouseReleased(Input::kLeftButton)) {
        mouse_ = Input::MousePosition();
        // The click comes before the end here, while ReadFinger reports the end first.
        ReportClick();
        onTouchEnd_(mouse_.x, mouse_.y);
    } else if (Input::MouseHeld(Input::kLeftButton)) {
        const Vec2 last = std::exchange(mouse_, Input::MousePosition());
        (mouse_ == last ? onTouchHold_ : onTouchMove_)(mouse_.x, mouse_.y);
    }
    ReportScale(Input::Wheel().y);
}

void InputManager::ReportClick() {
    // A press that ends a pixel or more from where it began is no click.
    if (glm::distance(mouse_, mouseBeginPos) < 1) onClick_(mouse_.x, mouse_.y);
}

void InputManager::ReportScale(float delta) {
    if (delta != 0) onScale_(scaleValue = delta);
}

}  // namespace game
