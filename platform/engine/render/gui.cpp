/*
 * Collects the controls called during a frame into sheets of quads, one sheet per layer, and draws
 * them together at the end. Fill adds rectangles at once, while Write only notes letters and their
 * pens, which SetLetters turns into quads at drawing time. BeginFrame has to run before a frame's
 * controls, as it empties the sheets and updates the pointer state that buttons and lists test
 * against. Areas come in with y down and are stored with y negated.
 */
#include "engine/render/gui.h"

#include <array>
#include <glm/ext/matrix_clip_space.hpp>

#include "base/utf8.h"
#include "engine/input.h"
#include "engine/render/font.h"
#include "engine/render/quad_batch.h"
#include "engine/screen.h"

namespace platform {
namespace {

constexpr Color kPanelColor = Color::FromHex(0xF4F4F4E0);
constexpr Color kButtonColor = Color::FromHex(0x1F2A44D8);
constexpr Color kChosenColor = Color::FromHex(0x2F86C8F0);
constexpr float kLineSpacing = 1.25f;
constexpr float kPixelsPerWheelUnit = 1000;
constexpr float kButtonGap = 2;

// Draw goes through the sheets in this order, so it decides what lies on top.
enum Sheet { kPanels, kListText, kButtons, kButtonText, kSheetCount };

struct Letter {
    char32_t character;
    Vec2 pen;
    int fontSize;
    Color color;
};

struct State {
    std::array<std::vector<QuadVertex>, kSheetCount> sheets;
    std::array<std::vector<Letter>, kSheetCount> letters;  // of the sheets of text
    std::array<gpu::Copy, kSheetCount> copies;
    // In screen pixels from the top left, unlike the sheets. `pressedAt` outlasts the release, so
    // that the release can be matched to where its press began.
    Vec2 pointer, pressedAt, moved;
} state;

// The sheets are kept with y up, as glyphs are.
void Fill(Sheet sheet, const Rect& area, Color color) {
    // Negating y swaps the ends: an area from 10 to 40 becomes -40 to -10, so min stays below max.
    AddQuad(state.sheets[sheet], {{area.min.x, -area.max.y}, {area.max.x, -area.min.y}}, {}, color);
}

void Write(Sheet sheet, Vec2 topLeft, std::string_view text, int fontSize, Color color) {
    Font& font = Font::Default();
    // The pen stands on the baseline: for a top at 100 and an ascent of 20, its y is -120.
    Vec2 pen(topLeft.x, -topLeft.y - font.Metrics(fontSize).ascent);
    while (!text.empty()) {
        const char32_t character = utf8::Take(text);
        state.letters[sheet].push_back({character, pen, fontSize, color});
        pen.x += font.Advance(character, fontSize);
    }
}

// The glyphs are taken only as the text is drawn, after all else, so that a glyph texture which grows or starts afresh
// meanwhile voids no text laid out before.
void SetLetters(Sheet sheet) {
    Font& font = Font::Default();
    font.LayOut([&] {
        // Starting from an empty sheet makes this repeatable: a second run replaces the quads
        // instead of doubling them.
        state.sheets[sheet].clear();
        for (const Letter& letter : state.letters[sheet]) {
            const Glyph glyph = font.GetGlyph(letter.character, letter.fontSize);
            // Rounded only here, while the pen itself keeps its fractions, so rounding errors do
            // not add up along a line.
            const Vec2 at = glm::round(letter.pen);
            AddQuad(state.sheets[sheet], {at + glyph.box.min, at + glyph.box.max}, glyph.uv, letter.color);
        }
    });
}

struct Line {
    std::string_view text;
    float width = 0;
};

// Takes from the text as much as fits on one line, and at least one character.
Line TakeLine(std::string_view& text, float room, int fontSize) {
    const std::string_view whole = text;
    Line line;
    // The text moves on only after a character has been accepted, so one that does not fit stays
    // for the next line.
    for (std::string_view rest = text; !rest.empty(); text = rest) {
        const char32_t character = utf8::Take(rest);
        if (character == '\n') {
            // The line break is consumed but belongs to no line: "ab\ncd" gives "ab" and leaves
            // "cd".
            text = rest;
            break;
        }
        const float width = line.width + Font::Default().Advance(character, fontSize);
        // A first character wider than the room is taken all the same; otherwise callers that loop
        // until the text is empty would never end.
        if (width > room && !line.text.empty()) break;
        line = {whole.substr(0, whole.size() - rest.size()), width};
    }
    return line;
}

// Press and pointer must both be inside, so sliding off a button before letting go cancels the
// click.
bool PressedIn(const Rect& area) { return area.Contains(state.pressedAt) && area.Contains(state.pointer); }

bool Choice(const Rect& area, std::string_view text, bool chosen) {
    const bool held = Input::MouseHeld(Input::kLeftButton) && PressedIn(area);
    Fill(kButtons, area, chosen || held ? kChosenColor : kButtonColor);
    const Line line = TakeLine(text, area.Size().x, Gui::kFontSize);
    Write(kButtonText, area.Center() - Vec2(line.width, Gui::kFontSize) / 2.0f, line.text, Gui::kFontSize, kWhite);
    return Input::MouseReleased(Input::kLeftButton) && PressedIn(area);
}

}  // namespace

bool Gui::Button(const Rect& area, std::string_view text) { return Choice(area, text, false); }

void Gui::Label(const Rect& area, std::string_view text) {
    // Only the width limits the text; lines carry on below the bottom of the area.
    for (Vec2 at = area.min; !text.empty(); at.y += kFontSize * kLineSpacing) {
        Write(kButtonText, at, TakeLine(text, area.Size().x, kFontSize).text, kFontSize, kWhite);
    }
}

void Gui::Panel(const Rect& area) { Fill(kPanels, area, kPanelColor); }

int Gui::Toolbar(const Rect& area, int chosen, std::span<const std::string> names) {
    int choice = chosen;
    for (int i = 0; i < std::ssize(names); ++i) {
        const float pitch = area.Size().x / static_cast<float>(names.size());
        // The gap comes out of each cell: three names across 300 pixels give cells 98 wide,
        // starting at 0, 100 and 200.
        const Rect cell = Rect::FromSize(area.min + Vec2(pitch * i, 0), {pitch - kButtonGap, area.Size().y});
        if (Choice(cell, names[i], i == chosen)) choice = i;
    }
    return choice;
}

Vec2 Gui::ScrollList(const Rect& area, Vec2 scroll, const std::deque<std::string>& texts, int fontSize, Color color) {
    // These are views into `texts`, good for this call alone.
    static std::vector<std::string_view> lines;
    lines.clear();
    for (std::string_view text : texts) {
        // The test comes last, so that an empty text still takes up a line.
        do lines.push_back(TakeLine(text, area.Size().x, fontSize).text);
        while (!text.empty());
    }

    if (area.Contains(state.pointer)) scroll.y -= Input::Wheel().y * kPixelsPerWheelUnit;
    // Goes by where the press began, so a drag continues when the pointer leaves the list.
    if (Input::MouseHeld(Input::kLeftButton) && area.Contains(state.pressedAt)) scroll.y -= state.moved.y;
    const float pitch = fontSize * kLineSpacing;
    // Ten lines of pitch 25 in an area 200 high scroll from 0 to 50. When everything fits, the
    // limit is 0.
    scroll.y = std::clamp(scroll.y, 0.0f, std::max(pitch * static_cast<float>(lines.size()) - area.Size().y, 0.0f));

    for (auto i = static_cast<size_t>(std::round(scroll.y / pitch)); i < lines.size(); ++i) {
        const float top = area.min.y + pitch * static_cast<float>(i) - scroll.y;
        if (top + fontSize > area.max.y) break;
        if (top >= area.min.y - 1) Write(kListText, {area.min.x, top}, lines[i], fontSize, color);
    }
    return scroll;
}

void Gui::BeginFrame() {
    for (auto& sheet : state.sheets) sheet.clear();
    for (auto& letters : state.letters) letters.clear();
    const Vec2 pointer(Input::MousePosition().x, Screen::Size().y - Input::MousePosition().y);
    // Moving the pointer along with the press makes `moved` zero in that frame, so a jump to a new
    // spot is not taken for a drag.
    if (Input::MousePressed(Input::kLeftButton)) state.pressedAt = state.pointer = pointer;
    state.moved = pointer - std::exchange(state.pointer, pointer);
}

void Gui::Draw() {
    gpu::SetView({glm::ortho(0.0f, Screen::Size().x, -Screen::Size().y, 0.0f)});
    for (int sheet = 0; sheet < kSheetCount; ++sheet) {
        const bool isText = sheet == kListText || sheet == kButtonText;
        // Must precede the test for emptiness, as it is what fills a text sheet, and the fetching
        // of the glyph texture, which it may change.
        if (isText) SetLetters(static_cast<Sheet>(sheet));
        if (state.sheets[sheet].empty()) continue;
        state.copies[sheet].Invalidate();
        gpu::Draw({.texture = isText ? Font::Default().GlyphTexture().get() : nullptr}, Mat4(1), state.sheets[sheet],
                  state.copies[sheet]);
    }
}

}  // namespace platform
