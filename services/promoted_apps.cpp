/*
 * Computes the icons and packages of a fixed list of apps, and the configuration that advertises
 * them. Each emblem is a distance function, which is sampled for every pixel and turned into
 * colour and opacity, then written as a PNG in memory. The configuration carries the MD5 and size
 * of the same bytes that are served later, so both sides must build a package through the same
 * function. Nothing is stored between calls.
 */
#include "services/promoted_apps.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/digest.h"
#include "base/text.h"

namespace services {
namespace {

constexpr int kIconSize = 128;
constexpr size_t kPackageSize = 1 << 20;

// A shape tells how far a point lies outside it, on an icon that spans -1 to 1 with y up.
using Shape = float (*)(float x, float y);

float Disc(float x, float y, float radius) { return std::hypot(x, y) - radius; }

// Measures from an inner square that is smaller by the corner, then takes the corner off as a
// radius. With half 0.98 and corner 0.42, the point (0.98, 0) is 0.42 from the inner square, so
// the result is 0: on the edge.
float RoundedSquare(float x, float y, float half, float corner) {
    return Disc(std::max(std::abs(x) - half + corner, 0.f), std::max(std::abs(y) - half + corner, 0.f), corner);
}

// Folds the angle from straight up into half a point, 0 to 36 degrees, where one straight edge
// draws the whole star. The edge lies at 0.3 / cos(1.12), about 0.69, at a tip and about 0.34 in a
// notch.
float Star(float x, float y) {
    constexpr float kPoint = 2 * std::numbers::pi_v<float> / 5;
    const float angle = std::abs(std::remainder(std::atan2(x, y), kPoint));
    return std::hypot(x, y) * std::cos(angle - 1.12f) - 0.3f;
}

// Among these shapes, min joins two parts, max keeps what they share, and max with a negated
// distance cuts a hole. The body is the overlap of two discs with the eye cut out; the tail is a
// triangle from x 0.3 to 0.66. The factor 0.7 brings the slanted edge back to about true distance,
// so that it blends as softly as the others.
float Fish(float x, float y) {
    const float body = std::max(Disc(x + 0.14f, std::abs(y) + 0.25f, 0.62f), -Disc(x + 0.36f, y - 0.07f, 0.07f));
    return std::min(body, std::max(x - 0.66f, (std::abs(y) - x + 0.3f) * 0.7f));
}

// The absolute cosine of three times the angle peaks six times in a turn, which gives six petals
// between radius 0.36 and 0.66.
float Flower(float x, float y) {
    return std::max(Disc(x, y, 0.36f + 0.3f * std::abs(std::cos(3 * std::atan2(x, y)))), -Disc(x, y, 0.17f));
}

float Moon(float x, float y) {
    // The star is drawn at a third of its size by scaling the point up, so its distance must be
    // divided by 3 again.
    return std::min(std::max(Disc(x, y, 0.6f), -Disc(x - 0.3f, y - 0.2f, 0.5f)), Star(3 * x - 1, 3 * y - 0.7f) / 3);
}

float Tiles(float x, float y) { return RoundedSquare(std::abs(x) - 0.3f, std::abs(y) - 0.3f, 0.25f, 0.09f); }

float Gem(float x, float y) {
    return std::max({y - 0.48f, (std::abs(x) + y - 0.82f) * 0.7f, std::abs(x) * 0.76f - y * 0.65f - 0.4f,
                     0.02f - std::abs(y - 0.16f)});
}

struct App {
    const char* key;
    const char* name;
    uint32_t colour;
    Shape emblem;

