/*
 * Moves an icon with the pointer during a drag, raising it above its neighbours, and puts it back
 * in its slot at the end. Listeners learn of the start and the drop through the two events.
 */
#include "city/box_model.h"

#include "engine/register.h"
#include "engine/render/camera.h"
#include "ui/ui_manager.h"

namespace game {
namespace {

constexpr int kLift = 10;

}  // namespace

REGISTER_COMPONENT(BoxModel)

void BoxModel::OnCreate() {
    icon_ = GetNode().Get<Widget>();
    pos = GetNode().LocalPosition();
    depth = icon_->Depth();
}

void BoxModel::OnDragDropStart() {
    // The z kept here is the icon's distance from the camera, which the flat pointer position
    // lacks when it is turned back into a world position.
    ScreenSpace = Common::uiManager->uiCamera->WorldToScreen(GetNode().Position());
    icon_->SetDepth(depth + kLift);
    DownMouseEvent(GetNode());
}

void BoxModel::OnDragDropMove(Vec2) {
    GetNode().SetPosition(Common::uiManager->uiCamera->ScreenToWorld({Pointer::Current()->position, ScreenSpace.z}));
}

void BoxModel::OnDragDropEnd() {
    // Told before Clear, so listeners still find the icon where it was dropped.
    UpMouseEvent(GetNode());
    Clear();
}

void BoxModel::Clear() {
    if (!icon_) return;  // no car has stood here yet
    icon_->SetDepth(depth);
    GetNode().SetLocalPosition(pos);
}

}  // namespace game
