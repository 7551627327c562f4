/*
 * Draws a model's portrait in software, with an outline, creases and a soft ground shadow. The
 * meshes of the model's active nodes are gathered into one surface, and a camera is fitted to it.
 * The canvas then rasterises each face into grids of colour, depth and coverage, at three samples
 * per pixel each way. Two of the grids are turned into distances, from which the outline and the
 * shadow are made when samples are read. Last, each block of nine samples is averaged into one
 * pixel.
 */
#include "pack/portrait.h"

#include <algorithm>
#include <glm/gtx/euler_angles.hpp>

#include "pack/surface.h"

namespace pack {
namespace {

using glm::vec4;

constexpr int kSize = 384;
constexpr int kSamples = 3;  // per pixel, each way
constexpr int kCanvas = kSize * kSamples;
// About 18 samples, or 6 pixels of the finished picture.
constexpr float kOutline = kCanvas * 0.016f;
constexpr int kCrease = kCanvas / 200;  // width of the line where one part stands in front of another
constexpr float kEyeDistance = 9;
const vec3 kNavy{0.122f, 0.165f, 0.267f};

template <class T>
struct Grid {
    std::vector<T> cells;

    explicit Grid(T fill) : cells(kCanvas * kCanvas, fill) {}
    // Clamps to the border, so that looking a few cells to the side of a sample needs no check of
    // its own.
    T& At(int x, int y) { return cells[std::clamp(y, 0, kCanvas - 1) * kCanvas + std::clamp(x, 0, kCanvas - 1)]; }
};

// An inactive node hides its children too. The matrix is passed by value, so each child starts
// from its parent's and siblings do not affect each other.
void ForEachMesh(const JsonValue& node, glm::mat4 matrix, const auto& visit) {
    if (node["active"] == false) return;
    matrix *= TransformOf(node);
    const JsonValue& name = node["components"]["MeshRenderer"]["mesh"];
    if (name.IsString() && name.AsString().starts_with("meshes/")) visit(name.AsString(), matrix);
    if (!node.Has("children")) return;
    for (const JsonValue& child : node["children"].AsArray()) ForEachMesh(child, matrix, visit);
}

void AddTriangles(Surface& surface, const MeshData& mesh, const glm::mat4& matrix) {
    // Works on a separate surface, so that the transform moves only this mesh and not those added
    // before.
    Surface faces(mesh.triangles.size() / 3);
    for (size_t i = 0; i < mesh.triangles.size(); ++i) {
        const uint32_t vertex = mesh.triangles[i];
        faces[i / 3].corners.push_back({mesh.positions[vertex], mesh.normals[vertex]});
        // A face has one colour; each corner overwrites it, so the third corner's stays.
        faces[i / 3].color = mesh.colors[vertex];
    }
    Transform(faces, matrix);
    surface.insert(surface.end(), faces.begin(), faces.end());
}

// Looks down at the model's nose and left flank, from so far that the model fills the canvas.
class Camera {
public:
    // Measures the surface with the initial zoom of 1 and no shift, then sets both so that it
    // fits. They must not change before the loop ends. The model takes at most 90% of the width
    // and 78% of the height, whichever limits first, and its middle lands slightly above the
    // canvas's.
    explicit Camera(const Surface& surface) {
        vec2 low(INFINITY), high(-INFINITY);
        for (const Face& face : surface) {
            for (const Corner& corner : face.corners) {
                low = glm::min(low, vec2(Project(corner.position)));
                high = glm::max(high, vec2(Project(corner.position)));
            }
        }
        zoom_ = std::min(0.9f * kCanvas / (high.x - low.x), 0.78f * kCanvas / (high.y - low.y));
        shift_ = vec2(0.5f, 0.49f) * float(kCanvas) - (low + high) / 2.0f * zoom_;
    }

    vec3 Turned(vec3 direction) const { return turn_ * direction; }