    std::string PackageName() const { return fmt::format("example.promoted.{}", key); }
    std::string IconPath() const { return fmt::format("QuellRun_AdCpa/AdCpaIcon/{}.png", key); }
    std::string PackagePath() const { return fmt::format("QuellRun_AdCpa/{}.apk", key); }
};

constexpr App kApps[] = {
    {"starhop", "星星跳跳", 0xFF9F2E, Star},   {"fishpond", "悠悠鱼塘", 0x2FA8E8, Fish},
    {"garden", "口袋花园", 0xF2709C, Flower},  {"moonpost", "月亮邮差", 0x5B5BD6, Moon},
    {"tiletown", "方块小镇", 0x4CC96B, Tiles}, {"gemmine", "宝石矿工", 0xA45DE2, Gem},
};

// The icon is 2 units wide, so half of kIconSize turns units into pixels. An edge fades over one
// pixel: a distance of 0 gives 0.5, and half a pixel outside gives 0.
float Coverage(float distance) { return std::clamp(0.5f - distance * kIconSize / 2, 0.f, 1.f); }

// A cream emblem with a shadow, on a tile that is lighter at the top.
std::string Icon(const App& app) {
    Bytes pixels;
    for (int row = 0; row < kIconSize; ++row) {
        for (int column = 0; column < kIconSize; ++column) {
            // Samples at pixel centres and flips the rows, since row 0 is the top: its y is about
            // 0.99.
            const float x = (2.f * column + 1) / kIconSize - 1, y = 1 - (2.f * row + 1) / kIconSize;
            // Looking 0.07 higher for the emblem casts its shadow that much lower.
            const float light = (0.94f + 0.12f * y) * (1 - 0.25f * Coverage(app.emblem(x, y + 0.07f)));
            const float emblem = Coverage(app.emblem(x, y));
            for (const int shift : {16, 8, 0}) {
                // At the top the light exceeds 1, so a channel of 255 would not fit a byte without
                // the cap.
                const float tile = std::min(255.f, (app.colour >> shift & 0xFF) * light);
                pixels.push_back(static_cast<uint8_t>(std::lerp(tile, float(0xFFF6E0 >> shift & 0xFF), emblem)));
            }
            pixels.push_back(static_cast<uint8_t>(255 * Coverage(RoundedSquare(x, y, 0.98f, 0.42f))));
        }
    }
    std::string png;
    const auto append = [](void* out, void* data, int size) {
        static_cast<std::string*>(out)->append(static_cast<const char*>(data), size);
    };
    stbi_write_png_to_func(append, &png, kIconSize, kIconSize, 4, pixels.data(), 0);
    return png;
}

// A first line that names the app, and enough padding for a download to make progress.
std::string Package(const App& app) {
    std::string package = fmt::format("package={}\n", app.PackageName());
    package.resize(kPackageSize, '.');
    return package;
}

}  // namespace

JsonValue DefaultAdConfiguration() {
    using Object = JsonValue::Object;
    JsonValue::Array apps;
    for (const App& app : kApps) {
        // Hashes the very bytes that PromotedFile returns; a change to Package changes both
        // together.
        const std::string md5 = text::Upper(Md5Hex(Package(app)));
        apps.push_back(
            Object{{"id", apps.size() + 1},
                   {"plattype", 0},
                   {"appname", app.name},
                   {"res", fmt::format("{}.png", app.key)},
                   {"androidurl", "${resourceUrl}" + app.PackagePath()},
                   {"android_apk_info", fmt::format("{}|{}|{}|{}", app.PackageName(), md5, kPackageSize, app.key)}});
    }
    // The strip's backing for one, two, three and more apps, hanging from its top edge: two named icons show at once.
    JsonValue::Array placements;
    for (const int height : {120, 232, 232, 232}) {
        // The offset is half the height downwards, so 120 gives -60 and 232 gives -116.
        placements.push_back(Object{{"width", 112}, {"height", height}, {"pos_y", -height / 2}});
    }
    return Object{{"isOpen", 1},
                  {"AndroidBannerisOpen", 1},
                  {"AndroidTopBannerisOpen", 0},
                  {"ad_vedio_percent_ary", JsonValue::Array{1, 1}},
                  {"ad_vedio_type_ary", JsonValue::Array{0, 1}},
                  {"pos", placements},
                  {"list", apps}};
}

std::optional<std::string> PromotedFile(std::string_view path) {
    for (const App& app : kApps) {
        if (path == app.IconPath()) return Icon(app);
        if (path == app.PackagePath()) return Package(app);
    }
    return std::nullopt;
}

}  // namespace services
