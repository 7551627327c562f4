// One loaded bundle, and who still needs it: the bundles that depend on it, and the objects that own it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/bundle.h"
#include "engine/template.h"
#include "resources/dependency_file.h"
#include "resources/pools.h"

namespace game {

class AssetBundleInfo : public std::enable_shared_from_this<AssetBundleInfo> {
public:
    using OnUnloadedHandler = Delegate<AssetBundleInfo&>;
    using OnLoaded = Delegate<const std::shared_ptr<Asset>&>;

    // The first asset of the bundle; null when it cannot be had.
    const std::shared_ptr<Asset>& mainObject();
    void LoadMainObjectAsny(OnLoaded action);

    // These keep the bundle for as long as `user` lives.
    template <class T = Asset>
    std::shared_ptr<T> Require(const Tracked* user) {
        auto object = std::dynamic_pointer_cast<T>(mainObject());
        if (object || std::same_as<T, Asset>) Retain(user);
        return object;
    }
    // With `autoBindGameObject` the owner is the component's node.
    std::shared_ptr<Asset> Require(const Component* c, bool autoBindGameObject);
    template <class T>
    std::shared_ptr<T> LoadAsset(const Tracked* user, std::string_view name) {
        auto asset = bundle ? bundle->Load<T>(name) : nullptr;
        if (asset) Retain(user);
        return asset;
    }

    // A copy of the main object that owns the bundle; null when that is no template.
    Node* Instantiate(bool enable = true);
    Node* Instantiate(Vec3 position, Quat rotation, bool enable = true);

    // Throws for an owner that is missing or destroyed.
    void Retain(const Tracked* owner);
    void Release(const Tracked* owner);
    void Retain() { ++refCount; }
    void Release() { --refCount; }
    void AddDependency(const std::shared_ptr<AssetBundleInfo>& target);

    bool isReady() const { return _isReady; }
    void SetReady(bool ready) { _isReady = ready; }
    void ResetLifeTime();
    bool isUnused();

    // With `flag` the objects loaded from the bundle go too. The info is not used after this.
    void Dispose(bool flag);

    OnUnloadedHandler onUnloaded;
    std::shared_ptr<Bundle> bundle;  // null when the file could not be read, and once unloaded
    std::string bundleName;
    AssetBundleData data;
    float minLifeTime = 10;
    int refCount = 0;

private:
    using Dependencies = HashSetPool<std::shared_ptr<AssetBundleInfo>>;

    static Routine LoadMainObjectLater(std::shared_ptr<AssetBundleInfo> self);
    void AnswerWaiting();
    void UnloadBundle(bool withObjects);
    size_t UpdateReference();

    double _readyTime = 0;
    bool _isReady = false;
    bool isloading = false;
    std::shared_ptr<Asset> _mainObject;
    std::vector<OnLoaded> onComplete;
    Dependencies::Pointer deps = Dependencies::Get();
    ListPool<std::string>::Pointer depChildren = ListPool<std::string>::Get();
    ListPool<Handle>::Pointer references = ListPool<Handle>::Get();
};

}  // namespace game
