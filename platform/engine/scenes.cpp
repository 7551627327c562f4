/*
 * Requests to load and unload wait in a queue of closures until RunRequests carries them out, each
 * under Guarded. Opening a scene reads its bundle, copies the nodes of its template, links them as
 * roots of a new entry in `loaded`, and only then activates them. Searches go through the kept
 * roots first, then those of the loaded scenes in order. After each request `loaded` holds at
 * least one scene, since Current takes its front.
 */
#include "engine/scenes.h"

#include <list>
#include <map>
#include <stdexcept>

#include "engine/application.h"
#include "engine/bundle.h"
#include "engine/node.h"
#include "engine/template.h"

namespace platform {
namespace {

Scene kept;
// Open hands Link the address of an entry, and a list keeps that address good while other scenes
// come and go.
std::list<Scene> loaded(1);  // the current scene first; nameless until one is loaded
std::vector<Action> requests;
std::map<std::string, std::string, std::less<>> variants;

// Takes the front anew each time, since destroying one root may change the list; the loop relies
// on DestroyNow to take the root out of it.
void Empty(Scene& scene) {
    while (!scene.roots.empty()) scene.roots.front()->DestroyNow();
}

void Close(const std::string& name) {
    const auto scene = std::ranges::find(loaded, name, &Scene::name);
    if (scene == loaded.end()) return;
    Empty(*scene);
    loaded.erase(scene);
    if (loaded.empty()) loaded.emplace_back();
}

Node* FindActive(const std::function<Node*(Node&)>& match) {
    Node* found = nullptr;
    for (Node* root : Scenes::Roots()) {
        if (root->IsActive())
            root->ForEachInTree([&](Node& node) { found = found ? found : match(node); }, Search::Active);
    }
    return found;
}

}  // namespace

void Scenes::Load(std::string_view name) {
    requests.push_back([name = std::string(name)] { Open(name, false); });
}

void Scenes::LoadAdditive(std::string_view name) {
    requests.push_back([name = std::string(name)] { Open(name, true); });
}

void Scenes::Unload(std::string_view name) {
    requests.push_back([name = std::string(name)] { Close(name); });
}

bool Scenes::IsLoaded(std::string_view name) { return std::ranges::count(loaded, name, &Scene::name) > 0; }

void Scenes::SetVariant(std::string_view name, std::string_view variant) { variants[std::string(name)] = variant; }

Scene& Scenes::Current() { return loaded.front(); }
Scene& Scenes::Kept() { return kept; }

std::vector<Node*> Scenes::Roots() {
    std::vector<Node*> roots = kept.roots;
    for (const Scene& scene : loaded) roots.insert(roots.end(), scene.roots.begin(), scene.roots.end());
    return roots;
}

Node* Scenes::Find(std::string_view path) {
    const std::string_view first = path.substr(0, path.find('/'));
    // "Menu/Play/Icon" gives "Menu" and "Play/Icon". For "Menu" alone, 4 + 1 would lie past the
    // end and make substr throw, so the minimum of 5 and 4 leaves `rest` empty.
    const std::string_view rest = path.substr(std::min(first.size() + 1, path.size()));
    return FindActive([&](Node& node) {
        Node* found = node.Name() == first ? node.Find(rest) : nullptr;
        // The node at the path's end may be inactive under an active start; the search then goes
        // on to the next node named `first`.
        return found && found->IsActive() ? found : nullptr;
    });
}

Node* Scenes::FindWithTag(std::string_view tag) {
    return FindActive([&](Node& node) { return node.Tag() == tag ? &node : nullptr; });
}

// A scene file is a bundle with all that it uses, and a template whose children become the roots.
void Scenes::Open(const std::string& name, bool additive) {
    const std::string file = variants.contains(name) ? name + "." + variants[name] : name;
    const auto bundle = Bundle::FromFile(Application::DataPath() + "/scenes/" + file + ".ab");
    const auto templates = bundle ? bundle->LoadAll<Template>() : std::vector<std::shared_ptr<Template>>();
    // Thrown before anything is emptied, so that the loaded scenes survive a failed read.
    if (templates.empty()) throw std::runtime_error("cannot load the scene " + file);

    if (!additive) {
        for (Scene& scene : loaded) Empty(scene);
        Empty(Current());  // of what the others' last hooks made
        loaded.clear();
    }
    Scene& scene = loaded.emplace_back(Scene{name});
    Node& holder = templates.front()->Root().CopyLoose();
    // A copy, so that the loop does not walk the holder's own list while Link gives its members a
    // new place.
    const std::vector<Node*> roots = holder.children_;
    for (Node* root : roots) root->Link(nullptr, &scene);
    holder.DestroyNow();

    std::vector<Component*> components;
    for (Node* root : roots) root->SpreadActivity(components);
    Node::Refresh(components);
}

void Scenes::RunRequests() {
    // The queue is emptied first, so a request made by a running one waits for the next call
    // instead of growing the vector being walked.
    for (const Action& request : std::exchange(requests, {})) Guarded(request);
}

// The permanent managers go last, so that everything else can still take leave of them.
void Scenes::DestroyAll() {
    while (!Roots().empty()) Roots().back()->DestroyNow();
    loaded.assign(1, {});
    // Drops also what hooks asked for during the destruction above.
    requests.clear();
    variants.clear();
}

}  // namespace platform
