// A tree of nodes that belongs to no scene and never runs, kept to be copied. docs/content.md gives its text form.
#pragma once

#include "engine/asset.h"
#include "engine/node.h"

namespace platform {

class Template : public Asset {
public:
    static constexpr const char* kKind = "template";

    // Throws a ContentError that names the node for an unknown component, field, asset or reference.
    static std::shared_ptr<Template> Decode(const JsonValue& settings, ByteView data = {});
    static std::shared_ptr<Template> Parse(std::string_view text);

    ~Template() override { Discard(); }

    // False once the template went with its bundle; Root then throws.
    bool Alive() const { return static_cast<bool>(root_); }
    Node& Root() const { return *root_; }
    Node& Instantiate(Node* parent = nullptr) const { return root_->Copy(parent); }

private:
    friend class Bundle;
    struct Pending;

    void Build(const JsonValue& json, Node* parent, std::vector<Pending>& pending);
    void Discard();

    Ref<Node> root_;
};

}  // namespace platform