    // Canvas x and y, and the distance from the eye.
    vec3 Project(vec3 position) const {
        // Moves the model 9 units in front of the eye, which looks along positive z. Y changes
        // sign below because canvas rows run downwards.
        const vec3 seen = Turned(position) + vec3(0, 0, kEyeDistance);
        return {vec2(seen.x, -seen.y) / seen.z * zoom_ + shift_, seen.z};
    }

private:
    glm::mat3 turn_ = glm::eulerAngleXY(glm::radians(-23.0f), glm::radians(-134.0f));
    float zoom_ = 1;
    vec2 shift_{};
};

// Calls plot(x, y, weights of the three corners) for each sample in a triangle that faces the eye.
void Rasterise(vec2 a, vec2 b, vec2 c, const auto& plot) {
    // Twice the signed area. Triangles that face away or have no area stop here, which also keeps
    // the division by it below valid.
    const float area = Cross(b - a, c - a);
    if (area <= 0) return;
    const glm::ivec2 low = glm::max(glm::min(a, glm::min(b, c)), 0.0f);
    const glm::ivec2 high = glm::min(glm::max(a, glm::max(b, c)), kCanvas - 1.0f);
    for (int y = low.y; y <= high.y; ++y) {
        for (int x = low.x; x <= high.x; ++x) {
            const vec2 p = vec2(x, y) + 0.5f;
            // Each value belongs to the corner opposite its side, and together they add up to the
            // area, so the weights add up to 1. For corners (0,0), (4,0) and (0,4), the sample at
            // (0.5,0.5) gives 12, 2 and 2 of 16, so weights 0.75, 0.125 and 0.125. The small
            // tolerance below keeps rounding from leaving gaps between neighbouring triangles.
            const vec3 sides(Cross(c - b, p - b), Cross(a - c, p - c), Cross(b - a, p - a));
            if (std::min({sides.x, sides.y, sides.z}) >= -0.02f) plot(x, y, sides / area);
        }
    }
}

// The paint's alpha is no opacity here but the strength of the glint: 0 gives none, 255 up to 42%
// white. The locked look drops the hue and mixes two fixed blues by light and brightness, without
// a glint.
vec3 Shade(Rgba paint, vec3 normal, Look look) {
    const vec3 light = glm::normalize(vec3(-0.25f, 0.75f, -0.6f));
    const float lit = glm::smoothstep(-0.2f, 0.85f, glm::dot(normal, light));
    vec3 color = vec3(paint[0], paint[1], paint[2]) / 255.0f;
    if (look == Look::Locked) {
        const float brightness = glm::dot(color, vec3(0.3f, 0.5f, 0.2f));
        return glm::mix(vec3(0.2f, 0.25f, 0.38f), vec3(0.42f, 0.49f, 0.64f), 0.55f * lit + 0.45f * brightness);
    }
    color *= glm::mix(vec3(0.64f, 0.63f, 0.78f), vec3(1.04f, 1.03f, 1), lit);
    // Uses the direction halfway between the light and the eye, which is towards negative z.
    const float glint = glm::smoothstep(0.975f, 0.992f, glm::dot(normal, glm::normalize(light - vec3(0, 0, 1))));
    return glm::mix(glm::min(color, 1.0f), vec3(1), 0.42f * glint * paint[3] / 255.0f);
}

// Turns zeros and infinities into each cell's distance from the nearest zero.
void SpreadDistance(Grid<float>& grid) {
    struct Step {
        int x, y;
        float length;
    };
    // Steps to nearby cells with their lengths, 1.414 for a diagonal and 2.236 for two by one. The
    // first sweep looks at cells above and to the left, the second, with the signs turned, at
    // those below and to the right, so distances spread every way. The result is close to the true
    // distance, not exact.
    constexpr Step kSteps[] = {{1, 0, 1},      {0, 1, 1},       {1, 1, 1.414f}, {-1, 1, 1.414f},
                               {2, 1, 2.236f}, {-2, 1, 2.236f}, {1, 2, 2.236f}, {-1, 2, 2.236f}};
    // Leaves out two rows and two cells at both ends, so that the longest step, two rows and one
    // cell, stays inside the grid.
    constexpr int kFirst = 2 * kCanvas + 2, kLast = kCanvas * kCanvas - 1 - kFirst;
    for (const int way : {1, -1}) {
        for (float* cell = &grid.cells[way > 0 ? kFirst : kLast]; cell != &grid.cells[way > 0 ? kLast : kFirst];) {
            for (const Step& step : kSteps)
                *cell = std::min(*cell, cell[-way * (step.y * kCanvas + step.x)] + step.length);
            cell += way;
        }
    }
}

class Canvas {
public:
    // All faces must be drawn before the distances spread, as drawing sets the zeros that they are
    // measured from.
    Canvas(const Surface& surface, Look look) {
        const Camera camera(surface);
        for (const Face& face : surface) Draw(face, camera, look);
        SpreadDistance(toModel_);
        SpreadDistance(toShadow_);
    }

