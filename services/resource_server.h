// The resource server: updates from one folder, and the files of the promoted apps.
#pragma once

#include <string>

#include "services/https_server.h"

namespace services {

// For a path below the server's root. Nothing outside the folder is ever read, not even through a link.
WebReply ServeResource(const std::string& folder, const std::string& path);

}  // namespace services
