// Controls that hold a text: a line to type in, and a list to pick from. Both need a BoxCollider on their node.
#pragma once

#include "engine/input.h"
#include "widgets/label.h"
#include "widgets/pointer.h"
#include "widgets/sprite.h"

namespace platform {

class TextField : public Component, public PointerHandler {
public:
    Ref<Label> label;
    std::string placeholder;  // shown faintly while the field is empty
    int characterLimit = 0;   // 0 for none

    Multicast<> onChange, onSubmit;

    const std::string& Value() const { return value_; }
    void SetValue(std::string_view value);

    void OnSelect(bool isSelected) override;
    void OnPress(bool isDown) override;

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDisable() override { OnSelect(false); }

private:
    void Edit(std::u32string text, size_t caret);
    void HandleKey(Key key);
    void Show();

    std::string value_;
    size_t caret_ = 0;
    Ref<Picture> caretMark_;  // exists while the field has the keyboard
    double editedAt_ = 0;

    FIELDS(TextField, label, placeholder, characterLimit, value_)
};

class PopupList : public Component, public PointerHandler {
public:
    std::vector<std::string> items;
    Ref<Label> label;  // shows the value, and lends its look to the rows
    std::shared_ptr<Atlas> atlas;
    std::string backgroundSprite;
    float rowHeight = 80;

    Multicast<> onChange;

    const std::string& Value() const { return value_; }
    void SetValue(std::string_view value);
    void AddItem(std::string item) { items.push_back(std::move(item)); }
    void Clear() { items.clear(); }

    bool IsOpen() const { return static_cast<bool>(list_); }
    void Open();
    void Close();

    void OnClick() override { Open(); }

protected:
    void OnCreate() override;
    void OnDisable() override { Close(); }

private:
    std::string value_;
    Ref<Node> list_;

    FIELDS(PopupList, items, label, atlas, backgroundSprite, rowHeight, value_)
};

}  // namespace platform
