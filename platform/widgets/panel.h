// The root of an interface, and the panels that turn its widgets into draw calls.
#pragma once

#include "widgets/widget.h"

namespace platform {

class BoxCollider;

// Scales its tree so that the design resolution just fits an orthographic camera of size 1.
class WidgetRoot : public Component {
public:
    int manualWidth = 750, manualHeight = 1334;
    FIELDS(WidgetRoot, manualWidth, manualHeight)

    // The screen in design units: the design resolution, and more along one side if the screen has another shape.
    static Vec2 ScreenSize();
    // Design units in one screen pixel.
    static float PixelSizeAdjustment();

protected:
    void OnEnable() override;
};

// Something that is no widget but is drawn among them, such as a particle effect.
class SortFollower {
public:
    // The widget it is drawn next to. That gets a draw call of its own, with a free render queue on either side.
    virtual const Widget* SortWidget() const = 0;
    // Called every frame once the panel's render queues are settled.
    virtual void UpdateSortUI() = 0;

protected:
    ~SortFollower() = default;
};

// Draws the widgets below it, down to the next panel, on its own layer. Panels are drawn in order of depth.
class Panel : public Area {
public:
    // A place that takes touches: a node with a box collider.
    struct TouchTarget {
        BoxCollider* collider;
        Widget* widget;  // its own, or the nearest above
        int depth;
        int slot;
    };

    int Depth() const { return depth_; }
    void SetDepth(int depth);

    float Alpha() const override { return alpha_; }
    void SetAlpha(float alpha) override { alpha_ = Clamp01(alpha); }

    // A panel with a clip size shows only what lies inside. Scrolling moves the node one way and the clip offset the
    // other, so the region stays where it is on screen.
    bool Clips() const { return clipSize_ != Vec2(); }
    Vec2 ClipSize() const { return clipSize_; }
    void SetClipSize(Vec2 size) { clipSize_ = size; }
    Vec2 ClipOffset() const { return clipOffset_; }
    void SetClipOffset(Vec2 offset);
    Multicast<Panel&> onClipMove;

    // The clip region; the screen for a panel that does not clip.
    Rect LocalRect() const override;
    void Place(Rect rect) override;

    // The follower must be a component; it is forgotten when destroyed.
    void addUISort(SortFollower& uiSort);
    void removeUISort(SortFollower& uiSort);
    void updateUISort();

    int DrawCallCount() const { return static_cast<int>(order_.size()); }
    int RebuildCount() const { return rebuildCount_; }

    // The rest is as of the last Canvas::Panels().
    std::optional<Rect> WorldClip() const;
    std::span<const TouchTarget> TouchTargets() const { return touchTargets_; }
    bool IsVisible(const TouchTarget& target) const;
    // Calls visit(widget) for each that is not faded out.
    void ForEachVisibleWidget(const std::function<void(Widget&)>& visit) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Canvas;

    // A widget in tree order, and the slot of the widget above it (-1 for none).
    struct Slot {
        Widget* widget;
        int parent;
        bool operator==(const Slot&) const = default;
    };

    struct DrawCall {
        QuadBatch batch;
        std::vector<Widget*> widgets;
        Rect bounds;
    };

    void Collect();
    void CollectFrom(Node& node, int parent, std::vector<Slot>& slots);
    float FinalAlpha(int slot) const;
    void Update(int& renderQueue);
    void Rebuild();
    DrawCall& DrawCallFor(const Widget& widget, size_t first);
    DrawCall& InsertDrawCall(const Widget& widget, size_t place);

    int depth_ = 0;
    float alpha_ = 1;
    Vec2 clipSize_, clipCenter_, clipOffset_;

    std::vector<std::pair<Ref<Component>, SortFollower*>> container;
    Panel* outer_ = nullptr;
    int slotInOuter_ = -1;
    std::vector<Slot> slots_;
    std::vector<int> drawOrder_;
    std::vector<TouchTarget> touchTargets_;
    std::vector<std::unique_ptr<DrawCall>> drawCalls_;  // only grows; those in use are in order_
    std::vector<DrawCall*> order_;
    bool changed_ = true;
    int rebuildCount_ = 0;

    FIELDS(Panel, depth_, alpha_, clipSize_, clipCenter_, clipOffset_)
};

}  // namespace platform
