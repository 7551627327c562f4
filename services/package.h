// What the services read from the app package.
#pragma once

#include <string>

#include "data/tables/tables.h"

namespace services {

inline constexpr const char* kConfigBundle = "/cfg/data.ab";

// Both take a folder laid out like the package's assets, and throw one line that names the file at fault.
game::Tables ReadTables(const std::string& assets);
std::string ReadVersion(const std::string& assets);

}  // namespace services
