/*
 * Lists the cars with their prices and gets one for gold, crystals or a video. ShopListInit takes
 * the limits from the carLevel row for AppData::MaxCarLevel, itemUpdate draws the rows by them,
 * and BuyCar picks the request. Paid and free cars both end in buycar, which passes the car to the
 * main city and refreshes the row. The purchase records in AppData::carInfoList are shared state,
 * and Price reads them anew at each call.
 */
#include "features/shop_ctrl.h"

#include "city/main_city_ctrl.h"
#include "core/audio_manager.h"
#include "core/debugger.h"
#include "core/event_manager.h"
#include "data/app_data.h"
#include "data/data_manager.h"
#include "engine/physics/physics.h"
#include "net/data_parser.h"
#include "ui/icons.h"

namespace game {
namespace {

const std::vector<CarBean>& Cars() { return DataManager::INSTANCE.carContainer().list(); }

// A cell without a comma holds no range, which is a normal case and not an error.
std::optional<cells::Range> ReadRangeIfAny(const std::string& cell) {
    if (cell.find(',') == std::string::npos) return std::nullopt;
    return cells::ReadRange(cell);
}

// The shop and the main city count on the player's own records, so the price shown is the price charged.
BuyStatInfo* FindPurchases(std::vector<BuyStatInfo>& records, int carTplId) {
    const auto found = std::ranges::find(records, carTplId, &BuyStatInfo::carTplId);
    return found == records.end() ? nullptr : &*found;
}

std::string Price(const CarBean& car, bool inCrystals) {
    SCResCarInfoListMessage& board = *AppData::carInfoList;
    const BuyStatInfo* bought = FindPurchases(inCrystals ? board.resourceBuyStatList : board.moneyBuyStatList, car.id);
    const std::string& base = inCrystals ? car.payRes : car.payMoney;
    const int rate = inCrystals ? car.payResRate : car.payMoneyRate;
    // The amount follows the colon: "2:500" gives "500". Without a colon find gives npos, and npos
    // + 1 wraps to 0, so the whole cell is taken. A car without a record counts as bought 0 times.
    return AppData::GetMoneyNeed(base.substr(base.find(':') + 1), rate, bought ? bought->buyCnt : 0);
}

}  // namespace

void ShopView::Bind(AutoFindWidget& widgets) {
    widgets.Find(shop_betgrid, "@_betgrid_shop");
    widgets.Find(item_obj, "@_obj_item$");
    widgets.Find(banner_sp, "@_sp_banner");
}

void ShopCtrl::OpenUI() {
    OpenPopup("Shop/Prefabs/ShopView");
    PlayDialogSound();
}

void ShopCtrl::OnShow() {
    ShopListInit();
    ShowPageBanner(*model.banner_sp);
}

void ShopCtrl::OnClick(Node& go) {
    if (go.Name() == "btn_close") CloseUI();
}

// Left behind by a refused purchase, the handler would count the main city's next one as its own.
void ShopCtrl::Close() {
    Common::dataParser->RemoveNetEvent(MessageType::SCResCarBuyMessage, Delegate(this, &BaseCtrl::OnMessage));
}

void ShopCtrl::ShopListInit() {
    const CarLevelBean& offer = DataManager::INSTANCE.carLevelContainer().Get(AppData::MaxCarLevel);
    const cells::Range forGold = cells::ReadRange(offer.moneyBuyRange);
    MaxMoneyBuy = forGold.last;
    // With gold up to level 5 and crystals up to 8, level 5 costs gold, 6 to 8 cost crystals and 9
    // is locked. Without a crystal range both limits are 5, so 6 is locked already.
    MaxBuy = ReadRangeIfAny(offer.resBuyRange).value_or(forGold).last;
    FreeCarRange = ReadRangeIfAny(offer.freeCarRange);

    shopList.clear();
    // Row numbers start at 1, so the car at position 0 has no row and the count is one less.
    const int rows = static_cast<int>(Cars().size()) - 1;
    model.shop_betgrid->InitGridView(*model.item_obj, Delegate(this, &ShopCtrl::itemUpdate), rows);
    model.shop_betgrid->showItemIndex(MaxMoneyBuy - 1);
}

void ShopCtrl::itemUpdate(Node& item) {
    const int position = RowNumber(item);
    const CarBean& car = Cars().at(position);
    const bool locked = IsLocked(car.level), crystals = CostsCrystals(car.level);
    const bool free = FreeCarRange && FreeCarRange->first <= position && position <= FreeCarRange->last;

    const ItemWidgets& row = shopList.Bind(position, item, Delegate(this, &ShopCtrl::BuyCar));
    row.Tex("car").SetMainTexture(CarIcon(car.level, locked));
    row.Lbl("name").SetText(car.carName);
    row.Lbl("level").SetText(TwoDigits(car.level));
    row.Sp("gold").SetSpriteName(AppData::GetMoenySpName(crystals ? MoneyType::Crystal : MoneyType::Gold));
    Sprite& buy = row.Sp("buy");
    // A locked level can also lie past the gold limit, so locked is asked first.
    buy.SetSpriteName(locked ? "shop02" : crystals ? "shop01" : "shop03");
    buy.GetNode().Get<BoxCollider>()->SetEnabled(!locked);
    // The free button replaces the buy button even on a locked row, as FreeCarRange is tested
    // apart from MaxBuy.
    SetShown(buy, !free);
    SetShown(row.Sp("free"), free);
    refreshItem(position);
}

void ShopCtrl::refreshItem(int position) {
    const ItemWidgets* row = shopList.Find(position);
    // A row without an item needs nothing now; itemUpdate works out its price when it is next
    // bound.
    if (!row) return;
    const CarBean& car = Cars().at(position);
    const bool locked = IsLocked(car.level);
    SetShown(row->Lbl("lock"), locked);
    SetShown(row->Sp("gold"), !locked);
    SetShown(row->Lbl("cost"), !locked);
    if (locked) return row->Lbl("lock").SetText(UI_TEXT_TIPS::UI_TIPS_UNLOCK);
    row->Lbl("cost").SetText(AppData::GetGoldShowStr(Price(car, CostsCrystals(car.level))));
}

void ShopCtrl::BuyCar(Node& go) {
    const bool free = go.Name() == "@_sp_free";
    if (!free && go.Name() != "@_sp_buy") return;
    const int position = RowNumber(*go.Parent());
    const int slot = NoPos();
    // NoPos has closed the shop by now. Stopping here also keeps a video from running with no slot
    // for the car.
    if (slot == 0) return;
    if (free) {
        FreeTPId = AppData::GetCarIdByLevel(position);
        return AfterVideo(this, [this] { FreeBuyCar(); });
    }
    const CarBean& car = Cars().at(position);
    const PayType payType = CostsCrystals(car.level) ? PayType::Crystal : PayType::Gold;
    // The main city's handler may be left from a purchase that was refused.
    Common::dataParser->RemoveNetEvent(MessageType::SCResCarBuyMessage);
    Request(CSReqCarBuyMessage(car.id, payType, slot), MessageType::SCResCarBuyMessage);
}

void ShopCtrl::FreeBuyCar() {
    // The last slot may have been filled while the video ran, so it is asked again.
    if (NoPos() != 0) Request(CSReqFreeCarFetchMessage(FreeTPId), MessageType::SCResFreeCarFetchMessage);
}

int ShopCtrl::NoPos() {
    const int slot = PageCtrlManager::Instance().GetPageCtrl<MainCityCtrl>("MainCityView")->GetEmptyPos(1);
    if (slot == 0) CloseUI();
    return slot;
}

void ShopCtrl::OnMessage(Message& msg) {
    switch (msg.enumSCId()) {
        case MessageType::SCResCarBuyMessage: buycar(msg.As<SCResCarBuyMessage>().carInfo); break;
        case MessageType::SCResFreeCarFetchMessage: buycar(msg.As<SCResFreeCarFetchMessage>().carInfo); break;
        default: Debugger::Log(fmt::format("协议{0}未处理", msg.getId()));
    }
    EndRequest(msg);
}

// The broadcast and AddBuyTimes come before refreshItem, because the new price depends on the
// counts they raise.
void ShopCtrl::buycar(const CarInfo& carInfo) {
    // The main city places the car, and counts it towards the price in gold.
    EventManager::Brocast(EventConst::EVENT_SHOPBUY, carInfo);
    showToast(UI_TEXT_TIPS::UI_TIPS_BUYCARSUCCESS);
    const int level = DataManager::INSTANCE.carContainer().Get(carInfo.carTplId).level;
    AddBuyTimes(level);
    refreshItem(level);
    PlayYxSound(AudioConst::Sound_Car_buy);
}

void ShopCtrl::AddBuyTimes(int level) {
    if (!CostsCrystals(level)) return;
    const int carTplId = AppData::GetCarIdByLevel(level);
    std::vector<BuyStatInfo>& records = AppData::carInfoList->resourceBuyStatList;
    BuyStatInfo* bought = FindPurchases(records, carTplId);
    // A first purchase appends a record at 0 and raises it to 1. The append may move the records,
    // so pointers from FindPurchases do not outlast it.
    ++(bought ? *bought : records.emplace_back(carTplId, 0)).buyCnt;
}

}  // namespace game
