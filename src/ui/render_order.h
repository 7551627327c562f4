// Components that draw particles and meshes among the widgets: in the right order, and inside a list's edges.
#pragma once

#include "engine/render/renderer.h"
#include "prelude.h"
#include "widgets/panel.h"

namespace game {

// Keeps the node's renderer just in front of a widget, or just behind it.
class UISortBehavior : public Component, public SortFollower {
public:
    Ref<Widget> widgetInFrontOfMe;
    bool AddQueue = true;  // in front
    FIELDS(UISortBehavior, widgetInFrontOfMe, AddQueue)

    // Starts following, for a widget that was set after the component was enabled.
    void UserStart();

    const Widget* SortWidget() const override { return widgetInFrontOfMe.Get(); }
    void UpdateSortUI() override;

private:
    void OnCreate() override { m_renderer = GetNode().Get<Renderer>(); }
    void OnEnable() override { UserStart(); }
    void OnDisable() override;

    Ref<Panel> panel;
    Ref<Renderer> m_renderer;
    int last_eq = INT32_MAX;
};

// Puts every renderer at or below the node just in front of a widget.
class RendererDepth : public Component {
public:
    Ref<Widget> target_widget;
    int order = 0;
    FIELDS(RendererDepth, target_widget, order)

private:
    void OnEnable() override;
};

// Cuts the renderers below the node at the edges of the panel above it.
class UIParticalClip : public Component {
private:
    void OnFirstFrame() override;
    void OnAfterFrame() override;
    void Clip(Panel& panel);

    Ref<Panel> mPanel;
    std::vector<Ref<Renderer>> mSenderers;
    std::optional<Rect> clipped_;
};

// Tells when the node's renderer comes into view and leaves it.
class RenderVisble : public Component {
public:
    bool isRendering = false;
    Delegate<> OnVisible, OnInvisible;

private:
    void OnCreate() override;
    void OnVisibilityChanged(bool visible);
};

// Only marks a node.
class RendererTool : public Component {};

}  // namespace game
