// The main city's life as a page: its set-up, focus, buttons, and the car in the showroom.

#include "ads/ad_main.h"
#include "base/text.h"
#include "city/main_city_ctrl.h"
#include "core/audio_manager.h"
#include "core/delay_to_invoke.h"
#include "core/event_manager.h"
#include "data/data_manager.h"
#include "engine/physics/physics.h"
#include "net/data_parser.h"
#include "resources/resource_manager.h"
#include "ui/effect_model.h"
#include "ui/page_rules.h"
#include "ui/render_order.h"
#include "ui/text_tips.h"
#include "ui/tweens.h"

namespace game {
namespace {

// Counted from the moment the effect has loaded, not from the level-up itself.
constexpr float kLevelUpEffectSeconds = 4;
// Set-up puts the bar here directly, without a tween; after that ChangeSide moves it.
constexpr Vec3 kSideBarClosed{-720, -22, 0};

// Set-up uses this test to load the income popup ahead, and Showpage uses it to open that popup,
// so both go by the same rule. A missing message and an empty money list both count as no income.
bool IncomeWaits() { return AppData::roleMoneyOffline && !AppData::roleMoneyOffline->moneyInfoList.empty(); }

// Among the page's widgets, so that popups cover it. A pooled effect keeps its followers for the next time.
void DrawInFrontOf(Node& object, Widget& widget) {
    for (Renderer* renderer : object.GetAllInChildren<Renderer>(Search::All)) {
        // GetOrAdd finds the follower that a reused object already has, so a second call points it
        // at the new widget instead of adding another.
        auto& follower = renderer->GetNode().GetOrAdd<UISortBehavior>();
        follower.widgetInFrontOfMe = widget;
        follower.UserStart();
    }
}

}  // namespace

// The step after the income popup. Showpage comes here directly when no income waits; otherwise
// OffLineCtrl::Close comes here once the popup is done.
void OpenSignInOrGuide() { BaseCtrl::EnterPageView(SignedInToday() ? "GuideView" : "SignInView"); }

void MainCityCtrl::OpenUI() {
    Common::uiManager->OpenUI("MainCity/Prefabs/MainCityView", UIFormType::Normal, UIFormShowMode::DestoryOther,
                              UIFormLucenyType::Pentrate);
}

// One list serves both subscribing and unsubscribing, so an event added here is also taken off in
// RemoveListener. The delegates are built anew on each pass, so removal depends on a delegate for
// the same object and method matching the earlier one.
template <class Visit>
void MainCityCtrl::ForEachListener(Visit visit) {
    visit(EventConst::EVENT_CHANGECARMODEL, Delegate(this, &MainCityCtrl::ChangeCarModel));
    visit(EventConst::EVENT_GOLDCAHNGE, Delegate(this, &MainCityCtrl::goldChange));
    visit(EventConst::EVENT_SHOPBUY, Delegate(this, &MainCityCtrl::buycarSuccess));
    visit(EventConst::EVENT_REFRESHTONGGUANLEVEL, Delegate(this, &MainCityCtrl::RefreshTongGuanLevel));
    visit(EventConst::EVENT_SPEEDUPCAR, Delegate(this, &MainCityCtrl::CarAddSpeedSuccess));
    visit(EventConst::EVENT_CARUPLEVEL, Delegate(this, &MainCityCtrl::upcar));
    visit(EventConst::EVENT_LOADEND, Delegate(this, &MainCityCtrl::Showpage));
    visit(EventConst::EVENT_ADDBOX, Delegate(this, &MainCityCtrl::AddItemBox));
    visit(EventConst::EVENT_DAY_OVER_DAY, Delegate(this, &MainCityCtrl::OnNewDay));
    // The dot goes as soon as the sign-in is answered, while its page is still open.
    visit(EventConst::EVENT_SIGNEDIN, Delegate(this, &MainCityCtrl::RefreshSignDot));
}

void MainCityCtrl::AddListener() {
    ForEachListener([](int id, auto listener) { EventManager::AddListener(id, listener); });
    // Refusals come through the parser's own delegate and not through an event id, so this line
    // and its twin in RemoveListener have to be kept in step by hand.
    Common::dataParser->onRefusal += Delegate(this, &MainCityCtrl::OnRefused);
}

void MainCityCtrl::RemoveListener() {
    ForEachListener([](int id, auto listener) { EventManager::RemoveListener(id, listener); });
    Common::dataParser->onRefusal -= Delegate(this, &MainCityCtrl::OnRefused);
}

void MainCityCtrl::OnPreShow() {
    AddListener();
    car_list = AppData::carInfoList;
    AppData::CrystalNum = AppData::GetRoleResCount(MoneyType::Crystal);
    AppData::MaxCarLevel = AppData::GetRoleAttrCount(RoleAttrType::OpenCarLevel);
    // Looked up by MaxCarLevel, so the line above has to run first.
    AppData::OpenParkingNum = DataManager::INSTANCE.carLevelContainer().Get(AppData::MaxCarLevel).parkingNum;
    // A lost connection may have taken the level-up offer away without closing it.
    AppData::AutoMergeState = true;

    Diamond_Reward_MaxCount = GlobalNumber(GlobalType::Diamond_Reward_MaxCount);
    Diamond_Reward_str_ary = text::Split(GlobalText(GlobalType::Diamond_Reward_PerCountStr), ',');
    // Stores the position in the list, not the entry: if entry 2 has carTplId 7, key 7 gives 2.
    // The positions hold only while the list keeps its order, and of two entries with the same
    // carTplId the later one wins.
    for (size_t i = 0; i < car_list->moneyBuyStatList.size(); ++i) {
        moneyBuyStatDict[car_list->moneyBuyStatList[i].carTplId] = i;
    }
    for (const CarBean& car : DataManager::INSTANCE.carContainer().list()) MaxLevel = std::max(MaxLevel, car.level);
}

void MainCityCtrl::InitViewValue() {
    // False, because opening the page is no level-up and should play no effect.
    ChangeCarModel(false);
    dataInit();
    InitAddGoldConfig();
    AddCars();
    incomeHeld_ = IncomeHeld();
    goldRefresh();
    InitFastBuy();
    RefreshTongGuanLevel();
    refreshEndTime();
    BoxAddTime();
    SetTotleSpeedTimes();
    upLevelingInit();
    SoundInit();
    freshFreeZuanShiView(false);
    InitSide();
    RefreshSignDot();
    // A speed-up that is still running when the page opens is taken up by the same handler that
    // answers EVENT_SPEEDUPCAR.
    if (addTime > 0) CarAddSpeedSuccess();
    // The popup that follows the loading page loads behind it.
    if (IncomeWaits()) Common::uiManager->FetchAhead("OffLineView");
}

void MainCityCtrl::Showpage() { IncomeWaits() ? EnterPageView("OffLineView") : OpenSignInOrGuide(); }

void MainCityCtrl::TimerUpdate() {
    FollowIncomeHold();
    BoxUpdate();
    refreshAddGold();
    SpeedUpDate();
    // Counts calls of this method: from 3 it reaches 0 after three calls and then stays there,
    // never going negative.
    if (nowAddCD > 0) --nowAddCD;
    UpdateAutoBox();
    AutoMergeUpdate();
}

// PageOnFocus calls this too, so whatever is added here also happens when the page regains focus.
void MainCityCtrl::OnEnable() {
    isOnFocus = true;
    if (addTime > 0 && !incomeHeld_) speedEffet();
    if (newCar_) Common::act->DelayToInvokeNoGcDo(Delegate(this, &MainCityCtrl::PresentNewCar), 0);
}

void MainCityCtrl::OnDisable() {
    isOnFocus = false;
    deleteEffect();
}

void MainCityCtrl::PageOnFocus() {
    OnEnable();
    RefreshSignDot();
    // Paired with CloseBanner in PageOnLoseFocus, so that the banner does not stay over the page
    // that takes the focus.
    LoadAdByType(AdPlayType::Banner, {}, kTopBanner);
}

void MainCityCtrl::PageOnLoseFocus() {
    OnDisable();
    AdMain::Instance().CloseBanner();
}

// Undoes the AddListener of OnPreShow; without that, events and refusals would still be sent to
// this page after it has closed.
void MainCityCtrl::Close() {
    RemoveListener();
    Common::timerManager->RemoveTimerEvent(timer);
    upingList.clear();
}

void MainCityCtrl::Destroy() {
    CarSpaceDic.clear();
    moneyBuyStatDict.clear();
}

// Buttons are told apart by node name, so renaming one in the prefab cuts it off without an error:
// an unknown name falls through to the end and does nothing. A button that just opens a page
// belongs in the table, which is searched first; the others have a branch of their own.
void MainCityCtrl::OnClick(Node& go) {
    static const std::map<std::string_view, std::string_view> kPages{
        {"sp_shop", "ShopView"},          {"btn_sign", "SignInView"},    {"btn_task", "TaskView"},
        {"btn_effect", "EffectTaskView"}, {"btn_turn", "TurnTableView"}, {"refresh", "SelectCarView"},
        {"sp_rocket", "AddSpeedView"}};

    const std::string& name = go.Name();
    if (const auto page = kPages.find(name); page != kPages.end()) return EnterPageView(page->second);
    if (name == "sp_buy") return AddCar(AppData::GetCarIdByLevel(FastLevel), 0, PayType::Gold);
    // The click only asks for the video; the reward is left to the callback.
    if (name == "btn_auto") return LoadAdByType(AdPlayType::RewardVideo, Delegate(this, &MainCityCtrl::GetAutoTime));
    if (name == "btn_freezuanshi") {
        return LoadAdByType(AdPlayType::RewardVideo, Delegate(this, &MainCityCtrl::GetFreeZuanShi));
    }
    if (name == "btn_sound") return SoundChange();
    // The tab passes true, which opens the bar; btn_side passes false, which closes it.
    if (name == "@_sp_side") return ChangeSide(true);
    if (name == "btn_side") return ChangeSide(false);
    if (name == "entergame") {
        AdMain::Instance().CloseBanner();
        EnterFightScene("DriftScene", "FightView");
    }
}

void MainCityCtrl::RefreshTongGuanLevel() {
    model.gamelevel_lbl->SetText(fmt::format(UI_TEXT_TIPS::UI_TIPS_MAXLEVEL, AppData::TongGuanMaxLevel()));
}

void MainCityCtrl::RefreshSignDot() { model.signdot_sp->GetNode().SetActive(!SignedInToday()); }

void MainCityCtrl::ChangeCarModel(bool isShowEffect) {
    // The old car goes when the new one comes, so the turntable is never bare, and never holds two.
    const auto showCar = [this, level = AppData::selectCarLevel](Node* car) {
        // Loading may end after the player has chosen again. If level 5 was asked for and level 6
        // is selected by now, the level 5 car is destroyed here and the turntable is left to the
        // request for level 6. The same happens when the page's turntable is gone.
        if (!model.role_obj || level != AppData::selectCarLevel) return car ? car->DestroyNow() : void();
        while (model.role_obj->ChildCount() > 0) model.role_obj->Child(0).DestroyNow();
        if (car) ShowInShowroom(*car, *model.role_obj);
    };
    Common::res->GetModelUnit("saiche/" + CarOfLevel(AppData::selectCarLevel).model, {this, showCar}, true, mCacheObj);
    if (!isShowEffect) return;

    const auto showEffect = [this](Node* effect) {
        if (!effect) return;
        // Hung beside the turntable, on its parent, because showCar destroys every child of
        // role_obj; as a child of it the effect could vanish when the new car arrives.
        if (model.role_obj) ShowInShowroom(*effect, *model.role_obj->Parent());
        Common::act->DelayToInvokeNoGcDo({effect, [effect] { effect->Destroy(); }}, kLevelUpEffectSeconds);
    };
    Common::res->GetEffectFX("3DUI_saiche_shengjieff", {this, showEffect});
}

// Both the car and the level-up effect pass through here, as they need the same layer and the same
// place in the drawing order.
void MainCityCtrl::ShowInShowroom(Node& object, Node& parent) {
    AddChildNotInstantiate(&parent, &object);
    object.SetLayerOfTree(Layers::Find("ShowGen"));
    DrawInFrontOf(object, *model.showroom_obj);
}

// The caller's callback is wrapped, so the effect already has its place in the drawing order when
// the callback receives it.
void MainCityCtrl::PlayBoardEffect(const std::string& name, Node& parent, Delegate<Node&> loaded, bool loop) {
    const auto place = [this, loaded](Node& effect) {
        DrawInFrontOf(effect, *model.effects_obj);
        loaded(effect);
    };
    EffectModel::Instance().PlayEffect(name, parent, {this, place}, {}, loop);
}

// Timers and replies go on working while another page has the focus; this keeps their sounds quiet
// until the page has it back.
void MainCityCtrl::PlaySoundInFocus(std::string_view key) const {
    if (isOnFocus) PlayYxSound(key);
}

void MainCityCtrl::SoundChange() {
    AudioManager& audio = Common::audio();
    audio.SetIsPlayEffectSound(!audio.isPlayEffectSound());
    audio.SetIsPlayBGM(!audio.isPlayBGM());
    SoundInit();
}

// The icon marks music that is off, and it follows the music switch alone, not the one for
// effects.
void MainCityCtrl::SoundInit() { model.sound_sp->GetNode().SetActive(!Common::audio().isPlayBGM()); }

void MainCityCtrl::InitSide() { model.sidebar_obj->SetLocalPosition(kSideBarClosed); }

// The tween runs from open to closed, so going back opens the bar.
void MainCityCtrl::ChangeSide(bool isBack) {
    TweenModel& slide = *model.sidebar_obj->Get<TweenModel>();
    slide.NotRest = true;
    slide.Back = isBack;
    // While the bar is open the tab takes no clicks, so the opening cannot be started a second
    // time; closing makes it clickable again.
    model.side_sp->GetNode().Get<BoxCollider>()->SetEnabled(!isBack);
    // The tab's arrow points the way the bar will go next.
    if (Node* arrow = model.side_sp->GetNode().Find("arrow")) arrow->SetLocalScale({isBack ? -1.f : 1.f, 1, 1});
    slide.Play();
}

}  // namespace game
