// Textured quads drawn in one call, over whatever came before. Widgets are drawn this way.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/material.h"

namespace platform {

// Appends the four corners of an upright rectangle.
void AddQuad(std::vector<QuadVertex>& vertices, const Rect& area, const Rect& uv, Color32 color);

// Drawn for as long as it exists and is visible, by every camera that sees its layer.
class QuadBatch {
public:
    QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    ~QuadBatch();

    // To be called after `vertices` change; otherwise they are not sent to the driver again.
    void MarkChanged() { copy_.Invalidate(); }
    void Draw() const;

    std::vector<QuadVertex> vertices;
    std::shared_ptr<Texture> texture;  // plain colour without one
    bool gray = false;
    bool visible = true;
    Mat4 model{1};
    int layer = 0;
    int renderQueue = RenderQueue::kTransparent;
    std::optional<Rect> clip;  // world x and y

private:
    mutable gpu::Copy copy_;
};

}  // namespace platform
