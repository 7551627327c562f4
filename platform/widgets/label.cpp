/*
 * Turns marked-up text into placed letters and those into quads. Measure runs Parse once and then
 * Wrap, again for each smaller size it tries, and leaves its result in letters_, lineWidths_ and
 * printedSize_. Drawing, link lookup and caret placement all read these through Origin, so the
 * three must stay in step. The public queries on printed text call Size() before they read them.
 */
#include "widgets/label.h"

#include "base/utf8.h"
#include "engine/register.h"
#include "engine/render/font.h"
#include "widgets/panel.h"

namespace platform {
namespace {

constexpr int kSmallestFontSize = 8;

// Glyphs are drawn at the size they have on the screen.
int PixelSize(int fontSize) {
    // At an adjustment of 0.5, size 20 is drawn with 40 pixels. The result is at least 1 because
    // callers divide by it.
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) / WidgetRoot::PixelSizeAdjustment())));
}

bool IsIdeograph(char32_t character) { return character >= 0x2E80; }

// Latin text breaks after a space, Chinese anywhere but before closing or after opening punctuation.
bool MayBreakBetween(char32_t before, char32_t after) {
    constexpr std::u32string_view kClosing = U" ,.!?:;%)，。！？：；、）」』】》…", kOpening = U"(（「『【《";
    // The space is among the closing characters, so a line may break after a space but not before
    // one.
    if (kClosing.find(after) != kClosing.npos || kOpening.find(before) != kOpening.npos) return false;
    return before == U' ' || IsIdeograph(before) || IsIdeograph(after);
}

}  // namespace

REGISTER_COMPONENT(Label)

void Label::Parse() {
    letters_.clear();
    links_.clear();
    std::vector<Color> colors;
    int link = -1;

    const auto takeTag = [&](std::string_view tag) {
        // A tag that starts with '#' is not tried as a colour, so it is printed as text.
        if (const auto color = tag.starts_with('#') ? std::nullopt : Color::Parse(tag)) {
            colors.push_back(*color);
        } else if (tag == "-") {
            if (!colors.empty()) colors.pop_back();
        } else if (tag.starts_with("url=")) {
            link = static_cast<int>(links_.size());
            links_.emplace_back(tag.substr(4));
        } else if (tag == "/url") {
            link = -1;
        } else {
            return false;
        }
        return true;
    };

    for (std::string_view rest = text_; !rest.empty();) {
        // When takeTag refuses a tag, only its '[' is taken as a letter and the scan goes on
        // behind it, so unknown tags are printed in full.
        const size_t close = markup_ && rest.front() == '[' ? rest.find(']') : rest.npos;
        if (close != rest.npos && takeTag(rest.substr(1, close - 1))) {
            rest.remove_prefix(close + 1);
        } else {
            letters_.push_back({utf8::Take(rest), colors.empty() ? std::optional<Color>() : colors.back(), link});
        }
    }
}

Vec2 Label::Wrap(int fontSize, float width) {
    printedSize_ = fontSize;
    lineWidths_.clear();
    const int pixelSize = PixelSize(fontSize);
    // Makes up for the rounding to whole pixels: size 15 at an adjustment of 2 is drawn with 8
    // pixels of 1.875 units each, which is 15 again.
    const float unitsPerPixel = static_cast<float>(fontSize) / static_cast<float>(pixelSize);

    float pen = 0;
    size_t lineStart = 0, lastBreak = 0;
    const auto endLine = [&](size_t end) {
        // Spaces and line ends at the end of a line add no width, so they do not shift centred or
        // right-aligned text.
        size_t last = end;
        while (last > lineStart && letters_[last - 1].character <= U' ') --last;
        lineWidths_.push_back(last > lineStart ? letters_[last - 1].x + letters_[last - 1].advance : 0);
        lineStart = end;
        pen = 0;
    };

    for (size_t i = 0; i < letters_.size();) {
        Letter& letter = letters_[i];
        letter.advance =
            letter.character < U' ' ? 0 : Font::Default().Advance(letter.character, pixelSize) * unitsPerPixel;
        if (i > lineStart && MayBreakBetween(letters_[i - 1].character, letter.character)) lastBreak = i;
        // Spaces may hang over the edge and never force a wrap. The first letter of a line is
        // always accepted, however narrow the label, or the loop would not advance.
        if (i > lineStart && letter.character > U' ' && pen + letter.advance > width + 0.5f) {
            // Goes back to the last break, and the letters after it are placed again on the new
            // line. Without a break in this line the word is cut at the letter that does not fit.
            if (lastBreak > lineStart) i = lastBreak;
            endLine(i);
            continue;
        }
        letter.line = static_cast<int>(lineWidths_.size());
        letter.x = pen;
        pen += letter.advance + letterSpacing_;
        ++i;
        // The line end belongs to the line it closes, so text that ends in one gets an empty last
        // line.
        if (letter.character == U'\n') endLine(i);
    }
    // Adds a line even for empty text; the maximum below needs at least one.
    endLine(letters_.size());
    return {std::ranges::max(lineWidths_), fontSize + LinePitch() * static_cast<float>(lineWidths_.size() - 1)};
}

