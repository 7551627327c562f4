// A file of assets: a zip archive with "index.json" (name, kind and settings of each) and "data/<name>".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/json.h"
#include "engine/asset.h"
#include "engine/routine.h"

struct zip;

namespace platform {

struct BundleEntry {
    std::string name;
    std::string kind;
    JsonValue settings;
    Bytes data;
    FIELDS(BundleEntry, name, kind, settings)
};

class Bundle : public std::enable_shared_from_this<Bundle> {
public:
    // Equal entries give equal bytes.
    static Bytes Write(const std::vector<BundleEntry>& entries);

    // The whole file is checked here. One that is missing or damaged is logged and gives null.
    // A path may lie inside the package: "<data path>!assets/<file>".
    static std::shared_ptr<Bundle> FromBytes(ByteView bytes);
    static std::shared_ptr<Bundle> FromFile(const std::string& path);
    static Later<std::shared_ptr<Bundle>> FromFileAsync(std::string path);

    explicit Bundle(std::vector<BundleEntry> entries);
    Bundle(const Bundle&) = delete;
    ~Bundle();

    std::vector<std::string> AssetNames() const;

    // By full name, or by the name without folders and extension, in any letter case. An asset is decoded once.
    // Null when there is none of that name and type, or (logged) when it cannot be decoded.
    template <class T = Asset>
    std::shared_ptr<T> Load(std::string_view name) {
        return std::dynamic_pointer_cast<T>(LoadAt(IndexOf(name)));
    }

    template <class T = Asset>
    Later<std::shared_ptr<T>> LoadAsync(std::string name) {
        return Later<std::shared_ptr<T>>([self = shared_from_this(), name] { return self->Load<T>(name); });
    }

    template <class T = Asset>
    std::vector<std::shared_ptr<T>> LoadAll() {
        std::vector<std::shared_ptr<T>> all;
        for (size_t i = 0; i < entries_.size(); ++i) {
            if (auto asset = std::dynamic_pointer_cast<T>(LoadAt(i))) all.push_back(std::move(asset));
        }
        return all;
    }

    // Closes the bundle. Unloaded with its objects, its templates are destroyed and its other assets go with their
    // last user. Otherwise they all stay until a sweep finds them unused.
    void Unload(bool withObjects);

private:
    friend class Assets;

    size_t IndexOf(std::string_view name) const;
    std::shared_ptr<Asset> LoadAt(size_t index);
    // Takes the descriptor: the bundle closes it, or at once when it cannot keep it.
    void LeaveOnDisk(int descriptor);

    std::vector<BundleEntry> entries_;
    std::vector<std::shared_ptr<Asset>> assets_;
    // For a bundle read from a file: the file, which entries not yet decoded are read from again when they are.
    std::shared_ptr<zip> file_;
    std::vector<bool> onDisk_;
};

}  // namespace platform
