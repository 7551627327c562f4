/*
 * Finds the ground point nearest to a position by clamping that position onto each surface in
 * turn, taking the surfaces from a roster that they join while enabled.
 */
#include "engine/navigation.h"

#include "engine/register.h"
#include "engine/roster.h"

namespace platform {

REGISTER_COMPONENT(NavSurface)
REGISTER_COMPONENT(NavAgent)

std::optional<Vec3> NavSurface::Sample(Vec3 position, float maxDistance, std::string_view area) {
    std::optional<Vec3> nearest;
    for (const NavSurface* surface : Roster<NavSurface>::All()) {
        const Node& node = surface->GetNode();
        const Vec3 half(surface->size.x / 2, 0, surface->size.y / 2);
        const Vec3 point = node.ToWorld(glm::clamp(node.ToLocal(position), -half, half));
        if (surface->area != area || glm::distance(point, position) > maxDistance) continue;
        // Shrinking the reach to each hit makes the last accepted point the nearest; at equal
        // distance the later surface wins.
        maxDistance = glm::distance(point, position);
        nearest = point;
    }
    return nearest;
}

void NavSurface::OnEnable() { Roster<NavSurface>::Join(*this); }
void NavSurface::OnDisable() { Roster<NavSurface>::Leave(*this); }

}  // namespace platform
