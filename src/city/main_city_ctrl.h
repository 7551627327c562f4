// The main city: twelve parking slots on which cars are bought, merged and sold, and the gold they earn.
// The server decides every change; the board follows its replies, and only the gold is predicted in between.
#pragma once

#include <deque>
#include <map>

#include "city/main_city_view.h"
#include "core/timer_manager.h"
#include "data/app_data.h"
#include "data/tables/cells.h"
#include "ui/base_ctrl.h"

namespace game {

class MainCityCtrl : public PageCtrl<MainCityView>, public ITimerBehaviour {
public:
    static constexpr int AllCarSpaceCount = 12;

    void OpenUI() override;
    void OnMessage(Message& msg) override;

    // The first usable slot without a car or a box. 0 when there is none, and then with `flag` 1 a toast.
    uint8_t GetEmptyPos(int flag) const;
    // Slot 0 stands for the first free one.
    void AddCar(int cartpid, uint8_t pos, PayType paytype);
    void RefershCar(const CarInfo& info, bool isTween);
    void DeleteCar(int index);
    // The icons of the first two cars that would merge, once both have landed; else empty.
    std::pair<Ref<Node>, Ref<Node>> IconsOfTwins() const;

private:
    // The page's life, its buttons and the showroom: main_city_entry.cpp
    void OnPreShow() override;
    void OnShow() override { InitViewValue(); }
    void PageOnFocus() override;
    void PageOnLoseFocus() override;
    void OnEnable() override;
    void OnDisable() override;
    void Close() override;
    void Destroy() override;
    void OnClick(Node& go) override;
    void TimerUpdate() override;
    void FrameUpDate() override { addGoldFrame(); }

    template <class Visit>
    void ForEachListener(Visit visit);
    void AddListener();
    void RemoveListener();
    void InitViewValue();
    void Showpage();
    void RefreshTongGuanLevel();
    void RefreshSignDot();
    void ChangeCarModel(bool isShowEffect);
    void ShowInShowroom(Node& object, Node& parent);
    void SoundChange();
    void SoundInit();
    void InitSide();
    void ChangeSide(bool isBack);
    void PlaySoundInFocus(std::string_view key) const;
    void PlayBoardEffect(const std::string& name, Node& parent, Delegate<Node&> loaded = {}, bool loop = false);

    bool isOnFocus = false;
    TimerManager::Entry timer;

    // Cars on their slots: main_city_board.cpp
    void dataInit();
    void AddCars();
    void upLevelingInit() { upingList.clear(); }
    void RefreshParking();
    void PresentNewCar();
    int SlotOfCar(int64_t carId) const;
    static const CarBean* RowOf(const CarInfo& car);
    static bool isGuidePlay();

    void MouseDownCheck(Node& carTrans);
    void MouseUpCheck(Node& carTrans);
    int GetClickIndex(const Node& carTrans) const;
    uint8_t DropTarget(int source, Vec3 point) const;
    static float CheckWay(Vec3 choose, Vec3 check);
    void SameLevelShow(int index);
    void SameLevelNoShow();
    void boxOpen(Node& node);
    bool IsBoardBusy() const;

    void BuyCarMsg(int carTplId, PayType payType, uint8_t posId);
    void CarMovePos(int64_t carId, uint8_t posId);
    void CarSell(int64_t carId);
    void buycarSuccess(const CarInfo& info);
    void AddBuyTimes(int level);
    void carUpLevelRange(const CarInfo& info);
    void upcar(const CarInfo& info);
    void carSellSuccess(const SCResCarSellMessage& msg);
    void CarMoveSuccess(const SCResCarMovePosChangeMessage& msg);
    void CarMoveSuccess(const SCResCarMovePosSwitchMessage& msg);
    void CarMoveSuccess(const SCResCarMoveMergeMessage& msg);
    void UpLevelPlayEffect(uint8_t pos, Delegate<> Complete);

    std::shared_ptr<SCResCarInfoListMessage> car_list;
    OrderedMap<int, CarInfo> car_dic;  // by slot
    std::map<int, CarSpace> CarSpaceDic;
    std::map<int, size_t> moneyBuyStatDict;  // template id to its place in car_list->moneyBuyStatList
    std::vector<uint8_t> upingList;          // the merge lock: slots whose merge effect is running
    uint8_t anotherPos = 0;                  // the target of the last move
    int MaxLevel = 0;
    const CarBean* newCar_ = nullptr;  // the row of a new top level that has yet to be presented

    // Requests and their answers: main_city_requests.cpp
    struct Errand {
        int32_t requestId;
        int from, to;  // slots; 0 for none
    };

