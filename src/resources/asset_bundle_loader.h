// The loading of one bundle: first all that it depends on, then its own file.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "resources/asset_bundle_info.h"

namespace game {

class AssetBundleManager;

enum class LoadState : int32_t { State_None, State_Loading, State_Error, State_Complete };

// Gets null for a bundle that the dependency file doesn't know.
using LoadAssetCompleteHandler = Delegate<const std::shared_ptr<AssetBundleInfo>&>;

class AssetBundleLoader : public Tracked, public std::enable_shared_from_this<AssetBundleLoader> {
public:
    // Negative when this one goes first: by priority, then by age.
    int CompareTo(const AssetBundleLoader& other) const;

    virtual void Start() { id = idCounter++; }
    virtual void LoadBundle() {}
    bool isComplete() const { return state == LoadState::State_Error || state == LoadState::State_Complete; }

    // A new priority also raises those of the dependencies; it never lowers them.
    int prority() const { return _prority; }
    void SetPrority(int value);

    std::vector<LoadAssetCompleteHandler> onComplete;
    std::string bundleName;
    AssetBundleData bundleData;
    std::shared_ptr<AssetBundleInfo> bundleInfo;
    Ref<AssetBundleManager> bundleManager;
    LoadState state = LoadState::State_None;
    std::vector<std::shared_ptr<AssetBundleLoader>> depLoaders;
    int64_t id = idCounter++;

protected:
    // `isloadbundle` when the loader had taken one of the manager's load slots.
    virtual void Complete(bool isloadbundle);
    virtual void Error();
    void RaiseDependencies();

    int _prority = 0;

private:
    void FireEvent();

    static inline int64_t idCounter = 0;
};

// Reads the data folder's copy, or else the package's, which it then saves there.
class MobileAssetBundleLoader : public AssetBundleLoader {
public:
    void Start() override;
    void LoadBundle() override;

protected:
    void Complete(bool isloadbundle) override;
    void Error() override;
    virtual Routine LoadFromCachedFile();
    virtual Routine LoadFromPackage();

    std::shared_ptr<Bundle> _bundle;

private:
    static Routine Load(std::shared_ptr<MobileAssetBundleLoader> self);
    void LoadDepends();
    void OnDepComplete(const std::shared_ptr<AssetBundleInfo>&);
    void OnBundleUnload(AssetBundleInfo&);

    int _currentLoadingDepCount = 0;
    bool _hasError = false;
    std::string _assetBundleCachedFile;
    std::string _assetBundleSourceFile;
};

// For a platform whose package is a plain folder, so that nothing needs copying.
class IOSAssetBundleLoader : public MobileAssetBundleLoader {
protected:
    Routine LoadFromPackage() override;
};

// Stands for a bundle that cannot be loaded, and answers with nothing.
class MissAssetBundleLoader : public AssetBundleLoader {
public:
    void Start() override { Error(); }
};

}  // namespace game
