// The main city's requests from sending to answer.
//
// Timers send requests while the player drags, so several can be under way. The server answers in order, and a refusal
// does not say what it refuses; the page therefore keeps its own list, and a refusal is taken for the oldest.
//
// Gift boxes come and open, and free diamonds are fetched, without the busy indicator: on a slow link a row of boxes
// would otherwise keep the player's hands off the board for as long as they take.

#include "city/main_city_ctrl.h"
#include "core/debugger.h"
#include "net/data_parser.h"

namespace game {

void MainCityCtrl::Send(const Message& request, MessageType reply, int from, int to) {
    underWay_.push_back({request.getId(), from, to});
    Request(request, reply);
}

void MainCityCtrl::SendInBackground(const Message& request, MessageType reply, int to) {
    underWay_.push_back({request.getId(), 0, to});
    sendSocket(request, reply, Delegate(this, &BaseCtrl::OnMessage));
}

void MainCityCtrl::Answered(int32_t requestId) {
    const auto errand = std::ranges::find(underWay_, requestId, &Errand::requestId);
    if (errand != underWay_.end()) underWay_.erase(errand);
}

// The car that was hidden when it was dropped is shown on its slot again.
void MainCityCtrl::OnRefused() {
    if (underWay_.empty()) return;
    const int from = underWay_.front().from;
    underWay_.pop_front();
    if (car_dic.contains(from)) CarSpaceDic.at(from).car_obj->SetActive(true);
}

bool MainCityCtrl::IsUnderWay(int32_t requestId) const {
    return std::ranges::count(underWay_, requestId, &Errand::requestId) > 0;
}

bool MainCityCtrl::IsAwaited(int slot) const {
    return std::ranges::any_of(underWay_, [=](const Errand& each) { return each.from == slot || each.to == slot; });
}

void MainCityCtrl::OnMessage(Message& msg) {
    bool locked = true;  // by the request this answers
    switch (msg.enumSCId()) {
        case MessageType::SCResCarBuyMessage:
            Answered(CSReqCarBuyMessage::kId);
            // Another purchase of this page may still await its reply, which must find the page too.
            if (!IsUnderWay(CSReqCarBuyMessage::kId))
                Common::dataParser->RemoveNetEvent(msg.enumSCId(), Delegate(this, &BaseCtrl::OnMessage));
            buycarSuccess(msg.As<SCResCarBuyMessage>().carInfo);
            break;
        case MessageType::SCResCarSellMessage:
            Answered(CSReqCarSellMessage::kId);
            carSellSuccess(msg.As<SCResCarSellMessage>());
            break;
        case MessageType::SCResCarMovePosChangeMessage:
            Answered(CSReqCarMoveMessage::kId);
            CarMoveSuccess(msg.As<SCResCarMovePosChangeMessage>());
            break;
        case MessageType::SCResCarMovePosSwitchMessage:
            Answered(CSReqCarMoveMessage::kId);
            CarMoveSuccess(msg.As<SCResCarMovePosSwitchMessage>());
            break;
        case MessageType::SCResCarMoveMergeMessage:
            Answered(CSReqCarMoveMessage::kId);
            CarMoveSuccess(msg.As<SCResCarMoveMergeMessage>());
            break;
        case MessageType::SCResCarBoxAddMessage:
            Answered(CSReqCarBoxAddMessage::kId);
            locked = false;
            AddBoxSuccess(msg.As<SCResCarBoxAddMessage>().posId, false);
            break;
        case MessageType::SCResCarBoxAddByItemMessage:
            Answered(CSReqCarBoxAddByItemMessage::kId);
            locked = false;
            AddBoxSuccess(msg.As<SCResCarBoxAddByItemMessage>().posId, true);
            AddItemBox();
            break;
        case MessageType::SCResCarBoxOpenMessage:
            Answered(CSReqCarBoxOpenMessage::kId);
            locked = false;
            openboxSuccess(msg.As<SCResCarBoxOpenMessage>().carInfo);
            break;
        case MessageType::SCResFetchDiamondRewardMessage:
            Answered(CSReqFetchDiamondRewardMessage::kId);
            locked = false;
            freshFreeZuanShiView(true);
            break;
        default: Debugger::Log(fmt::format("协议{0}未处理", msg.getId()));
    }
    if (locked) closeProcess();
}

}  // namespace game
