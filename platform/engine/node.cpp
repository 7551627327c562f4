/*
 * Maintains the scene tree and two things derived from it: which nodes are active, and where they
 * stand in the world. Link changes parent, scene and sibling list together; Create, Copy and
 * SetParent follow it with RefreshActivity, which settles the flags down the tree and then
 * refreshes the affected components. Placement is lazy: setters only mark a subtree as moved, and
 * WorldMatrix recomputes when asked. DestroyNow takes a subtree apart at once but leaves the
 * memory to the Scheduler.
 */
#include "engine/node.h"

#include <glm/ext/quaternion_geometric.hpp>
#include <stdexcept>

#include "engine/component_type.h"
#include "engine/scenes.h"
#include "engine/scheduler.h"
#include "engine/time.h"

namespace platform {
namespace {

// Works axis by axis, so that a flattened axis does not spoil the others: (4, 6, 8) by (2, 0, 4),
// with zeros as whereZero, gives (2, 0, 2).
Vec3 DivideOr(Vec3 value, Vec3 by, Vec3 whereZero) {
    for (int axis = 0; axis < 3; ++axis) value[axis] = by[axis] == 0 ? whereZero[axis] : value[axis] / by[axis];
    return value;
}

}  // namespace

Node& Node::CreateLoose(std::string_view name, Node* parent) {
    Node& node = *new Node(name);
    node.Link(parent, nullptr);
    // The layer is inherited only at creation. Link leaves it alone, so a later SetParent does not
    // change it.
    if (parent) node.layer_ = parent->layer_;
    return node;
}

Node& Node::Create(std::string_view name, Node* parent) {
    Node& node = CreateLoose(name, parent);
    // A root needs a scene, because SpreadActivity takes a root without one as inactive.
    if (!parent) node.Link(nullptr, &Scenes::Current());
    node.RefreshActivity();
    return node;
}

Node& Node::CopyLoose() const {
    CopyMap copies;
    std::vector<std::pair<Component*, const ComponentType*>> components;
    const auto copyTree = [&](const auto& self, const Node& original, Node* parent) -> Node& {
        Node& node = CreateLoose(original.name_, parent);
        copies.Add(original, node);
        node.tag_ = original.tag_;
        node.layer_ = original.layer_;
        node.activeSelf_ = original.activeSelf_;
        node.position_ = original.position_;
        node.rotation_ = original.rotation_;
        node.scale_ = original.scale_;
        for (const Component* component : original.components_) {
            const ComponentType* type = ComponentType::Of(*component);
            if (!type) continue;
            // The copied tree belongs to no scene yet, so the refresh inside Attach finds it
            // inactive, and enabled_ can still be set before any hook runs.
            Component& copy = node.Attach(type->copy(*component));
            copy.enabled_ = component->enabled_;
            copies.Add(*component, copy);
            components.emplace_back(&copy, type);
        }
        for (const Node* child : original.children_) self(self, *child, &node);
        return node;
    };

    Node& root = copyTree(copyTree, *this, nullptr);
    // Only now are all pairs known, so a reference to something that was copied later in the walk
    // can be repointed too.
    for (const auto& [component, type] : components) type->repoint(*component, copies);
    return root;
}

Node& Node::Copy(Node* parent) const {
    Node& copy = CopyLoose();
    copy.Link(parent, parent ? nullptr : &Scenes::Current());
    copy.RefreshActivity();
    return copy;
}

void Node::Destroy(float delay) { Scheduler::DestroyAt(Time::Now() + delay, Delegate(this, &Node::DestroyNow)); }

void Node::DestroyNow() {
    if (std::exchange(dying_, true)) return;
    // With dying_ set this switches an active subtree off while it is still whole, before anything
    // is taken from it.
    RefreshActivity();

    // What is already dying further up the call stack returns at once and must still be taken off.
    while (!components_.empty() || !children_.empty()) {
        // Taking the front anew each time, instead of iterating, holds up when a callee changes
        // the lists.
        if (!components_.empty()) {
            Component* component = components_.front();
            component->DestroyNow();
            std::erase(components_, component);
        } else {
            Node* child = children_.front();
            child->DestroyNow();
            if (child->parent_ == this) child->Link(nullptr, nullptr);
        }
    }
    Link(nullptr, nullptr);
    Expire();
    Scheduler::Bury(this);
}

void Node::KeepAcrossLoads() {
    // Only a root has scene_ set, so this does nothing to a child.
    if (scene_) Link(nullptr, &Scenes::Kept());
}

void Node::SetLayer(int layer) {
    if (layer < 0 || layer >= Layers::kCount) return Log::Error("no such layer for " + Path());
    treeVersion_ += layer != layer_;
    layer_ = layer;
}

void Node::SetLayerOfTree(int layer) {
    ForEachInTree([&](Node& node) { node.SetLayer(layer); });
}

void Node::SetActive(bool active) {
    if (std::exchange(activeSelf_, active) != active) RefreshActivity();
}

// Every flag is settled before the first hook runs. Nothing is freed during a frame, so the pointers stay good.
void Node::RefreshActivity() {
    std::vector<Component*> affected;
    SpreadActivity(affected);
    Refresh(affected);
}

void Node::Refresh(const std::vector<Component*>& affected) {
    for (Component* component : affected) component->Refresh();
}

void Node::SpreadActivity(std::vector<Component*>& affected) {
    // Reads the parent's settled flag, so parents must come before children.
    const bool active = activeSelf_ && !dying_ && (parent_ ? parent_->active_ : scene_ != nullptr);
    // Children derive their state from this flag; when it stays the same, nothing below can change
    // and the walk ends here.
    if (std::exchange(active_, active) == active) return;
    ++treeVersion_;
    for (Component* component : components_) {
        if (!active) component->StopAllRoutines();
        affected.push_back(component);
    }
    for (Node* child : children_) child->SpreadActivity(affected);
}

// Null for a loose node, which has neither parent nor scene.
std::vector<Node*>* Node::Siblings() const { return parent_ ? &parent_->children_ : scene_ ? &scene_->roots : nullptr; }

void Node::Link(Node* parent, Scene* scene) {
    if (parent && !parent->Alive()) ThrowEmptyRef();
    // Siblings() answers from parent_ and scene_, so the old list must be left before they change.
    // The node always ends up last in the new list.
    if (auto* siblings = Siblings()) std::erase(*siblings, this);
    parent_ = parent;
    scene_ = scene;
    if (auto* siblings = Siblings()) siblings->push_back(this);
    ++treeVersion_;
    MarkMoved();
}

void Node::SetParent(Node* parent, Keep keep) {
    if (parent == parent_ || dying_) return;
    // IsWithin is true of the node itself, so this also rules out a node as its own parent. A
    // cycle would make the recursions up the tree endless.
    if (parent && parent->IsWithin(*this)) throw std::logic_error(Path() + " cannot be put below itself");

    // Read before Link, as all three depend on the old parent.
    const Vec3 position = Position(), scale = WorldScale();
    const Quat rotation = Rotation();
    // OwningScene is evaluated before the move, so a node set free becomes a root of the scene it
    // was in.
    Link(parent, parent ? nullptr : OwningScene());
    if (keep == Keep::World) {
        SetPosition(position);
        SetRotation(rotation);
        // A world scale of 6 below a parent of 2 becomes 3. Where the parent's scale is 0, the
        // local scale stays as it was.
        SetLocalScale(parent ? DivideOr(scale, parent->WorldScale(), scale_) : scale);
    }
    RefreshActivity();
}

int Node::SiblingIndex() const {
    const auto* siblings = Siblings();
    return siblings ? static_cast<int>(std::ranges::find(*siblings, this) - siblings->begin()) : 0;
}

void Node::SetSiblingIndex(int index) {
    auto* siblings = Siblings();
    if (!siblings) return;
    std::erase(*siblings, this);
    // Clamped with the node already taken out: among 4 siblings, index 99 becomes 3, the last
    // place.
    siblings->insert(siblings->begin() + std::clamp(index, 0, static_cast<int>(siblings->size())), this);
    ++treeVersion_;
}

bool Node::IsWithin(const Node& ancestor) const {
    return this == &ancestor || (parent_ && parent_->IsWithin(ancestor));
}

Node* Node::Find(std::string_view path) const {
    if (path.empty()) return const_cast<Node*>(this);
    const std::string_view step = path.substr(0, path.find('/'));
    // "a/b" gives the step "a" and the rest "b"; a last step gives an empty rest, which ends the
    // recursion. The minimum keeps substr from throwing there.
    const std::string_view rest = path.substr(std::min(step.size() + 1, path.size()));
    if (step == ".") return Find(rest);
    if (step == "..") return parent_ ? parent_->Find(rest) : nullptr;
    for (const Node* child : children_) {
        if (child->name_ != step) continue;
        // Siblings may share a name, so a match without the rest of the path below it does not end
        // the search.
        if (Node* found = child->Find(rest)) return found;
    }
    return nullptr;
}

std::string Node::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

void Node::MarkMoved() {
    if (std::exchange(moved_, true)) return;  // then all below it are marked already
    for (Node* child : children_) child->MarkMoved();
}

void Node::SetLocalPosition(Vec3 position) {
    if (std::exchange(position_, position) != position) MarkMoved();
}

void Node::SetLocalRotation(Quat rotation) {
    if (rotation == rotation_) return;
    rotation_ = glm::normalize(rotation);
    MarkMoved();
}

void Node::SetLocalScale(Vec3 scale) {
    if (std::exchange(scale_, scale) != scale) MarkMoved();
}

void Node::ResetLocalPlacement() {
    SetLocalPosition({});
    SetLocalRotation({});
    SetLocalScale(1);
}

void Node::SetPosition(Vec3 position) { SetLocalPosition(parent_ ? parent_->ToLocal(position) : position); }

void Node::SetRotation(Quat rotation) {
    SetLocalRotation(parent_ ? Inverse(parent_->Rotation()) * rotation : rotation);
}

const Mat4& Node::WorldMatrix() const {
    if (std::exchange(moved_, false)) {
        // Asking the parent clears the marks of all nodes above too. So no unmarked node lies
        // below a marked one, which MarkMoved relies on when it stops early.
        world_ = parent_ ? parent_->WorldMatrix() * LocalMatrix() : LocalMatrix();
        ++placementVersion_;
    }
    return world_;
}

Vec3 Node::ToLocal(Vec3 worldPoint) const {
    const Vec3 inParent = parent_ ? parent_->ToLocal(worldPoint) : worldPoint;
    // Undoes offset, rotation and scale in that order: with position 10, scale 2 and no rotation,
    // 14 in the parent's space becomes 2.
    return DivideOr(Inverse(rotation_) * (inParent - position_), scale_, {});
}

Mat4 Node::MatrixTo(const Node& other) const {
    // When `other` is not above this node, the matrix into its parent's space is found first and
    // its own placement undone after that. The recursion climbs until it meets a common ancestor,
    // or falls back on the world matrix at the root.
    if (!IsWithin(other)) {
        const Mat4 undo = ComposeMatrix({}, {}, DivideOr(Vec3(1), other.scale_, {})) *
                          ComposeMatrix({}, Inverse(other.rotation_), Vec3(1)) *
                          ComposeMatrix(-other.position_, {}, Vec3(1));
        return undo * (other.parent_ ? MatrixTo(*other.parent_) : WorldMatrix());
    }
    Mat4 matrix(1);
    // Each parent's matrix goes on the left. For the node itself the loop does not run and the
    // identity remains.
    for (const Node* node = this; node != &other; node = node->parent_) matrix = node->LocalMatrix() * matrix;
    return matrix;
}

Component& Node::Attach(std::unique_ptr<Component> component) {
    if (!Alive()) ThrowEmptyRef();
    Component& attached = *components_.emplace_back(component.release());
    // Must be set before Refresh, which may run hooks that ask for their node.
    attached.node_ = this;
    attached.Refresh();
    return attached;
}

}  // namespace platform
