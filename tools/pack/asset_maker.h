// Makes the asset that a source file stands for.
#pragma once

#include "engine/bundle.h"
#include "pack/content.h"
#include "pack/workshop.h"

namespace pack {

// The assets come without a name. Any thread may ask for one.
class AssetMaker {
public:
    AssetMaker(const Content& content, const Cache& cache);

    // By the file's extension, and for JSON by its folder or second extension: "meshes/x.json", "builtin/x.mixer.json".
    BundleEntry Make(const std::string& path) const;
    // Of the drawings in the folder, which ends with "/".
    BundleEntry Atlas(const std::string& folder) const;
    // Of the template in the file.
    BundleEntry Portrait(const std::string& path, const JsonValue& look) const;

private:
    Bytes Rasterise(const std::string& drawing) const;
    BundleEntry Texture(const std::string& drawing) const;
    Bytes Sound(const std::string& recipe) const;
    Bytes Mesh(const JsonValue& source) const;

    const Content& content_;
    const Cache& cache_;
    std::string style_;
    JsonValue palette_;
};

}  // namespace pack
