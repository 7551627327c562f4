/*
 * Connects the main city's code to its widgets by name and sets how a parking slot looks.
 * MainCityView fills its references in Bind, while each CarSpace fills its own from a slot's
 * widget table when it is built. A slot shows either a car or a box, so ShowCar and ShowBox each
 * hide what the other shows; the lock is set separately and neither of them touches it.
 */
#include "city/main_city_view.h"

#include "ui/icons.h"

namespace game {

// The strings have to match the node names in the prefab, so a rename there needs the same change
// here.
void MainCityView::Bind(AutoFindWidget& widgets) {
    widgets.Find(gamelevel_lbl, "@_lbl_gamelevel");
    widgets.Find(gold_lbl, "@_lbl_gold");
    widgets.Find(diamond_lbl, "@_lbl_diamond");
    widgets.Find(sudu_lbl, "@_lbl_sudu");
    widgets.Find(cars_grid, "@_grid_cars");
    widgets.Find(car_obj, "@_obj_car$");
    widgets.Find(back_sp, "@_sp_back");
    widgets.Find(buy_lbl, "@_lbl_buy");
    widgets.Find(buy_tex, "@_tex_buy");
    widgets.Find(role_obj, "@_obj_role");
    widgets.Find(num_lbl, "@_lbl_num");
    widgets.Find(second_lbl, "@_lbl_second");
    widgets.Find(speedtimes_lbl, "@_lbl_speedtimes");
    widgets.Find(auto_lbl, "@_lbl_auto");
    widgets.Find(getzuanshi_lbl, "@_lbl_getzuanshi");
    widgets.Find(speedEffect_obj, "@_obj_speedEffect");
    widgets.Find(freezuanshi_obj, "@_obj_freezuanshi");
    widgets.Find(sidebar_obj, "@_obj_sidebar");
    widgets.Find(adcpa_obj, "@_obj_adcpa");
    widgets.Find(sound_sp, "@_sp_sound");
    widgets.Find(side_sp, "@_sp_side");
    widgets.Find(signdot_sp, "@_sp_signdot");
    widgets.Find(showroom_obj, "@_obj_showroom");
    widgets.Find(effects_obj, "@_obj_effects");
}

CarSpace::CarSpace(const WidgetTable& widgets)
    : car_obj(widgets.Get<Node>("car_obj")),
      cars_obj(widgets.Get<Node>("cars_obj")),
      car_tex(widgets.Get<Picture>("car_tex")),
      card_tex(widgets.Get<Picture>("card_tex")),
      level_lbl(widgets.Get<Label>("level_lbl")),
      add_lbl(widgets.Get<Label>("add_lbl")),
      same_sp(widgets.Get<Sprite>("same_sp")),
      box_sp(widgets.Get<Sprite>("box_sp")),
      stage_sp(widgets.Get<Sprite>("stage_sp")),
      lock_sp(widgets.Get<Sprite>("lock_sp")) {}

// The methods are const because they change the widgets referred to, not the references.
void CarSpace::ShowCar(int level) const {
    car_obj->SetActive(true);
    box_sp->GetNode().SetActive(false);
    level_lbl->SetText(std::to_string(level));
    car_tex->SetMainTexture(CarIcon(level));
    // Taken from the icon just set, so the ghost left behind in a drag shows the same car.
    card_tex->SetMainTexture(car_tex->MainTexture());
}

void CarSpace::ShowBox(std::string_view sprite) const {
    car_obj->SetActive(false);
    box_sp->GetNode().SetActive(true);
    box_sp->SetSpriteName(sprite);
}

void CarSpace::SetLocked(bool locked) const {
    stage_sp->SetIsGray(locked);
    lock_sp->GetNode().SetActive(locked);
}

}  // namespace game
