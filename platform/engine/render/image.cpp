/*
 * Converts between PNG bytes and pixels through the stb libraries, and flips, premultiplies and
 * halves images. Decoding gives four channels whatever the file holds; the other operations go by
 * `channels`. HalfSize averages each channel by itself, so the colour of clear pixels bleeds into
 * their neighbours unless PremultiplyAlpha has run before.
 */
#include "engine/render/image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace platform {
namespace {

// Call it straight after the stb call that failed, as the reason kept is that of the latest
// failure.
[[noreturn]] void ThrowUnreadable() {
    throw std::runtime_error(std::string("unreadable image: ") + stbi_failure_reason());
}

}  // namespace

Image Image::Blank(int width, int height, int channels) {
    return {width, height, channels, Bytes(static_cast<size_t>(width) * height * channels)};
}

Image Image::MeasurePng(ByteView png) {
    Image image;
    if (!stbi_info_from_memory(png.data(), static_cast<int>(png.size()), &image.width, &image.height, nullptr)) {
        ThrowUnreadable();
    }
    return image;
}

Image Image::DecodePng(ByteView png) {
    Image image;
    // Owned from the start, so stb's buffer is freed even if copying the pixels throws.
    const std::unique_ptr<uint8_t, void (*)(void*)> decoded(
        stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &image.width, &image.height, nullptr, 4),
        stbi_image_free);
    if (!decoded) ThrowUnreadable();
    image.pixels.assign(decoded.get(), decoded.get() + static_cast<size_t>(image.width) * image.height * 4);
    return image;
}

Bytes Image::EncodePng() const {
    Bytes png;
    // stb may hand over the file in several pieces, so each is added to the end.
    const auto append = [](void* to, void* data, int size) {
        auto& bytes = *static_cast<Bytes*>(to);
        bytes.insert(bytes.end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    };
    if (!stbi_write_png_to_func(append, &png, width, height, channels, pixels.data(), width * channels)) {
        throw std::runtime_error("cannot encode the image");
    }
    return png;
}

void Image::FlipRows() {
    // With an odd height the middle row stays where it is.
    for (int y = 0; y < height / 2; ++y) std::swap_ranges(At(0, y), At(0, y + 1), At(0, height - 1 - y));
}

void Image::PremultiplyAlpha() {
    if (channels != 4) return;
    for (size_t i = 0; i < pixels.size(); i += 4) {
        const int alpha = pixels[i + 3];
        if (alpha == 255) continue;
        // Adding 127 rounds to the nearest: 201 at alpha 128 is 100.89 and becomes 101, not 100.
        for (size_t channel = i; channel < i + 3; ++channel) pixels[channel] = (pixels[channel] * alpha + 127) / 255;
    }
}

Image Image::HalfSize() const {
    Image half = Blank(std::max(width / 2, 1), std::max(height / 2, 1), channels);
    // With both sides even, each new pixel covers exactly two by two old ones, and adding 2 before
    // dividing by 4 rounds the mean.
    if (width % 2 == 0 && height % 2 == 0) {
        const size_t stride = static_cast<size_t>(width) * channels;
        for (int y = 0; y < half.height; ++y) {
            const uint8_t* above = At(0, 2 * y);
            const uint8_t* below = above + stride;
            uint8_t* mean = half.At(0, y);
            for (int x = 0; x < half.width; ++x, above += 2 * channels, below += 2 * channels, mean += channels) {
                for (int c = 0; c < channels; ++c) {
                    mean[c] =
                        static_cast<uint8_t>((above[c] + above[c + channels] + below[c] + below[c + channels] + 2) / 4);
                }
            }
        }
        return half;
    }
    // Of an odd side, the middle pixel is shared by both halves, so that none is left out.
    const auto span = [](int i, int from, int to) { return std::pair(i * from / to, ((i + 1) * from + to - 1) / to); };
    for (int y = 0; y < half.height; ++y) {
        // From 5 rows to 2, the first new row covers rows 0 to 2 and the second 2 to 4, sharing
        // row 2. A side of 1 covers just itself.
        const auto [top, bottom] = span(y, height, half.height);
        for (int x = 0; x < half.width; ++x) {
            const auto [left, right] = span(x, width, half.width);
            const int count = (bottom - top) * (right - left);
            for (int channel = 0; channel < channels; ++channel) {
                // Starting at half the count rounds the mean to the nearest.
                int sum = count / 2;
                for (int row = top; row < bottom; ++row) {
                    for (int column = left; column < right; ++column) sum += At(column, row)[channel];
                }
                half.At(x, y)[channel] = static_cast<uint8_t>(sum / count);
            }
        }
    }
    return half;
}

}  // namespace platform
