/*
 * Builds a triangle mesh from a JSON tree of parts. BuildPart works recursively on loose polygons:
 * it makes its own shape, adds its child parts, sprays paint, and then moves, copies and textures
 * the whole. Spray colours by cutting faces along an outline, so paint adds geometry instead of a
 * texture. BuildMesh finally splits the polygons into triangles and merges equal corners into an
 * indexed mesh.
 */
#include "pack/mesh_builder.h"

#include <algorithm>
#include <charconv>
#include <glm/gtx/transform.hpp>
#include <map>

#include "pack/surface.h"

namespace pack {
namespace {

// Where paint is sprayed from: the two axes of its outline, and the way a face must look to be hit.
struct View {
    std::string_view name;
    int across;
    int up;
    vec3 towards;
};

// The numbers are indexes into a position: 0 is x, 1 is y and 2 is z. The names are also the keys
// that hold the outline in a paint's JSON.
const View kViews[] = {
    {"side", 2, 1, {0, 0, 0}},  // right through, so that a band can go all the way round
    {"front", 0, 1, {0, 0, 1}},
    {"back", 0, 1, {0, 0, -1}},
    {"top", 0, 2, {0, 1, 0}},
};

Rgba ReadColor(const JsonValue& value, const JsonValue& palette) {
    // A palette name wins; any other text must be a colour itself.
    const std::string& text = (palette.Has(value.AsString()) ? palette[value.AsString()] : value).AsString();
    uint32_t bits = 0;
    const char* end = text.data() + text.size();
    // The length is checked first, so the digits fit into 32 bits, and parsing must reach the end,
    // which refuses "#12345g".
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#' ||
        std::from_chars(text.data() + 1, end, bits, 16).ptr != end) {
        throw Error("unknown colour " + value.Dump());
    }
    // Without an alpha the colour is opaque: "#102030" becomes 102030FF, which is 16, 32, 48, 255.
    if (text.size() == 7) bits = bits << 8 | 0xFF;
    return {uint8_t(bits >> 24), uint8_t(bits >> 16), uint8_t(bits >> 8), uint8_t(bits)};
}

// Leaves in the face what lies where `distance` is positive, and returns the rest.
Face CutOff(Face& face, const auto& distance) {
    constexpr float kOnTheLine = 1e-6f;
    Face kept{{}, face.color}, rest{{}, face.color};
    for (size_t i = 0, n = face.corners.size(); i < n; ++i) {
        const Corner &a = face.corners[i], &b = face.corners[(i + 1) % n];
        const float from = distance(a.position), to = distance(b.position);
        // A corner on the line belongs to both sides, so the two pieces share it.
        if (from >= -kOnTheLine) kept.corners.push_back(a);
        if (from <= kOnTheLine) rest.corners.push_back(a);
        if (std::min(from, to) >= -kOnTheLine || std::max(from, to) <= kOnTheLine) continue;
        // The distances have opposite signs here, so t lies between 0 and 1: from 3 to -1 the
        // crossing is at 3/4 of the edge.
        const float t = from / (from - to);
        const Corner between{glm::mix(a.position, b.position, t), glm::normalize(glm::mix(a.normal, b.normal, t)),
                             glm::mix(a.uv, b.uv, t)};
        kept.corners.push_back(between);
        rest.corners.push_back(between);
    }
    if (kept.corners.size() == face.corners.size() && rest.corners.size() == face.corners.size() &&
        std::abs(distance(face.corners[0].position)) <= kOnTheLine) {
        rest.corners.clear();
    }
    face = std::move(kept);
    return rest;
}

// Cuts the faces along a convex outline and colours what is inside, so that windows and stripes lie flush on any shape.
void Spray(Surface& surface, const View& view, const Outline& outline, Rgba color) {
    // New faces are collected apart, because adding to the surface inside the loop would
    // invalidate the face in hand.
    Surface offcuts;
    for (Face& face : surface) {
        // Skips faces that look away or are almost edge-on. A view without a direction hits faces
        // on both sides.
        if (view.towards != vec3(0) && glm::dot(glm::normalize(face.AreaVector()), view.towards) < 0.05f) continue;
        const size_t offcutsBefore = offcuts.size();
        Face inside = face;
        for (size_t i = 0; i < outline.size() && inside.corners.size() >= 3; ++i) {
            const vec2 from = outline[i], along = glm::normalize(outline[(i + 1) % outline.size()] - from);
            // Because the direction has length one, the cross product is a real distance, which
            // the tolerance in CutOff relies on. What falls outside one edge is outside the whole
            // outline, so it is set aside in its old colour and not cut again.
            Face rest = CutOff(inside, [&](vec3 p) { return Cross(along, vec2(p[view.across], p[view.up]) - from); });
            if (rest.corners.size() >= 3) offcuts.push_back(std::move(rest));
        }
        if (inside.corners.size() >= 3) {
            face = {std::move(inside.corners), color};
        } else {
            // The outline missed this face. It stays whole in the surface, so its offcuts must go
            // or they would lie on top of it.
            offcuts.resize(offcutsBefore);
        }
    }
    surface.insert(surface.end(), offcuts.begin(), offcuts.end());
    // Cuts can leave slivers with almost no area, and these have no usable direction for later
    // steps.
    std::erase_if(surface, [](const Face& face) { return glm::length(face.AreaVector()) < 1e-10f; });
}

void Paint(Surface& surface, const JsonValue& paint, const JsonValue& palette) {
    const auto view = std::ranges::find_if(kViews, [&](const View& each) { return paint.Has(each.name); });
    if (view == std::end(kViews)) throw Error("paint needs an outline from the side, front, back or top");
    // Only the view that was found is allowed, so outlines from two sides need two paints.
    AllowOnly(paint, {view->name, "color", "round", "mirror", "count", "step"});
    const Rgba color = ReadColor(paint["color"], palette);
    Outline outline = ReadOutline(paint[view->name], Number(paint["round"], 0));
    for (int left = static_cast<int>(Number(paint["count"], 1)); left > 0; --left) {
        Spray(surface, *view, outline, color);
        if (paint["mirror"] == true) {
            // Negating the first coordinate turns the outline the other way round, and the
            // reversed order turns it back, so its inside stays inside.
            Outline mirrored(outline.rbegin(), outline.rend());
            for (vec2& point : mirrored) point.x = -point.x;
            Spray(surface, *view, mirrored, color);
        }
        // With a count of 3 and a step of 0.5 across, the stamps lie at 0, 0.5 and 1. Mirrored
        // stamps are made from the moved outline and so step the opposite way.
        for (vec2& point : outline) point += vec2(Vector(paint["step"], {}));
    }
}

// Projects a texture of the given size onto each face along the axis that the face looks along most.
void ProjectTexture(Surface& surface, vec3 tile) {
    for (Face& face : surface) {
        const vec3 facing = glm::abs(face.AreaVector());
        for (Corner& corner : face.corners) {
            const vec3 p = corner.position / tile;
            // Faces that look mostly up or down take x and z, and steep ones take height and the
            // horizontal axis they run along. With a tile of 2, a position of 3 gives 1.5.
            const bool level = facing.y >= std::max(facing.x, facing.z);
            corner.uv = level ? vec2(p.x, p.z) : vec2(facing.x > facing.z ? p.z : p.x, p.y);
        }
    }
}

void AddCopies(Surface& surface, const glm::mat4& step, int count) {
    // The copy is taken once and moved on by each round, so copy k has had the step applied k
    // times. A count of zero or less adds nothing.
    for (Surface copy = surface; count > 0; --count) {
        Transform(copy, step);
        surface.insert(surface.end(), copy.begin(), copy.end());
    }
}

Surface BuildPart(const JsonValue& part, Rgba color, const JsonValue& palette) {
    std::vector<std::string_view> keys = ShapeKeys(part);
    keys.insert(keys.end(), {"parts", "color", "paint", "position", "rotation", "scale", "repeat", "mirror", "uv"});
    AllowOnly(part, keys);

    if (part.Has("color")) color = ReadColor(part["color"], palette);
    Surface surface = BuildShape(part);
    // Runs before the children are added, so their own colours are not overwritten. A child
    // without a colour gets this part's.
    for (Face& face : surface) face.color = color;
    int number = 0;
    for (const JsonValue& child : FromJson<std::vector<JsonValue>>(part["parts"])) {
        const Surface built =
            Within("part " + std::to_string(++number), [&] { return BuildPart(child, color, palette); });
        surface.insert(surface.end(), built.begin(), built.end());
    }
    // Paint covers the child parts as well, and its outlines are in the part's own coordinates
    // because the transform comes later.
    for (const JsonValue& paint : FromJson<std::vector<JsonValue>>(part["paint"])) Paint(surface, paint, palette);

    Transform(surface, TransformOf(part));
    if (const JsonValue& repeat = part["repeat"]; !repeat.IsNull()) {
        AllowOnly(repeat, {"count", "position", "rotation", "scale"});
        // The count includes the original, so 4 means three copies.
        AddCopies(surface, TransformOf(repeat), FromJson<int>(repeat["count"]) - 1);
    }
    // The mirror plane is x = 0 of the surrounding part, since the surface is already in place,
    // and repeated copies are mirrored too.
    if (part["mirror"] == true) AddCopies(surface, glm::scale(vec3(-1, 1, 1)), 1);
    // Comes last, so the texture runs on across copies and replaces what child parts had set.
    if (part.Has("uv")) ProjectTexture(surface, Vector(part["uv"], vec3(1)));
    return surface;
}

}  // namespace

