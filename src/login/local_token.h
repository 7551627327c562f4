// The name by which the guest login knows this device.
#pragma once

#include <string>

#include "core/singleton.h"

namespace game {

class LocalToken : public Singleton<LocalToken> {
public:
    // Settles the name once and for all, and hands it to AppData.
    static void SetUserName();

    // The id that the phone keeps even when the app's data is wiped; empty when it has none.
    static std::string getLoginId();
    static void SaveLoginId(const std::string& token);
};

}  // namespace game
