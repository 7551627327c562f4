#include "engine/render/texture.h"

#include <atomic>
#include <deque>
#include <future>
#include <vector>

#include "engine/register.h"
#include "engine/render/display.h"

namespace platform {
namespace {

// The smaller levels are made with the pixels, off the main thread for a large picture, rather than by the driver: a
// software one compiles a shader for its first mipmaps, which stalls a frame.
std::vector<Image> DecodeForDrawing(ByteView png, bool mipmaps) {
    std::vector<Image> levels{Image::DecodePng(png)};
    levels[0].PremultiplyAlpha();
    while (mipmaps && (levels.back().width > 1 || levels.back().height > 1)) levels.push_back(levels.back().HalfSize());
    return levels;
}

std::atomic<int64_t> pixelsInDecoding = 0;

// The large pictures of loaded bundles, to be decoded ahead as there is room; not while, as the window last found, a
// picture that shows waits for room itself.
std::deque<std::weak_ptr<const Texture>> waiting;
bool shownWaiting = false;

void StartWaiting() {
    while (!waiting.empty()) {
        const auto texture = waiting.front().lock();
        if (texture && texture->AwaitsDecoding()) {
            texture->DecodeAhead();
            if (texture->AwaitsDecoding()) return;
        }
        waiting.pop_front();
    }
}

}  // namespace

struct Texture::Decoding {
    std::future<std::vector<Image>> levels;
};

REGISTER_ASSET(Texture)

std::shared_ptr<Texture> Texture::Decode(const JsonValue& settings, ByteView png) {
    return Decode(png, FromJson<TextureOptions>(settings));
}

std::shared_ptr<Texture> Texture::Decode(ByteView png, TextureOptions options) {
    auto texture = std::make_shared<Texture>(Image::MeasurePng(png), options);
    texture->png_.assign(png.begin(), png.end());
    texture->copy_.restorable = true;
    if (texture->Width() * texture->Height() < kLarge) return texture;

    // A bundle may be loaded again while its pictures are still on screen.
    static std::vector<std::weak_ptr<Texture>> large;
    std::erase_if(large, [](const auto& known) { return known.expired(); });
    for (const auto& known : large) {
        if (auto same = known.lock(); same->png_ == texture->png_ && same->options_ == options) return same;
    }
    large.push_back(texture);

    if (Display::Exists()) {
        waiting.push_back(texture);
        if (!shownWaiting) StartWaiting();
    }
    return texture;
}

bool Texture::IsDecoding() const {
    return decoding_ && decoding_->levels.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

bool Texture::IsDecoded() const { return decoding_ && !IsDecoding(); }

bool Texture::AwaitsDecoding() const { return !png_.empty() && !decoding_ && !gpu::HoldsCopy(copy_); }

void Texture::DecodeAhead() const {
    if (png_.empty() || decoding_) return;
    const int64_t pixels = int64_t{Width()} * Height();
    if (pixelsInDecoding > 0 && pixelsInDecoding + pixels > kMostInDecoding) return;
    pixelsInDecoding += pixels;
    const auto decode = [png = ByteView(png_), mipmaps = options_.mipmaps, pixels] {
        const struct Done {
            int64_t pixels;
            ~Done() { pixelsInDecoding -= pixels; }
        } done{pixels};
        return DecodeForDrawing(png, mipmaps);
    };
    decoding_.reset(new Decoding{std::async(std::launch::async, decode)});
}

void Texture::DecodeWaiting(bool shownPicturesWait) {
    shownWaiting = shownPicturesWait;
    if (!shownWaiting) StartWaiting();
}

int64_t Texture::PixelsInDecoding() { return pixelsInDecoding; }

const std::shared_ptr<Texture>& Texture::White() {
    static const auto white = std::make_shared<Texture>(Image{1, 1, 4, {255, 255, 255, 255}});
    return white;
}

Texture::Texture(Image image, TextureOptions options) : image_(std::move(image)), options_(options) {
    image_.PremultiplyAlpha();
}

void Texture::WithPixels(const std::function<void(std::span<const Image> levels)>& use) const {
    if (png_.empty()) return use(std::span(&image_, 1));
    const auto decoding = std::exchange(decoding_, nullptr);
    use(decoding ? decoding->levels.get() : DecodeForDrawing(png_, options_.mipmaps));
}

Image& Texture::Edit(Rows rows) {
    const bool untouched = changed_.first == changed_.end;
    changed_ = untouched ? rows : Rows{std::min(changed_.first, rows.first), std::max(changed_.end, rows.end)};
    copy_.Invalidate();
    return image_;
}

}  // namespace platform
