// What dresses the race: the sky, the props on the road, and the car's shadow.
#pragma once

#include "engine/render/camera.h"
#include "prelude.h"

namespace game {

struct LaidRoad;

// Fades the distance into the camera's sky colour, and keeps its children within a field that lies ahead of the camera
// along the node's own z, so that a handful of clouds serve a road of any length. Across, they keep their distance from
// the camera, so that what stands to the sides of its view stays there while the road winds.
class SkyScenery : public Component {
public:
    Ref<Camera> camera;
    Vec2 size{100};  // of the field, across and ahead; only its length wraps, since across the children ride along
    float fogStart = 0, fogEnd = 100;
    FIELDS(SkyScenery, camera, size, fogStart, fogEnd)

private:
    void OnAfterFrame() override;
    void OnDisable() override;
    float LargestRadius();

    std::optional<float> across_;           // where the camera was, along the node's x
    std::shared_ptr<const LaidRoad> road_;  // as the children were last placed for it
};

// A child of the sky that must not be seen against the road, nor even beside it, as if it stood on it: an island lies
// far below, but from the camera it may seem to touch the road's edge. It is moved where it keeps clear, or left out
// until it comes round again.
class ClearOfRoad : public Component {
public:
    // Of a ball round the node's origin that holds all that it draws, in the node's own units.
    float Radius();

    std::optional<float> homeAcross;  // its distance across from the camera where the template put it

private:
    std::optional<float> radius_;
};

// Keeps a copy of `prop` at this node, but outside its tree: a road piece is stretched, painted and put on the road's
// layer whole, and drift smoke is hidden whole. Only the normal race has props.
class PropAnchor : public Component {
public:
    Ref<Node> prop;
    float linger = 0;  // how long the copy stays once the anchor is hidden, to let its particles run out
    FIELDS(PropAnchor, prop, linger)

private:
    void OnAfterFrame() override;
    void OnDisable() override;

    Ref<Node> copy_;
    uint32_t placement_ = 0;
};

// Shows its `impact` when it is hit.
class Obstacle : public Component {
public:
    void OnContactBegin(const Contact&) override { impact->SetActive(true); }

    Ref<Node> impact;
    FIELDS(Obstacle, impact)
};

// For a quad under a car: it stays on the road while the car jumps, and is gone when there is none below.
class GroundShadow : public Component {
private:
    void OnAfterFrame() override;
};

}  // namespace game
