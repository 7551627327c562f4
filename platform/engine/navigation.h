// Where one may walk, and the settings of those who do. Nothing here finds paths.
#pragma once

#include <optional>
#include <string>

#include "engine/node.h"

namespace platform {

// A level rectangle of ground around its node.
class NavSurface : public Component {
public:
    // The nearest point of any running surface of that area, if one is within reach.
    static std::optional<Vec3> Sample(Vec3 position, float maxDistance, std::string_view area);

    std::string area = "Walkable";
    Vec2 size{1};  // x and z
    FIELDS(NavSurface, area, size)

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class NavAgent : public Component {
public:
    enum class Avoidance { None, Low, High };
    NESTED_ENUM_NAMES(Avoidance, None, Low, High)

    float radius = 0.5f;
    float speed = 3.5f;
    Avoidance avoidance = Avoidance::High;
    int avoidancePriority = 50;
    int areaMask = -1;
    FIELDS(NavAgent, radius, speed, avoidance, avoidancePriority, areaMask)
};

}  // namespace platform
