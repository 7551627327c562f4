// The part of the message hub that keeps AppData in step with the server's pushes.
#include "core/common.h"
#include "core/debugger.h"
#include "core/event_manager.h"
#include "data/app_data.h"
#include "net/data_parser.h"
#include "net/messages/prompt/prompt.h"
#include "ui/ui_manager.h"

namespace game {
namespace {

// Puts a new record in place instead of writing into the old one, so whoever still holds the
// earlier pointer sees it unchanged. The reference returned is to the stored copy, not to the
// message, which lives only for the call.
template <class Reply>
const Reply& Keep(std::shared_ptr<Reply>& place, const Message& msg) {
    place = std::make_shared<Reply>(msg.As<Reply>());
    return *place;
}

// Whether the record that a push updates is there.
template <class Reply>
bool CanUpdate(const std::shared_ptr<Reply>& record, const Message& push) {
    // The push is then dropped by the caller, since it brings only a part of the record and there
    // is nothing to put that part into.
    if (!record) Debugger::LogWarning(ToString(push.enumSCId()) + " came before the record it updates");
    return record != nullptr;
}

// Sent once for each login record kept: the seven kinds, arriving once each, make seven steps.
void AdvanceLoadingPage() { EventManager::Brocast(EventConst::EVENT_ADDJINDUID, 1); }
// The id of the causing message goes along, so a listener can tell which amounts have changed.
void AnnounceAmounts(const Message& cause) { EventManager::Brocast(EventConst::EVENT_GOLDCAHNGE, cause.enumSCId()); }

void OnResourceChange(const SCResRoleResourceChangeMessage& push) {
    if (!CanUpdate(AppData::roleInfo, push)) return;
    // The list is replaced first, then the crystal count is worked out, and listeners are told
    // last, so that they find both up to date.
    AppData::roleInfo->resList = push.resList;
    AppData::CrystalNum = AppData::GetRoleResCount(MoneyType::Crystal);
    AnnounceAmounts(push);
}

void OnMoneyChange(const SCResRoleMoneyChangeMessage& push) {
    if (!CanUpdate(AppData::carInfoList, push)) return;
    // The assignment yields the stored list, so the record and the running amounts are set from
    // the same data in one step.
    AppData::CurGoldMoney.init(AppData::carInfoList->moneyInfoList = push.moneyInfoList);
    AnnounceAmounts(push);
}

void OnOutputChange(const SCResRoleMoneyOutputChangeMessage& push) {
    if (!CanUpdate(AppData::carInfoList, push)) return;
    AppData::CurGoldMoneyOutput.init(AppData::carInfoList->moneyOutputInfoList = push.moneyOutputInfoList);
    AnnounceAmounts(push);
}

// This is how the server refuses a request.
void OnPrompt(const SCResPromptMessage& prompt) {
    const Ref<UIManager> pages = Common::uiManager;
    if (!pages) return;
    pages->showToast(prompt.content);
    // The refusal may be the answer that a page is still waiting for, so the waiting is ended
    // here.
    pages->closeProcess();
    pages->CloseWaitingPages();
}

// Keeps one of the replies that describe the player at login. False for any other message.
bool KeepLoginData(const Message& msg) {
    switch (msg.enumSCId()) {
        case MessageType::SCResRoleInfoMessage:
            Keep(AppData::roleInfo, msg);
            // Worked out from the role info just kept, so it has to come after it.
            AppData::selectCarLevel = AppData::GetRoleAttrCount(RoleAttrType::OpenCarLevel);
            return true;
        case MessageType::SCResCarInfoListMessage:
            Keep(AppData::carInfoList, msg);
            // The amounts are started from the kept record, in the same way as later pushes renew
            // them.
            AppData::CurGoldMoney.init(AppData::carInfoList->moneyInfoList);
            AppData::CurGoldMoneyOutput.init(AppData::carInfoList->moneyOutputInfoList);
            return true;
        case MessageType::SCResRoleMoneyOfflineMessage: Keep(AppData::roleMoneyOffline, msg); return true;
        case MessageType::SCResItemInfoMessage: Keep(AppData::itemInfo, msg); return true;
        case MessageType::SCResBuffListMessage: Keep(AppData::buffList, msg); return true;
        case MessageType::SCResAdPushOrderInfoMessage: Keep(AppData::adPushOrderInfo, msg); return true;
        case MessageType::SCResOnlineGiftInfoMessage: Keep(AppData::onlineGiftInfo, msg); return true;
        default: return false;
    }
}

void StoreAttribute(std::vector<RoleAttrItem>& attributes, const RoleAttrItem& changed) {
    // A type not seen before is added, and the loop then finds it and sets the same value again.
    // For a known type the loop updates every entry that has it, so duplicates cannot disagree.
    if (std::ranges::count(attributes, changed.type, &RoleAttrItem::type) == 0) attributes.push_back(changed);
    for (RoleAttrItem& stored : attributes) {
        if (stored.type == changed.type) stored.value = changed.value;
    }
}

void AnnounceAttribute(const RoleAttrItem& changed) {
    switch (RoleAttrType{changed.type}) {
        case RoleAttrType::TongGuanMaxLevel: EventManager::Brocast(EventConst::EVENT_REFRESHTONGGUANLEVEL); break;
        case RoleAttrType::AddSpeedUpEndTime: EventManager::Brocast(EventConst::EVENT_SPEEDUPCAR); break;
        case RoleAttrType::SignInLastTime: EventManager::Brocast(EventConst::EVENT_SIGNEDIN); break;
        case RoleAttrType::OpenCarLevel:
            // Set before the broadcast, so that listeners already read the new level.
            AppData::selectCarLevel = changed.value;
            EventManager::Brocast(EventConst::EVENT_CHANGECARMODEL, true);
            break;
        default: break;
    }
}

// Returns whether the stack has grown.
bool ChangeItem(std::vector<ItemInfo>& stacks, const ItemInfo& changed, DataParser::ItemChangeType type) {
    using enum DataParser::ItemChangeType;
    const auto stack = std::ranges::find(stacks, changed.itemId, &ItemInfo::itemId);
    // Only an addition can start a stack. A change or removal of an item that is not held does
    // nothing.
    if (stack == stacks.end()) {
        if (type == Add) stacks.push_back(changed);
        return type == Add;
    }
    const int64_t before = stack->itemNum;
    // A change brings the new total, the other two a difference: with 5 held, a 3 gives 3 for
    // Change, 8 for Add and 2 for Remove. The sum is in 64 bits, so a full stack does not wrap
    // before it is capped below.
    const int64_t after = type == Change ? changed.itemNum
                          : type == Add  ? before + changed.itemNum
                                         : before - changed.itemNum;
    // A stack that runs out is taken off the list: holding 5 and removing 7 gives -2, which erases
    // it and is never stored.
    if (after <= 0) {
        stacks.erase(stack);
        return false;
    }
    stack->itemNum = static_cast<int32_t>(std::min<int64_t>(after, INT32_MAX));
    // A change counts as growth only if the total went up: from 5 to 8 it does, from 5 to 3 it
    // does not.
    return type == Add || (type == Change && after > before);
}

}  // namespace

void DataParser::OnGlobalMessage(const Message& msg) {
    using enum ItemChangeType;
    // The login records are tried first, and each one kept moves the loading page on; the switch
    // sees only what is left.
    if (KeepLoginData(msg)) return AdvanceLoadingPage();
    switch (msg.enumSCId()) {
        case MessageType::GCResHeartMessage: return AppData::UpdateServerTimeNow(msg.As<GCResHeartMessage>());
        case MessageType::SCResRoleInfoEndMessage: return void(EventManager::Brocast(EventConst::EVENT_RESROLEINFOEND));
        case MessageType::SCResRoleAttrChangeMessage: return UpdateroleAttrChange(Keep(AppData::roleAttrChange, msg));
        case MessageType::SCResRoleResourceChangeMessage:
            return OnResourceChange(msg.As<SCResRoleResourceChangeMessage>());
        // The refusal listeners run last, and they run even when there is no UI manager to show
        // the toast.
        case MessageType::SCResPromptMessage: OnPrompt(msg.As<SCResPromptMessage>()); return onRefusal();
        case MessageType::SCResRoleMoneyOutputChangeMessage:
            return OnOutputChange(msg.As<SCResRoleMoneyOutputChangeMessage>());
        case MessageType::SCResRoleMoneyChangeMessage: return OnMoneyChange(msg.As<SCResRoleMoneyChangeMessage>());
        case MessageType::SCResItemAddMessage: return UpdateItemChange(msg.As<SCResItemAddMessage>().items, Add);
        case MessageType::SCResItemRemoveMessage:
            return UpdateItemChange(msg.As<SCResItemRemoveMessage>().items, Remove);
        case MessageType::SCResItemChangeMessage:
            return UpdateItemChange(msg.As<SCResItemChangeMessage>().items, Change);
        default: return;
    }
}

void DataParser::UpdateroleAttrChange(const SCResRoleAttrChangeMessage& msg) {
    if (!AppData::roleInfo) return;
    // Each attribute is stored before it is announced, so a listener that looks it up finds the
    // new value. Those later in the same push are not stored yet at that moment.
    for (const RoleAttrItem& changed : msg.attrList) {
        StoreAttribute(AppData::roleInfo->attrList, changed);
        AnnounceAttribute(changed);
    }
}

void DataParser::UpdateItemChange(const std::vector<ItemInfo>& items, ItemChangeType type) {
    if (!AppData::itemInfo) return Debugger::LogWarning("an item change came before the list of items");
    bool moreBoxes = false;
    for (const ItemInfo& changed : items) {
        // Called on a line of its own, because behind the id test it would be skipped for
        // everything that is not a box.
        const bool grown = ChangeItem(AppData::itemInfo->items, changed, type);
        moreBoxes |= grown && changed.itemId == static_cast<int32_t>(ItemIDType::CarBox);
    }
    // Told once for the whole push, after all its items are stored, however many box entries have
    // grown.
    if (moreBoxes) EventManager::Brocast(EventConst::EVENT_ADDBOX);
}

}  // namespace game
