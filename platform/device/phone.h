// The phone's side of the bridge, played by a desktop. Nothing here reaches the network or runs another program.
#pragma once

#include "base/json.h"
#include "device/bridge.h"
#include "engine/node.h"

namespace platform {

class Phone : public Component {
public:
    // Switched on by its first use, and off with the engine.
    static Phone& Get();

    // The classes and the activity last as long as the process, so that the game may keep them.
    static DeviceObjectPtr FindClass(std::string_view name);
    static DeviceObject& Class(const std::string& name);
    static const DeviceObjectPtr& Activity();

    // Runs the action in the next frame.
    void Soon(Action action);

    // What a real phone would have done or sent is noted instead, one JSON object a line, in
    // "<persistent data path>/phone/<journal>.jsonl".
    static void Record(std::string_view journal, JsonValue::Object entry);
    static std::vector<JsonValue> Recorded(std::string_view journal);

private:
    void OnCreate() override;
};

}  // namespace platform
