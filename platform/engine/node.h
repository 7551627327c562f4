// A place in the scene tree: a name, a transform, children and components.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/layers.h"
#include "engine/log.h"
#include "engine/math.h"

namespace platform {

struct Scene;

// Which placement stays as it is when a node changes its parent.
enum class Keep { World, Local };
// Whether a search passes over inactive nodes.
enum class Search { Active, All };

class Node final : public Tracked {
public:
    // At the origin of its parent and on its layer, or a root of the current scene.
    static Node& Create(std::string_view name, Node* parent = nullptr);

    // A deep copy with the same name and local placement. References inside it point at the copy, and only then do
    // its hooks run. Registered components are copied, with their listed fields.
    Node& Copy(Node* parent = nullptr) const;

    // With everything below it: at the end of the frame (after `delay` seconds of game time), or at once. Refs turn
    // false when it goes, but its memory lasts until the frame ends.
    void Destroy(float delay = 0);
    void DestroyNow();
    // A root so marked survives the loading of scenes.
    void KeepAcrossLoads();

    const std::string& Name() const { return name_; }
    void SetName(std::string_view name) { name_ = name; }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string_view tag) { tag_ = tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer);
    void SetLayerOfTree(int layer);

    // The node's own flag, and whether it and all above it are active. The nodes of a template never are.
    bool IsActiveSelf() const { return activeSelf_; }
    bool IsActive() const { return active_; }
    void SetActive(bool active);

