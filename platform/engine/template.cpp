/*
 * Builds a tree of nodes from JSON, and keeps the registry that finds component types by name or
 * by C++ type. Decode works in three passes: Build makes all nodes and attaches their components,
 * then the fields of each component are read, then each component is validated. The first error
 * ends the work and is thrown on, mostly through At, which adds the node's path.
 */
#include "engine/template.h"

#include <map>
#include <typeindex>

#include "engine/register.h"

namespace platform {
namespace {

struct Registry {
    // The keys only view the names given at registration, so that text must last as long as the
    // registry.
    std::map<std::string_view, ComponentType> byName;
    std::map<std::type_index, const ComponentType*> byType;
};

Registry& TheRegistry() {
    // Made on first use, so that types registered while statics are being set up find it whatever
    // the order.
    static Registry registry;
    return registry;
}

// Runs a step of reading and puts the place in front of whatever it complains about.
void At(const Node& node, std::string_view what, auto step) {
    try {
        step();
    } catch (const std::exception& error) {
        throw ContentError(node.Path() + ": " + std::string(what) + ": " + error.what());
    }
}

void ReadProperty(Node& node, std::string_view key, const JsonValue& value) {
    if (key == "tag") return node.SetTag(value.AsString());
    if (key == "layer") return node.SetLayer(Layers::Read(value));
    if (key == "active") return node.SetActive(value.AsBool());
    if (key == "position") return node.SetLocalPosition(ReadVector(value, 3, 0));
    if (key == "rotation") return node.SetLocalEulerAngles(ReadVector(value, 3, 0));
    // [2, 3] becomes (2, 3, 1); filling in 0, as for a position, would flatten the node.
    if (key == "scale") return node.SetLocalScale(Vec3(ReadVector(value, 3, 1)));
    // Build itself uses the name, components and children. Here only their kind is checked, so
    // that a wrong one is reported with the node and the property.
    if (key == "name") return void(value.AsString());
    if (key == "components") return void(value.AsObject());
    if (key == "children" || key == "roots") return void(value.AsArray());
    throw ContentError("a node has no such property");
}

}  // namespace

REGISTER_ASSET(Template)

// Fields are read once the whole tree stands, so that a reference may point anywhere in it.
struct Template::Pending {
    Component* component;
    const ComponentType* type;
    const JsonValue* fields;
};

void Template::Build(const JsonValue& json, Node* parent, std::vector<Pending>& pending) {
    // The node is made before `json` is checked, because At needs one to name in its complaint.
    Node& node = Node::CreateLoose(json["name"].IsString() ? json["name"].AsString() : "node", parent);
    if (!parent) root_ = node;
    At(node, "node", [&] { json.AsObject(); });
    for (const auto& property : json.AsObject()) {
        At(node, property.first, [&] { ReadProperty(node, property.first, property.second); });
    }

    if (json.Has("components")) {
        for (const auto& [key, fields] : json["components"].AsObject()) {
            // "TweenAlpha#2" is a second component of the same type.
            const ComponentType* type = ComponentType::Named(std::string_view(key).substr(0, key.find('#')));
            if (!type) throw ContentError(node.Path() + ": unknown component \"" + key + "\"");
            // Only the address of the fields is kept, so the JSON must outlive `pending`.
            pending.push_back({&node.Attach(type->create()), type, &fields});
        }
    }
    // Both lists are read alike, and a node that has both gets its "children" first. The shared
    // `pending` thus holds a node's components before those of the nodes below it.
    for (const char* list : {"children", "roots"}) {
        if (!json.Has(list)) continue;
        for (const JsonValue& child : json[list].AsArray()) Build(child, &node, pending);
    }
}

std::shared_ptr<Template> Template::Decode(const JsonValue& settings, ByteView) {
    auto result = std::make_shared<Template>();
    std::vector<Pending> pending;
    result->Build(settings, nullptr, pending);
    for (const Pending& next : pending) {
        At(next.component->GetNode(), next.type->name, [&] {
            // A copy, because "enabled" belongs to every component and is taken out before the
            // type's own reader, which may refuse a field it does not know.
            JsonValue fields = *next.fields;
            if (fields.Has("enabled")) next.component->SetEnabled(fields["enabled"].AsBool());
            fields.Erase("enabled");
            next.type->read(*next.component, fields);
        });
    }
    // A pass of its own, so that Validate can look at other components with their fields already
    // read.
    for (const Pending& next : pending) {
        At(next.component->GetNode(), next.type->name, [&] { next.component->Validate(); });
    }
    return result;
}

// The parsed JSON is a temporary that lasts until Decode returns, which is as long as the pointers
// into it are used.
std::shared_ptr<Template> Template::Parse(std::string_view text) { return Decode(JsonValue::Parse(text)); }

void Template::Discard() {
    if (root_) root_->DestroyNow();
}

bool ComponentType::Register(const std::type_info& info, const ComponentType& type) {
    Registry& registry = TheRegistry();
    // A map does not move its entries, so byType can point at the one stored under the name.
    registry.byType[info] = &registry.byName.emplace(type.name, type).first->second;
    return true;
}

const ComponentType* ComponentType::Named(std::string_view name) {
    const auto found = TheRegistry().byName.find(name);
    return found == TheRegistry().byName.end() ? nullptr : &found->second;
}

const ComponentType* ComponentType::Of(const Component& component) {
    // This is the object's actual class: a component is not found through a registered base.
    const auto found = TheRegistry().byType.find(typeid(component));
    return found == TheRegistry().byType.end() ? nullptr : found->second;
}

Vec4 ReadVector(const JsonValue& json, int size, float missing) {
    // One number fills every place, so a scale of 2 is the same along all axes.
    if (json.IsNumber()) return Vec4(json.AsFloat());
    const JsonValue::Array& numbers = json.AsArray();
    const int count = static_cast<int>(numbers.size());
    // Two numbers will do where three are wanted: with `missing` at 0, [10, 20] reads as (10, 20,
    // 0). Any other difference in count is an error.
    if (count != size && !(size == 3 && count == 2)) throw JsonError("expected " + std::to_string(size) + " numbers");
    Vec4 vector(missing);
    for (int i = 0; i < count; ++i) vector[i] = numbers[i].AsFloat();
    return vector;
}

Color ReadColor(const JsonValue& json) {
    const auto color = Color::Parse(json.AsString());
    if (!color) throw JsonError("expected \"#RRGGBB\" or \"#RRGGBBAA\", not " + json.Dump());
    return *color;
}

// A path with a leading slash starts at the top of the tree that `from` is in: "/Menu/Play" climbs
// to the root and looks up "Menu/Play" from there, so the root's own name is left out. Without a
// `from`, every path fails as not found.
Node& ReadNodeReference(const JsonValue& json, const Node* from) {
    std::string_view path = json.AsString();
    if (path.starts_with('/')) {
        path.remove_prefix(1);
        while (from && from->Parent()) from = from->Parent();
    }
    Node* found = from ? from->Find(path) : nullptr;
    if (!found) throw ContentError("no node at " + json.Dump());
    return *found;
}

// `read` returns whether it knows the key, so a misspelt field is reported instead of being passed
// over.
void ReadMembers(const JsonValue& json, const std::function<bool(std::string_view, const JsonValue&)>& read) {
    for (const auto& [key, value] : json.AsObject()) {
        bool known;
        try {
            known = read(key, value);
        } catch (const std::runtime_error& error) {
            throw ContentError(key + ": " + error.what());
        }
        // Outside the try, so that the message does not get the key in front a second time.
        if (!known) throw ContentError("unknown field \"" + key + "\"");
    }
}

}  // namespace platform
