/*
 * Converts pictures between PNG and pixels in memory, spreads colour into clear pixels, and packs
 * sprites into one atlas. For an atlas, Arrange looks for a square that the shelves fit into, and
 * Compose then draws the sprites at the places found. Both count the same margin around each
 * sprite, so a change to it must reach both.
 */
#include "pack/picture.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <numeric>

#include "pack/content.h"

namespace pack {
namespace {

constexpr int kMargin = 2;
constexpr int kLargestAtlas = 4096;
constexpr int kBleedPasses = 4;

// Fills shelves, tallest first, and returns the height used.
int Shelve(std::vector<Placement>& places, int atlasWidth) {
    // Sorts indexes and not the places themselves, because the caller matches each place to its
    // sprite by position.
    std::vector<size_t> order(places.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, std::greater(), [&](size_t index) { return places[index].height; });
    int x = 0, top = 0, bottom = 0;
    for (const size_t index : order) {
        Placement& place = places[index];
        const int width = place.width + 2 * kMargin;
        // Too wide for any shelf; the result exceeds every width that Arrange tries, so this one
        // is rejected.
        if (width > atlasWidth) return kLargestAtlas + 1;
        // A full shelf ends here, and the next starts below the tallest sprite so far. At width
        // 128, two sprites 60 wide take 64 each with margins and share a shelf, at x 2 and 66; a
        // third starts a new one.
        if (x + width > atlasWidth) x = 0, top = bottom;
        place.x = x + kMargin;
        place.y = top + kMargin;
        x += width;
        bottom = std::max(bottom, place.y + place.height + kMargin);
    }
    return bottom;
}

}  // namespace

Picture Picture::FromPng(ByteView png) {
    int width = 0, height = 0;
    // Asks for four channels whatever the file has, so that the bytes match Rgba and can be copied
    // whole.
    const std::unique_ptr<stbi_uc, void (*)(void*)> data(
        stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &width, &height, nullptr, 4), stbi_image_free);
    if (!data) throw Error("not a picture");
    Picture picture(width, height);
    std::memcpy(picture.pixels.data(), data.get(), picture.pixels.size() * sizeof(Rgba));
    return picture;
}

Bytes Picture::ToPng() const {
    Bytes png;
    const auto append = [](void* to, void* data, int size) {
        auto& bytes = *static_cast<Bytes*>(to);
        bytes.insert(bytes.end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    };
    stbi_write_png_to_func(append, &png, width, height, 4, pixels.data(), 0);
    return png;
}

// Each pass reads a snapshot of what was coloured before it, so colour moves one pixel per pass
// and reaches four pixels in all. Alpha stays 0, so the picture looks the same unfiltered.
void Picture::Bleed() {
    std::vector<uint8_t> coloured(pixels.size());
    std::ranges::transform(pixels, coloured.begin(), [](const Rgba& pixel) { return pixel[3] > 0; });
    for (int pass = 0; pass < kBleedPasses; ++pass) {
        const std::vector<uint8_t> before = coloured;
        for (int at = 0; at < std::ssize(pixels); ++at) {
            if (before[at]) continue;
            const int x = at % width;
            // At the left or right edge the pixel stands in for its missing neighbour and is
            // skipped, being uncoloured, so colour does not wrap to another row. If several
            // neighbours have colour, the last one in this list wins.
            for (const int from : {x > 0 ? at - 1 : at, x + 1 < width ? at + 1 : at, at - width, at + width}) {
                if (from < 0 || from >= std::ssize(pixels) || !before[from]) continue;
                pixels[at] = {pixels[from][0], pixels[from][1], pixels[from][2], 0};
                coloured[at] = true;
            }
        }
    }
}

// Tries squares of 128, 256 and so on up to 4096. The square is only a limit: Compose crops the
// atlas to what the places cover.
std::vector<Placement> Arrange(std::vector<Placement> sizes) {
    for (int width = 128; width <= kLargestAtlas; width *= 2) {
        if (Shelve(sizes, width) <= width) return sizes;
    }
    throw Error("the sprites do not fit into one picture; split the atlas");
}

// Places and sprites must match by index and in size. The loops run past the sprite into its
// margin, and clamping repeats the nearest edge pixel there, so filtering at the edge does not
// pick up a neighbour.
Picture Compose(const std::vector<Picture>& sprites, const std::vector<Placement>& places) {
    int width = 0, height = 0;
    for (const Placement& place : places) {
        width = std::max(width, place.x + place.width + kMargin);
        height = std::max(height, place.y + place.height + kMargin);
    }
    Picture atlas(width, height);
    for (size_t index = 0; index < sprites.size(); ++index) {
        const Picture& sprite = sprites[index];
        for (int y = -kMargin; y < sprite.height + kMargin; ++y) {
            for (int x = -kMargin; x < sprite.width + kMargin; ++x) {
                atlas.At(places[index].x + x, places[index].y + y) =
                    sprite.At(std::clamp(x, 0, sprite.width - 1), std::clamp(y, 0, sprite.height - 1));
            }
        }
    }
    return atlas;
}

}  // namespace pack
