// An image to draw with. It costs no graphics memory until it is first drawn, and no decoding without a display.
#pragma once

#include <span>
#include <utility>

#include "base/reflect.h"
#include "engine/asset.h"
#include "engine/render/gpu.h"
#include "engine/render/image.h"

namespace platform {

struct TextureOptions {
    bool repeat = false;
    bool mipmaps = false;
    bool operator==(const TextureOptions&) const = default;
    FIELDS(TextureOptions, repeat, mipmaps)
};

class Texture : public Asset {
public:
    static constexpr const char* kKind = "texture";

    // Both throw for anything but a PNG.
    static std::shared_ptr<Texture> Decode(const JsonValue& settings, ByteView png);
    static std::shared_ptr<Texture> Decode(ByteView png, TextureOptions options = {});
    static const std::shared_ptr<Texture>& White();

    explicit Texture(Image image, TextureOptions options = {});

    int Width() const { return image_.width; }
    int Height() const { return image_.height; }
    Vec2 Size() const { return {Width(), Height()}; }
    const TextureOptions& Options() const { return options_; }

    // Colours are multiplied by their alpha, so that filtering leaves no dark fringes. A decoded PNG with mipmaps
    // brings all its levels, down to a pixel; an image brings itself alone.
    void WithPixels(const std::function<void(std::span<const Image> levels)>& use) const;

    struct Rows {
        int first = 0, end = 0;
    };
    // For a texture made from an image: its pixels, of which the caller changes these rows.
    Image& Edit(Rows rows);

    // From this many pixels on, decoding takes longer than a frame can spare.
    static constexpr int kLarge = 400'000;

    // A picture in decoding holds its decoder's buffers beside its pixels and their smaller levels: at most this many
    // pixels are decoded at once, or a single larger picture.
    static constexpr int64_t kMostInDecoding = 4 * kLarge;

    // A large PNG is decoded on a thread of its own, once there is room for it; WithPixels would wait for it.
    bool IsDecoding() const;
    // Decoded on such a thread, and not yet handed to the driver.
    bool IsDecoded() const;
    // True for a PNG that the driver holds no copy of and that is not being decoded.
    bool AwaitsDecoding() const;
    // Starts decoding such a PNG on a thread of its own, as for a large one, when there is room for it.
    void DecodeAhead() const;
    // Starts decoding the large pictures of loaded bundles that wait for room, oldest first, unless pictures that show
    // wait too: those come first. The window calls it each frame, after it has started what it could of those, and
    // says whether any still waits; a bundle that loads before the next call holds to that.
    static void DecodeWaiting(bool shownPicturesWait);
    // The pixels of the pictures being decoded on such threads now.
    static int64_t PixelsInDecoding();

    // For the graphics driver.
    Rows TakeChangedRows() const { return std::exchange(changed_, {}); }
    gpu::Copy& GpuCopy() const { return copy_; }

private:
    struct Decoding;

    Image image_;
    Bytes png_;  // kept in place of the pixels, which only the driver needs
    mutable std::shared_ptr<Decoding> decoding_;
    TextureOptions options_;
    mutable Rows changed_;
    mutable gpu::Copy copy_;
};

}  // namespace platform
