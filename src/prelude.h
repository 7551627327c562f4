// The game speaks the platform's vocabulary (Node, Ref, Label, Routine) without a prefix.
#pragma once

namespace platform {}

namespace game {
using namespace platform;
}
