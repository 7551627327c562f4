// Scenes own the root nodes. They come from the package's "scenes" folder; loading and unloading happen between frames.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Node;

struct Scene {
    std::string name;
    std::vector<Node*> roots;
};

class Scenes {
public:
    // Replaces every loaded scene, or joins them. A scene that cannot be read is logged and changes nothing.
    static void Load(std::string_view name);
    static void LoadAdditive(std::string_view name);
    // Done by the time a routine has waited a frame.
    static void Unload(std::string_view name);
    static bool IsLoaded(std::string_view name);

    // From now on the scene is read from "<name>.<variant>".
    static void SetVariant(std::string_view name, std::string_view variant);

    // Where new roots go: the scene last loaded singly.
    static Scene& Current();
    static std::vector<Node*> Roots();

    // Among the active nodes of all scenes; null when there is none. A path may begin at any depth.
    static Node* Find(std::string_view path);
    static Node* FindWithTag(std::string_view tag);

private:
    friend class Engine;
    friend class Node;

    static Scene& Kept();
    static void Open(const std::string& name, bool additive);
    static void RunRequests();
    static void DestroyAll();
};

}  // namespace platform
