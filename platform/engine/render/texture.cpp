#include "engine/render/texture.h"

#include <future>

#include "engine/register.h"
#include "engine/render/display.h"

namespace platform {
namespace {

// From this many pixels on, decoding takes longer than a frame can spare.
constexpr int kLarge = 400'000;

Image DecodeForDrawing(ByteView png) {
    Image image = Image::DecodePng(png);
    image.PremultiplyAlpha();
    return image;
}

}  // namespace

struct Texture::Decoding {
    std::future<Image> pixels;
};

REGISTER_ASSET(Texture)

std::shared_ptr<Texture> Texture::Decode(const JsonValue& settings, ByteView png) {
    return Decode(png, FromJson<TextureOptions>(settings));
}

std::shared_ptr<Texture> Texture::Decode(ByteView png, TextureOptions options) {
    auto texture = std::make_shared<Texture>(Image::MeasurePng(png), options);
    texture->png_.assign(png.begin(), png.end());
    if (texture->Width() * texture->Height() < kLarge) return texture;

    // A bundle may be loaded again while its pictures are still on screen.
    static std::vector<std::weak_ptr<Texture>> large;
    std::erase_if(large, [](const auto& known) { return known.expired(); });
    for (const auto& known : large) {
        if (auto same = known.lock(); same->png_ == texture->png_ && same->options_ == options) return same;
    }
    large.push_back(texture);

    if (Display::Exists()) {
        texture->decoding_.reset(
            new Decoding{std::async(std::launch::async, DecodeForDrawing, ByteView(texture->png_))});
    }
    return texture;
}

bool Texture::IsDecoding() const {
    return decoding_ && decoding_->pixels.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

const std::shared_ptr<Texture>& Texture::White() {
    static const auto white = std::make_shared<Texture>(Image{1, 1, 4, {255, 255, 255, 255}});
    return white;
}

Texture::Texture(Image image, TextureOptions options) : image_(std::move(image)), options_(options) {
    image_.PremultiplyAlpha();
}

void Texture::WithPixels(const std::function<void(const Image&)>& use) const {
    if (png_.empty()) return use(image_);
    const auto decoding = std::exchange(decoding_, nullptr);
    use(decoding ? decoding->pixels.get() : DecodeForDrawing(png_));
}

Image& Texture::Edit(Rows rows) {
    const bool untouched = changed_.first == changed_.end;
    changed_ = untouched ? rows : Rows{std::min(changed_.first, rows.first), std::max(changed_.end, rows.end)};
    copy_.Invalidate();
    return image_;
}

}  // namespace platform
