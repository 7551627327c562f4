// Makes empty messages by id and records by name. Each gives null for one it does not know.
#pragma once

#include <memory>
#include <string_view>
#include "net/message.h"

namespace game {

// What the client receives.
std::unique_ptr<Message> CreateIncomingMessage(int32_t id);
// What the client can send.
std::unique_ptr<Message> CreateRequest(int32_t id);
std::unique_ptr<Bean> CreateRecord(std::string_view className);

}  // namespace game
