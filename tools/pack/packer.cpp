/*
 * Plans an item for each usable content file, makes the items in parallel, decodes them to learn
 * what they use, and gathers them into a package. Items live in one map by asset name, and later
 * steps hold pointers into it. While an item is decoded, the asset system's fallback calls back
 * into the packer, which notes the name asked for and decodes that item first. Pack wraps this in
 * a check that skips the whole run when neither inputs nor output changed, and writes only files
 * that differ.
 */
#include "pack/packer.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "base/digest.h"
#include "base/files.h"
#include "base/text.h"
#include "base/version.h"
#include "pack/asset_maker.h"
#include "pack/config_blob.h"
#include "pack/package.h"

namespace pack {
namespace {

// Where an asset goes when it has no bundle's path.
constexpr char kKeyed[] = "", kBuiltIn[] = "builtin";

// One asset on its way into the package. Planning sets the source, the bundle and the function
// that makes it; MakeAll fills the entry, and decoding fills the rest.
struct Item {
    std::string source;
    std::string bundle;
    std::function<BundleEntry()> make;
    BundleEntry entry;

    // Filled by decoding it as the game would.
    std::shared_ptr<Asset> decoded;
    // Names of the keyed assets asked for directly; what those use in turn is found by following
    // their own sets.
    std::set<std::string> uses;
};

class Packer {
public:
    Packer(const Content& content, const Cache& cache) : content_(content), maker_(content, cache) {}
    // The fallback holds a pointer to this object, so it must be gone before the object is, also
    // when Run throws.
    ~Packer() { Assets::SetFallback({}); }

    std::map<std::string, Bytes> Run(const std::string& version) {
        // Each step needs the one before: making needs the full plan, and decoding may reach any
        // keyed item, so all entries must be made by then. Decoding stays on one thread, as the
        // stack of items being decoded has no lock.
        for (const std::string& path : content_.Files()) Within(path, [&] { Plan(path); });
        MakeAll();
        Assets::SetFallback([this](std::string_view name) { return Serve(std::string(name)); });
        for (auto& [name, item] : items_) {
            if (item.entry.data.empty()) Decode(item);  // only what is all settings can name other assets
        }
        return Gather(version);
    }

private:
    // The same name may be added again from the same source, and the first item stays. That lets
    // each sprite of an atlas, or each table, ask for the one item they share. The same name from
    // two sources is an error.
    void Add(const std::string& name, Item item) {
        const auto [place, isNew] = items_.try_emplace(name, item);
        if (!isNew && place->second.source != item.source) throw Error(place->second.source + " has the same name");
    }

    // Decides what the file becomes, and in which bundle.
    void Plan(const std::string& path) {
        const std::vector<std::string> folders = text::Split(path, '/');
        const std::string &top = folders[0], stem(Asset::Stem(path));
        // For "templates/units/a.json", bare is "templates/units/a" and below is "units/a".
        const std::string bare = path.substr(0, path.rfind('.')), below = bare.substr(bare.find('/') + 1);
        const auto is = [&](std::string_view folder, std::string_view extension) {
            return top == folder && path.ends_with(extension);
        };
        const auto add = [&](const std::string& name, const std::string& bundle) {
            Add(name, {path, bundle, [this, path] { return maker_.Make(path); }});
        };

        if (top == "pieces" || top == "style" || path.ends_with(".md")) return;
        if (is("templates", ".json")) return add("Assets/Build_Res/" + below + ".prefab", kKeyed);
        if (is("textures", ".svg") || is("meshes", ".json") || is("materials", ".json") || is("clips", ".json")) {
            return add(bare, kKeyed);
        }
        if (is("scenes", ".json")) return add(bare + ".scene", bare + ".ab");
        if (is("sounds", ".sox"))
            return add(text::Lower("assets/build_res/sound/" + stem + ".wav"), "assets/sound/sound.ab");
        if (is("guide", ".json")) return add(path, "assets/ui/" + bare + ".ab");
        if (top == "builtin") return add(below.substr(0, below.find('.')), kBuiltIn);
        // The source is the atlas folder and not the sprite, so "atlases/ui/a.svg" and
        // "atlases/ui/b.svg" both lead to the single item "atlases/ui".
        if (is("atlases", ".svg") && folders.size() == 3) {
            const std::string name = top + "/" + folders[1];
            return Add(name, {name, kKeyed, [this, name] { return maker_.Atlas(name + "/"); }});
        }
        // All tables go into one blob. Its source is the folder's name, so a second table counts
        // as a repeat and not as a clash.
        if (is("tables", ".csv")) {
            const auto blob = [this] {
                return BundleEntry{"", "text", {}, BuildConfigBlob(content_.PathOf("tables"))};
            };
            return Add("assets/build_res/cfg/data.bytes", {top, "assets/cfg/data.ab", blob});
        }
        if (top == "icons" && folders.size() == 3) {
            const std::string bundle = "assets/common_icon_" + folders[1] + ".ab";
            if (path.ends_with(".svg")) return add(bare, bundle);
            if (folders[2] == "portraits.json") return PlanPortraits(path, bundle);
        }
        throw Error("no such file belongs here");
    }

    // Adds one item for each template under the prefix, named by the template's id in the folder
    // of the order file. The lambda copies the model's path and the look, because it runs in
    // MakeAll, long after the order is gone.
    void PlanPortraits(const std::string& path, const std::string& bundle) {
        const JsonValue order = content_.Json(path);
        AllowOnly(order, {"templates", "look"});
        const std::string prefix = "templates/" + order["templates"].AsString();
        for (const std::string& id : content_.Names(prefix, ".json")) {
            const auto draw = [this, model = prefix + id + ".json", look = order["look"]] {
                return maker_.Portrait(model, look);
            };
            Add(files::FolderOf(path) + "/" + id, {path, bundle, draw});
        }
    }

