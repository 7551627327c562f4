// Content that components share: textures, meshes, sounds, templates. An asset lives as long as anyone holds it.
//
// A kind of asset has `static constexpr const char* kKind`, `static std::shared_ptr<T> Decode(const JsonValue&
// settings, ByteView data)`, and REGISTER_ASSET (engine/register.h) in its .cpp file.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/bytes.h"

namespace platform {

class JsonValue;

// Content that cannot be used as it stands.
struct ContentError : std::runtime_error {
    using runtime_error::runtime_error;
};

class Asset {
public:
    virtual ~Asset() = default;

    // The name in its bundle, and that without folders and extension.
    const std::string& Path() const { return path_; }
    std::string_view Name() const { return Stem(path_); }
    void SetPath(std::string_view path) { path_ = path; }

    static std::string_view Stem(std::string_view path);

private:
    std::string path_;
};

class TextAsset : public Asset {
public:
    static constexpr const char* kKind = "text";
    static std::shared_ptr<TextAsset> Decode(const JsonValue& settings, ByteView data);

    ByteView Data() const { return data_; }
    std::string_view Text() const { return AsText(data_); }

private:
    Bytes data_;
};

class Assets {
public:
    using Decoder = std::shared_ptr<Asset> (*)(const JsonValue& settings, ByteView data);
    using Source = std::function<std::shared_ptr<Asset>(std::string_view path)>;

    static void RegisterKind(std::string_view kind, Decoder decoder);
    static std::shared_ptr<Asset> Decode(std::string_view kind, const JsonValue& settings, ByteView data);

    // How one asset names another: by its full path, among the open bundles, newest first. Null when there is none.
    static std::shared_ptr<Asset> Find(std::string_view path);
    // Asked for what no open bundle has. The packer serves its sources this way.
    static void SetFallback(Source source);

    // As Find, but throws a ContentError when the asset is missing or of another kind.
    template <class T>
    static std::shared_ptr<T> Require(std::string_view path) {
        auto asset = std::dynamic_pointer_cast<T>(Find(path));
        if (!asset) throw ContentError(std::string("unknown ") + T::kKind + " \"" + std::string(path) + "\"");
        return asset;
    }

    // From the package's built-in resources; null when there is none of that name and kind.
    template <class T>
    static std::shared_ptr<T> BuiltIn(std::string_view name) {
        return std::dynamic_pointer_cast<T>(LoadBuiltIn(name));
    }

    // Lets go of what unloaded bundles left behind and nobody uses.
    static void SweepUnused();

private:
    friend class Engine;
    static std::shared_ptr<Asset> LoadBuiltIn(std::string_view name);
    static void Reset();
};

}  // namespace platform
