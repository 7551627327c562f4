/*
 * Fits nodes, cameras and widgets to the screen by comparing its shape with a design size.
 * ScreenRatio yields the number that the scaling components start from, and Factor limits it by
 * scale type before AutoScale and AutoStretch multiply it into a node's scale. UIContentFit works
 * out a usable area instead, and ClacWidgetBounds measures other widgets and stays hidden until a
 * delayed call shows it.
 */
#include "ui/screen_fit.h"

#include "core/common.h"
#include "core/debugger.h"
#include "core/delay_to_invoke.h"
#include "data/app_data.h"
#include "engine/register.h"
#include "engine/render/camera.h"
#include "engine/screen.h"
#include "widgets/layout.h"

namespace game {

REGISTER_COMPONENT(AutoScale)
REGISTER_COMPONENT(AutoStretch)
REGISTER_COMPONENT(AutoCamera)
REGISTER_COMPONENT(UIContentFit)
REGISTER_COMPONENT(ClacWidgetBounds)

float ScreenFit::ScreenRatio() const { return sourceHeight * Screen::Size().x / (sourceWidth * Screen::Size().y); }

float ScreenFit::Factor(ScaleType type) const {
    const float ratio = ScreenRatio();
    switch (type) {
        case ScaleType::Both: return ratio;
        case ScaleType::Small: return std::max(ratio, 1.0f);
        case ScaleType::Big: return std::min(ratio, 1.0f);
        case ScaleType::Custom: return std::clamp(ratio, MIN_ROTE, MAX_ROTE);
        // A ratio of 1.2 gives 0.8, while 1 and below give 1.
        case ScaleType::Confine1fBig: return std::min(2 - ratio, 1.0f);
        default: return 1;
    }
}

void AutoScale::OnFirstFrame() { GetNode().SetLocalScale(GetNode().LocalScale() * Factor(scleType)); }

void AutoStretch::OnCreate() {
    const float factor = Factor(scaleType);
    const Vec3 stretch = stretchStyle == Style::Vertical ? Vec3(1, factor, 1) : Vec3(factor, 1, factor);
    GetNode().SetLocalScale(GetNode().LocalScale() * stretch);
}

void AutoCamera::OnFirstFrame() {
    const float widening = 1 / ScreenRatio();
    Debugger::LogError(widening * 50);
    if (Camera* camera = GetNode().Get<Camera>()) camera->fieldOfView *= widening;
}

void UIContentFit::OnCreate() {
    constexpr float kBannerAspect = 6.6f;
    const float tallness = 1 / Screen::Aspect();
    const Vec2 full =
        ScreenRatio() <= 1 ? Vec2(sourceWidth, tallness * sourceWidth) : Vec2(sourceHeight / tallness, sourceHeight);
    // The limit is static, so the new value holds for every instance from here on.
    if (tallness > 2.15f) MAX_ROTE = 2.08f;

    // A 1080 by 2400 screen has a full area of 750 by 1666.7; 750 * 2.08 cuts the height to 1560,
    // and a banner takes 113 more.
    float height = fitType == FitEnum::FitLiuHai ? std::min(full.y, full.x * MAX_ROTE) : full.y;
    if (IsAd && AppData::isTopBannerOpen()) height -= std::trunc(std::trunc(full.x) / kBannerAspect);

    if (!w) w = GetNode().GetOrAdd<Widget>();
    Node& node = w->GetNode();
    const Vec3 position = node.LocalPosition();
    w->SetPivot(Pivot::Center);
    // The 0.01 keeps a float just under a whole number from losing a full unit.
    w->SetSize(glm::trunc(Vec2(full.x, height) + 0.01f));
    // Moving down by half of what was cut keeps the bottom edge in place and leaves the whole gap
    // at the top.
    node.SetLocalPosition(position - kUp * (full.y - height) * 0.5f);
}

void ClacWidgetBounds::OnCreate() {
    if (!widget) widget = GetNode().Get<Widget>();
    Show(false);
}

void ClacWidgetBounds::OnEnable() {
    if (exeCute == Moment::OnEnable) Common::act->DelayToInvokeNoGcDo(Delegate(this, &ClacWidgetBounds::Resize), 0);
}

void ClacWidgetBounds::OnFrame() {
    if (exeCute == Moment::EveryFrame) Resize();
}

void ClacWidgetBounds::OnDisable() {
    if (exeCute != Moment::OnEnable || !widget) return;
    widget->SetSize({2, 2});
    Show(false);
}

void ClacWidgetBounds::Resize() {
    if (!target || !widget) return;
    // The table is laid out first, or the bounds would be taken from old places.
    if (Table* table = target->Get<Table>()) table->Reposition();
    const Rect bound = WidgetBounds(*target);
    widget->SetSize(glm::trunc(bound.Size()));
    widget->GetNode().SetLocalPosition({bound.Center(), 0});
    // The component may have been disabled by the time this runs, and IsRunning then keeps the
    // frame hidden.
    Common::act->DelayToInvokeNoGcDo({this, [this] { Show(IsRunning()); }}, 0);
}

void ClacWidgetBounds::Show(bool show) {
    // The component's own node is not deactivated, only shrunk to a hundredth.
    if (sprite && &sprite->GetNode() != &GetNode()) sprite->GetNode().SetActive(show);
    GetNode().SetLocalScale(show ? 1 : 0.01f);
}

}  // namespace game
