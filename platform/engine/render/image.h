// Pixels in memory, and their PNG form.
#pragma once

#include <cstdint>

#include "base/bytes.h"

namespace platform {

// Rows run from the top down. Four channels are RGBA; a single one is coverage.
struct Image {
    int width = 0;
    int height = 0;
    int channels = 4;
    Bytes pixels;

    static Image Blank(int width, int height, int channels = 4);
    // Both throw for anything but a sound PNG. The first reads the size alone and leaves `pixels` empty.
    static Image MeasurePng(ByteView png);
    static Image DecodePng(ByteView png);
    Bytes EncodePng() const;

    uint8_t* At(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * channels]; }
    const uint8_t* At(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * channels]; }

    void FlipRows();
    void PremultiplyAlpha();
    // The next mipmap level: half as wide and as high, but at least a pixel, each pixel the mean of those it covers.
    Image HalfSize() const;
};

}  // namespace platform
