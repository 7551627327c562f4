/*
 * Draws an on-screen log window, a button that steps through quality levels, and a dump of node
 * paths to a text file. Log messages arrive through a delegate and are stored by type; the window
 * shows the type chosen in its toolbar. The components do not depend on one another.
 */
#include "core/gui_console.h"

#include "core/constants.h"
#include "core/file_tools.h"
#include "engine/input.h"
#include "engine/register.h"
#include "engine/render/gui.h"
#include "engine/render/lighting.h"
#include "engine/screen.h"
#include "engine/time.h"

namespace game {

REGISTER_COMPONENT(GuiConsole)
REGISTER_COMPONENT(QualitySetting)
REGISTER_COMPONENT(AddNodePathToTxtBehaviour)

void GuiConsole::OnFirstFrame() {
    Instance = this;
    Clear();
    Log::OnMessage() += Delegate(this, &GuiConsole::OnLog);
}

void GuiConsole::Clear() {
    logList_ = {};
    scrollPos_.fill({0, 1});
}

void GuiConsole::OnLog(const LogMessage& message) {
    // The type's number indexes logList_ and scrollPos_, and so does the toolbar's choice. The
    // order of logTypeNames_ must therefore follow LogType.
    const auto type = static_cast<size_t>(message.type);
    // A trace is an entry of its own, added after the limit is checked, so a list can reach
    // MAX_LOG + 1. The next message then drops two, hence a loop.
    std::deque<std::string>& entries = logList_[type];
    while (entries.size() >= MAX_LOG) entries.pop_front();
    entries.push_back(message.text);
    const bool traced = message.type != LogType::Log && message.type != LogType::Assert;
    if (traced && !message.stackTrace.empty()) entries.push_back(message.stackTrace);
    // Each new message moves its tab's scroll position, wherever the reader had left it.
    scrollPos_[type] = {0, 100'000};
}

void GuiConsole::OnFrame() {
    const bool gesture =
        Input::Touches().size() > 2 || (Input::MouseHeld(Input::kLeftButton) && Input::MouseHeld(Input::kRightButton));
    // A held gesture is seen on every frame; without the pause the window would flicker on and
    // off.
    if (!gesture || Time::Now() - CoolDown_ <= 2) return;
    Visible = !Visible;
    CoolDown_ = static_cast<float>(Time::Now());
}

void GuiConsole::OnGui() {
    const auto button = [](int row, std::string_view label) {
        return Gui::Button(Rect::FromSize({Screen::Width() - 150, Screen::Height() / 2 + 100 * row}, {150, 60}), label);
    };
    if (button(0, Visible ? "hide" : "show")) Visible = !Visible;
    if (!Visible) return;
    if (button(1, "clear")) Clear();
    if (button(2, AppConst::IsPrintLog ? "closenetlog" : "opennetlog")) AppConst::IsPrintLog = !AppConst::IsPrintLog;

    const Vec2 edge(EDGE_X, EDGE_Y);
    rcWindow_ = {edge, Screen::Size() - edge};
    Guarded([this] { DrawWindow(); });
}

void GuiConsole::DrawWindow() {
    constexpr int kFontSize = 25;
    const Vec2 padding(8);
    const Rect toolbar = Rect::FromSize(rcWindow_.min + padding, {rcWindow_.Size().x - 2 * padding.x, 60});
    // Starts 76 below the window's top edge: 8 of padding, 60 of toolbar and 8 more.
    const Rect list{{toolbar.min.x, toolbar.max.y + padding.y}, rcWindow_.max - padding};

    Gui::Panel(rcWindow_);
    // Returns the new choice, so a click shows its list in the same frame.
    logTypeChoose_ = Gui::Toolbar(toolbar, logTypeChoose_, logTypeNames_);
    const std::deque<std::string>& entries = logList_[logTypeChoose_];
    Vec2& scroll = scrollPos_[logTypeChoose_];
    if (!entries.empty()) scroll = Gui::ScrollList(list, scroll, entries, kFontSize, kBlack);
}

void QualitySetting::OnFirstFrame() { _qualityLevel = Quality::level; }

void QualitySetting::OnGui() {
    if (Gui::Button(Rect::FromSize({100, 100}, {100, 50}), "调节画质")) {
        // Wraps round: with three names, level 2 is followed by 0. The level also indexes kNames
        // for the label, so it must stay in range.
        _qualityLevel = (_qualityLevel + 1) % static_cast<int>(Quality::kNames.size());
        Quality::level = _qualityLevel;
    }
    Gui::Label(Rect::FromSize({200, 150}, {200, 50}), std::string("当前画质等级：") + Quality::kNames[_qualityLevel]);
}

void AddNodePathToTxtBehaviour::OnCreate() {
    mTransform = GetNode();
    // Walk only appends, so lines from an earlier run would otherwise remain.
    FileManager::DelFile(fileName);
}

Node* AddNodePathToTxtBehaviour::Walk(const Node& parent, std::string_view searchName) const {
    for (Node* child : parent.Children()) {
        const std::string path = PathOf(*child);
        Log::Info(path);
        // Written before the children are visited, so a parent's line stands above theirs.
        FileManager::SaveLine(fileName, child->Name() + "===>" + path);
        if (child->Name() == searchName) return child;
        Walk(*child, searchName);
    }
    return nullptr;
}

std::string AddNodePathToTxtBehaviour::PathOf(const Node& node) const {
    // Climbs until there is no parent or the parent has the starting node's name, which is left
    // out. Below a start named "Root", node B under A gives "A/B". mTransform must be set first,
    // as OnCreate does.
    const Node* parent = node.Parent();
    return parent && parent->Name() != mTransform->Name() ? PathOf(*parent) + "/" + node.Name() : node.Name();
}

}  // namespace game
