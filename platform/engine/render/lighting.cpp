/*
 * Enters lights in the roster while enabled, where cameras look for one.
 */
#include "engine/render/lighting.h"

#include "engine/register.h"
#include "engine/roster.h"

namespace platform {

REGISTER_COMPONENT(Light)

void Light::OnEnable() { Roster<Light>::Join(*this); }
void Light::OnDisable() { Roster<Light>::Leave(*this); }

}  // namespace platform
