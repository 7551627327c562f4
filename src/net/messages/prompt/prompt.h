// The server's text prompts.
#pragma once

#include "net/messages/common.h"

namespace game {

// May come in place of any reply.
struct SCResPromptMessage : MessageOf<SCResPromptMessage, 103201> {
    uint8_t type = 0;
    std::string content;
    std::vector<std::string> values;
    LAYOUT(SCResPromptMessage, type, content, values)
};

}  // namespace game
