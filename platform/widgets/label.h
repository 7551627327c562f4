// Text. "[ffad38]" starts a colour and "[-]" ends it; "[url=address]" and "[/url]" enclose a link.
#pragma once

#include "widgets/widget.h"

namespace platform {

class Label : public Widget {
public:
    // What gives way when the text does not fit: the letters' size, the last lines, or the label's size or height.
    // A label without a size resizes freely, and one with only a width resizes its height.
    enum class Overflow { Shrink, Clamp, ResizeFreely, ResizeHeight };
    NESTED_ENUM_NAMES(Overflow, Shrink, Clamp, ResizeFreely, ResizeHeight)
    // Automatic follows the pivot.
    enum class Alignment { Automatic, Left, Center, Right };
    NESTED_ENUM_NAMES(Alignment, Automatic, Left, Center, Right)

    const std::string& Text() const { return text_; }
    void SetText(std::string_view text) { Change(text_, text); }
    const std::string& ext_text() const { return Text(); }
    void Setext_text(std::string_view text) { SetText(text); }

    int FontSize() const { return fontSize_; }
    void SetFontSize(int size) { Change(fontSize_, size); }
    Overflow GetOverflow() const { return overflow_; }
    void SetOverflow(Overflow overflow) { Change(overflow_, overflow); }
    void SetAlignment(Alignment alignment) { Change(alignment_, alignment); }
    void SetMarkup(bool markup) { Change(markup_, markup); }
    // 0 for any number.
    void SetMaxLines(int lines) { Change(maxLines_, lines); }

    // An outline this thick, and a shadow this far to the right and down; both in the effect colour.
    void SetOutline(float thickness) { Change(outline_, thickness); }
    void SetShadow(Vec2 offset) { Change(shadow_, offset); }
    Color EffectColor() const { return effectColor_; }
    void SetEffectColor(Color color) { Change(effectColor_, color); }

    // Multiplies the colour of each line from its top to its bottom.
    Color GradientTop() const { return gradientTop_; }
    Color GradientBottom() const { return gradientBottom_; }
    void SetGradient(Color top, Color bottom) { Change(gradientTop_, top), Change(gradientBottom_, bottom); }

    // Draws the glyphs of these characters into the font's texture as this label draws them at its font size, so that
    // a text of them that it shows later draws no glyph in that frame. For texts known ahead, such as figures.
    void PrepareGlyphs(std::string_view characters) const;

    // The text as laid out: without markup, with a line feed wherever it wraps.
    std::string PrintedText() const;
    int PrintedFontSize() const { return Size(), printedSize_; }
    // The address of the link at a point of the world; empty if there is none.
    std::string LinkAt(Vec3 worldPoint) const;
    // The middle of a caret before the character of that index, in the label's space; and the way back.
    Vec2 CaretPosition(size_t index) const;
    size_t CaretIndexAt(Vec2 localPoint) const;

protected:
    Look Fill(std::vector<QuadVertex>& quads) override;
    Vec2 Measure(Vec2 size) override;
    bool TintsQuads() const override { return false; }
    bool IsOutdated() const override;

private:
    struct Letter {
        char32_t character;
        std::optional<Color> color;
        int link;  // into links_, or -1
        int line = 0;
        float x = 0, advance = 0;
    };

    void Parse();
    // Breaks the letters into lines and gives the size of the block.
    Vec2 Wrap(int fontSize, float width);
    float LinePitch() const { return static_cast<float>(printedSize_) * lineHeight_; }
    // The bottom left of the letter's em square.
    Vec2 Origin(const Letter& letter) const;
    void FillPass(std::vector<QuadVertex>& quads, float outline, Vec2 offset, std::optional<Color> effect) const;

    std::string text_;
    int fontSize_ = 28;
    Overflow overflow_ = Overflow::Shrink;
    Alignment alignment_ = Alignment::Automatic;
    int maxLines_ = 0;
    float maxWidth_ = INFINITY;  // at which a label that resizes freely wraps
    float lineHeight_ = 1.3f;
    float letterSpacing_ = 0;
    bool markup_ = true;
    float outline_ = 0;
    Vec2 shadow_;
    Color effectColor_ = kBlack;
    Color gradientTop_, gradientBottom_;

    std::vector<Letter> letters_;
    std::vector<std::string> links_;
    std::vector<float> lineWidths_;
    int printedSize_ = 0;
    uint32_t fontVersion_ = 0;
    Color filledColor_;

    FIELDS_WITH_BASE(Label, Widget, text_, fontSize_, overflow_, alignment_, maxLines_, maxWidth_, lineHeight_,
                     letterSpacing_, markup_, outline_, shadow_, effectColor_, gradientTop_, gradientBottom_)
};

}  // namespace platform
