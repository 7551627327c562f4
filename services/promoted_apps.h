// A few made-up apps for the cross-promotion strip. Their icons and packages are computed, and always the same.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/json.h"
#include "prelude.h"

namespace services {

using namespace game;

JsonValue DefaultAdConfiguration();

// The icon or package at that path of the resource server.
std::optional<std::string> PromotedFile(std::string_view path);

}  // namespace services
