#include "ads/ad_collect_manager.h"

#include <utility>

#include "net/data_parser.h"
#include "net/messages/reward/reward.h"

namespace game {

void AdCollectManager::Trigger(int TriggerId) {
    triggeredUnder_ = Common::uiManager;
    Ask(CSReqVideoRewardTriggerMessage(TriggerId), SCResVideoRewardTriggerMessage::kId);
}

void AdCollectManager::Ready() { Ask(CSReqVideoRewardReadyMessage(), SCResVideoRewardReadyMessage::kId); }
void AdCollectManager::Fetch() { Ask(CSReqVideoRewardFetchMessage(), SCResVideoRewardFetchMessage::kId); }

void AdCollectManager::Ask(const Message& request, int replyId) {
    // A refused request leaves its handler behind. The other network must not take this reply for its own as well.
    const auto reply = static_cast<MessageType>(replyId);
    Common::dataParser->RemoveNetEvent(reply);
    Request(request, reply);
}

void AdCollectManager::OnMessage(Message& msg) {
    if (msg.getId() == SCResVideoRewardTriggerMessage::kId) Ready();
    if (msg.getId() == SCResVideoRewardReadyMessage::kId) Guarded([this] { ShowRewardAd(); });
    EndRequest(msg);
}

void AdCollectManager::FinishRewardAd(bool completed) {
    const AdCallback tellPage = std::exchange(reward_back, {});
    // A video can outlast the connection. Its page is then gone, and its fetch would lock the login page, waiting for a
    // reply that never comes.
    if (!triggeredUnder_) return;
    if (completed) Fetch();
    // Whatever becomes of the page, the network goes on to load its next video.
    Guarded([&] { tellPage(completed); });
}

}  // namespace game
