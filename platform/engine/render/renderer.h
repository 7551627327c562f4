// Components that draw something with a material.
#pragma once

#include "engine/node.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace platform {

class Renderer : public Component {
public:
    // Without a material nothing is drawn.
    const std::shared_ptr<Material>& SharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }
    // For changing: a material that anyone else holds is copied first.
    Material& OwnMaterial();

    // In the world; none while there is nothing to draw.
    virtual std::optional<Bounds> WorldBounds() const = 0;
    virtual void Draw(const gpu::Surface& surface, const gpu::View& view) = 0;
    // Set for a renderer that draws this mesh alone: it may then share a draw with others that look alike.
    virtual const std::shared_ptr<Mesh>& PlainMesh() const;

    // Whether any camera has it in view.
    bool IsVisible() const;
    // Tells the listeners of every renderer that has come into view or left it. The engine calls this once a frame.
    static void ReportVisibility();
    Multicast<bool> onVisibilityChanged;

    int lightmapIndex = -1;
    Vec4 lightmapScaleOffset{1, 1, 0, 0};

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Report();

    std::shared_ptr<Material> material_;
    bool reportedVisible_ = false;

    FIELDS(Renderer, material_, lightmapIndex, lightmapScaleOffset)
};

class MeshRenderer : public Renderer {
public:
    std::optional<Bounds> WorldBounds() const override;
    void Draw(const gpu::Surface& surface, const gpu::View& view) override;
    const std::shared_ptr<Mesh>& PlainMesh() const override { return mesh; }

    std::shared_ptr<Mesh> mesh;
    FIELDS_WITH_BASE(MeshRenderer, Renderer, mesh)
};

// A mesh that belongs to a skeleton. It is measured and drawn in its rest pose.
class SkinnedMeshRenderer : public MeshRenderer {
public:
    Ref<Node> rootBone;
    FIELDS_WITH_BASE(SkinnedMeshRenderer, MeshRenderer, rootBone)
};

}  // namespace platform
