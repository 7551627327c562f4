/*
 * Builds quads of four corners each and draws a batch of them in one call; a roster holds each
 * batch from construction to destruction.
 */
#include "engine/render/quad_batch.h"

#include "engine/roster.h"

namespace platform {

void AddQuad(std::vector<QuadVertex>& vertices, const Rect& area, const Rect& uv, Color32 color) {
    // Corners run round the edge, each taking the matching corner of `uv`.
    vertices.push_back({{area.min, 0}, uv.min, color});
    vertices.push_back({{area.min.x, area.max.y, 0}, {uv.min.x, uv.max.y}, color});
    vertices.push_back({{area.max, 0}, uv.max, color});
    vertices.push_back({{area.max.x, area.min.y, 0}, {uv.max.x, uv.min.y}, color});
}

QuadBatch::QuadBatch() { Roster<QuadBatch>::Join(*this); }

QuadBatch::~QuadBatch() { Roster<QuadBatch>::Leave(*this); }

void QuadBatch::Draw() const {
    gpu::Draw({.texture = texture.get(), .gray = gray, .clip = clip}, model, vertices, copy_);
}

}  // namespace platform