Vec2 Label::Measure(Vec2 size) {
    // A height of 0 picks the mode and keeps it in overflow_: (0, 0) grows both ways, while (200,
    // 0) wraps at 200 and grows in height.
    if (size.y == 0) overflow_ = size.x == 0 ? Overflow::ResizeFreely : Overflow::ResizeHeight;
    Parse();
    if (overflow_ == Overflow::ResizeFreely) return glm::ceil(Wrap(fontSize_, maxWidth_));

    Vec2 block = Wrap(fontSize_, size.x);
    if (overflow_ == Overflow::ResizeHeight) size.y = std::ceil(block.y);

    const auto overflows = [&] { return block.y > size.y || (maxLines_ > 0 && std::ssize(lineWidths_) > maxLines_); };
    // Each smaller size is wrapped afresh, since smaller letters may need fewer lines.
    while (overflow_ == Overflow::Shrink && overflows() && printedSize_ > kSmallestFontSize) {
        block = Wrap(printedSize_ - 1, size.x);
    }
    // What still does not fit loses whole lines from the end, but the first line stays.
    for (; overflows() && lineWidths_.size() > 1; block.y -= LinePitch()) lineWidths_.pop_back();
    // Origin looks up lineWidths_ by a letter's line, so letters of dropped lines must go too.
    std::erase_if(letters_, [&](const Letter& letter) { return letter.line >= std::ssize(lineWidths_); });
    return size;
}

Vec2 Label::Origin(const Letter& letter) const {
    const Rect box = LocalRect();
    Vec2 align = PivotOffset(GetPivot());
    // Enumerator 1 gives 0, 2 gives 0.5 and 3 gives 1, the share of the free width that goes to
    // the left of the line.
    if (alignment_ != Alignment::Automatic) align.x = 0.5f * static_cast<float>(static_cast<int>(alignment_) - 1);

    // Lines count from the top but y grows upwards: of three lines, the first is raised by two
    // pitches.
    const float linesBelow = static_cast<float>(std::ssize(lineWidths_) - 1 - letter.line);
    const Vec2 block(lineWidths_[letter.line], printedSize_ + LinePitch() * static_cast<float>(lineWidths_.size() - 1));
    return glm::round(box.min + (box.Size() - block) * align + Vec2(letter.x, LinePitch() * linesBelow));
}