MeshData BuildMesh(const JsonValue& source, const JsonValue& palette) {
    MeshData mesh;
    // Corners are shared only if position, normal, texture coordinates and colour are all equal.
    // Sharp edges and colour borders therefore keep separate corners.
    std::map<std::pair<std::array<float, 8>, Rgba>, uint32_t> known;
    const auto indexOf = [&](const Corner& corner, Rgba color) {
        const auto& [p, n, uv] = corner;
        const auto [entry, isNew] =
            known.try_emplace({{p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y}, color}, mesh.positions.size());
        if (isNew) {
            mesh.positions.push_back(p);
            mesh.normals.push_back(n);
            mesh.uvs.push_back(uv);
            mesh.colors.push_back(color);
        }
        return entry->second;
    };
    for (const Face& face : BuildPart(source, {255, 255, 255, 255}, palette)) {
        // A fan from the first corner, which suits convex faces: five corners give 0 1 2, 0 2 3
        // and 0 3 4. A face with fewer than three gives none.
        for (size_t i = 2; i < face.corners.size(); ++i) {
            for (const size_t at : {size_t(0), i - 1, i})
                mesh.triangles.push_back(indexOf(face.corners[at], face.color));
        }
    }
    if (mesh.triangles.empty()) throw Error("the mesh is empty");
    // If no corner has texture coordinates other than zero, the mesh goes without them.
    if (std::ranges::all_of(mesh.uvs, [](vec2 uv) { return uv == vec2(0); })) mesh.uvs.clear();
    return mesh;
}

}  // namespace pack
