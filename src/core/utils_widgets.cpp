// The helpers of Utils that work on widgets.
#include "core/utils.h"
#include "engine/physics/physics.h"
#include "ui/render_order.h"
#include "widgets/controls.h"
#include "widgets/label.h"
#include "widgets/sprite.h"
#include "widgets/tweener.h"

namespace game {

void Utils::SetUIButtonEnable(AnyNode obj, bool enabled) {
    Button* button = obj->Get<Button>();
    // The button is set only when its state differs, so repeated calls with the same value cost no
    // more than the comparison.
    if (button && button->IsEnabled() != enabled) button->SetIsEnabled(enabled);
}

void Utils::SetCustomButtonEnable(AnyNode obj, bool enabled) {
    // Grey is the opposite of enabled: false here greys the sprites and switches the collider off.
    SetSpriteGray(obj, !enabled);
    if (BoxCollider* collider = obj->GetInChildren<BoxCollider>()) collider->SetEnabled(enabled);
}

void Utils::SetSpriteGray(AnyNode obj, bool isGray) {
    for (Sprite* sprite : obj->GetAllInChildren<Sprite>()) sprite->SetIsGray(isGray);
}

void Utils::AddUISortBehavior(AnyNode obj, AnyNode widgetInFrontOfMe, bool addQueue) {
    // A null node on either side, or a target without a widget, ends in the same quiet return.
    Widget* widget = obj && widgetInFrontOfMe ? widgetInFrontOfMe->Get<Widget>() : nullptr;
    if (!widget) return;
    for (Renderer* renderer : obj->GetAllInChildren<Renderer>()) {
        // Reusing a sorter that is already there keeps a repeated call from stacking a second one
        // on the renderer's node.
        UISortBehavior& sorter = renderer->GetNode().GetOrAdd<UISortBehavior>();
        sorter.AddQueue = addQueue;
        sorter.widgetInFrontOfMe = widget;
        // Comes after both fields are set, so that a reused sorter also starts with the new
        // values.
        sorter.UserStart();
    }
}

void Utils::SetUIPanelAlpha(AnyNode obj, float alpha) {
    if (Panel* panel = obj->Get<Panel>()) panel->SetAlpha(alpha);
}

void Utils::SetWidgetPivot(AnyNode obj, int pivot) {
    // Checked before the widget is looked up, so a bad number throws even for a node without one.
    // The cast relies on Pivot being numbered row by row: 5 is row 1, column 2, the middle of the
    // right edge.
    if (pivot < 0 || pivot > static_cast<int>(Pivot::BottomRight)) throw std::out_of_range("there is no such pivot");
    if (Widget* widget = obj->Get<Widget>()) widget->SetPivot(static_cast<Pivot>(pivot));
}

void Utils::UpdateWidgetCollider(AnyNode obj) {
    if (Widget* widget = obj->Get<Widget>()) widget->ResizeCollider();
}

void Utils::SetPanelDepthOnParent(AnyNode obj, AnyNode newPanel) {
    const Panel* outer = obj->GetInParents<Panel>();
    Panel* inner = newPanel->Get<Panel>();
    // An outer panel at depth 4 puts the new one at 5. If either panel is missing, no depth
    // changes.
    if (outer && inner) inner->SetDepth(outer->Depth() + 1);
}

void Utils::CheckUILabelWidthResizeHeight(Label& content_lbl, int width) {
    // The width is only ever reduced: at a limit of 200, a label 150 wide keeps its width and
    // overflow mode, while one 300 wide becomes 200 and grows in height instead.
    if (content_lbl.Width() <= width) return;
    content_lbl.SetOverflow(Label::Overflow::ResizeHeight);
    content_lbl.SetWidth(width);
}

std::string Utils::GetURLOnClick(const Label* lbl) { return lbl ? lbl->LinkAt(Pointer::LastWorldPosition()) : ""; }

void Utils::SetLabelGradient(Label& lbl, std::string_view gradientTop) {
    // The colour is parsed before the label is touched, so a malformed one throws and leaves the
    // old gradient.
    lbl.SetGradient(kWhite, ParseStrToColor(gradientTop));
}

void Utils::SetLabeleffectColor(Label& lbl, std::string_view effectColor) {
    lbl.SetEffectColor(ParseStrToColor(effectColor));
}

Node* Utils::SetAtlas(AnyNode trans1, AnyNode Trans2) {
    const Sprite* from = trans1->Get<Sprite>();
    Sprite* to = Trans2->Get<Sprite>();
    if (from && to) to->SetAtlas(from->GetAtlas());
    return nullptr;
}

void Utils::ShowTweenColor(AnyNode go, bool isShow) {
    if (auto* tween = go->Get<ColorTweener>()) tween->SetEnabled(isShow);
    if (isShow) return;
    for (Component* component : go->Components()) {
        // A stopped tween would leave its last tint behind, so the images on this node, though not
        // those below it, go back to white. The tween is disabled first.
        if (auto* image = dynamic_cast<ImageWidget*>(component)) image->SetColor(kWhite);
    }
}

void Utils::ChangeTexture(Picture& go, std::string_view path) {
    if (auto texture = Assets::BuiltIn<Texture>(path)) go.SetMainTexture(std::move(texture));
}

}  // namespace game
