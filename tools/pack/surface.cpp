/*
 * Turns the JSON description of a part into faces with normals. BuildShape picks a row of the
 * shape table; most rows first make rings of points, which Solid joins into a skin with two lids,
 * while quads and listed faces skip the rings. Neighbouring rings need the same number of points,
 * because the skin pairs them by index. Solid settles which way the faces look by the sign of the
 * volume, and only afterwards does AddNormals derive normals from the order of the corners.
 * ReadOutline delivers anticlockwise outlines without doubled points, on which Inset depends.
 */
#include "pack/surface.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/transform.hpp>
#include <map>

namespace pack {
namespace {

using glm::vec4;

// Rings of equal length; a solid is the skin over them and a lid at either end.
using Ring = std::vector<vec3>;
using Rings = std::vector<Ring>;

// With three steps the facets of a quarter-turn bevel meet at 30 degrees, below the default
// smoothing angle of 42 in BuildShape. Two steps would make that 45, and the bevel would show hard
// edges.
constexpr int kArcSteps = 3;
constexpr float kTiny = 1e-9f;

// Appends the arc that replaces the corner, beginning `reach` before it. The weight makes the curve a circle's.
template <class Point>
void AddArc(std::vector<Point>& line, Point before, Point corner, Point after, float reach, int steps = kArcSteps) {
    // An arc may use at most half of either side, so arcs at neighbouring corners can touch but
    // not overlap. On a side of length 1, a reach of 0.8 becomes 0.5.
    reach = std::min({reach, glm::distance(before, corner) / 2, glm::distance(after, corner) / 2});
    const Point in = glm::normalize(before - corner), out = glm::normalize(after - corner);
    // This is the sine of half the angle between the two sides, 0.71 for a right angle.
    const float weight = glm::distance(in, out) / 2;
    for (int step = 0; step <= steps; ++step) {
        const float t = static_cast<float>(step) / static_cast<float>(steps);
        // The corner is the middle control point and has offset zero, so `middle` appears only in
        // the divisor, where it pulls the curve towards the corner. At t = 0 and t = 1 the point
        // lies exactly `reach` away on one side or the other.
        const float first = (1 - t) * (1 - t), middle = 2 * weight * t * (1 - t), last = t * t;
        line.push_back(corner + (in * first + out * last) * reach / (first + middle + last));
    }
}

float Turn(int step, int steps) { return glm::two_pi<float>() * static_cast<float>(step) / static_cast<float>(steps); }

// How far a rounded edge stands back from the end (x) and from the side (y), from the end inwards.
std::vector<vec2> EdgeSteps(float bevel) {
    // One step without any setback still gives each end its ring.
    if (bevel <= 0) return {{0, 0}};
    std::vector<vec2> steps;
    for (int step = 0; step <= kArcSteps; ++step) {
        // The angle covers a quarter turn. A bevel of 0.1 gives (0, 0.1), (0.013, 0.05), (0.05,
        // 0.013) and (0.1, 0).
        const float angle = Turn(step, 4 * kArcSteps);
        steps.emplace_back(bevel * (1 - std::cos(angle)), bevel * (1 - std::sin(angle)));
    }
    return steps;
}

// Moves each point inwards so that the sides shift by `depth`. The number of points stays the
// same, which lets the results for several depths serve as rings of one solid.
Outline Inset(const Outline& outline, float depth) {
    Outline inner;
    for (size_t i = 0, n = outline.size(); i < n; ++i) {
        const vec2 in = glm::normalize(outline[i] - outline[(i + n - 1) % n]);
        const vec2 out = glm::normalize(outline[(i + 1) % n] - outline[i]);
        // Dividing by 1 + cos of the turn lengthens the shift at corners: at a right angle the
        // point moves by `depth` along both axes. The lower limit of 0.3 keeps a sharp spike,
        // where the divisor nears zero, from throwing its point far away.
        const vec2 along = (in + out) / std::max(1 + glm::dot(in, out), 0.3f);
        // (-y, x) is the left of the direction of travel, which is the inside only while the
        // outline runs anticlockwise.
        inner.push_back(outline[i] + vec2(-along.y, along.x) * depth);
    }
    return inner;
}

Rings Extrude(const Outline& outline, float width, float bevel) {
    Rings rings;
    // Set in by the full radius of its corners, the outline would turn inside out there.
    for (const vec2& edge : EdgeSteps(std::min(0.9f * bevel, width / 2))) {
        Ring& ring = rings.emplace_back();
        // The outline's x becomes z and its y stays y, so the width runs along the x axis, centred
        // on zero.
        for (const vec2& point : Inset(outline, edge.y)) ring.emplace_back(edge.x - width / 2, point.y, point.x);
    }
    // The second half mirrors the first in reverse order, so the rings run from one end to the
    // other. The start index is read once, before the vector grows. If the bevel takes up half the
    // width, the two middle rings coincide, and AddFace drops the empty faces between them.
    for (size_t index = rings.size(); index-- > 0;) {
        rings.push_back(Ring(rings[index]));
        for (vec3& point : rings.back()) point.x = -point.x;
    }
    return rings;
}

Rings Prism(const JsonValue& part) {
    const float bevel = Number(part["bevel"], 0);
    return Extrude(ReadOutline(part["prism"], Number(part["round"], bevel)), part["width"].AsFloat(), bevel);
}

Rings Box(const JsonValue& part) {
    const vec3 half = Vector(part["box"], {}) / 2.0f;
    // Only height and depth are limited here; Extrude limits the bevel by the width, which is the
    // box's x.
    const float bevel = std::min({Number(part["bevel"], 0), half.y, half.z});
    const JsonValue side = JsonValue::Array{-half.z, -half.y, half.z, half.y};
    return Extrude(ReadOutline(side, Number(part["round"], bevel)), 2 * half.x, bevel);
}

// Spins a profile of (radius, height) points around the y axis, one ring for each point, starting
// at +z.
Rings Revolve(const std::vector<vec2>& profile, const JsonValue& part) {
    const int sides = static_cast<int>(Number(part["sides"], 12));
    if (sides < 3) throw Error("a round shape needs three sides or more");
    Rings rings;
    for (const vec2& point : profile) {
        Ring& ring = rings.emplace_back();
        for (int side = 0; side < sides; ++side) {
            ring.emplace_back(point.x * std::sin(Turn(side, sides)), point.y, point.x * std::cos(Turn(side, sides)));
        }
    }
    return rings;
}

Rings Lathe(const JsonValue& part) {
    std::vector<vec2> profile;
    for (const JsonValue& point : part["lathe"].AsArray()) profile.emplace_back(Vector(point, {}));
    return Revolve(profile, part);
}

Rings Cylinder(const JsonValue& part) {
    const vec3 size = Vector(part["cylinder"], {});
    std::vector<vec2> profile;
    // The setbacks build the lower edge from the bottom up. For a radius of 0.5, a height of 1 and
    // a bevel of 0.1, the profile starts at (0.4, -0.5) and reaches the full radius at (0.5,
    // -0.4).
    for (const vec2& edge : EdgeSteps(Number(part["bevel"], 0))) {
        profile.emplace_back(size.x - edge.y, edge.x - size.y / 2);
    }
    // The upper edge is the lower one mirrored, again in reverse, to keep the profile running
    // upwards.
    for (size_t index = profile.size(); index-- > 0;) profile.push_back(profile[index] * vec2(1, -1));
    return Revolve(profile, part);
}

Rings Sphere(const JsonValue& part) {
    // Half as many steps as sides, since the profile covers only half a turn: 12 sides give 7
    // rings, 30 degrees apart.
    const int steps = static_cast<int>(Number(part["sides"], 12)) / 2;
    std::vector<vec2> profile;
    for (int step = 0; step <= steps; ++step) {
        profile.emplace_back(std::sin(Turn(step, 2 * steps)), std::cos(Turn(step, 2 * steps)));
    }
    Rings rings = Revolve(profile, part);
    const vec3 radii = Vector(part["sphere"], {});
    // The ball is built with radius 1 and then stretched, so three different radii make an
    // ellipsoid. The rings at the poles shrink to almost nothing, and their lids are dropped for
    // lack of area.
    for (Ring& ring : rings) std::ranges::for_each(ring, [&](vec3& point) { point *= radii; });
    return rings;
}

// A section is (z, half width, bottom, top); its upper corners are rounded twice as much as the lower ones.
Ring LoftRing(vec4 section, float bevel, vec2 edge) {
    // The limits leave at least a fifth of the width and of the height, however large the bevel is
    // on a thin section.
    const float inset = std::min({edge.y, section[1] * 0.8f, (section[3] - section[2]) * 0.4f});
    const float half = section[1] - inset, bottom = section[2] + inset, top = section[3] - inset;
    const vec2 corners[] = {{-half, bottom}, {half, bottom}, {half, top}, {-half, top}};
    Outline outline;
    for (int i = 0; i < 4; ++i) {
        // The radius shrinks along with the inset, so that the arcs stay concentric. The minimum
        // of 0.01 keeps it positive when the inset uses it up; each ring has 16 points either way,
        // as the skin requires.
        const float reach = std::max((i < 2 ? bevel / 2 : bevel) - inset, 0.01f);
        AddArc(outline, corners[(i + 3) % 4], corners[i], corners[(i + 1) % 4], reach);
    }
    Ring ring;
    for (const vec2& point : outline) ring.emplace_back(point, section[0] + edge.x);
    return ring;
}

Rings Loft(const JsonValue& part) {
    std::vector<vec4> given;
    for (const JsonValue& section : part["loft"].AsArray()) {
        const auto n = FromJson<std::vector<float>>(section);
        if (n.size() != 4 || n[1] <= 0 || n[3] <= n[2]) throw Error("a section is [z, half width, bottom, top]");
        if (!given.empty() && n[0] <= given.back()[0]) throw Error("sections run from back to front");
        given.emplace_back(n[0], n[1], n[2], n[3]);
    }
    if (given.size() < 2) throw Error("a loft needs two sections or more");
    std::vector<vec4> sections{given.front()};
    for (size_t i = 1; i + 1 < given.size(); ++i) {
        // The arc runs through all four numbers at once, so width, bottom and top bend smoothly
        // along z. As it stops halfway to its neighbours, the sections stay in order. The first
        // and last sections are kept as given.
        AddArc(sections, given[i - 1], given[i], given[i + 1], Number(part["round"], 0.3f));
    }
    sections.push_back(given.back());

    const float bevel = Number(part["bevel"], 0.1f), ends = Number(part["ends"], bevel / 2);
    const std::vector<vec2> edges = EdgeSteps(ends);
    Rings rings;
    // The rounded ends are added outside the given sections. With ends of 0.05 and a first section
    // at z = -1, the rings lie at -1.05, -1.043, -1.025 and -1.
    for (const vec2& edge : edges) rings.push_back(LoftRing(sections.front(), bevel, {edge.x - ends, edge.y}));
    for (size_t i = 1; i + 1 < sections.size(); ++i) rings.push_back(LoftRing(sections[i], bevel, {}));
    // Run backwards, the steps go from the full section to the smallest ring, `ends` beyond the
    // last z.
    for (auto edge = edges.rbegin(); edge != edges.rend(); ++edge) {
        rings.push_back(LoftRing(sections.back(), bevel, {ends - edge->x, edge->y}));
    }
    return rings;
}

Face FaceOf(const Ring& points) {
    Face face;
    for (const vec3& point : points) face.corners.push_back({point});
    return face;
}

// Drops a face that has collapsed to a line or a point, because AddNormals could not normalize its
// area vector.
void AddFace(Surface& surface, const Ring& points) {
    Face face = FaceOf(points);
    if (glm::length(face.AreaVector()) > kTiny) surface.push_back(std::move(face));
}

// Cuts ears off the ring until what is left is convex.
void AddLid(Surface& surface, Ring ring) {
    const vec3 up = FaceOf(ring).AreaVector();
    // Positive for a left turn as seen against `up`, so the test works for a lid in any plane.
    const auto bend = [&](vec3 a, vec3 b, vec3 c) { return glm::dot(glm::cross(b - a, c - b), up); };
    const auto at = [&](size_t index) { return ring[index % ring.size()]; };
    const auto isConvex = [&] {
        for (size_t i = 0; i < ring.size(); ++i) {
            if (bend(at(i), at(i + 1), at(i + 2)) < -kTiny) return false;
        }
        return true;
    };
    for (size_t i = 0; i < ring.size() && !isConvex(); ++i) {
        const vec3 a = at(i), b = at(i + 1), c = at(i + 2);
        // Points on the triangle's border do not count as inside; otherwise its own corners would
        // rule out each ear.
        const auto inside = [&](vec3 p) { return std::min({bend(a, b, p), bend(b, c, p), bend(c, a, p)}) > kTiny; };
        // A straight corner passes this test: its triangle has no area and is dropped by AddFace,
        // but the point in the middle still goes.
        if (bend(a, b, c) < 0 || std::ranges::any_of(ring, inside)) continue;
        AddFace(surface, {a, b, c});
        ring.erase(ring.begin() + static_cast<ptrdiff_t>((i + 1) % ring.size()));
        // Wraps around so that the loop's increment starts again at 0, as the cut may have turned
        // earlier corners into ears. If a whole pass finds no ear, the loop ends and the rest
        // becomes one face.
        i = -1;
    }
    AddFace(surface, ring);
}

// Scales x and z by the taper at the top, and less and less towards the bottom.
void Taper(Rings& rings, vec2 taper) {
    float bottom = INFINITY, top = -INFINITY;
    for (const Ring& ring : rings) {
        for (const vec3& point : ring) bottom = std::min(bottom, point.y), top = std::max(top, point.y);
    }
    for (Ring& ring : rings) {
        for (vec3& point : ring) {
            // A taper of 0.5 scales by 1 at the bottom, 0.75 at half the height and 0.5 at the
            // top.
            const vec2 scale = glm::mix(vec2(1), taper, (point.y - bottom) / (top - bottom));
            point *= vec3(scale.x, 1, scale.y);
        }
    }
}

Surface Solid(Rings rings, const JsonValue& part) {
    if (rings.size() < 2) throw Error("the shape has no body");
    if (part.Has("taper")) Taper(rings, Vector(part["taper"], {}));
    Surface surface;
    for (size_t r = 0; r + 1 < rings.size(); ++r) {
        for (size_t i = 0, n = rings[r].size(); i < n; ++i) {
            const vec3 a = rings[r][i], b = rings[r][(i + 1) % n], c = rings[r + 1][(i + 1) % n], d = rings[r + 1][i];
            // The product is six times the volume of the tetrahedron between the four points. Near
            // zero they are flat enough for one face; a twisted patch is split into triangles.
            if (std::abs(glm::dot(glm::cross(b - a, c - a), d - a)) < 1e-7f) {
                AddFace(surface, {a, b, c, d});
            } else {
                AddFace(surface, {a, b, c});
                AddFace(surface, {a, c, d});
            }
        }
    }
    // The first lid is reversed because it looks the opposite way from the last one.
    AddLid(surface, {rings.front().rbegin(), rings.front().rend()});
    AddLid(surface, rings.back());

    float volume = 0;
    // Adds up six times the signed volume. For a unit cube around the origin, six faces each give
    // 2 * 0.5, so 6 in all. A negative sum means that the faces look inwards, as can happen since
    // Sphere's rings run down while Cylinder's run up.
    for (const Face& face : surface) volume += glm::dot(face.AreaVector(), face.corners[0].position);
    if (volume < 0) std::ranges::for_each(surface, [](Face& face) { std::ranges::reverse(face.corners); });
    return surface;
}

Surface Quad(const JsonValue& part) {
    const vec3 half = Vector(part["quad"], {}) / 2.0f;
    Face face;
    // This order makes the face look up along y, with v growing along z.
    for (const vec2& uv : {vec2(0, 0), vec2(0, 1), vec2(1, 1), vec2(1, 0)}) {
        face.corners.push_back({{(2 * uv.x - 1) * half.x, 0, (2 * uv.y - 1) * half.y}, {}, uv});
    }
    return {face};
}

Surface Faces(const JsonValue& part) {
    Surface surface;
    for (const JsonValue& corners : part["faces"].AsArray()) {
        Face& face = surface.emplace_back();
        for (const JsonValue& corner : corners.AsArray()) {
            auto n = FromJson<std::vector<float>>(corner);
            if (n.size() != 3 && n.size() != 5) throw Error("a corner is [x, y, z] or [x, y, z, u, v]");
            // Fills in u and v as zero for a corner without them.
            n.resize(5);
            face.corners.push_back({{n[0], n[1], n[2]}, {}, {n[3], n[4]}});
        }
        // Solid's faces may vanish quietly, but a listed one is refused. The order of its corners
        // is also taken as given and decides which side is visible.
        if (glm::length(face.AreaVector()) <= kTiny) throw Error("a face has no area");
    }
    return surface;
}

// Faces that meet at less than the angle share their normals. Large ones weigh more, so they stay flat beside a bevel.
void AddNormals(Surface& surface, float smoothDegrees) {
    const auto cell = [](vec3 p) {
        // Rounds positions to a grid of 1/4096, so that corners differing by float noise still
        // count as one point.
        return std::array{std::lround(p.x * 4096), std::lround(p.y * 4096), std::lround(p.z * 4096)};
    };
    std::map<std::array<long, 3>, std::vector<vec3>> meeting;
    for (const Face& face : surface) {
        const vec3 area = face.AreaVector();
        for (const Corner& corner : face.corners) meeting[cell(corner.position)].push_back(area);
    }
    // The small allowance makes each face pass its own test despite rounding, even at 0 degrees.
    // Without it a normal could stay zero and fail to normalize.
    const float limit = std::cos(glm::radians(smoothDegrees)) - 1e-4f;
    for (Face& face : surface) {
        const vec3 own = glm::normalize(face.AreaVector());
        for (Corner& corner : face.corners) {
            for (const vec3& other : meeting[cell(corner.position)]) {
                // The area vectors are added at full length, which is what gives large faces their
                // weight. At 42 degrees the limit is about 0.743: facets 30 degrees apart (0.866)
                // blend, the sides of a plain box (0) do not.
                if (glm::dot(own, glm::normalize(other)) >= limit) corner.normal += other;
            }
            corner.normal = glm::normalize(corner.normal);
        }
    }
}

struct Shape {
    std::vector<std::string_view> keys;  // the first names the shape
    Surface (*build)(const JsonValue& part);
};

// Taking the ring function as a template argument gives each shape a plain function that fits the
// `build` pointer.
template <Rings (*kRingsOf)(const JsonValue&)>
Surface Skinned(const JsonValue& part) {
    return Solid(kRingsOf(part), part);
}

const Shape* ShapeOf(const JsonValue& part) {
    static const Shape kShapes[] = {
        {{"box", "bevel", "round", "taper", "smooth"}, Skinned<Box>},
        {{"prism", "width", "bevel", "round", "taper", "smooth"}, Skinned<Prism>},
        {{"loft", "bevel", "round", "ends", "taper", "smooth"}, Skinned<Loft>},
        {{"cylinder", "bevel", "sides", "taper", "smooth"}, Skinned<Cylinder>},
        {{"sphere", "sides", "taper", "smooth"}, Skinned<Sphere>},
        {{"lathe", "sides", "smooth"}, Skinned<Lathe>},
        {{"quad"}, Quad},
        {{"faces", "smooth"}, Faces},
    };
    // The first match in table order wins, so a part with both "box" and "sphere" is built as a
    // box. The table is static, which keeps the returned pointer valid.
    const auto found = std::ranges::find_if(kShapes, [&](const Shape& shape) { return part.Has(shape.keys[0]); });
    return found == std::end(kShapes) ? nullptr : found;
}

}  // namespace

// Sums a fan of triangles from the first corner. Triangles outside a concave ring count
// negatively, so AddLid can rely on the direction before it cuts. Fewer than three corners give
// zero.
vec3 Face::AreaVector() const {
    vec3 sum{};
    for (size_t i = 2; i < corners.size(); ++i) {
        sum += glm::cross(corners[i - 1].position - corners[0].position, corners[i].position - corners[0].position);
    }
    return sum;
}

float Number(const JsonValue& value, float otherwise) { return value.IsNull() ? otherwise : value.AsFloat(); }

vec3 Vector(const JsonValue& value, vec3 otherwise) {
    if (value.IsNull()) return otherwise;
    if (value.IsNumber()) return vec3(value.AsFloat());
    const auto numbers = FromJson<std::vector<float>>(value);
    if (numbers.size() != 2 && numbers.size() != 3) throw Error(value.Dump() + " needs two or three numbers");
    // With two numbers, z comes from the fallback; ReadOutline uses this to give a point the
    // default radius.
    return {numbers[0], numbers[1], numbers.size() == 3 ? numbers[2] : otherwise.z};
}

glm::mat4 TransformOf(const JsonValue& placed) {
    const vec3 angles = glm::radians(Vector(placed["rotation"], {}));
    // Applied from right to left: scale, then turns about z, x and y, then the move.
    return glm::translate(Vector(placed["position"], {})) * glm::eulerAngleYXZ(angles.y, angles.x, angles.z) *
           glm::scale(Vector(placed["scale"], vec3(1)));
}

void Transform(Surface& surface, const glm::mat4& matrix) {
    // The inverse transpose keeps normals upright under uneven scaling. It needs a matrix without
    // a zero scale, and normals that are already set.
    const glm::mat3 forNormals = glm::transpose(glm::inverse(glm::mat3(matrix)));
    const bool mirrors = glm::determinant(matrix) < 0;
    for (Face& face : surface) {
        for (Corner& corner : face.corners) {
            corner.position = matrix * vec4(corner.position, 1);
            corner.normal = glm::normalize(forNormals * corner.normal);
        }
        // Mirroring turns the corner order around; reversing it keeps the area vector on the
        // visible side.
        if (mirrors) std::ranges::reverse(face.corners);
    }
}

Outline ReadOutline(const JsonValue& points, float round) {
    std::vector<vec3> corners;
    // The look at the first element tells a rectangle's four numbers from a list of four points.
    // In both forms z carries the corner's radius.
    if (points.AsArray().size() == 4 && points.AsArray()[0].IsNumber()) {
        const auto n = FromJson<std::vector<float>>(points);
        corners = {{n[0], n[1], round}, {n[2], n[1], round}, {n[2], n[3], round}, {n[0], n[3], round}};
    } else {
        for (const JsonValue& point : points.AsArray()) corners.push_back(Vector(point, {0, 0, round}));
    }

    Outline outline;
    float area = 0;
    for (size_t i = 0, n = corners.size(); i < n; ++i) {
        const vec2 before = corners[(i + n - 1) % n], corner = corners[i], after = corners[(i + 1) % n];
        if (corner == after) throw Error("an outline repeats a point");
        // Sums twice the signed area of the unrounded corners, positive when they run
        // anticlockwise.
        area += Cross(corner, after);
        const float reach = corners[i].z;
        if (reach > 0) AddArc(outline, before, corner, after, reach, reach > 0.15f ? kArcSteps + 2 : kArcSteps);
        if (reach <= 0) outline.push_back(corner);
    }
    // This also stops an empty list, for which front() and back() below would be invalid.
    if (std::abs(area) <= kTiny) throw Error("an outline has no area");

    // Arcs that take up a whole side end in the same point.
    const auto same = [](vec2 a, vec2 b) { return glm::distance(a, b) < 1e-5f; };
    // A doubled point would leave Inset a side of length zero to normalize. std::unique compares
    // neighbours only, so the closing pair is checked separately.
    outline.erase(std::unique(outline.begin(), outline.end(), same), outline.end());
    if (same(outline.front(), outline.back())) outline.pop_back();
    if (area < 0) std::ranges::reverse(outline);
    return outline;
}

std::vector<std::string_view> ShapeKeys(const JsonValue& part) {
    const Shape* shape = ShapeOf(part);
    return shape ? shape->keys : std::vector<std::string_view>();
}

Surface BuildShape(const JsonValue& part) {
    const Shape* shape = ShapeOf(part);
    if (!shape) return {};
    Surface surface = shape->build(part);
    AddNormals(surface, Number(part["smooth"], 42));
    return surface;
}

}  // namespace pack
