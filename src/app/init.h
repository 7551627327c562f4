// The bootstrap component of the scene "login": it makes the managers, in a fixed order, and keeps the heartbeat.
#pragma once

#include "core/common.h"
#include "net/network_manager.h"

namespace game {

// The first one stays for the whole run. When the scene is loaded again after a lost connection, the new one only
// takes in the new page manager and fresh page controllers, and leaves.
class Init : public Component {
public:
    static constexpr int HEARTBEATCDTIME = 20;

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnAfterFrame() override { DoCheckHeartBeat(); }

    void InitManagers();
    void RenewPages();
    void DoCheckHeartBeat();

    static inline Ref<Init> permanent_;

    SocketCommand socketCommand_;
    Ref<Node> mTrans;
    float total_time = 0;  // since the last heartbeat
};

}  // namespace game
