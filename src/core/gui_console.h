// Development aids that sit on a node: the on-screen log, a quality switch, and a dump of node paths.
#pragma once

#include <array>
#include <deque>
#include <string>

#include "engine/node.h"
#include "prelude.h"

namespace game {

// Shown by its button, by three fingers, or by both mouse buttons.
class GuiConsole : public Component {
public:
    static constexpr size_t MAX_LOG = 1000;  // of each type
    static constexpr int WND_ID = 5173;
    static constexpr float EDGE_X = 16, EDGE_Y = 8;
    static inline Ref<GuiConsole> Instance;

    const std::deque<std::string>& Entries(LogType type) const { return logList_[static_cast<size_t>(type)]; }

    bool Visible = false;

private:
    static constexpr size_t kTypes = 5;

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnGui() override;
    void OnLog(const LogMessage& message);
    void Clear();
    void DrawWindow();

    const std::array<std::string, kTypes> logTypeNames_{"Error", "Assert", "Warning", "Log", "Exception"};
    std::array<std::deque<std::string>, kTypes> logList_;
    std::array<Vec2, kTypes> scrollPos_{};
    float CoolDown_ = 0;  // game time of the last gesture
    int logTypeChoose_ = 0;
    Rect rcWindow_;
};

class QualitySetting : public Component {
    void OnFirstFrame() override;
    void OnGui() override;

    int _qualityLevel = 0;
};

// Whenever it is enabled, appends "name===>path" to the file for every node below its own.
class AddNodePathToTxtBehaviour : public Component {
public:
    std::string fileName = "nodeInfo.txt";
    FIELDS(AddNodePathToTxtBehaviour, fileName)

private:
    void OnCreate() override;
    void OnEnable() override { Walk(*mTransform, ""); }
    Node* Walk(const Node& parent, std::string_view searchName) const;
    std::string PathOf(const Node& node) const;

    Ref<Node> mTransform;
};

}  // namespace game
