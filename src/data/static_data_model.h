// Loads the configuration tables and the guide document at start-up, and then sends "xml_load_succ".
#pragma once

#include <memory>

#include "base/delegate.h"
#include "core/facade.h"
#include "engine/asset.h"

namespace game {

class StaticDataModel : public Model {
public:
    static constexpr const char* NAME = "StaticDataModel";
    static constexpr const char* CFG_PATH_NAME = "cfg/data";

    // A config blob that is missing, cut off or unreadable calls `onFailure`, and leaves the tables as they were.
    void ParseData(Delegate<> onFailure = {});

private:
    static bool StartParseData(const TextAsset* asset);
    static void xml_end();
};

}  // namespace game
