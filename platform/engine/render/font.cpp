#include "engine/render/font.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <ft2build.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <vector>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_STROKER_H

#include "engine/render/texture.h"
#include "engine/time.h"

namespace platform {
namespace {

constexpr int kSimplifiedChineseFace = 2;
constexpr float kAscentShare = 0.88f;
// At the design size the first texture holds the glyphs of every page; larger screens draw larger glyphs, and there the
// texture doubles its rows as it fills (docs/speed.md has the rows that the pages fill at each size).
constexpr int kTextureWidth = 2048, kFirstRows = 1024, kMostRows = 2048;
constexpr int kLargestPixelSize = 512;
constexpr float kWidestOutline = 32;
// Clear pixels round each glyph, so that a scaled one has soft edges and takes nothing from its neighbours.
constexpr int kMargin = 1;
constexpr int kSubpixels = 64;

// Places boxes along a skyline, filled from the top edge down: each goes where it reaches least far down, the leftmost
// of equals. Glyphs of many sizes then leave less room unused than in rows of like height.
class Skyline {
public:
    std::optional<glm::ivec2> Place(int width, int height, int rows) {
        std::optional<glm::ivec2> best;
        for (size_t first = 0; first < spans_.size() && spans_[first].x + width <= kTextureWidth; ++first) {
            int top = 0;
            for (size_t span = first; span < spans_.size() && spans_[span].x < spans_[first].x + width; ++span) {
                top = std::max(top, spans_[span].top);
            }
            if (top + height <= rows && (!best || top < best->y)) best = glm::ivec2(spans_[first].x, top);
        }
        if (best) Raise(best->x, width, best->y + height);
        return best;
    }

private:
    struct Span {
        int x, top;  // up to the next span's x
    };

    // The skyline over [x, x + width) stands at `top` now.
    void Raise(int x, int width, int top) {
        const int end = x + width;
        const auto after = std::ranges::upper_bound(spans_, end, {}, &Span::x);
        const int topAtEnd = std::prev(after)->top;
        const auto from = std::ranges::lower_bound(spans_, x, {}, &Span::x);
        const auto rest = spans_.erase(from, after);
        const auto raised = spans_.insert(rest, Span{x, top});
        if (end < kTextureWidth) spans_.insert(std::next(raised), Span{end, topAtEnd});
        // Neighbours at one height are one span.
        spans_.erase(std::ranges::unique(spans_, {}, &Span::top).begin(), spans_.end());
    }

    std::vector<Span> spans_{{0, 0}};
};

using OwnedGlyph = std::unique_ptr<FT_GlyphRec, void (*)(FT_Glyph)>;

// Reads what the face asks for into the library's own buffers. Mapped whole instead, the font file is read in around
// every glyph touched, and a few pages of text left megabytes of it resident.
unsigned long ReadFont(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
    if (count == 0) return offset <= stream->size ? 0 : 1;  // a seek
    const ssize_t read = pread(static_cast<int>(stream->descriptor.value), buffer, count, static_cast<off_t>(offset));
    return read < 0 ? 0 : static_cast<unsigned long>(read);
}

}  // namespace

struct Font::Cache {
    // A glyph as it is stored: its place in the texture in pixels, from the top left, as the texture may grow.
    struct Stored {
        float advance = 0;
        Rect box;
        glm::ivec2 corner{0}, size{0};  // no size for a glyph with nothing to draw
    };

    FT_Library library = nullptr;
    int file = -1;
    FT_StreamRec stream{};
    FT_Face face = nullptr;
    FT_Stroker stroker = nullptr;
    std::shared_ptr<Texture> texture = std::make_shared<Texture>(Image::Blank(kTextureWidth, kFirstRows, 1));
    Skyline skyline;
    std::unordered_map<uint64_t, Stored> glyphs;
    std::optional<uint64_t> startedAfreshIn;       // the frame
    std::unordered_map<char32_t, float> advances;  // in ems

    ~Cache() {
        FT_Stroker_Done(stroker);
        FT_Done_FreeType(library);
        if (file >= 0) close(file);
    }

    bool Open(const char* path) {
        file = open(path, O_RDONLY | O_CLOEXEC);
        const off_t size = file < 0 ? -1 : lseek(file, 0, SEEK_END);
        if (size <= 0) return false;
        stream.size = static_cast<unsigned long>(size);
        stream.descriptor.value = file;
        stream.read = ReadFont;
        FT_Open_Args args{};
        args.flags = FT_OPEN_STREAM;
        args.stream = &stream;
        return FT_Open_Face(library, &args, kSimplifiedChineseFace, &face) == 0;
    }

    // Null for a glyph that the face cannot draw.
    OwnedGlyph Rasterize(char32_t character, int pixelSize, int outlineSubpixels) const {
        FT_Glyph glyph = nullptr;
        FT_Set_Pixel_Sizes(face, 0, pixelSize);
        if (FT_Load_Char(face, character, FT_LOAD_NO_HINTING) != 0 || FT_Get_Glyph(face->glyph, &glyph) != 0) {
            return {nullptr, FT_Done_Glyph};
        }
        if (outlineSubpixels > 0) {
            FT_Stroker_Set(stroker, outlineSubpixels, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
            FT_Glyph_StrokeBorder(&glyph, stroker, /*inside=*/false, /*destroy=*/true);
        }
        const bool drawn = FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, /*destroy=*/true) == 0;
        OwnedGlyph owned(glyph, FT_Done_Glyph);
        if (!drawn) owned.reset();
        return owned;
    }

