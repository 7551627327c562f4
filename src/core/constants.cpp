/*
 * Supplies the constants that are known only at run time, from the settings and the version files.
 * Values are read at each call, not cached.
 */
#include "core/constants.h"

#include "core/settings.h"
#include "engine/application.h"
#include "resources/version_file.h"

namespace game {

// Refers into the current settings, so copy the string if it must outlive them.
const std::string& AppConst::WebUrl() { return Settings::Current().resourceUrl; }
std::string AppConst::FrameworkRoot() { return Application::DataPath() + "/" + AppName; }
bool AppConst::AppIsreview() { return VersionFileManager::Instance().IsAppStoreInReView(); }

Version AppConst::packageVersion() {
    const auto& list = VersionFileManager::Instance().packageVersion;
    return list ? list->version : Version(1, 0, 0);
}

const std::string& GameConst::client_secret() { return Settings::Current().signSecret; }

}  // namespace game
