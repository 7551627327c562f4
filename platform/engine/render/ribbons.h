// Bands through a row of points: the trail behind a moving node, and a plain line.
#pragma once

#include <vector>

#include "engine/curve.h"
#include "engine/render/renderer.h"

namespace platform {

// The texture's u runs along the band and its v across.
class Ribbon : public Renderer {
public:
    std::optional<Bounds> WorldBounds() const override;
    void Draw(const gpu::Surface& surface, const gpu::View& view) override;

    bool flat = false;  // lies on the ground in place of facing the camera
    FIELDS_WITH_BASE(Ribbon, Renderer, flat)

protected:
    struct Joint {
        Vec3 position;  // in the world
        float width;
        Color color;
        float u;
    };

    virtual size_t JointCount() const = 0;
    virtual Joint JointAt(size_t index) const = 0;

private:
    std::vector<QuadVertex> quads_;
    gpu::Copy copy_;
};

class TrailRenderer : public Ribbon {
public:
    void Clear() { marks_.clear(); }

    float time = 1;  // how long a point of the trail lasts
    float width = 1;
    Curve widthOverLife;
    std::vector<Color> colors;  // evenly spread from the head to the tail
    float minDistance = 0.2f;   // between points
    float textureLength = 1;
    FIELDS_WITH_BASE(TrailRenderer, Ribbon, time, width, widthOverLife, colors, minDistance, textureLength)

protected:
    void OnAfterFrame() override;
    void OnDisable() override;
    size_t JointCount() const override { return marks_.size(); }
    Joint JointAt(size_t index) const override;

private:
    struct Mark {
        Vec3 position;
        double time;
        float travelled;
    };
    std::vector<Mark> marks_;  // oldest first; the last one moves with the node
};

class LineRenderer : public Ribbon {
public:
    std::vector<Vec3> positions;
    bool worldSpace = true;
    float startWidth = 1, endWidth = 1;
    Color startColor, endColor;
    FIELDS_WITH_BASE(LineRenderer, Ribbon, positions, worldSpace, startWidth, endWidth, startColor, endColor)

protected:
    size_t JointCount() const override { return positions.size(); }
    Joint JointAt(size_t index) const override;
};

}  // namespace platform
