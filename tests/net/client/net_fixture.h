// The network managers on a running engine, without pages.
#pragma once

#include <gmock/gmock.h>

#include "base/digest.h"
#include "base/text.h"
#include "core/constants.h"
#include "core/delay_to_invoke.h"
#include "core/event_manager.h"
#include "core/settings.h"
#include "data/app_data.h"
#include "engine/application.h"
#include "net/data_parser.h"
#include "net/network_manager.h"
#include "support/engine_test.h"

namespace game {

// Common's pointers are static, so the constructor fills them anew for each test before a derived
// fixture uses them.
class NetTest : public test::EngineTest {
protected:
    NetTest() {
        Log::SetEnabled(false);
        // Fixed values keep signatures and frame check words reproducible, so that tests can
        // expect them digit by digit.
        settings.signSecret = "00112233445566778899aabbccddeeff";
        settings.checkConstant = 0x11223344;
        Settings::SetCurrent(settings);

        Node& managers = Node::Create("managers");
        managers.KeepAcrossLoads();
        Common::facade = AppFacade::Instance();
        Common::facade->RegisterResponder(command);
        Common::networkManager = managers.Add<NetworkManager>();
        Common::httpManager = managers.Add<HttpManager>();
        Common::act = DelayToInvoke::Get(managers, false);
        Common::dataParser = DataParser::SharedInstance();
    }

    // Listeners made by Hear capture this. They are cleared here, while `heard` still exists,
    // since members are destroyed after this body.
    ~NetTest() override {
        engine.reset();
        Common::dataParser->Close();
        EventManager::ClearAllEvents();
        AppFacade::DestroyInstance();
        // Static, so a test that takes the network away would otherwise leave it gone for the next
        // one.
        Application::reachability = Reachability::LocalNetwork;
    }

    static Bytes Hex(std::string_view spaced) { return FromHex(text::ReplaceAll(spaced, " ", "")).value(); }

    // Notes each broadcast of the event in `heard`, as "id" or "id(argument)".
    template <class... Args>
    void Hear(int id) {
        EventManager::AddListener(
            id, Delegate<Args...>([=, this](Args... args) {
                // The fold adds one bracket per argument and none for an empty pack: 10002 gives
                // "10002", 10003 with true gives "10003(1)".
                heard.push_back((std::to_string(id) + ... + fmt::format("({})", static_cast<int>(args))));
            }));
    }
    std::vector<std::string> Heard() { return std::exchange(heard, {}); }

    Settings settings;
    SocketCommand command;
    std::vector<std::string> heard;
};

}  // namespace game