    // The colour is multiplied by its alpha.
    vec4 Sample(int x, int y) {
        const float distance = toModel_.At(x, y);
        if (distance > kOutline) {
            // Fades the shadow to nothing over the last 37 or so samples before the canvas's
            // border, so that it is not cut off there.
            const float edge = std::min({x, y, kCanvas - x, kCanvas - y}) / (2 * kOutline);
            // Full up to the outline's width from the ground shape, gone at 3.6 times that, about
            // 66 samples.
            const float fade = 1 - glm::smoothstep(kOutline, 3.6f * kOutline, toShadow_.At(x, y));
            return vec4(kNavy, 1) * 0.26f * fade * std::min(edge, 1.0f);
        }
        if (distance > 0) return {kNavy, 1};
        return {glm::mix(color_.At(x, y), kNavy, IsBehindAnEdge(x, y) ? 0.7f : 0.0f), 1};
    }

private:
    void Draw(const Face& face, const Camera& camera, Look look) {
        glm::mat3 seen, normals, ground;
        for (int i = 0; i < 3; ++i) {
            seen[i] = camera.Project(face.corners[i].position);
            normals[i] = camera.Turned(face.corners[i].normal);
            // Presses the face flat onto the plane at height 0 and draws it in by 5%, which gives
            // the shape of the shadow.
            ground[i] = camera.Project(face.corners[i].position * vec3(0.95f, 0, 0.95f));
        }
        Rasterise(ground[0], ground[1], ground[2], [&](int x, int y, vec3) { toShadow_.At(x, y) = 0; });
        // The inverse of depth, not depth itself, changes evenly across the canvas. Midway between
        // depths 8 and 10 the result is 1 / 0.1125, about 8.89, and not 9.
        const vec3 nearness = 1.0f / vec3(seen[0].z, seen[1].z, seen[2].z);
        Rasterise(seen[0], seen[1], seen[2], [&](int x, int y, vec3 weights) {
            const float depth = 1 / glm::dot(nearness, weights);
            // The nearest face wins, so the order of the faces does not matter unless depths are
            // equal.
            if (depth >= depth_.At(x, y)) return;
            depth_.At(x, y) = depth;
            toModel_.At(x, y) = 0;
            color_.At(x, y) = Shade(face.color, glm::normalize(normals * weights), look);
        });
    }

    // A slope falls as much on one side as it rises on the other; an edge does not.
    bool IsBehindAnEdge(int x, int y) {
        const float here = depth_.At(x, y);
        // True when a is clearly nearer than the line through here and b would have it. Depths
        // 8.9, 9.0, 9.1 give 0, a slope; 8.5, 9.0, 9.0 give 0.5, an edge. The limit on b keeps a
        // far or empty background on the other side from hiding the edge. The line thus falls on
        // the part behind.
        const auto bends = [&](float a, float b) { return 2 * here - a - std::min(b, here + 0.1f) > 0.1f; };
        const float left = depth_.At(x - kCrease, y), right = depth_.At(x + kCrease, y);
        const float above = depth_.At(x, y - kCrease), below = depth_.At(x, y + kCrease);
        return bends(left, right) || bends(right, left) || bends(above, below) || bends(below, above);
    }

    Grid<vec3> color_{kNavy};
    Grid<float> depth_{INFINITY};
    Grid<float> toModel_{INFINITY};
    Grid<float> toShadow_{INFINITY};
};

}  // namespace

// Walks the model just as DrawPortrait does, so these are the names that it will ask meshNamed
// for.
std::set<std::string> MeshesShownBy(const JsonValue& model) {
    std::set<std::string> names;
    ForEachMesh(model, glm::mat4(1), [&](const std::string& name, const glm::mat4&) { names.insert(name); });
    return names;
}

Picture DrawPortrait(const JsonValue& model, const std::function<MeshData(const std::string&)>& meshNamed, Look look) {
    Surface surface;
    ForEachMesh(model, glm::mat4(1), [&](const std::string& name, const glm::mat4& matrix) {
        AddTriangles(surface, meshNamed(name), matrix);
    });
    if (surface.empty()) throw Error("the model shows no mesh");
    Canvas canvas(surface, look);

    Picture picture(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            vec4 sum{};
            for (int i = 0; i < kSamples * kSamples; ++i) {
                sum += canvas.Sample(x * kSamples + i % kSamples, y * kSamples + i / kSamples);
            }
            // The samples are multiplied by alpha, so dividing by the summed alpha gives back the
            // plain colour that Picture holds. With three opaque white samples and six clear ones,
            // the pixel is white with alpha 85. Fully clear pixels take navy, which also avoids
            // dividing by zero.
            const vec3 color = sum.a > 0 ? vec3(sum) / sum.a : kNavy;
            // Adding a half makes the cut to whole bytes round to the nearest.
            const glm::u8vec4 bytes = vec4(color, sum.a / (kSamples * kSamples)) * 255.0f + 0.5f;
            picture.At(x, y) = {bytes.r, bytes.g, bytes.b, bytes.a};
        }
    }
    return picture;
}

}  // namespace pack
