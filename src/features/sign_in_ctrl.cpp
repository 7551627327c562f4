/*
 * Builds the sign-in popup from the check-in table and the role's attributes, and signs days in at
 * the server. OnShow loads the table, then the role's state, then paints, and each step reads what
 * the earlier ones stored. Both buttons lead to Signin, which sends a request; siginDay moves on
 * only in signinSuccess, once OnMessage has the reply, and the page is painted again. A video on a
 * day not yet signed makes two requests in a row, with isSignTwoDay and freeMoney carried from the
 * first to the second.
 */
#include "features/sign_in_ctrl.h"

#include "ads/ad_main.h"
#include "base/text.h"
#include "core/audio_manager.h"
#include "data/app_data.h"
#include "data/data_manager.h"
#include "net/messages/task/task.h"
#include "ui/animators.h"
#include "ui/icons.h"

namespace game {
namespace {

// The type half of a rewardsItem pair is an item id here. Null comes back both for a cell that
// cannot be read and for an id that the item table lacks.
const ItemBean* ItemOf(const CheckinBean& day) {
    const auto reward = RewardPair::Read(day.rewardsItem);
    return reward ? DataManager::INSTANCE.itemContainer().Find(reward->type) : nullptr;
}

}  // namespace

void SignInView::Bind(AutoFindWidget& widgets) {
    widgets.Find(shop_grid, "@_grid_shop");
    widgets.Find(item_obj, "@_obj_item$");
    widgets.Find(get_obj, "@_obj_get");
    widgets.Find(geted_obj, "@_obj_geted");
    widgets.Find(get_sp, "@_sp_get");
    widgets.Find(doubleget_sp, "@_sp_doubleget");
    widgets.Find(banner_sp, "@_sp_banner");
    widgets.Find(day_lbl, "@_lbl_day");
}

void SignInCtrl::OpenUI() {
    OpenPopup("SignIn/Prefabs/SignInView");
    PlayDialogSound();
}

void SignInCtrl::OnShow() {
    configInit();
    dataInit();
    SiginListInit();
    AdMain::Instance().CloseBanner();
    ShowPageBanner(*model.banner_sp);
}

void SignInCtrl::OnClick(Node& go) {
    if (go.Name() == "btn_close") CloseUI();
    if (go.Name() == "@_sp_get") Signin(FetchType::Plain);
    if (go.Name() == "@_sp_doubleget") AfterVideo(this, [this] { Signin(FetchType::Video); });
}

void SignInCtrl::configInit() {
    SigninConfig.clear();
    for (const CheckinBean& day : DataManager::INSTANCE.checkinContainer().list())
        SigninConfig[day.group].push_back(day);
}

void SignInCtrl::dataInit() {
    siginGroupNum = AppData::GetRoleAttrCount(RoleAttrType::SignInGroup);
    siginDay = AppData::GetRoleAttrCount(RoleAttrType::SignInDays);
    isSigin = SignedInToday();
    // The server signs one day ahead after a video once a day, and not on a day before the last sign-in's.
    isVideoSigin = DaysSince(RoleAttrType::SignInLastTime) < 0 || DaysSince(RoleAttrType::SignInVideoTime) <= 0;
    // A copy, so the rows that RowOfDay points to stay put until the next dataInit. A group number
    // without rows gives an empty group, in which no day has a row.
    SigninGroup = SigninConfig[siginGroupNum];
}

const CheckinBean* SignInCtrl::RowOfDay(int day) const {
    return day >= 0 && day < std::ssize(SigninGroup) ? &SigninGroup[day] : nullptr;
}

void SignInCtrl::SiginListInit() {
    // With SiginCount at 6, six days signed still leave the seventh to claim; a siginDay of 7
    // counts as finished.
    isAllSign = siginDay > SiginCount;
    model.get_obj->SetActive(!isAllSign);
    model.geted_obj->SetActive(isAllSign);
    SetUsable(*model.get_sp, !isSigin);
    SetUsable(*model.doubleget_sp, !isVideoSigin);
    refreshList();
    RefreshEndDay();
}

void SignInCtrl::refreshList() {
    // siginDay is one past the day signed last. With three days signed, today included, index 2 is
    // marked; with three signed and today still open, index 3.
    const int today = isSigin ? siginDay - 1 : siginDay;
    for (int day = 0; day < SiginCount; ++day) {
        if (day == std::ssize(SiginDic)) SiginDic.push_back(AddItem(*model.item_obj, model.shop_grid->GetNode(), day));
        const ItemWidgets& slot = SiginDic[day];
        ShowDay(slot, day);
        slot.Lbl("anday").SetText(slot.Lbl("day").Text());
        SetShown(slot.Lbl("day"), day == today);
        SetShown(slot.Lbl("anday"), day != today);
    }
    model.shop_grid->Reposition();
}

void SignInCtrl::RefreshEndDay() {
    CloseBtnDelay& delay = *model.get_sp->GetNode().Get<CloseBtnDelay>();
    delay.SetEnabled(siginDay != SiginCount);
    if (siginDay == SiginCount) delay.Rest();
    ShowDay(ItemWidgets(*model.day_lbl->GetNode().Parent()), SiginCount);
}

void SignInCtrl::ShowDay(const ItemWidgets& widgets, int day) const {
    widgets.Lbl("day").SetText(fmt::format(UI_TEXT_TIPS::UI_TIPS_SIGNINDAYS, UI_TEXT_TIPS::NumberToBig(day + 1)));
    SetShown(widgets.Sp("isignin"), day < siginDay);

    const CheckinBean* row = RowOfDay(day);
    const auto amount = row ? RewardPair::Read(row->rewardsRes) : std::nullopt;
    const ItemBean* item = row && !amount ? ItemOf(*row) : nullptr;
    SetShown(widgets.Sp("gold"), amount.has_value());
    SetShown(widgets.Tex("item"), item != nullptr);
    if (amount) amount->Show(widgets.Sp("gold"), widgets.Lbl("cost"));
    if (!item) return;
    widgets.Tex("item").SetMainTexture(ItemIcon(item->iconUrl));
    widgets.Lbl("itemnum").SetText(item->name);
}

void SignInCtrl::Signin(FetchType type) {
    const CheckinBean* day = RowOfDay(siginDay);
    if (!day) return;
    // Nothing of an earlier attempt that the server refused may carry over.
    isSignTwoDay = type == FetchType::Video && !isSigin;
    freeMoney = 0;
    // With today signed, the video asks for the next day at once. Otherwise today is signed
    // plainly first, and OnMessage asks for the next day after it.
    if (type == FetchType::Video && isSigin) return SigninAnother();
    Request(CSReqCheckinMessage(day->id, FetchType::Plain), MessageType::SCResCheckinMessage);
}

void SignInCtrl::SigninAnother() {
    const CheckinBean* day = RowOfDay(siginDay);
    if (!day) return;
    Request(CSReqFetchCheckinRewardMessage(day->id, FetchType::Plain), MessageType::SCResFetchCheckinRewardMessage);
}

void SignInCtrl::OnMessage(Message& msg) {
    EndRequest(msg);
    const auto apply = [this](const auto& reply) { signinSuccess(reply.checkinTplId, FetchType{reply.fetchType}); };
    if (msg.enumSCId() == MessageType::SCResFetchCheckinRewardMessage) {
        // Set before apply, which repaints the video button from it.
        isVideoSigin = true;
        return apply(msg.As<SCResFetchCheckinRewardMessage>());
    }
    apply(msg.As<SCResCheckinMessage>());
    // Read after apply, because AnnounceReward still needs the flag, and cleared before the second
    // request, so that the second reply shows the toast.
    if (std::exchange(isSignTwoDay, false)) SigninAnother();
}

void SignInCtrl::signinSuccess(int checkinTplId, FetchType fetchType) {
    isSigin = true;
    // Comes before AnnounceReward, which looks up siginDay to learn whether another day follows.
    ++siginDay;
    if (const auto* day = DataManager::INSTANCE.checkinContainer().Find(checkinTplId)) AnnounceReward(*day, fetchType);
    PlayYxSound(AudioConst::Sound_Car_lvup);
    SiginListInit();
}

void SignInCtrl::AnnounceReward(const CheckinBean& day, FetchType fetchType) {
    if (const auto reward = RewardPair::Read(day.rewardsRes)) {
        const int multiple = fetchType == FetchType::Plain ? 1 : GlobalNumber(GlobalType::SignIn_Get_Beishu);
        freeMoney += multiple * text::Parse<int>(reward->amount);
        // The toast waits for the second day: plain amounts of 100 and 200 are told once as 300.
        // Without a further row no second request goes out, so the first amount is told now.
        if (isSignTwoDay && RowOfDay(siginDay)) return;
        const std::string& name = DataManager::INSTANCE.resourceContainer().Get(reward->type).name;
        showToast(GainedText(name, std::to_string(freeMoney)));
    } else if (const ItemBean* item = ItemOf(day)) {
        showToast(GainedText(item->name));
    }
    freeMoney = 0;
}

}  // namespace game
