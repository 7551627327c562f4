// Meshes of one look drawn by a single call. Each call costs a phone's driver, and a software one, far more than
// moving a few thousand corners into the world on the processor does.
#pragma once

#include <span>

#include "engine/render/gpu.h"

namespace platform {

class Renderer;

class MeshBatches {
public:
    // The plain meshes of `parts` joined, with `surface` but the texture placement of each part. A batch that stands
    // as it did in the last frame is not sent to the driver again.
    static void Draw(std::span<Renderer* const> parts, gpu::Surface surface);
    // Lets go of the batches that the frame now ending did not draw.
    static void EndFrame();
    static void Reset();
};

// Whether two surfaces differ at most in where their texture lies, which a batch bakes into its corners.
bool LookAlike(const gpu::Surface& a, const gpu::Surface& b);

}  // namespace platform
