#include "engine/render/font.h"

#include <fcntl.h>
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

namespace platform {
namespace {

constexpr int kSimplifiedChineseFace = 2;
constexpr float kAscentShare = 0.88f;
// Every page of the game, visited in turn, fills some 850 rows: half of this holds them with room to spare.
constexpr glm::ivec2 kTextureSize{2048, 1024};
constexpr int kLargestPixelSize = 512;
constexpr float kWidestOutline = 32;
// Clear pixels round each glyph, so that a scaled one has soft edges and takes nothing from its neighbours.
constexpr int kMargin = 1;
constexpr int kSubpixels = 64;

// Places boxes in rows of like height.
class Shelves {
public:
    std::optional<glm::ivec2> Place(int width, int height) {
        const int rowHeight = (height + 7) / 8 * 8;
        auto row = std::ranges::find_if(
            rows_, [&](const Row& each) { return each.height == rowHeight && each.used + width <= kTextureSize.x; });
        if (row == rows_.end()) {
            const int top = rows_.empty() ? 0 : rows_.back().top + rows_.back().height;
            if (top + rowHeight > kTextureSize.y) return std::nullopt;
            row = rows_.insert(row, {top, rowHeight, 0});
        }
        row->used += width;
        return glm::ivec2(row->used - width, row->top);
    }

private:
    struct Row {
        int top, height, used;
    };
    std::vector<Row> rows_;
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
    FT_Library library = nullptr;
    int file = -1;
    FT_StreamRec stream{};
    FT_Face face = nullptr;
    FT_Stroker stroker = nullptr;
    std::shared_ptr<Texture> texture = std::make_shared<Texture>(Image::Blank(kTextureSize.x, kTextureSize.y, 1));
    Shelves shelves;
    std::unordered_map<uint64_t, Glyph> glyphs;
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
    bool Store(const FT_BitmapGlyphRec& drawn, Glyph& glyph) {
        const FT_Bitmap& bitmap = drawn.bitmap;
        const int width = static_cast<int>(bitmap.width) + 2 * kMargin;
        const int height = static_cast<int>(bitmap.rows) + 2 * kMargin;
        const auto corner = shelves.Place(width, height);
        if (!corner) return false;

        Image& image = texture->Edit({corner->y, corner->y + height});
        for (int row = 0; row < static_cast<int>(bitmap.rows); ++row) {
            std::copy_n(bitmap.buffer + row * bitmap.pitch, bitmap.width,
                        image.At(corner->x + kMargin, corner->y + kMargin + row));
        }
        const Vec2 size(width, height);
        const Vec2 bearing(drawn.left - kMargin, drawn.top + kMargin - height);
        const Vec2 place(corner->x, kTextureSize.y - corner->y - height);
        glyph.box = Rect::FromSize(bearing, size);
        glyph.uv = Rect::FromSize(place / Vec2(kTextureSize), size / Vec2(kTextureSize));
        return true;
    }

    void Empty() {
        glyphs.clear();
        shelves = {};
        std::ranges::fill(texture->Edit({0, kTextureSize.y}).pixels, 0);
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
    if (const auto found = cache_->glyphs.find(key); found != cache_->glyphs.end()) return found->second;

    Glyph glyph{.advance = Advance(character, pixelSize)};
    const OwnedGlyph owned = cache_->Rasterize(character, pixelSize, subpixels);
    const auto* drawn = reinterpret_cast<const FT_BitmapGlyphRec*>(owned.get());
    if (drawn && drawn->bitmap.width > 0 && !cache_->Store(*drawn, glyph)) {
        cache_->Empty();
        ++version_;
        cache_->Store(*drawn, glyph);
    }
    return cache_->glyphs[key] = glyph;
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
