// What a race pays: the result page shows it, and the server grants it.
#pragma once

#include "data/money.h"

namespace game {

// From the car's gold per second, the percent driven and the stage's `rewardMoney`. The factor is in single precision.
inline Money StageReward(Money output, int progress, int32_t rewardMoney) {
    return output *= static_cast<double>(static_cast<float>(progress) * 0.01f * static_cast<float>(rewardMoney));
}

}  // namespace game
