// What the feature pages share: the widgets of their lists, and the offer of a video.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "data/tables/tables.h"
#include "net/messages/common.h"
#include "ui/base_ctrl.h"
#include "ui/page_rules.h"
#include "ui/text_tips.h"
#include "widgets/controls.h"
#include "widgets/label.h"
#include "widgets/sprite.h"

namespace game {

// The widgets of one list item by the last word of their tags: Lbl("cost") is "@_lbl_cost". A missing one throws.
class ItemWidgets {
public:
    explicit ItemWidgets(Node& item, Delegate<Node&> onClick = {})
        : item_(item), table_(BaseCtrl::GetAllComponents(item, std::move(onClick))) {}

    Label& Lbl(const std::string& name) const { return *table_.Get<Label>(name + "_lbl"); }
    Sprite& Sp(const std::string& name) const { return *table_.Get<Sprite>(name + "_sp"); }
    Picture& Tex(const std::string& name) const { return *table_.Get<Picture>(name + "_tex"); }
    Slider& Bar(const std::string& name) const { return *table_.Get<Slider>(name + "_slider"); }
    Node& Obj(const std::string& name) const { return *table_.Get<Node>(name + "_obj"); }

    const Ref<Node>& Item() const { return item_; }

private:
    Ref<Node> item_;
    WidgetTable table_;
};

// The rows of a recycling grid that have an item at the moment.
class BoundRows : public std::map<int, ItemWidgets> {
public:
    // The item leaves the row it showed before.
    const ItemWidgets& Bind(int row, Node& item, Delegate<Node&> onClick);
    const ItemWidgets* Find(int row) const;
};

// The number that a grid has named the item with, counted from 1.
int RowNumber(const Node& item);
// A shown copy of the template, named by its index.
ItemWidgets AddItem(const Node& original, Node& parent, int index);

inline void SetShown(Component& widget, bool shown) { widget.GetNode().SetActive(shown); }
// A button that cannot be used is grey and takes no touches.
void SetUsable(Sprite& button, bool usable);
// Fills a quest's bar and the text on it, and tells whether the target is reached.
bool ShowProgress(const ItemWidgets& row, int progress, int target, const char* pattern);

// The widgets of the two popups that offer a prize multiplied for a video.
struct PrizeOfferView {
    Ref<Picture> gold_tex;
    Ref<Label> num_lbl, title_lbl, doubleget_lbl, tips_lbl;

    void Bind(AutoFindWidget& widgets);
    void ShowMultiple(int multiple) const;
};

}  // namespace game
