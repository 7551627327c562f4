/*
 * Builds small meshes from JSON and checks them by measurement rather than vertex by vertex.
 * Measure sums signed volume and red area over the triangles, and the tests compare the sums with
 * expected figures.
 */
#include "pack/mesh_builder.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace pack {
namespace {

struct Measures {
    float volume = 0;  // positive only for a closed surface that faces outwards
    float redArea = 0;
};

Measures Measure(const char* source) {
    const MeshData mesh = BuildMesh(JsonValue::Parse(source), JsonValue::Parse(R"({"red": "#FF0000"})"));
    Measures measures;
    for (size_t i = 0; i < mesh.triangles.size(); i += 3) {
        const uint32_t* corner = &mesh.triangles[i];
        const glm::vec3 a = mesh.positions[corner[0]];
        // Half the cross product is a vector as long as the triangle's area, pointing where the
        // winding faces; it must agree with the normal.
        const glm::vec3 area = glm::cross(mesh.positions[corner[1]] - a, mesh.positions[corner[2]] - a) / 2.0f;
        EXPECT_GE(glm::dot(area, mesh.normals[corner[0]]), -1e-6f) << source;
        // The signed volume of the tetrahedron from the origin to this triangle; over a closed
        // surface the parts outside cancel.
        measures.volume += glm::dot(area, a) / 3;
        if (mesh.colors[corner[0]][1] == 0) measures.redArea += glm::length(area);
    }
    return measures;
}

TEST(MeshBuilder, SolidsAreClosedAndFaceOutwards) {
    // The L-shaped prism has an outline of area 3 and width 2, giving 6; the sphere with 4 sides
    // is an octahedron, 4/3 x 1 x 2 x 3 = 8.
    const std::pair<const char*, float> cases[] = {
        {R"({"box": [1, 2, 3], "position": [5, 6, 7], "rotation": [10, 20, 30]})", 6},
        {R"({"box": 2, "bevel": 0.1})", 7.94f},
        {R"({"box": 2, "taper": [0.5, 1]})", 6},
        {R"({"box": 1, "position": [2, 0, 0], "mirror": true, "repeat": {"count": 3, "position": [0, 0, 2]}})", 6},
        {R"({"prism": [[0, 0], [0, 2], [1, 2], [1, 1], [2, 1], [2, 0]], "width": 2})", 6},
        {R"({"cylinder": [1, 3], "sides": 4})", 6},
        {R"({"lathe": [[0, 3], [1, 0]], "sides": 4})", 2},
        {R"({"sphere": [1, 2, 3], "sides": 4})", 8},
        {R"({"loft": [[0, 1, 0, 1], [2, 1, 0, 2]], "bevel": 0})", 6},
    };
    for (const auto& [source, volume] : cases) EXPECT_NEAR(Measure(source).volume, volume, 0.02f) << source;
}

TEST(MeshBuilder, PaintCoversItsOutlineOnTheFacesItReaches) {
    // The box spans -1 to 1, so the front outline is cut to 0.5 x 1; the back triangle of 0.25 is
    // laid down three times for 0.75.
    const std::pair<const char*, float> cases[] = {
        {R"("front": [0, 0, 0.5, 5])", 0.5f},
        {R"("top": [0.5, -0.5, 0.75, 0.5], "mirror": true)", 0.5f},
        {R"("back": [[-1, 0], [-0.5, 0], [-1, 1]], "count": 3, "step": [0.5, 0])", 0.75f},
        {R"("side": [-2, 0, 2, 0.5])", 4},
        {R"("side": [3, 3, 4, 4])", 0},
    };
    for (const auto& [paint, area] : cases) {
        const std::string source = R"({"box": 2, "paint": [{"color": "red", )" + std::string(paint) + "}]}";
        const Measures measures = Measure(source.c_str());
        EXPECT_NEAR(measures.redArea, area, 1e-4f) << paint;
        EXPECT_NEAR(measures.volume, 8, 1e-4f) << paint;
    }
}

}  // namespace
}  // namespace pack