    // Copies the bitmap into the texture and says where; false when there is no room.
    bool Store(const FT_BitmapGlyphRec& drawn, Stored& glyph) {
        const FT_Bitmap& bitmap = drawn.bitmap;
        const int width = static_cast<int>(bitmap.width) + 2 * kMargin;
        const int height = static_cast<int>(bitmap.rows) + 2 * kMargin;
        const auto corner = skyline.Place(width, height, texture->Height());
        if (!corner) return false;

        Image& image = texture->Edit({corner->y, corner->y + height});
        for (int row = 0; row < static_cast<int>(bitmap.rows); ++row) {
            std::copy_n(bitmap.buffer + row * bitmap.pitch, bitmap.width,
                        image.At(corner->x + kMargin, corner->y + kMargin + row));
        }
        glyph.box = Rect::FromSize(Vec2(drawn.left - kMargin, drawn.top + kMargin - height), Vec2(width, height));
        glyph.corner = *corner;
        glyph.size = {width, height};
        return true;
    }

    // With the glyph's place as the texture now stands; uv run from the bottom left.
    Glyph ToGlyph(const Stored& stored) const {
        Glyph glyph{.advance = stored.advance, .box = stored.box};
        if (stored.size.x == 0) return glyph;
        const Vec2 textureSize = texture->Size();
        const Vec2 place(stored.corner.x, textureSize.y - static_cast<float>(stored.corner.y + stored.size.y));
        glyph.uv = Rect::FromSize(place / textureSize, Vec2(stored.size) / textureSize);
        return glyph;
    }

    // Twice the rows, the glyphs kept where they are; false at the largest. A new texture, as drawing may still hold
    // the old one.
    bool Grow() {
        if (texture->Height() >= kMostRows) return false;
        Image grown = Image::Blank(kTextureWidth, std::min(2 * texture->Height(), kMostRows), 1);
        texture->WithPixels(
            [&](std::span<const Image> levels) { std::ranges::copy(levels[0].pixels, grown.pixels.begin()); });
        texture = std::make_shared<Texture>(std::move(grown));
        return true;
    }

    // An empty texture of the same size; false if this frame has had one. A new texture, as what was laid out on the
    // old one may be drawn again before it is laid out anew: the development tools fill theirs while the frame draws.
    bool StartAfresh() {
        if (std::exchange(startedAfreshIn, Time::FrameCount()) == Time::FrameCount()) return false;
        glyphs.clear();
        skyline = {};
        texture = std::make_shared<Texture>(Image::Blank(kTextureWidth, texture->Height(), 1));
        return true;
    }
};

Font& Font::Default() {
    static Font font;
    return font;
}

Font::Font() : cache_(std::make_unique<Cache>()) {
    if (FT_Init_FreeType(&cache_->library) != 0 || FT_Stroker_New(cache_->library, &cache_->stroker) != 0 ||
        !cache_->Open(FONT_FILE)) {
        throw std::runtime_error("cannot read the font " FONT_FILE);
    }
}

Font::~Font() = default;

Glyph Font::GetGlyph(char32_t character, int pixelSize, float outline) {
    pixelSize = std::clamp(pixelSize, 1, kLargestPixelSize);
    const int subpixels = static_cast<int>(std::lround(std::clamp(outline, 0.0f, kWidestOutline) * kSubpixels));
    const uint64_t key = uint64_t{character} << 32 | pixelSize << 16 | subpixels;
    if (const auto found = cache_->glyphs.find(key); found != cache_->glyphs.end()) {
        return cache_->ToGlyph(found->second);
    }

    Cache::Stored glyph{.advance = Advance(character, pixelSize)};
    const OwnedGlyph owned = cache_->Rasterize(character, pixelSize, subpixels);
    const auto* drawn = reinterpret_cast<const FT_BitmapGlyphRec*>(owned.get());
    if (drawn && drawn->bitmap.width > 0) {
        while (!cache_->Store(*drawn, glyph)) {
            // Drawn as nothing, and not kept: its text asks for it again when it is next laid out, at the latest
            // when the texture next gives way, and a texture that starts afresh in a later frame may find it room.
            if (!cache_->Grow() && !cache_->StartAfresh()) return {.advance = glyph.advance};
            ++version_;
        }
    }
    return cache_->ToGlyph(cache_->glyphs[key] = glyph);
}

int Font::MostTimesGivenWayInAFrame() {
    int grows = 0;
    for (int rows = kFirstRows; rows < kMostRows; rows *= 2) ++grows;
    return grows + 1;
}

void Font::FailToLayOut() const {
    throw std::logic_error(fmt::format("the glyph texture gave way more than {} times in one lay-out of frame {}",
                                       MostTimesGivenWayInAFrame(), Time::FrameCount()));
}

float Font::Advance(char32_t character, int pixelSize) {
    const auto [entry, isNew] = cache_->advances.try_emplace(character);
    if (isNew) {
        FT_Fixed units = 0;
        FT_Get_Advance(cache_->face, FT_Get_Char_Index(cache_->face, character), FT_LOAD_NO_SCALE, &units);
        entry->second = static_cast<float>(units) / cache_->face->units_per_EM;
    }
    return entry->second * pixelSize;
}

LineMetrics Font::Metrics(int pixelSize) const {
    const float ascent = kAscentShare * pixelSize;
    return {ascent, pixelSize - ascent};
}

const std::shared_ptr<Texture>& Font::GlyphTexture() const { return cache_->texture; }

}  // namespace platform
