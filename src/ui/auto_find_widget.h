// Finds the widgets of a page or a list item by their tags, such as "@_lbl_gold", and binds its buttons.
// A node whose name holds "$" is an item template: it is recorded, but nothing below it.
#pragma once

#include <string>

#include "base/ordered_map.h"
#include "engine/node.h"
#include "prelude.h"

namespace game {

// Widgets, and plain nodes, by key.
class WidgetTable : public OrderedMap<std::string, Ref<Tracked>> {
public:
    // Empty when there is none of that kind.
    template <class T>
    Ref<T> Get(std::string_view key) const {
        const Ref<Tracked>* entry = Find(key);
        return entry ? dynamic_cast<T*>(entry->Get()) : nullptr;
    }
};

class AutoFindWidget : public Component {
public:
    static AutoFindWidget& Get(Node& go) { return go.GetOrAdd<AutoFindWidget>(); }

    // Binds every node with a collider, unless the table has been built already.
    void setCallBack(Delegate<Node&> onClick);

    // A node is recorded as the first of these that it carries: Picture, Sprite, Label, TextField, Grid, UIBetterGrid,
    // Table, ScrollView, Panel, Toggle, Slider; else as a plain Node, whose other components can then be had too.
    template <class T>
    Ref<T> MyGetComponentByName(std::string_view tag) {
        Build();
        Ref<T> found = GetComponentByUniName<T>(tag);
        if constexpr (!std::is_same_v<T, Node>) {
            if (const Ref<Node> node = found ? nullptr : GetComponentByUniName<Node>(tag)) found = node->Get<T>();
        }
        if (!found) WarnOfMissing(tag);
        return found;
    }

    template <class T>
    void Find(Ref<T>& widget, std::string_view tag) {
        widget = MyGetComponentByName<T>(tag);
    }

    template <class T>
    Ref<T> GetComponentByUniName(std::string_view name) const {
        return compHashTable.Get<T>(Key<T>(name));
    }

    const WidgetTable& GetAllComponents();
    // Under shorter keys: "@_lbl_level" as "level_lbl".
    WidgetTable GetAllComponentsReplace();

private:
    template <class T>
    static std::string Key(std::string_view name) {
        if constexpr (Reflected<T>) return std::string(name).append("_").append(TypeName<T>());
        return std::string(name).append("_Node");
    }

    template <class... Kinds>
    void RecordFirstOf(Node& node);
    void Record(const std::string& key, Tracked& entry);
    void Build();
    void Visit(Node& node);
    static void WarnOfMissing(std::string_view tag);

    WidgetTable compHashTable;
    Delegate<Node&> callback;
};

}  // namespace game
