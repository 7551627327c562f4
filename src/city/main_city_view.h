// The widgets of the main city, and of one of its parking slots.
#pragma once

#include "ui/auto_find_widget.h"
#include "widgets/label.h"
#include "widgets/layout.h"
#include "widgets/sprite.h"

namespace game {

struct MainCityView {
    Ref<Label> gamelevel_lbl, gold_lbl, diamond_lbl, sudu_lbl;
    Ref<Grid> cars_grid;
    Ref<Node> car_obj;    // the slot template
    Ref<Sprite> back_sp;  // the sell area
    Ref<Label> buy_lbl;
    Ref<Picture> buy_tex;
    Ref<Node> role_obj;  // holds the 3D car
    Ref<Label> num_lbl, second_lbl, speedtimes_lbl, auto_lbl, getzuanshi_lbl;
    Ref<Node> speedEffect_obj, freezuanshi_obj, sidebar_obj, adcpa_obj;
    Ref<Sprite> sound_sp, side_sp, signdot_sp;
    // Places in the drawing order: where the 3D car goes, and where the board's effects go.
    Ref<Widget> showroom_obj, effects_obj;

    void Bind(AutoFindWidget& widgets);
};

struct CarSpace {
    explicit CarSpace(const WidgetTable& widgets);

    void ShowCar(int level) const;
    void ShowBox(std::string_view sprite) const;
    void SetLocked(bool locked) const;

    Ref<Node> car_obj, cars_obj;
    Ref<Picture> car_tex, card_tex;  // the icon that is dragged, and the ghost it leaves behind
    Ref<Label> level_lbl, add_lbl;
    Ref<Sprite> same_sp, box_sp, stage_sp, lock_sp;
};

}  // namespace game
