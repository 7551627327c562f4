/*
 * Runs a text input and a drop-down list. In the text field, typing, keys, presses and SetValue
 * all pass through Edit, which trims and stores the text, redraws it with Show and then reports a
 * changed value. The text is kept as UTF-8 but the caret counts decoded characters, so each edit
 * decodes, changes and encodes again. The caret's mark exists only while the field is selected and
 * serves as the flag for that. The list builds its nodes when opened and closes by destroying
 * them.
 */
#include "widgets/text_field.h"

#include "base/utf8.h"
#include "engine/physics/physics.h"
#include "engine/register.h"
#include "engine/render/texture.h"
#include "engine/time.h"

namespace platform {
namespace {

constexpr float kPlaceholderAlpha = 0.45f;
constexpr int kListDepthAbovePanel = 50;

}  // namespace

REGISTER_COMPONENT(TextField)
REGISTER_COMPONENT(PopupList)

void TextField::OnCreate() {
    if (label) label->SetMarkup(false);
    Show();
}

// The byte count is never less than the number of characters, so Edit's clamp puts the caret at
// the end: "é" has two bytes and the caret lands at 1.
void TextField::SetValue(std::string_view value) { Edit(utf8::Decode(value), value.size()); }

void TextField::Edit(std::u32string text, size_t caret) {
    // The cut comes before the caret is clamped, so the caret cannot point past the shortened
    // text.
    if (characterLimit > 0 && std::ssize(text) > characterLimit) text.resize(characterLimit);
    caret_ = std::min(caret, text.size());
    // Restarts the blinking, so that the caret is visible right after an edit.
    editedAt_ = Time::RealNow();
    const std::string before = std::exchange(value_, utf8::Encode(text));
    Show();
    // Comes last, so listeners find value and label up to date. Moving the caret passes the same
    // text through Edit and normally stays silent here.
    if (value_ != before) onChange();
}

void TextField::OnSelect(bool isSelected) {
    // Returns when the state is already the wanted one. A disabled field refuses selection but can
    // still be deselected, which OnDisable relies on.
    if (isSelected == static_cast<bool>(caretMark_) || !label || (isSelected && !Enabled())) return;
    Input::wantsText = isSelected;
    if (isSelected) {
        caretMark_ = Node::Create("caret", &label->GetNode()).Add<Picture>();
        caretMark_->SetMainTexture(Texture::White());
        caretMark_->SetSize({3, label->FontSize()});
        caretMark_->SetDepth(label->Depth());
    } else {
        std::exchange(caretMark_, nullptr)->GetNode().DestroyNow();
    }
    Show();
}

void TextField::OnPress(bool isDown) {
    if (!isDown || !label) return;
    // Selecting comes first, so that the Show within Edit already has a caret to move.
    OnSelect(true);
    Edit(utf8::Decode(value_), label->CaretIndexAt(label->GetNode().ToLocal(Pointer::Current()->WorldPosition())));
}

void TextField::OnFrame() {
    if (!caretMark_) return;
    std::u32string typed = utf8::Decode(Input::Text());
    // Drops control characters such as tab and newline, which would otherwise enter the value as
    // text.
    std::erase_if(typed, [](char32_t character) { return character < U' '; });
    if (!typed.empty()) {
        std::u32string text = utf8::Decode(value_);
        // Takes only what still fits: with a limit of 10 and 8 characters present, two of five
        // typed ones remain. Leaving the cut to Edit would lose the end of the old text when
        // typing in its middle. The max keeps a text already over the limit from giving a negative
        // count.
        if (characterLimit > 0) typed = typed.substr(0, std::max<ptrdiff_t>(0, characterLimit - std::ssize(text)));
        Edit(text.insert(caret_, typed), caret_ + typed.size());
    }
    for (const Key key : Input::Keys()) HandleKey(key);
    // The composition and the blinking change without an edit, so the label is redrawn on each
    // frame while selected.
    Show();
}

void TextField::HandleKey(Key key) {
    std::u32string text = utf8::Decode(value_);
    // At the start this stays 0, so Backspace erases nothing and Left does not wrap below zero.
    const size_t previous = caret_ - (caret_ > 0);
    switch (key) {
        case Key::Backspace: return Edit(text.erase(previous, caret_ - previous), previous);
        case Key::Delete: return Edit(text.erase(caret_, 1), caret_);
        case Key::Left: return Edit(text, previous);
        // May go one past the end, which Edit clamps.
        case Key::Right: return Edit(text, caret_ + 1);
        case Key::Home: return Edit(text, 0);
        case Key::End: return Edit(text, text.size());
        case Key::Escape: return Pointer::Select(nullptr);
        // Deselects before submitting, so that a listener which selects another field keeps its
        // choice.
        case Key::Return: Pointer::Select(nullptr); return onSubmit();
    }
}

void TextField::Show() {
    if (!label) return;
    const bool hinting = value_.empty() && !caretMark_;
    label->SetAlpha(hinting ? kPlaceholderAlpha : 1);
    if (!caretMark_) return label->SetText(hinting ? placeholder : value_);

    // Text still being composed in an input method is shown at the caret but not stored in value_;
    // the caret is drawn behind it.
    const std::u32string composition = utf8::Decode(Input::Composition());
    label->SetText(utf8::Encode(utf8::Decode(value_).insert(caret_, composition)));
    caretMark_->GetNode().SetLocalPosition({label->CaretPosition(caret_ + composition.size()), 0});
    // Visible for the first half of each second since the last edit: at 0.3 it shows, at 0.7 it is
    // hidden, at 1.2 it shows again.
    caretMark_->SetColor(label->GetColor().WithAlpha(std::fmod(Time::RealNow() - editedAt_, 1.0) < 0.5));
}

void PopupList::OnCreate() {
    // The first item becomes the default without raising onChange.
    if (value_.empty() && !items.empty()) value_ = items.front();
    if (label) label->SetText(value_);
}

void PopupList::SetValue(std::string_view value) {
    // Neither checks that the value is among the items nor compares it with the old one, so
    // onChange is raised on every call.
    value_ = value;
    if (label) label->SetText(value_);
    onChange();
}

void PopupList::Open() {
    const Panel* panel = GetNode().GetInParents<Panel>();
    if (IsOpen() || !Enabled() || items.empty() || !panel || !label) return;
    const Rect own = WidgetBounds(GetNode());
    const Vec2 row(own.Size().x, rowHeight), whole(row.x, row.y * static_cast<float>(items.size()));

    list_ = Node::Create("list", &GetNode());
    // Keeps the open list out of WidgetBounds, so it does not enlarge what is measured around its
    // owner.
    list_->SetTag("NoCalcBounds");
    // Puts the list's top edge at the owner's bottom edge; three rows of 80 are 240 high, so the
    // centre lies 120 below it.
    list_->SetLocalPosition({own.Center().x, own.min.y - whole.y / 2, 0});
    list_->Add<Panel>().SetDepth(panel->Depth() + kListDepthAbovePanel);
    Sprite& background = list_->Add<Sprite>();
    background.SetAtlas(atlas);
    background.SetSpriteName(backgroundSprite);
    background.SetSize(whole);
    // A tap anywhere else closes the list.
    list_->Add<BoxCollider>().size = {WidgetRoot::ScreenSize() * 3.0f, 0};
    EventListener::SetOnClick(*list_, {this, [this](Node&) { Close(); }});

    // The rows go from the top down around the list's centre: three rows of 80 stand at 80, 0 and
    // -80.
    float y = (whole.y - row.y) / 2;
    for (const std::string& item : items) {
        Node& node = Node::Create(item, list_.Get());
        node.SetLocalPosition({0, std::exchange(y, y - row.y), 0});
        Label& text = node.Add<Label>();
        text.SetSize(row);
        text.SetFontSize(label->FontSize());
        text.SetColor(label->GetColor());
        text.SetText(item);
        node.Add<BoxCollider>().size = {row, 0};
        EventListener::SetOnClick(node, {this, [this](Node& chosen) { Close(), SetValue(chosen.Name()); }});
    }
}

void PopupList::Close() {
    // Does nothing while no list is open, so OnDisable can call it at any time.
    if (list_) list_->DestroyNow();
}

}  // namespace platform
