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

    DeviceObjectPtr FindClass(std::string_view name) const;
    const DeviceObjectPtr& Activity() const { return activity_; }
    DeviceObject& AddClass(const std::string& name);

    // What a real phone would have done or sent is noted instead, one JSON object a line, in
    // "<persistent data path>/phone/<journal>.jsonl".
    static void Record(std::string_view journal, JsonValue::Object entry);
    static std::vector<JsonValue> Recorded(std::string_view journal);

private:
    void OnCreate() override;
    void OnFrame() override { DeviceProxy::RunWaitingCalls(); }
    void OnDestroy() override;

    void AddAssetReader();
    void AddDeviceIdStore();
    void AddInstaller();
    void AddPackageManager();
    void AddNotificationReceiver();
    void AddVibrator();

    std::map<std::string, DeviceObjectPtr, std::less<>> classes_;
    DeviceObjectPtr activity_ = std::make_shared<DeviceObject>("Activity");
};

}  // namespace platform
