/*
 * Turns source files into bundle entries: drawings become PNG textures, sound recipes WAV data and
 * mesh descriptions encoded meshes, while other files pass through as text or JSON. Make chooses
 * the route by extension and kind; Atlas and Portrait each combine several sources into one
 * picture. Slow work goes through the cache under a key built from the inputs it reads, so an
 * input added to such work belongs in its key too. The style and palette are loaded in the
 * constructor and only read afterwards, so calls can run side by side.
 */
#include "pack/asset_maker.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "base/text.h"
#include "pack/mesh_builder.h"
#include "pack/picture.h"
#include "pack/portrait.h"

namespace pack {
namespace {

// Drawings are made at design size and stay sharp on screens half as large again.
constexpr double kPixelsPerUnit = 1.5;
constexpr char kStyle[] = "style/drawing.svg";
constexpr char kPalette[] = "style/palette.json";

// Just past the opening tag of the root element.
size_t BodyStart(std::string_view drawing) {
    // Without "<svg" the inner search gives npos, and a search from there finds nothing, so a
    // missing root and an unclosed tag both end in the error below.
    const size_t end = drawing.find('>', drawing.find("<svg"));
    if (end == std::string_view::npos) throw Error("not an SVG drawing");
    return end + 1;
}

// The value of the root element's attribute "data-<name>", or nothing.
std::string_view Setting(std::string_view drawing, const std::string& name) {
    // The space in front keeps a longer attribute name with the same ending from matching.
    const std::string opening = " data-" + name + "=\"";
    // Only the root's opening tag is searched, so the same attribute on an inner element is not
    // picked up.
    const size_t at = drawing.substr(0, BodyStart(drawing)).find(opening);
    if (at == std::string_view::npos) return {};
    drawing.remove_prefix(at + opening.size());
    return drawing.substr(0, drawing.find('"'));
}

// Turns the border from drawing units into whole pixels and cuts off fractions: "10 7 10 7"
// becomes 15, 10, 15, 10. A drawing without the attribute gets four zeros. At least one pixel must
// remain between opposite sides, so a sum equal to the width already fails.
JsonValue Border(std::string_view drawing, const Picture& sprite) {
    std::vector<int> border;
    for (const std::string& side : text::Split(Setting(drawing, "border"), ' ', text::Empties::Drop)) {
        border.push_back(static_cast<int>(text::Parse<double>(side) * kPixelsPerUnit));
    }
    if (border.empty()) border.resize(4);
    if (border.size() != 4 || std::ranges::min(border) < 0 || border[0] + border[2] >= sprite.width ||
        border[1] + border[3] >= sprite.height) {
        throw Error("data-border is \"left top right bottom\" and must leave a middle");
    }
    return ToJson(border);
}

BundleEntry TextureOf(Bytes png, bool repeat, bool mipmaps) {
    return {"", "texture", JsonValue::Object{{"repeat", repeat}, {"mipmaps", mipmaps}}, std::move(png)};
}

std::vector<std::string> Words(std::string_view line) {
    return text::SplitAny(line, text::kSpaces, text::Empties::Drop);
}

// The folder decides first. Otherwise the piece before the last dot does, if there are at least
// two dots: "builtin/x.mixer.json" splits into three pieces and gives "mixer", while
// "builtin/x.json" has only two and is plain text.
std::string KindOf(std::string_view path) {
    static const std::map<std::string_view, std::string> kByFolder = {
        {"templates", "template"}, {"scenes", "template"}, {"meshes", "mesh"},
        {"materials", "material"}, {"clips", "clip"},      {"guide", "text"}};
    if (const auto found = kByFolder.find(path.substr(0, path.find('/'))); found != kByFolder.end())
        return found->second;
    const std::vector<std::string> pieces = text::Split(path, '.');
    return pieces.size() > 2 ? pieces.end()[-2] : "text";
}

}  // namespace

AssetMaker::AssetMaker(const Content& content, const Cache& cache) : content_(content), cache_(cache) {
    if (content.Has(kPalette)) palette_ = Within(kPalette, [&] { return content.Json(kPalette); });
    if (!content.Has(kStyle)) return;
    style_ = content.Text(kStyle);
    style_.erase(0, Within(kStyle, [&] { return BodyStart(style_); }));
    // Without a closing tag rfind gives npos, which min turns into the size, so nothing is erased.
    style_.erase(std::min(style_.rfind("</svg>"), style_.size()));
    // On one line, it leaves the line numbers in a drawing's errors right.
    std::ranges::replace(style_, '\n', ' ');
}

BundleEntry AssetMaker::Make(const std::string& path) const {
    return Within(path, [&]() -> BundleEntry {
        if (path.ends_with(".svg")) return Texture(content_.Text(path));
        if (path.ends_with(".sox")) return {"", "sound", {}, Sound(content_.Text(path))};
        if (!path.ends_with(".json")) return {"", "text", {}, ToBytes(content_.Text(path))};
        const std::string kind = KindOf(path);
        const JsonValue source = content_.Json(path);
        if (kind == "mesh") return {"", kind, {}, Mesh(source)};
        // This is the JSON with its includes expanded, not the file as it was written.
        if (kind == "text") return {"", kind, {}, ToBytes(source.Dump())};
        return {"", kind, source, {}};
    });
}

BundleEntry AssetMaker::Atlas(const std::string& folder) const {
    const std::vector<std::string> names = content_.Names(folder, ".svg");
    std::vector<Picture> sprites(names.size(), Picture(0, 0));
    std::vector<std::string> drawings(names.size());
    std::vector<JsonValue> borders(names.size());
    // Each job writes only to slot i of vectors that already have their full size, so the jobs
    // need no lock.
    InParallel(names.size(), [&](size_t i) {
        const std::string path = folder + names[i] + ".svg";
        Within(path, [&] {
            drawings[i] = content_.Text(path);
            sprites[i] = Picture::FromPng(Rasterise(drawings[i]));
            borders[i] = Border(drawings[i], sprites[i]);
        });
    });

    std::vector<Placement> places;
    for (const Picture& sprite : sprites) places.push_back({0, 0, sprite.width, sprite.height});
    // The places must come back in the order they went in, because places[i] is matched with
    // names[i] and borders[i] below.
    places = Within(folder, [&] { return Arrange(places); });
    JsonValue::Array list;
    for (size_t i = 0; i < names.size(); ++i) {
        const auto [x, y, width, height] = places[i];
        list.push_back(JsonValue::Object{
            {"name", names[i]}, {"x", x}, {"y", y}, {"width", width}, {"height", height}, {"border", borders[i]}});
    }
    // Bleed changes the sprites, so it runs after their sizes and borders have been taken. The
    // positions are not in the key because they are worked out from the sizes of the drawings.
    Bytes png = cache_.Get("atlas" + style_ + text::Join(drawings, ""), [&] {
        std::ranges::for_each(sprites, &Picture::Bleed);
        return Compose(sprites, places).ToPng();
    });
    return {"", "atlas", JsonValue::Object{{"pixelSize", 1 / kPixelsPerUnit}, {"sprites", list}}, std::move(png)};
}

BundleEntry AssetMaker::Portrait(const std::string& path, const JsonValue& look) const {
    return Within(path, [&] {
        const JsonValue model = content_.Json(path);
        std::string recipe = "portrait" + look.Dump() + model.Dump();
        std::map<std::string, Bytes> meshes;
        for (const std::string& name : MeshesShownBy(model)) {
            // The encoded meshes are part of the key, so a change in a mesh file or in a palette
            // colour it uses gives a new portrait even if the template stays the same.
            recipe += AsText(meshes[name] = Make(name + ".json").data);
        }
        // Meshes are decoded only when the portrait is drawn. A name that MeshesShownBy did not
        // list makes at() throw.
        const auto meshNamed = [&](const std::string& name) { return MeshData::Decode(meshes.at(name)); };
        const auto draw = [&] { return DrawPortrait(model, meshNamed, FromJson<Look>(look)).ToPng(); };
        return TextureOf(cache_.Get(recipe, draw), false, true);
    });
}

Bytes AssetMaker::Rasterise(const std::string& drawing) const {
    // The style goes in front of the drawing's own content. The styled text is both the cache key
    // and the program's input, so a changed style renders every drawing anew.
    const std::string styled = std::string(drawing).insert(BodyStart(drawing), style_);
    return cache_.Get(styled, [&] {
        return RunProgram({"rsvg-convert", "--zoom", fmt::format("{}", kPixelsPerUnit)}, styled);
    });
}

BundleEntry AssetMaker::Texture(const std::string& drawing) const {
    Bytes png = cache_.Get("texture" + style_ + drawing, [&] {
        Picture picture = Picture::FromPng(Rasterise(drawing));
        picture.Bleed();
        return picture.ToPng();
    });
    // The two defaults differ: repeat is off unless it says "true", mipmaps are on unless they say
    // "false".
    return TextureOf(std::move(png), Setting(drawing, "repeat") == "true", Setting(drawing, "mipmaps") != "false");
}

Bytes AssetMaker::Sound(const std::string& recipe) const {
    return cache_.Get("sound" + recipe, [&] {
        std::vector<int32_t> mix;
        for (const std::string& line : text::Split(recipe, '\n')) {
            const std::vector<std::string> effects = Words(line.substr(0, line.find('#')));
            if (effects.empty()) continue;
            // One voice as raw 16-bit mono samples. With -R and -D, SoX repeats its random numbers
            // and adds no dither, so the same recipe gives the same bytes.
            std::vector<std::string> command = Words("sox -R -D -r 44100 -n -t s16 -c 1 -");
            command.insert(command.end(), effects.begin(), effects.end());
            const Bytes voice = RunProgram(command);
            // The mix grows to the longest voice, and the new samples start at zero.
            mix.resize(std::max(mix.size(), voice.size() / 2));
            // The low byte comes first, and the cast brings back the sign: FF FF is 65535 before
            // it and -1 after.
            for (size_t i = 0; i < voice.size() / 2; ++i) mix[i] += int16_t(voice[2 * i] | voice[2 * i + 1] << 8);
        }
        if (mix.empty()) throw Error("the sound has no voice");
        std::string samples;
        for (const int32_t sum : mix) {
            // The sums are 32 bits wide, so loud voices add up without wrapping and are limited
            // once at the end: 30000 + 30000 becomes 32767.
            const int sample = std::clamp(sum, INT16_MIN, INT16_MAX);
            samples += {static_cast<char>(sample), static_cast<char>(sample >> 8)};
        }
        return RunProgram(Words("sox -R -D -t s16 -r 44100 -c 1 - -t wav -"), samples);
    });
}

Bytes AssetMaker::Mesh(const JsonValue& source) const {
    // The palette is in the key because colour names in the source are looked up there.
    return cache_.Get("mesh" + palette_.Dump() + source.Dump(), [&] { return BuildMesh(source, palette_).Encode(); });
}

}  // namespace pack
