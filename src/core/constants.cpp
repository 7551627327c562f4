#include "core/constants.h"

#include "core/settings.h"
#include "engine/application.h"

namespace game {

const std::string& AppConst::WebUrl() { return Settings::Current().resourceUrl; }
std::string AppConst::FrameworkRoot() { return Application::DataPath() + "/" + AppName; }

const std::string& GameConst::client_secret() { return Settings::Current().signSecret; }

}  // namespace game
