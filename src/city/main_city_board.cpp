// The cars on the main city's parking slots: buying, dragging, merging and selling them.

#include "base/text.h"
#include "city/box_model.h"
#include "city/main_city_ctrl.h"
#include "core/audio_manager.h"
#include "core/debugger.h"
#include "core/delay_to_invoke.h"
#include "core/event_manager.h"
#include "data/data_manager.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "net/data_parser.h"
#include "ui/guide_state.h"
#include "ui/icons.h"
#include "ui/page_rules.h"
#include "ui/text_tips.h"
#include "ui/tweens.h"

namespace game {
namespace {

// In screen pixels.
constexpr float kDropReach = 90, kSellReach = 70;
constexpr float kMergeSeconds = 0.4f;

TweenModel& TweenOf(const Component& widget) { return *widget.GetNode().Get<TweenModel>(); }

}  // namespace

const CarBean* MainCityCtrl::RowOf(const CarInfo& car) {
    return DataManager::INSTANCE.carContainer().Find(car.carTplId);
}

bool MainCityCtrl::isGuidePlay() { return GuidePlays(); }

// Needs car_list to be set, and has to run before AddCars, which draws from car_dic. The waiting
// time of the boxes starts again at 0.
void MainCityCtrl::dataInit() {
    car_dic.clear();
    for (const CarInfo& car : car_list->carInfoList) car_dic[car.posId] = car;
    InitAutoBox();
}

void MainCityCtrl::AddCars() {
    CarSpaceDic.clear();
    for (int index = 1; index <= AllCarSpaceCount; ++index) {
        Node& slot = InstantiateObj(*model.car_obj, model.cars_grid->GetNode());
        const WidgetTable widgets = GetAllComponents(slot, Delegate(this, &MainCityCtrl::boxOpen));
        const CarSpace& space = CarSpaceDic.emplace(index, widgets).first->second;
        // The name is the slot's number, which boxOpen and GetClickIndex parse back: slot 7 is
        // "0007".
        slot.SetName(fmt::format("{:04}", index));
        slot.SetActive(true);

        BoxModel& handle = *space.car_tex->GetNode().Get<BoxModel>();
        handle.UpMouseEvent += Delegate(this, &MainCityCtrl::MouseUpCheck);
        handle.DownMouseEvent += Delegate(this, &MainCityCtrl::MouseDownCheck);

        const CarInfo* car = car_dic.Find(index);
        if (const CarBean* row = car ? RowOf(*car) : nullptr) space.ShowCar(row->level);
        if (PosIsBox(index)) space.ShowBox(GetBoxIcon(PosIsItemBox(index)));
    }
    RefreshParking();
    model.cars_grid->Reposition();
}

void MainCityCtrl::RefreshParking() {
    for (const auto& [index, space] : CarSpaceDic) space.SetLocked(index > AppData::OpenParkingNum);
}

// Writes the car over whatever its slot held, but leaves an entry in another slot alone, so
// whoever moves a car has to delete the old entry. A car without a table row changes nothing.
void MainCityCtrl::RefershCar(const CarInfo& info, bool isTween) {
    const CarBean* row = RowOf(info);
    if (!row) return;
    car_dic[info.posId] = info;

    if (row->level > AppData::MaxCarLevel) {
        AppData::MaxCarLevel = row->level;
        refreshAddTime();
        AppData::OpenParkingNum = DataManager::INSTANCE.carLevelContainer().Get(row->level).parkingNum;
        RefreshParking();
        newCar_ = row;
        PresentNewCar();
    }

    if (!CarSpaceDic.contains(info.posId)) return;
    const CarSpace& space = CarSpaceDic.at(info.posId);
    space.ShowCar(row->level);
    if (TweenModel* landing = space.cars_obj->Get<TweenModel>(); landing && isTween) landing->Play();
}

// Auto-merge and boxes go on during a race, which the page must not interrupt.
void MainCityCtrl::PresentNewCar() {
    // The exchange clears newCar_, so a car is presented once. If two new top levels come while
    // the page is hidden, the later one replaces the earlier.
    if (newCar_ && mCacheObj && mCacheObj->IsActive()) EnterPageView("CarShowView", *std::exchange(newCar_, nullptr));
}

// Does nothing for a slot without a car, which covers the 0 that SlotOfCar returns for an unknown
// car.
void MainCityCtrl::DeleteCar(int index) {
    if (!car_dic.erase(index) || !CarSpaceDic.contains(index)) return;
    const CarSpace& space = CarSpaceDic.at(index);
    space.car_obj->SetActive(false);
    space.car_tex->GetNode().Get<BoxModel>()->Clear();
}

// 0 for a car that is not on the board.
int MainCityCtrl::SlotOfCar(int64_t carId) const {
    const auto found = std::ranges::find_if(car_dic, [=](const auto& entry) { return entry.second.carId == carId; });
    return found == car_dic.end() ? 0 : found->first;
}

// Takes the lowest free number: with five slots open, cars in 1 and 3 and a box in 2, the result
// is 4. IsAwaited also rules out a slot claimed by a request under way, so that a second one does
// not aim at it.
uint8_t MainCityCtrl::GetEmptyPos(int flag) const {
    for (uint8_t index = 1; index <= AppData::OpenParkingNum; ++index) {
        if (!car_dic.contains(index) && !PosIsBox(index) && !IsAwaited(index)) return index;
    }
    if (flag == 1) showToast("车位已满！");
    return 0;
}

// Buying

void MainCityCtrl::boxOpen(Node& node) {
    const auto slot = text::TryParse<uint8_t>(node.Parent()->Name());
    if (!slot) return;
    if (node.Name() == "@_sp_box") BoxOpenMsg(*slot);
    // A slot looks empty while its car is hidden for a move or a merge.
    // A slot that a box is on its way to is not free either.
    if (node.Name() == "@_sp_stage" && !car_dic.contains(*slot) && !PosIsBox(*slot) && !IsAwaited(*slot)) {
        AddCar(AppData::GetCarIdByLevel(FastLevel), *slot, PayType::Gold);
    }
}

void MainCityCtrl::AddCar(int cartpid, uint8_t pos, PayType paytype) {
    if (pos == 0) pos = GetEmptyPos(1);
    // The guide's buying step is done by a purchase, and on a full board by the attempt, as only the merge that follows
    // can make room. The free-gold page and a refused purchase buy nothing: the step waits, or stays, for another try.
    if (pos == 0) return void(EventManager::Brocast(EventConst::EVENT_GUIDECOMP, UI_TEXT_TIPS::GuideFrames::CarBuy));
    // The price compared is the one on the buy button, so InitFastBuy must have run. While
    // nowAddCD is above 0, a purchase that the gold does not cover goes to the server instead of
    // opening the page again.
    if (nowAddCD <= 0 && AppData::CurGoldMoney < *MaxMoneyBuy) {
        nowAddCD = addGoldCD;
        return EnterPageView("FreeGoldView", cartpid);
    }
    BuyCarMsg(cartpid, paytype, pos);
}

void MainCityCtrl::BuyCarMsg(int carTplId, PayType payType, uint8_t posId) {
    Send(CSReqCarBuyMessage(carTplId, payType, posId), MessageType::SCResCarBuyMessage, 0, posId);
}

void MainCityCtrl::buycarSuccess(const CarInfo& info) {
    // After a refused purchase the page's handler is still filed, and it hears of the shop's next one twice.
    if (SlotOfCar(info.carId) != 0) return;
    // Off before the car is on the board, so that auto-merge cannot take it until carUpLevelRange
    // has settled the offer.
    AppData::AutoMergeState = false;
    // The purchase is counted before InitFastBuy, since the next price depends on the count.
    AddBuyTimes(info.carTplId - kCarIdBase);
    InitFastBuy();
    RefershCar(info, true);
    PlayBoardEffect("Ui_saiche_luodi", *CarSpaceDic.at(info.posId).car_obj->Parent());
    PlaySoundInFocus(AudioConst::Sound_Car_buy);
    carUpLevelRange(info);
    EventManager::Brocast(EventConst::EVENT_GUIDECOMP, UI_TEXT_TIPS::GuideFrames::CarBuy);
}

void MainCityCtrl::AddBuyTimes(int level) {
    std::vector<BuyStatInfo>& stats = car_list->moneyBuyStatList;
    const int carTplId = AppData::GetCarIdByLevel(level);
    // stats.size() is the index the new entry is about to get: with three entries, a fourth car
    // type maps to 3 and is then appended there.
    const auto [entry, isNew] = moneyBuyStatDict.try_emplace(carTplId, stats.size());
    if (isNew) stats.emplace_back(carTplId, 0);
    // Stops at INT16_MAX, as a wrap to a negative count would distort the price in getNeedCost.
    if (int16_t& count = stats[entry->second].buyCnt; count < INT16_MAX) ++count;
}

void MainCityCtrl::carUpLevelRange(const CarInfo& info) {
    // buycarSuccess has switched auto-merge off. With the guide there is no offer, so it comes on
    // here; otherwise FreeUpLevelCtrl switches it on, at once without an offer or when its page
    // closes.
    if (isGuidePlay()) {
        AppData::AutoMergeState = true;
    } else {
        EnterPageView("FreeUpLevelView", info);
    }
}

void MainCityCtrl::upcar(const CarInfo& info) {
    RefershCar(info, false);
    PlaySoundInFocus(AudioConst::Sound_Car_buy);
}

// Dragging

int MainCityCtrl::GetClickIndex(const Node& carTrans) const {
    // Climbs three levels from the dragged picture to the slot. The result is -1 both for a node
    // that is no slot and for a slot without a car, so another value can be looked up in both
    // maps.
    const int index = text::TryParse<int>(carTrans.Find("../../..")->Name()).value_or(-1);
    if (!CarSpaceDic.contains(index)) return -1;
    if (car_dic.contains(index)) return index;
    Debugger::Log(fmt::format("位置不存在 index:{}", index));
    return -1;
}

float MainCityCtrl::CheckWay(Vec3 choose, Vec3 check) {
    const Camera& camera = *Common::uiManager->uiCamera;
    return glm::distance(Vec2(camera.WorldToScreen(choose)), Vec2(camera.WorldToScreen(check)));
}

void MainCityCtrl::MouseDownCheck(Node& carTrans) {
    TweenOf(*model.back_sp).Play();
    if (const int index = GetClickIndex(carTrans); index != -1) SameLevelShow(index);
}

void MainCityCtrl::SameLevelShow(int index) {
    for (const auto& [slot, car] : car_dic) {
        if (slot == index || car.carTplId != car_dic.at(index).carTplId) continue;
        CarSpaceDic.at(slot).same_sp->GetNode().SetActive(true);
    }
}

void MainCityCtrl::SameLevelNoShow() {
    for (const auto& [_, space] : CarSpaceDic) space.same_sp->GetNode().SetActive(false);
}

// The nearest slot within reach that can take a car; 0 for none.
uint8_t MainCityCtrl::DropTarget(int source, Vec3 point) const {
    uint8_t target = 0;
    // Starting at the reach lets one test serve both limits: with slots at 60 and 40 pixels, best
    // goes to 60 and then to 40, while a slot at 90 is already out.
    float best = kDropReach;
    for (const auto& [index, space] : CarSpaceDic) {
        if (index == source || index > AppData::OpenParkingNum || PosIsBox(index) || IsAwaited(index)) continue;
        // While the guide holds the input, a car can be dropped on another car but not on an empty
        // slot.
        if (!car_dic.contains(index) && GuideHoldsInput()) continue;
        const float distance = CheckWay(point, space.car_tex->GetNode().Position());
        if (distance >= best) continue;
        target = static_cast<uint8_t>(index);
        best = distance;
    }
    return target;
}

// Until a move or a sale is answered and a merge has played out, the board is behind the server's.
bool MainCityCtrl::IsBoardBusy() const {
    return IsUnderWay(CSReqCarMoveMessage::kId) || IsUnderWay(CSReqCarSellMessage::kId) || !upingList.empty();
}

void MainCityCtrl::MouseUpCheck(Node& carTrans) {
    // A drag also ends when its car is hidden or the page goes, and that is no drop.
    if (!mCacheObj || !model.back_sp) return;
    TweenOf(*model.back_sp).Remove(true);
    SameLevelNoShow();
    const int source = carTrans.IsActive() ? GetClickIndex(carTrans) : -1;
    // Auto-merge may have taken the car from under the finger.
    if (source == -1 || IsAwaited(source) || std::ranges::count(upingList, source) > 0) return;

    const CarInfo car = car_dic.at(source);
    const uint8_t target = DropTarget(source, carTrans.Position());
    // On a busy board the target does not count, yet a drop near back_sp can still be a sale,
    // unless the guide holds the input. Elsewhere the car stays in its slot.
    if (target == 0 || IsBoardBusy()) {
        if (GuideHoldsInput() || CheckWay(carTrans.Position(), model.back_sp->GetNode().Position()) >= kSellReach)
            return;
        CarSell(car.carId);
    } else if (const CarInfo* other = car_dic.Find(target);
               other && other->carTplId == car.carTplId && RowOf(car)->level >= MaxLevel) {
        return showToast(UI_TEXT_TIPS::UI_TIPS_MAXCARLEVEL);
    } else {
        anotherPos = target;
        CarMovePos(car.carId, anotherPos);
    }
    // Hidden until a reply redraws the board, while car_dic still lists the car in this slot.
    CarSpaceDic.at(source).car_obj->SetActive(false);
}

// Moving, merging and selling

void MainCityCtrl::CarMovePos(int64_t carId, uint8_t posId) {
    // One of three replies can come: a merge, a change of place or a swap. Send is given the merge
    // alone, so the handler for the other two is added here.
    Send(CSReqCarMoveMessage(carId, posId), MessageType::SCResCarMoveMergeMessage, SlotOfCar(carId), posId);
    const Delegate handler(this, &BaseCtrl::OnMessage);
    Common::dataParser->AddNetEvent(MessageType::SCResCarMovePosChangeMessage, handler);
    Common::dataParser->AddNetEvent(MessageType::SCResCarMovePosSwitchMessage, handler);
}

void MainCityCtrl::CarMoveSuccess(const SCResCarMovePosChangeMessage& msg) {
    // The old slot is cleared first, while SlotOfCar still finds the car there; otherwise the car
    // would be listed twice.
    DeleteCar(SlotOfCar(msg.carInfo.carId));
    RefershCar(msg.carInfo, false);
}

void MainCityCtrl::CarMoveSuccess(const SCResCarMovePosSwitchMessage& msg) {
    // The cars overwrite each other's slots, so nothing needs deleting: with A in 2 and B in 5, A
    // is written to 5 and B to 2.
    for (const CarInfo& car : msg.carInfoList) RefershCar(car, false);
}

void MainCityCtrl::CarMoveSuccess(const SCResCarMoveMergeMessage& msg) {
    // Captures copies, since it runs after the effect, when msg may be gone. AddItemBox comes
    // last, so that it can use the slot just freed.
    const auto complete = [this, usedUp = msg.carId, merged = msg.carInfo] {
        DeleteCar(SlotOfCar(usedUp));
        RefershCar(merged, false);
        PlaySoundInFocus(AudioConst::Sound_Car_lvup);
        AddItemBox();
    };
    // Both cars are in the effect now.
    if (const int source = SlotOfCar(msg.carId)) CarSpaceDic.at(source).car_obj->SetActive(false);
    UpLevelPlayEffect(msg.carInfo.posId, {this, complete});
    EventManager::Brocast(EventConst::EVENT_GUIDECOMP, UI_TEXT_TIPS::GuideFrames::CarMerge);
}

void MainCityCtrl::UpLevelPlayEffect(uint8_t pos, Delegate<> Complete) {
    // A copy, because the lambdas below run later, when AddCars may have rebuilt CarSpaceDic.
    const CarSpace space = CarSpaceDic.at(pos);
    const Ref collider = space.car_tex->GetNode().Get<BoxCollider>();
    // Without its collider the car cannot be picked up, and the entry in upingList makes
    // IsBoardBusy true, so no drop or auto-merge starts another move until finish has run.
    collider->SetEnabled(false);
    upingList.push_back(pos);

    const auto finish = [=, this] {
        // Runs while the slot is still locked, so that car_dic is up to date before another move
        // may start.
        Complete();
        collider->SetEnabled(true);
        std::erase(upingList, pos);
    };
    PlayBoardEffect("Ui_saiche_hecheng", *space.car_obj->Parent(), [=](Node& effect) {
        for (const char* tag : {"@_tex_car1", "@_tex_car2"}) {
            const Ref picture = AutoFindWidget::Get(effect).MyGetComponentByName<Picture>(tag);
            // level_lbl still shows the level before the merge, because RefershCar waits for
            // Complete. Both pictures are therefore of the old car.
            picture->SetMainTexture(CarIcon(text::Parse<int>(space.level_lbl->Text())));
            picture->GetNode().SetActive(true);
        }
        space.car_obj->SetActive(false);
        Common::act->DelayToInvokeNoGcDo({collider.Get(), finish}, kMergeSeconds);
    });
}

void MainCityCtrl::CarSell(int64_t carId) {
    Send(CSReqCarSellMessage(carId), MessageType::SCResCarSellMessage, SlotOfCar(carId), 0);
}

void MainCityCtrl::carSellSuccess(const SCResCarSellMessage& msg) {
    const int slot = SlotOfCar(msg.carId);
    if (slot == 0) return;
    DeleteCar(slot);
    PlayBoardEffect("Ui_chushouqiche_eff", model.back_sp->GetNode());
    PlayYxSound(AudioConst::Sound_Get_gold);
    // The sale has freed a slot, so a box item that found the board full can be used now.
    AddItemBox();
}

}  // namespace game
