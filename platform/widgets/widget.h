// The rectangles that an interface is made of. Sizes are design units, y is up.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/node.h"
#include "engine/render/quad_batch.h"

namespace platform {

class Panel;
class Texture;

enum class Pivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
ENUM_NAMES(Pivot, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight)

// From (0, 0) at the bottom left to (1, 1) at the top right.
inline Vec2 PivotOffset(Pivot pivot) {
    const int index = static_cast<int>(pivot);
    return Vec2(index % 3, 2 - index / 3) * 0.5f;
}

// What widgets and panels share: a rectangle, and an alpha that everything below inherits.
class Area : public Component, public Animatable {
public:
    virtual float Alpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;

    // In the node's own space.
    virtual Rect LocalRect() const = 0;
    Rect RectIn(const Node& space) const { return LocalRect().Transformed(GetNode().MatrixTo(space)); }
    Rect WorldRect() const { return LocalRect().Transformed(GetNode().WorldMatrix()); }

    // Covers a rectangle given in the parent's space.
    virtual void Place(Rect rect) = 0;

    // Applies the node's Anchor now instead of at the end of the frame.
    void UpdateAnchors();

    // Clips may set "alpha".
    void Animate(std::string_view property, float value) override {
        if (property == "alpha") SetAlpha(value);
    }
};

// An invisible rectangle, and the base of all that is drawn. Widgets are drawn by the nearest panel above them, in
// order of depth and, at equal depth, of the tree.
class Widget : public Area {
public:
    // Left at zero, the size is what the content measures.
    Vec2 Size() const;
    int Width() const { return static_cast<int>(std::lround(Size().x)); }
    int Height() const { return static_cast<int>(std::lround(Size().y)); }
    void SetSize(Vec2 size) { Change(size_, size); }
    void SetWidth(int width) { SetSize({width, Size().y}); }
    void SetHeight(int height) { SetSize({Size().x, height}); }

    Pivot GetPivot() const { return pivot_; }
    // The rectangle stays where it is; the node moves.
    void SetPivot(Pivot pivot);

    int Depth() const { return depth_; }
    void SetDepth(int depth);

    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    float Alpha() const override { return color_.a; }
    void SetAlpha(float alpha) override { color_.a = Clamp01(alpha); }

    Rect LocalRect() const override { return Rect::FromSize(-PivotOffset(pivot_) * Size(), Size()); }
    void Place(Rect rect) override;

    // Of the draw call that the widget went into this frame; none while it is not drawn.
    std::optional<int> RenderQueue() const { return IsRunning() ? renderQueue_ : std::nullopt; }

    // Fits the node's box collider to the widget.
    void ResizeCollider();

protected:
    // What the quads are drawn with. Neighbours of one look share a draw call.
    struct Look {
        std::shared_ptr<Texture> texture;
        bool gray = false;
        bool operator==(const Look&) const = default;
    };

    // Appends the widget's quads, in its own space and before its colour is applied.
    virtual Look Fill(std::vector<QuadVertex>&) { return {}; }
    // Whether the colour tints the quads, or only its alpha counts.
    virtual bool TintsQuads() const { return true; }
    // Whether something other than the widget's own properties has voided its quads.
    virtual bool IsOutdated() const { return false; }
    // Gives the size that the content asks for; `size` is the one set.
    virtual Vec2 Measure(Vec2 size) { return size; }

    void Invalidate() { measured_ = filled_ = false; }

    template <class T, class Value>
    void Change(T& field, const Value& value) {
        if (field == value) return;
        field = value;
        Invalidate();
    }

    static void AddQuad(std::vector<QuadVertex>& quads, Rect box, Rect uv, Color bottom = kWhite, Color top = kWhite);

    Color color_;

private:
    friend class Panel;
    friend class Canvas;

    // Brings the quads in the panel's space up to date; true if they changed.
    bool UpdateQuads(const Node& panel, float alpha);
    // A widget that is not drawn lets go of a look that something else has voided, such as a glyph texture that has
    // given way to a larger one; it fills anew when it shows again.
    void LetGoOfOutdatedLook();

    Vec2 size_;
    Pivot pivot_ = Pivot::Center;
    int depth_ = 0;

    bool measured_ = false, filled_ = false;
    Look look_;
    std::vector<QuadVertex> localQuads_, panelQuads_;
    Rect panelRect_;
    Mat4 toPanel_;
    Color tint_ = kClear;
    uint32_t placementVersion_ = 0;
    std::optional<int> renderQueue_;

    FIELDS(Widget, size_, pivot_, depth_, color_)
};

// Pins a node to another's rectangle or to the screen. Each place is [fraction of the target, offset]: [0, 20] is 20
// units in from its left or bottom edge, [1, -20] as far from its right or top.
class Anchor : public Component {
public:
    Ref<Area> to;  // the screen when empty
    // The node's own position,
    std::optional<Vec2> x, y;
    // or the edges of its widget or panel: one edge of a pair moves it, both stretch it.
    std::optional<Vec2> left, right, bottom, top;
    // All four edges, this far outside those of the target.
    std::optional<float> fill;
    FIELDS(Anchor, to, x, y, left, right, bottom, top, fill)

    void Apply();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Rect TargetRect() const;
};

// The rectangle around all visible widgets at and below `content`, in the space of `space`. A clipping panel inside
// counts as its clip region; a node tagged "NoCalcBounds" is left out with all below it. Empty if there are none.
std::optional<Rect> WidgetBounds(const Node& space, const Node& content);
// The same in the node's own space; a point at its origin if there are none.
Rect WidgetBounds(const Node& content);

// A copy of `original` under `parent`: at its origin, unrotated, unscaled and on its layer. The copy is active.
Node& AddChild(Node& parent, const Node& original);
// The same, but moves `node` itself. Nothing changes when either is missing.
Node* AddChildNotInstantiate(Node* parent, Node* node);

// Lets a template bind an event to an operation of a component: {"node": "../label", "call": "MoveEnd"}.
class CallTarget {
public:
    virtual void Call(std::string_view name, float argument) = 0;

protected:
    ~CallTarget() = default;
};

struct BoundCall {
    Ref<Node> node;
    std::string call;
    FIELDS(BoundCall, node, call)

    static void InvokeAll(std::vector<BoundCall> calls, float argument = 0);
};

}  // namespace platform
