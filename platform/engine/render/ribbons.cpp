/*
 * Turns a row of joints into a band of quads, each joint giving a left and a right corner that
 * neighbouring quads share. The trail makes its joints from marks left behind its node, the line
 * from fixed positions. Both supply them through JointCount and JointAt, already in the world, so
 * the band is drawn without a further transform.
 */
#include "engine/render/ribbons.h"

#include "engine/register.h"
#include "engine/time.h"

namespace platform {
namespace {

Color ColorAlong(const std::vector<Color>& colors, float share) {
    if (colors.empty()) return kWhite;
    // With three colours a share of 0.25 gives place 0.5, halfway between the first two. At a
    // share of 1 the next index is held to the last colour.
    const float place = share * static_cast<float>(colors.size() - 1);
    const auto before = static_cast<size_t>(place);
    return Lerp(colors[before], colors[std::min(before + 1, colors.size() - 1)], place - static_cast<float>(before));
}

}  // namespace

std::optional<Bounds> Ribbon::WorldBounds() const {
    if (JointCount() < 2) return std::nullopt;
    Bounds bounds = Bounds::Around(JointAt(0).position, Vec3(0));
    for (size_t i = 0; i < JointCount(); ++i) {
        const Joint joint = JointAt(i);
        bounds = bounds.Union(Bounds::Around(joint.position, Vec3(joint.width)));
    }
    return bounds;
}

void Ribbon::Draw(const gpu::Surface& surface, const gpu::View& view) {
    quads_.clear();
    // Needs at least one joint, as the count is unsigned and would wrap below 0.
    const size_t last = JointCount() - 1;
    QuadVertex left, right;
    for (size_t i = 0; i <= last; ++i) {
        const Joint joint = JointAt(i);
        // Taken between both neighbours, so that a bend is shared by the pieces on either side; an
        // end has only one neighbour to go by.
        const Vec3 along = JointAt(std::min(i + 1, last)).position - JointAt(i == 0 ? 0 : i - 1).position;
        // Normalised by hand: in the interface whole lines are shorter than any tolerance.
        const Vec3 across = glm::cross(flat ? kUp : -view.forward, along);
        const float length = glm::length(across);
        // Joints that coincide, or a band seen end on, have no sideways direction; the band
        // narrows to a point there.
        const Vec3 side = length > 0 ? across * (joint.width / 2 / length) : Vec3(0);

        const QuadVertex nextLeft{joint.position - side, {joint.u, 1}, joint.color};
        const QuadVertex nextRight{joint.position + side, {joint.u, 0}, joint.color};
        if (i > 0) quads_.insert(quads_.end(), {right, left, nextLeft, nextRight});
        left = nextLeft;
        right = nextRight;
    }
    copy_.Invalidate();
    gpu::Draw(surface, Mat4(1), quads_, copy_);
}

REGISTER_COMPONENT(TrailRenderer)

void TrailRenderer::OnAfterFrame() {
    // One spent mark stays, so that the tail fades out and does not drop off.
    const auto living = std::ranges::find_if(marks_, [&](const Mark& mark) { return Time::Now() - mark.time < time; });
    // With a `time` of 1 and marks aged 3, 2 and 0.5, only the first goes. If all are spent, the
    // newest stays.
    if (living != marks_.begin()) marks_.erase(marks_.begin(), living - 1);

    const Vec3 position = GetNode().Position();
    if (marks_.empty()) return marks_.push_back({position, Time::Now(), 0});
    if (position == marks_.back().position) return;
    // The newest mark is replaced until it is `minDistance` from the one before: at 0.2, marks at
    // 0 and 0.1 become 0 and 0.15 when the node reaches 0.15.
    if (marks_.size() > 1 && marks_.back().travelled - marks_.end()[-2].travelled < minDistance) marks_.pop_back();
    const Mark& previous = marks_.back();
    marks_.push_back({position, Time::Now(), previous.travelled + glm::distance(previous.position, position)});
}

void TrailRenderer::OnDisable() {
    Clear();
    Ribbon::OnDisable();
}

Ribbon::Joint TrailRenderer::JointAt(size_t index) const {
    const Mark& mark = marks_[index];
    // Clamped because the spent mark kept at the tail is older than `time`.
    const float life = time > 0 ? Clamp01(static_cast<float>(Time::Now() - mark.time) / time) : 1;
    return {mark.position, width * widthOverLife.Evaluate(life, 1), ColorAlong(colors, life),
            mark.travelled / textureLength};
}

REGISTER_COMPONENT(LineRenderer)

Ribbon::Joint LineRenderer::JointAt(size_t index) const {
    // Shares go by index, not by distance: three points get 0, 0.5 and 1. At least two positions
    // are needed to divide by.
    const float share = static_cast<float>(index) / static_cast<float>(positions.size() - 1);
    return {worldSpace ? positions[index] : GetNode().ToWorld(positions[index]), Lerp(startWidth, endWidth, share),
            Lerp(startColor, endColor, share), share};
}

}  // namespace platform
