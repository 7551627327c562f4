/*
 * Loads the bundle with the configuration blob, passes its bytes to DataManager, and then has
 * GuideDataMgr read the guide with xml_end as the callback that sends the notification. If the
 * blob fails, the guide is not read and onFailure runs instead.
 */
#include "data/static_data_model.h"

#include "core/common.h"
#include "core/constants.h"
#include "core/debugger.h"
#include "data/data_manager.h"
#include "guide/guide_data.h"
#include "resources/resource_manager.h"

namespace game {

void StaticDataModel::ParseData(Delegate<> onFailure) {
    ResourceManager::Instance().LoadBuddleAsyc(CFG_PATH_NAME, [onFailure](const std::shared_ptr<Bundle>& bundle) {
        const std::string path = text::Format("Assets/Build_Res/{0}.bytes", CFG_PATH_NAME);
        const auto blob = bundle ? bundle->Load<TextAsset>(text::Lower(Asset::Stem(path))) : nullptr;
        const bool parsed = StartParseData(blob.get());
        // Waits until parsing is over, and runs after a failure too.
        ResourceManager::Instance().UnLoadAssetBundleByKey(CFG_PATH_NAME, true);
        if (!parsed) onFailure();
    });
}

bool StaticDataModel::StartParseData(const TextAsset* asset) {
    try {
        // Sends a missing blob down the same path as a malformed one.
        if (!asset) throw WireError("the config blob is missing");
        ByteArray blob(asset->Data());
        DataManager::INSTANCE.initData(blob);
    } catch (const WireError& error) {
        Debugger::LogError(error.what());
        return false;
    }
    GuideDataMgr::Instance().ReadConfig(xml_end);
    return true;
}

void StaticDataModel::xml_end() { AppFacade::Instance()->SendNotification(GameNote::XML_LOAD_SUCC); }

}  // namespace game
