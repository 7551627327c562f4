// Draws a model as an icon, so that the two always match: three-quarter view, navy outline, soft shadow.
#pragma once

#include <functional>
#include <set>

#include "engine/mesh_data.h"
#include "pack/content.h"
#include "pack/picture.h"

namespace pack {

enum class Look { Painted, Locked };
ENUM_NAMES(Look, Painted, Locked)

// The meshes from meshes/ in the node tree. Built-in ones, such as a shadow's quad, are no part of a portrait.
std::set<std::string> MeshesShownBy(const JsonValue& model);

Picture DrawPortrait(const JsonValue& model, const std::function<MeshData(const std::string&)>& meshNamed, Look look);

}  // namespace pack