    // The tree
    Node* Parent() const { return parent_; }
    void SetParent(Node* parent, Keep keep = Keep::World);
    // A view: copy it before a loop that adds, moves or destroys children.
    std::span<Node* const> Children() const { return children_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Node& Child(int index) const { return *children_.at(index); }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    // True of the node itself too.
    bool IsWithin(const Node& ancestor) const;
    // By names joined with "/", inactive nodes included; ".." is the parent. Null when there is none.
    Node* Find(std::string_view path) const;
    // The names from the root down, joined with "/".
    std::string Path() const;
    // Rises whenever any node is moved, switched or put on another layer, or a component starts or stops running.
    static uint64_t TreeVersion() { return treeVersion_; }

    // Calls visit(node) for this node and all below it, parents first.
    template <class Visit>
    void ForEachInTree(Visit&& visit, Search search = Search::All) {
        visit(*this);
        for (size_t i = 0; i < children_.size(); ++i) {
            if (search == Search::All || children_[i]->activeSelf_) children_[i]->ForEachInTree(visit, search);
        }
    }

    // Placement relative to the parent
    Vec3 LocalPosition() const { return position_; }
    Quat LocalRotation() const { return rotation_; }
    Vec3 LocalEulerAngles() const { return ToEuler(rotation_); }
    Vec3 LocalScale() const { return scale_; }
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(Quat rotation);
    void SetLocalEulerAngles(Vec3 angles) { SetLocalRotation(FromEuler(angles)); }
    void SetLocalScale(Vec3 scale);
    void SetLocalScale(float scale) { SetLocalScale(Vec3(scale)); }
    // No offset, no rotation, scale one.
    void ResetLocalPlacement();
    Mat4 LocalMatrix() const { return ComposeMatrix(position_, rotation_, scale_); }

    // Placement in the world
    Vec3 Position() const { return WorldMatrix()[3]; }
    Quat Rotation() const { return parent_ ? parent_->Rotation() * rotation_ : rotation_; }
    Vec3 EulerAngles() const { return ToEuler(Rotation()); }
    // Exact unless a rotated node lies below an unevenly scaled one.
    Vec3 WorldScale() const { return parent_ ? parent_->WorldScale() * scale_ : scale_; }
    Vec3 Right() const { return Rotation() * kRight; }
    Vec3 Up() const { return Rotation() * kUp; }
    Vec3 Forward() const { return Rotation() * kForward; }
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    void SetEulerAngles(Vec3 angles) { SetRotation(FromEuler(angles)); }
    void Translate(Vec3 worldOffset) { SetPosition(Position() + worldOffset); }
    // About the node's own axes.
    void Rotate(Vec3 angles) { SetLocalRotation(rotation_ * FromEuler(angles)); }
    void LookAt(Vec3 target) { SetRotation(LookRotation(target - Position())); }

    const Mat4& WorldMatrix() const;
    Vec3 ToWorld(Vec3 localPoint) const { return TransformPoint(WorldMatrix(), localPoint); }
    // An axis scaled to nothing maps to 0.
    Vec3 ToLocal(Vec3 worldPoint) const;
    // From this node's space into another's; exact, whatever lies above it, when that is an ancestor.
    Mat4 MatrixTo(const Node& other) const;
    // Changes whenever the world matrix may have.
    uint32_t PlacementVersion() const { return WorldMatrix(), placementVersion_; }

    // Components. On an active node, OnCreate and OnEnable run inside Add.
    template <class T, class... Args>
    T& Add(Args&&... args) {
        return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component& Attach(std::unique_ptr<Component> component);
    std::span<Component* const> Components() const { return components_; }

    // T is a component type, or an interface that components implement. Null when there is none.
    template <class T>
    T* Get() const {
        for (Component* component : components_) {
            if (T* found = dynamic_cast<T*>(component)) return found;
        }
        return nullptr;
    }

    template <class T>
    T& GetOrAdd() {
        T* found = Get<T>();
        return found ? *found : Add<T>();
    }

    // On this node or the nearest above it.
    template <class T>
    T* GetInParents() const {
        T* found = Get<T>();
        return found || !parent_ ? found : parent_->GetInParents<T>();
    }

    // On this node or the first below it, depth first.
    template <class T>
    T* GetInChildren(Search search = Search::Active) const {
        if (T* found = Get<T>()) return found;
        for (const Node* child : children_) {
            if (search == Search::Active && !child->activeSelf_) continue;
            if (T* found = child->GetInChildren<T>(search)) return found;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetAllInChildren(Search search = Search::Active) {
        std::vector<T*> all;
        const auto collect = [&](Node& node) {
            for (Component* component : node.components_) {
                if (T* found = dynamic_cast<T*>(component)) all.push_back(found);
            }
        };
        ForEachInTree(collect, search);
        return all;
    }

    // Calls call(T&) on each T of this node, as the engine calls a hook: the callee may throw, add or destroy.
    template <class T = Component, class Call>
    void Notify(Call&& call) {
        for (size_t i = 0; i < components_.size();) {
            Component* component = components_[i];
            if (T* receiver = dynamic_cast<T*>(component)) Guarded([&] { call(*receiver); });
            const auto now = std::find(components_.begin(), components_.end(), component);
            if (now != components_.end()) i = now - components_.begin() + 1;
        }
    }

private:
    friend class Component;
    friend class Scenes;
    friend class Template;

    explicit Node(std::string_view name) : name_(name) {}

    // Outside every scene, and so inactive, until it is linked in.
    static Node& CreateLoose(std::string_view name, Node* parent);
    Node& CopyLoose() const;
    std::vector<Node*>* Siblings() const;
    void Link(Node* parent, Scene* scene);
    Scene* OwningScene() const { return parent_ ? parent_->OwningScene() : scene_; }
    void RefreshActivity();
    void SpreadActivity(std::vector<Component*>& affected);
    static void Refresh(const std::vector<Component*>& affected);
    void MarkMoved();

    static inline uint64_t treeVersion_ = 0;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = Layers::kDefault;
    bool activeSelf_ = true;
    bool active_ = false;
    bool dying_ = false;

    Scene* scene_ = nullptr;  // of a root
    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    std::vector<Component*> components_;

    Vec3 position_;
    Quat rotation_;
    Vec3 scale_{1};
    mutable Mat4 world_;
    mutable bool moved_ = true;
    mutable uint32_t placementVersion_ = 0;
};

}  // namespace platform
