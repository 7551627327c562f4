// The handshake with the game server around every reward video:
//
//     trigger -> ready -> the video -> fetch, if it was watched to the end -> the page's callback
#pragma once

#include "ui/base_ctrl.h"

namespace game {

// The base of the networks' managers. It is no page: it only borrows the requests and the busy indicator of one.
class AdCollectManager : public BaseCtrl {
public:
    void Trigger(int TriggerId);
    void Ready();
    void Fetch();
    void OnMessage(Message& msg) override;

protected:
    // Called on the ready reply.
    virtual void ShowRewardAd() {}
    void FinishRewardAd(bool completed);

    AdCallback reward_back;  // of the latest request

private:
    void Ask(const Message& request, int replyId);

    Ref<UIManager> triggeredUnder_;  // a lost connection takes the page manager with it
};

}  // namespace game
