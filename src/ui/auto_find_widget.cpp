/*
 * Walks the node tree below a page once and files each node it reaches in compHashTable, under its
 * name and the first widget kind found on it. Click handlers are attached during that same walk,
 * so setCallBack stores the callback before it builds. Build does nothing once the table has
 * entries, so nodes added later are not found.
 */
#include "ui/auto_find_widget.h"

#include "base/text.h"
#include "core/debugger.h"
#include "engine/physics/physics.h"
#include "ui/better_grid.h"
#include "widgets/layout.h"
#include "widgets/scroll_view.h"
#include "widgets/text_field.h"

namespace game {

void AutoFindWidget::setCallBack(Delegate<Node&> onClick) {
    callback = std::move(onClick);
    Build();
}

void AutoFindWidget::Build() {
    if (compHashTable.empty()) Visit(GetNode());
}

void AutoFindWidget::Record(const std::string& key, Tracked& entry) {
    std::string free = key;
    // Repeated keys get a number: "a_Label", then "a_Label@0", then "a_Label@1".
    for (int number = 0; compHashTable.contains(free); ++number) free = key + "@" + std::to_string(number);
    compHashTable[free] = entry;
}

template <class... Kinds>
void AutoFindWidget::RecordFirstOf(Node& node) {
    const auto tryKind = [&]<class Kind>(Kind* widget) {
        if (widget) Record(Key<Kind>(node.Name()), *widget);
        return widget != nullptr;
    };
    // The fold stops at the first kind present, so the order of Kinds decides the key.
    if (!(tryKind(node.Get<Kinds>()) || ...)) Record(Key<Node>(node.Name()), node);
}

void AutoFindWidget::Visit(Node& node) {
    if (callback && node.Get<BoxCollider>()) {
        Toggle* toggle = node.Get<Toggle>();
        toggle ? toggle->SetToggleOnClick(callback) : EventListener::SetOnClick(node, callback);
    }
    RecordFirstOf<Picture, Sprite, Label, TextField, Grid, UIBetterGrid, Table, ScrollView, Panel, Toggle, Slider>(
        node);

    // The starting node is exempt, so a "$" in its own name doesn't keep its children from being
    // recorded.
    if (&node != &GetNode() && node.Name().find('$') != std::string::npos) return;
    for (Node* child : node.Children()) Visit(*child);
}

const WidgetTable& AutoFindWidget::GetAllComponents() {
    Build();
    return compHashTable;
}

WidgetTable AutoFindWidget::GetAllComponentsReplace() {
    WidgetTable table;
    for (const auto& [_, entry] : GetAllComponents()) {
        if (!entry) continue;
        const auto* component = dynamic_cast<const Component*>(entry.Get());
        const auto parts =
            text::Split((component ? component->GetNode() : static_cast<const Node&>(*entry)).Name(), '_');
        if (parts.size() < 3) continue;
        const std::string key = std::string(parts[2]).append("_").append(parts[1]);
        // When two names shorten to the same key, the first one recorded keeps it.
        if (!table.contains(key)) table[key] = entry;
    }
    return table;
}

void AutoFindWidget::WarnOfMissing(std::string_view tag) {
    Debugger::LogWarning(std::string(tag) + "==>不包含此名字组件 请检查！！");
}

}  // namespace game
