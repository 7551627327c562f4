/*
 * Keeps the widgets of list items and fills the parts that several pages have in common. A
 * recycling grid names its items by row; RowNumber reads that name, and BoundRows ties the row to
 * the widgets of the item showing it. Pages then reach a row through Find, which gives null when
 * it has no item.
 */
#include "features/feature_page.h"

#include "base/text.h"
#include "core/my_tools.h"
#include "engine/physics/physics.h"

namespace game {

const ItemWidgets& BoundRows::Bind(int row, Node& item, Delegate<Node&> onClick) {
    // An item recycled from row 1 to row 6 must lose its entry for 1, or changes meant for row 1
    // would be drawn on row 6.
    std::erase_if(*this, [&](const auto& bound) { return bound.second.Item().Get() == &item; });
    return insert_or_assign(row, ItemWidgets(item, std::move(onClick))).first->second;
}

const ItemWidgets* BoundRows::Find(int row) const {
    const auto found = find(row);
    return found == end() || !found->second.Item() ? nullptr : &found->second;
}

int RowNumber(const Node& item) { return text::Parse<int>(item.Name()); }

ItemWidgets AddItem(const Node& original, Node& parent, int index) {
    Node& item = AddChild(parent, original);
    item.SetName(MyTools::getFourStrByZero(index));
    return ItemWidgets(item);
}

void SetUsable(Sprite& button, bool usable) {
    button.SetIsGray(!usable);
    button.GetNode().Get<BoxCollider>()->SetEnabled(usable);
}

bool ShowProgress(const ItemWidgets& row, int progress, int target, const char* pattern) {
    // Progress 0 skips the division, as 0 / 0 would give NaN; 3 of 5 gives 0.6, and 5 of 5 reaches
    // the target.
    const float ratio = progress == 0 ? 0 : static_cast<float>(progress) / static_cast<float>(target);
    row.Bar("explore").SetValue(ratio);
    row.Lbl("Value").SetText(text::Format(pattern, progress, target));
    return ratio >= 1;
}

void PrizeOfferView::Bind(AutoFindWidget& widgets) {
    widgets.Find(gold_tex, "@_tex_gold");
    widgets.Find(num_lbl, "@_lbl_num");
    widgets.Find(title_lbl, "@_lbl_title");
    widgets.Find(doubleget_lbl, "@_lbl_doubleget");
    widgets.Find(tips_lbl, "@_lbl_tips");
}

void PrizeOfferView::ShowMultiple(int multiple) const {
    const std::string numeral = UI_TEXT_TIPS::NumberToBig(multiple);
    title_lbl->SetText(fmt::format(UI_TEXT_TIPS::UI_TIPS_TASKTITLE, numeral));
    doubleget_lbl->SetText(title_lbl->Text());
    tips_lbl->SetText(fmt::format(UI_TEXT_TIPS::UI_TIPS_TASKTIPS, numeral));
}

}  // namespace game
