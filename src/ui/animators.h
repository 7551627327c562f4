// Small components that keep a node, a sprite or a label moving.
#pragma once

#include "prelude.h"
#include "widgets/label.h"
#include "widgets/pointer.h"
#include "widgets/sprite.h"
#include "widgets/tweener.h"

namespace game {

class UIBetterGrid;

// Spins its node about one of its own axes.
class Rotation : public Component {
public:
    enum class RotationDir { X, Y, Z };
    NESTED_ENUM_NAMES(RotationDir, X, Y, Z)

    float angle = -300;  // degrees a second
    RotationDir rotationDir = RotationDir::Z;
    FIELDS(Rotation, angle, rotationDir)

private:
    void OnFrame() override;
};

// Turns a model with the finger.
class SpinWithMouse : public Component, public PointerHandler {
public:
    Ref<Node> target;  // the node itself when empty
    float speed = 1;
    FIELDS(SpinWithMouse, target, speed)

    void OnDrag(Vec2 delta) override;
    bool TakesDrags() const override { return true; }
};

// Shows the sprites of an atlas whose names start with a prefix, one after the other.
class PlayAnimation : public Component {
public:
    std::string mPrefix;
    float dt = 0.2f;
    bool mIsPlay = true;
    bool mSnap = true;  // the sprite takes each frame's size
    FIELDS(PlayAnimation, mPrefix, dt, mIsPlay, mSnap)

    // After a change of prefix.
    void ReSet();

private:
    void OnCreate() override { ReSet(); }
    void OnEnable() override;
    void OnDisable() override { CancelAllRepeats(); }
    void ShowNextFrame();

    Ref<Sprite> mSprite;
    std::vector<std::string> spriteNameList;
    size_t zs = 0;
};

// Each click plays a rotation the other way.
class PlayRotaAnim : public Component, public PointerHandler {
public:
    Ref<RotationTweener> tr;
    bool isPlay = true;
    FIELDS(PlayRotaAnim, tr, isPlay)

    void OnClick() override;

private:
    void OnFirstFrame() override { isPlay = true; }
};

// Takes the clips' "Notify" events, to which nothing reacts.
class AnimatorNotify : public Component, public AnimationListener {
public:
    void Notify(std::string_view /*parms*/) {}
    void OnAnimationEvent(std::string_view name, std::string_view argument) override;
};

// Plays the animator's state of the number in `Ani_Index` whenever that changes.
class AnimatorStateNamePlay : public Component {
public:
    float Ani_Index = 0;
    std::vector<std::string> stateNames;  // the animator's clips when empty
    FIELDS(AnimatorStateNamePlay, Ani_Index, stateNames)

    std::string Ani_Name;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDisable() override { cur_index = -1; }

    Ref<Animator> animator;
    int cur_index = -1;
};

// The same by clips; it leaves the state alone that it finds playing.
class AnimatorPlay : public AnimatorStateNamePlay {
public:
    std::vector<std::shared_ptr<AnimationClip>> clips;  // the animator's when empty
    FIELDS(AnimatorPlay, Ani_Index, clips)

private:
    void OnFirstFrame() override;
    void OnDisable() override {}
};

// "Loading.", "Loading..", "Loading..."
class ProcessLabelMove : public Component {
public:
    std::string Content;
    FIELDS(ProcessLabelMove, Content)

private:
    void OnFirstFrame() override;
    void Step();

    int count = 0;
};

// Shows the multiple that a row of the global table holds.
class LblBeishu : public Component {
public:
    int key = 0;
    FIELDS(LblBeishu, key)

private:
    void OnCreate() override;
};

// A label that flies off and, at the call "MoveEnd", hides where it started.
class LblTween : public Component, public CallTarget {
public:
    void MoveEnd();
    void Call(std::string_view name, float) override;

private:
    void OnCreate() override { pos = GetNode().LocalPosition(); }

    Vec3 pos;
};

// Keeps a popup's close button out of sight for a while each time the popup shows.
class CloseBtnDelay : public Component {
public:
    float delay = 3;
    // Nodes that make way for the button, and their places before and after.
    std::vector<Ref<Node>> move_trans_ary;
    std::vector<Vec3> ori_pos_ary, new_pos_ary;
    FIELDS(CloseBtnDelay, delay, move_trans_ary, ori_pos_ary, new_pos_ary)

    // Shows it at once.
    void Rest() { Show(1, new_pos_ary); }

    void Validate() const override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Show(float alpha, const std::vector<Vec3>& places);

    Ref<Widget> w;
    int index = 0;
};

struct UITweenMoveValue : Component {
    float TweenOffset = 20;  // how far each item overshoots
    float TweenReturnDuration = 0.1f;
    FIELDS(UITweenMoveValue, TweenOffset, TweenReturnDuration)
};

// Flies the items of a vertical UIBetterGrid in from below, timed like the grid's own position tweener. The list
// cannot be scrolled until the component, its work done, removes itself.
class UITweenMove : public Component {
public:
    void SetTweenPosition();

private:
    void OnFirstFrame() override { SetTweenPosition(); }
    void Settle(Node& item, int index);
    void FinishIfSettled();

    Ref<UIBetterGrid> grid;
    float offset = 20, returnDuration = 0;
    int flying_ = 0;
};

// A straight line in the world.
class LinesGR : public Component {
public:
    std::string shader = "Unlit";
    float lineWideth = 0.3f;
    float offset = 0;  // the line starts this far left of the node
    Color lineColor{1, 0, 0, 1};
    FIELDS(LinesGR, shader, lineWideth, offset, lineColor)

    static inline Ref<LinesGR> current;
    static LinesGR& CreateLine(const Node& clone_go, Vec3 end);

    void SetEndPosition(Vec3 end) { GetNode().SetPosition(end); }
    void StartDrawLine(Vec3 start);
    void StopDrawLine();

    void Validate() const override;
};

// Stretches a sprite between two points of a chart, each some way from this node towards another.
class DrawScoreLine : public Component {
public:
    float jindu_start = 0, jindu_end = 0;
    Ref<Node> start_trans, end_trans;
    Ref<Sprite> line_sp;
    FIELDS(DrawScoreLine, jindu_start, jindu_end, start_trans, end_trans, line_sp)

    void StartDrawLine();
};

}  // namespace game