    // Pointers to the map's elements stay valid, and each worker changes only its own item. The
    // name is set here because the makers need not know it; the table blob, for one, leaves it
    // empty.
    void MakeAll() {
        std::vector<std::pair<const std::string, Item>*> all;
        for (auto& named : items_) all.push_back(&named);
        InParallel(all.size(), [&](size_t i) {
            auto& [name, item] = *all[i];
            item.entry = item.make();
            item.entry.name = name;
        });
    }

    // The engine checks each source as it builds it, and what it asks for meanwhile are the source's dependencies.
    std::shared_ptr<Asset> Decode(Item& item) {
        if (item.decoded) return item.decoded;
        // An item still on the stack is waiting for its own result: if A asks for B and B asks for
        // A, the second request for A ends here instead of recursing without end.
        if (std::ranges::count(decoding_, &item) > 0) throw Error(item.source + " needs itself");
        decoding_.push_back(&item);
        const BundleEntry& entry = item.entry;
        item.decoded = Within(item.source, [&] { return Assets::Decode(entry.kind, entry.settings, entry.data); });
        item.decoded->SetPath(entry.name);
        decoding_.pop_back();
        return item.decoded;
    }

    // Answers a request made while the item on top of the stack is decoded, so that item is the
    // user. The use is noted before decoding, and also when the asset was decoded earlier, so that
    // each user gets its own record. Only keyed items are served; for others the result is null
    // and no use is noted.
    std::shared_ptr<Asset> Serve(const std::string& name) {
        const auto found = items_.find(name);
        if (found == items_.end() || found->second.bundle != kKeyed) return nullptr;
        decoding_.back()->uses.insert(name);
        return Decode(found->second);
    }

    // Adds the item and, through its uses, everything below it, each once per bundle. The check at
    // the top also ends the recursion where two items share a dependency.
    void AddWithAllItUses(Package::Entries& entries, const Item& item) const {
        if (std::ranges::count(entries, &item.entry) > 0) return;
        entries.push_back(&item.entry);
        for (const std::string& name : item.uses) AddWithAllItUses(entries, items_.at(name));
    }

    // A keyed item gets a bundle of its own and lists only its direct uses. Other bundles carry
    // copies of all they need, so a texture used by two scenes is in both scene bundles as well as
    // in its own. The entries stay in the item map, which outlives the local package.
    std::map<std::string, Bytes> Gather(const std::string& version) const {
        Package package;
        Package::Entries builtIn;
        std::map<std::string, Package::Entries> named;
        for (const auto& [name, item] : items_) {
            if (item.bundle == kKeyed) {
                package.AddKeyedBundle(item.entry, {item.uses.begin(), item.uses.end()});
            } else {
                AddWithAllItUses(item.bundle == kBuiltIn ? builtIn : named[item.bundle], item);
            }
        }
        for (const auto& [path, entries] : named) package.AddBundle(path, entries);
        return package.Finish(version, builtIn);
    }

    const Content& content_;
    const AssetMaker maker_;
    std::map<std::string, Item> items_;
    std::vector<Item*> decoding_;
};

// Leaves equal files untouched, then removes bundles that the package no longer has. Only ".ab"
// files under "assets/" or "scenes/" are removed, so anything else in the output folder stays.
// Both kinds of change count.
int Write(const std::map<std::string, Bytes>& package, const std::string& out) {
    int changed = 0;
    for (const auto& [path, content] : package) {
        const std::string file = out + "/" + path;
        if (files::IsFile(file) && files::ReadBytes(file) == content) continue;
        files::Replace(file, content);
        ++changed;
    }
    for (const std::string& path : files::List(out)) {
        const bool isOurs = path.ends_with(".ab") && (path.starts_with("assets/") || path.starts_with("scenes/"));
        if (!isOurs || package.contains(path)) continue;
        files::Remove(out + "/" + path);
        ++changed;
    }
    return changed;
}

// Joins each path with its file's digest, so a rename shows as well as an edit. A missing folder
// gives an empty string, which lets the first run go on before there is any output.
std::string Fingerprint(const std::string& folder) {
    if (!files::IsFolder(folder)) return {};
    std::string all;
    for (const std::string& path : files::List(folder)) all += path + Md5HexOfFile(folder + "/" + path);
    return all;
}

}  // namespace

int Pack(const Options& options) {
    const std::string version = Within("version", [&] { return Version::Parse(options.version).ToString(); });
    const Content content(options.content);
    const Cache cache(options.cache.empty() ? std::string(text::TrimEnd(options.out, "/")) + ".cache" : options.cache);

    // This program is among the inputs, as it knows the components that templates are checked against.
    const auto built = std::filesystem::last_write_time("/proc/self/exe").time_since_epoch().count();
    const std::string inputs = fmt::format("{} {} {}", built, version, Fingerprint(options.content));
    // The output is part of the key, so a file that was deleted or edited there leads to a new run
    // even when the inputs are the same.
    if (cache.Has(inputs + Fingerprint(options.out))) return 0;

    const int changed = Write(Packer(content, cache).Run(version), options.out);
    // The output is read again, as Write may have changed it. The next run looks for a key of this
    // state, not of the one before writing.
    cache.Get(inputs + Fingerprint(options.out), [] { return Bytes(); });
    return changed;
}

}  // namespace pack