    void Send(const Message& request, MessageType reply, int from, int to);
    // Without the busy indicator: the player plays on, and only the slot is kept back.
    void SendInBackground(const Message& request, MessageType reply, int to);
    void Answered(int32_t requestId);
    void OnRefused();
    bool IsUnderWay(int32_t requestId) const;
    bool IsAwaited(int slot) const;

    std::deque<Errand> underWay_;  // oldest first, as the server answers them

    // Gold, the quick-buy car, speed-ups, auto-merge and free diamonds: main_city_economy.cpp
    static constexpr int FastMinLevel = 5;      // how many levels the buy button chooses among
    static constexpr int CheckRefershTime = 6;  // it chooses again after so many refreshes
    static constexpr int addGoldCD = 5;         // seconds between two offers of free gold

    std::string getNeedCost(const CarBean& car) const;
    void InitFastBuy();
    int ChooseFastLevel() const;
    void bottomRefersh();
    void RefreshButtonState();
    void goldChange(MessageType msgType);
    void goldRefresh();
    void InitAddGoldConfig();
    void refreshAddGold();
    void addGoldFrame();
    Money SpedUp(Money amount) const { return amount *= addTime > 0 && !incomeHeld_ ? speedmultiple : 1; }

    void refreshEndTime();
    void SetTotleSpeedTimes();
    void SpeedUp(bool isShow);
    void SpeedUpState(bool isShow);
    void SpeedUpDate();
    void CarAddSpeedSuccess();
    void FollowIncomeHold();
    void speedEffet();
    void deleteEffect();

    void GetAutoTime(bool isCom);
    void RefreshAutoTime();
    void AutoMergeUpdate();
    void AutoDetection();
    std::optional<std::pair<CarInfo, CarInfo>> FindTwins() const;

    void freshFreeZuanShiView(bool isShowToast);
    void GetFreeZuanShi(bool isCom);
    void OnNewDay();

    int goldAddTime = 0;                    // seconds since the gold was last set
    OrderedMap<int, int> addGoldState;      // seconds counted, by the length of a round
    std::map<int, float> addGoldFameState;  // milliseconds towards each slot's next floating text
    int FastLevel = 0;
    std::optional<Money> MaxMoneyBuy;  // the price on the buy button
    int NowBuyTime = 0;
    int nowAddCD = 0;
    int addTime = -1;  // seconds of speed-up left
    bool incomeHeld_ = false;  // the clock has been set back, and the server pays nothing timed
    int speedmultiple = 10;
    int totleSpeedTimes = 0, speedTimes = 0;
    bool rainWanted_ = false;
    int Diamond_Reward_MaxCount = 0;
    std::vector<std::string> Diamond_Reward_str_ary;
    int cache_get_zuanshi = -1;  // what the next free-diamond video pays

    // Gift boxes: main_city_boxes.cpp
    static constexpr int NewPlayerLevel = 15;  // boxes come faster up to here

    std::vector<uint8_t>& box_list() const { return car_list->boxPosIdList; }
    std::vector<uint8_t>& appbox_list() const { return car_list->appBoxPosIdList; }
    bool PosIsBox(int index) const;
    bool PosIsItemBox(int index) const;
    static const char* GetBoxIcon(bool isItem) { return isItem ? "62" : "61"; }
    uint8_t SlotForBox() const;

    void BoxAddTime();
    void refreshAddTime();
    void BoxUpdate();
    void AddItemBox();
    void AddBoxMsg(uint8_t posId);
    void AddBoxByItemMsg(uint8_t posId);
    void AddBoxSuccess(uint8_t pos, bool isItem);

    void InitAutoBox();
    void AddAutoBox(uint8_t pos) { AutoOpenBoxDic[pos] = 0; }
    void RemoveAutoBox(uint8_t pos) { AutoOpenBoxDic.erase(pos); }
    void UpdateAutoBox();
    void BoxOpenMsg(uint8_t posId);
    void openboxSuccess(const CarInfo& carInfo);
    void DeleteBoxSuccess(uint8_t posId);
    void removeBox(uint8_t index);

    OrderedMap<uint8_t, int> AutoOpenBoxDic;  // the seconds each box has waited
    std::vector<uint8_t> openingBoxes_;       // opened by the server, and still bursting
    std::vector<cells::Step> boxTimeConfig;
    int boxseconds = 0, NeedSeconds = 0, addBoxTimes = 0;
};

// The last step of the entry popups: the sign-in page, or the guide once the player has signed in today.
void OpenSignInOrGuide();

}  // namespace game
