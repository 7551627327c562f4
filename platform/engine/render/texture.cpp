#include "engine/render/texture.h"

#include "engine/register.h"

namespace platform {

REGISTER_ASSET(Texture)

std::shared_ptr<Texture> Texture::Decode(const JsonValue& settings, ByteView png) {
    return Decode(png, FromJson<TextureOptions>(settings));
}

std::shared_ptr<Texture> Texture::Decode(ByteView png, TextureOptions options) {
    auto texture = std::make_shared<Texture>(Image::MeasurePng(png), options);
    texture->png_.assign(png.begin(), png.end());
    return texture;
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
    Image decoded = Image::DecodePng(png_);
    decoded.PremultiplyAlpha();
    use(decoded);
}

Image& Texture::Edit(Rows rows) {
    const bool untouched = changed_.first == changed_.end;
    changed_ = untouched ? rows : Rows{std::min(changed_.first, rows.first), std::max(changed_.end, rows.end)};
    copy_.Invalidate();
    return image_;
}

}  // namespace platform
