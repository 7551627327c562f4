// Turns a mesh source, a tree of shaped, painted and placed parts, into triangles.
#pragma once

#include "engine/mesh_data.h"
#include "pack/content.h"

namespace pack {

// The palette maps the names that a source may use for colours to "#RRGGBB[AA]".
MeshData BuildMesh(const JsonValue& source, const JsonValue& palette);

}  // namespace pack
