// The typeface: glyphs are drawn on first use and cached in one texture. It needs no graphics context.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/math.h"

namespace platform {

class Texture;

struct Glyph {
    float advance = 0;
    Rect box;  // pixels from the pen on the baseline, y up; empty for white space
    Rect uv;   // where `box` lies in the font's texture
};

// The em square: `ascent` above the baseline and `descent` below it, both positive, add up to the pixel size.
struct LineMetrics {
    float ascent = 0;
    float descent = 0;
};

class Font {
public:
    static Font& Default();
    ~Font();

    // With an outline radius, the glyph grown by so many pixels all round, to be drawn under the plain one.
    Glyph GetGlyph(char32_t character, int pixelSize, float outline = 0);
    // For measuring: the glyph is not drawn.
    float Advance(char32_t character, int pixelSize);
    LineMetrics Metrics(int pixelSize) const;

    // White, with the glyphs as its alpha. A full texture gives way to one with twice the rows, up to a largest size,
    // and the largest, when full, to an empty one; that at most once a frame. Until the next frame, a glyph for which
    // there is then no room has an empty box, as white space has, so that text which cannot fit draws what fits.
    const std::shared_ptr<Texture>& GlyphTexture() const;
    // Rises when the texture grows or starts afresh. Every uv and texture handed out before is then void, even within
    // one run of text, and whatever shows them lays its glyphs again.
    uint32_t Version() const { return version_; }

    // Calls `layOut`, which takes glyphs, and again while the texture gives way during it. That happens at most once
    // for each time it can grow and once as it starts afresh in a frame; a texture that gives way more often than that
    // is a fault, and ends the lay-out with an exception rather than in a loop without end.
    void LayOut(const auto& layOut) {
        for (int givenWay = 0;; ++givenWay) {
            const uint32_t before = version_;
            layOut();
            if (version_ == before) return;
            if (givenWay == MostTimesGivenWayInAFrame()) FailToLayOut();
        }
    }

private:
    struct Cache;

    Font();
    static int MostTimesGivenWayInAFrame();
    [[noreturn]] void FailToLayOut() const;

    std::unique_ptr<Cache> cache_;
    uint32_t version_ = 1;
};

}  // namespace platform
