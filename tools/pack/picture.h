// Pictures in memory, and sprites packed into one.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "base/bytes.h"

namespace pack {

using Rgba = std::array<uint8_t, 4>;

// Rows run from the top; colours are not multiplied by their alpha.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels;

    Picture(int width, int height) : width(width), height(height), pixels(width * height) {}
    static Picture FromPng(platform::ByteView png);
    platform::Bytes ToPng() const;

    Rgba& At(int x, int y) { return pixels[y * width + x]; }
    const Rgba& At(int x, int y) const { return pixels[y * width + x]; }

    // Gives clear pixels the colour of their neighbours, so that filtering draws no dark fringe.
    void Bleed();
};

struct Placement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The same sizes, placed so that they and their margins do not overlap.
std::vector<Placement> Arrange(std::vector<Placement> sizes);
// Each sprite at its place, with its edge drawn out into the margin.
Picture Compose(const std::vector<Picture>& sprites, const std::vector<Placement>& places);

}  // namespace pack