void Label::FillPass(std::vector<QuadVertex>& quads, float outline, Vec2 offset, std::optional<Color> effect) const {
    Font& font = Font::Default();
    const int pixelSize = PixelSize(printedSize_);
    const float em = static_cast<float>(printedSize_), unitsPerPixel = em / static_cast<float>(pixelSize);
    const float baseline = std::round(font.Metrics(pixelSize).descent) * unitsPerPixel;

    for (const Letter& letter : letters_) {
        if (letter.character <= U' ') continue;
        const Glyph glyph = font.GetGlyph(letter.character, pixelSize, outline / unitsPerPixel);
        const Rect inEm =
            Rect::FromSize(glyph.box.min * unitsPerPixel + Vec2(0, baseline), glyph.box.Size() * unitsPerPixel);
        // The gradient spans the font size, not each glyph: a glyph from 0.25 to 0.75 em shows
        // only the middle half of it.
        const auto shade = [&](float y) {
            if (effect) return *effect;
            return letter.color.value_or(filledColor_) * Lerp(gradientBottom_, gradientTop_, Clamp01(y / em));
        };
        const Rect box = Rect::FromSize(Origin(letter) + offset + inEm.min, inEm.Size());
        AddQuad(quads, box, glyph.uv, shade(inEm.min.y), shade(inEm.max.y));
    }
}

Widget::Look Label::Fill(std::vector<QuadVertex>& quads) {
    // Noted before glyphs are requested: if that changes the font's version, IsOutdated reports
    // it.
    fontVersion_ = Font::Default().Version();
    // Alpha is left out here and in IsOutdated, so a fade alone does not make the label outdated.
    filledColor_ = color_.WithAlpha(1);
    // The passes run from back to front: shadow, outline, then the letters. A positive shadow_.y
    // points down, hence the sign.
    if (shadow_ != Vec2()) FillPass(quads, outline_, {shadow_.x, -shadow_.y}, effectColor_);
    if (outline_ > 0) FillPass(quads, outline_, {}, effectColor_);
    FillPass(quads, 0, {}, std::nullopt);
    return {Font::Default().GlyphTexture()};
}

bool Label::IsOutdated() const {
    return fontVersion_ != Font::Default().Version() || filledColor_ != color_.WithAlpha(1);
}

void Label::PrepareGlyphs(std::string_view characters) const {
    Font& font = Font::Default();
    const int pixelSize = PixelSize(fontSize_);
    const float unitsPerPixel = static_cast<float>(fontSize_) / static_cast<float>(pixelSize);
    // The passes of Fill: the shadow's and the outline's glyph is the outlined one.
    const bool hasEffect = shadow_ != Vec2() || outline_ > 0;
    for (std::string_view rest = characters; !rest.empty();) {
        const char32_t character = utf8::Take(rest);
        if (character <= U' ') continue;
        if (hasEffect) font.GetGlyph(character, pixelSize, outline_ / unitsPerPixel);
        font.GetGlyph(character, pixelSize);
    }
}

std::string Label::PrintedText() const {
    Size();
    std::string text;
    int line = 0;
    for (const Letter& letter : letters_) {
        // Adds a line end where the text was wrapped; a line that closes with its own gets no
        // second one.
        if (std::exchange(line, letter.line) != letter.line && !text.ends_with('\n')) text += '\n';
        utf8::Append(text, letter.character);
    }
    return text;
}

std::string Label::LinkAt(Vec3 worldPoint) const {
    Size();
    const Vec2 point = GetNode().ToLocal(worldPoint);
    for (const Letter& letter : letters_) {
        // The extra unit covers the gap that rounding in Origin can leave between neighbours.
        const Rect box = Rect::FromSize(Origin(letter), {letter.advance + 1, printedSize_});
        if (letter.link >= 0 && box.Contains(point)) return links_[letter.link];
    }
    return "";
}

Vec2 Label::CaretPosition(size_t index) const {
    Size();
    const Letter letter = letters_.empty() ? Letter{} : letters_[std::min(index, letters_.size() - 1)];
    // An index past the last letter puts the caret at that letter's right edge. The height is the
    // middle of the line.
    return Origin(letter) + Vec2(index < letters_.size() ? 0 : letter.advance, 0.5f * static_cast<float>(printedSize_));
}

size_t Label::CaretIndexAt(Vec2 localPoint) const {
    Size();
    size_t nearest = 0;
    const auto distance = [&](size_t index) { return glm::distance(CaretPosition(index), localPoint); };
    // The count includes the place after the last letter; on a tie the lower index wins.
    for (size_t index = 1; index <= letters_.size(); ++index) {
        if (distance(index) < distance(nearest)) nearest = index;
    }
    return nearest;
}

}  // namespace platform
