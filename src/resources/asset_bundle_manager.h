// Loads the bundles of the dependency file on request, and unloads those that nobody has needed for a while.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "base/version.h"
#include "resources/asset_bundle_loader.h"
#include "resources/paths.h"

namespace game {

struct AssetBundleLoadProgress {
    float percent = 0;
    int total = 0;
    int complete = 0;
    Ref<AssetBundleLoader> loader;  // the one that has just finished
};

using LoadProgressHandler = Delegate<const AssetBundleLoadProgress&>;
using LoaderCompleteHandler = Delegate<AssetBundleLoader&>;

class AssetBundleManager : public Component {
public:
    static constexpr Version version{1, 0, 0};
    static constexpr const char* NAME = "AssetBundleManager";
    static constexpr int MAX_REQUEST = 100;
    static inline Ref<AssetBundleManager> Instance;
    static inline bool enableLog = true;
    // While the start-up opens its first page, the data folder is neither read nor written.
    static inline bool IsLoadFromPage = false;

    AssetBundleManager() { Instance = this; }

    // `handler` is called once, at a later frame step and never from within this call.
    void Load(std::string_view path, int prority, LoadAssetCompleteHandler handler);
    bool isCurrentLoading() const { return _isCurrentLoading; }

    // Reads the dependency file, from wherever it is to be had or from these bytes.
    void Init(Action callback);
    void Init(ByteView depStream, const Action& callback);
    AssetBundleDataReader* depInfoReader() const { return _depInfoReader.get(); }

    static std::string GetFormatPath(std::string_view path);
    std::string GetAssetBundleFullName(std::string_view shortFileName) const;
    static bool MayUseCacheFile(const std::string& path);

    // The first two take a formatted path, the last a bundle's file name.
    std::shared_ptr<AssetBundleInfo> GetBundleInfo(std::string_view key) const;
    void RemoveBundle(std::string_view key);
    std::shared_ptr<AssetBundleLoader> GetLoaderByKey(std::string_view key) const;

    void CheckUnusedBundle() { UnloadUnusedBundle(false, kUnloadLimit); }
    void UnloadUnusedBundle(bool force, int _unloadLimit);
    // Never asks for the sweep.
    void UnloadUnusedBundle1(bool force);
    // Forgets all bundles, but not the objects loaded from them.
    void RemoveAllLoadAssetBundle() { RemoveAll(false); }
    // As that, and forgets the dependency file too: an update has replaced them on disk. The next request reads anew.
    void ForgetAll();

    // For the loaders.
    std::shared_ptr<AssetBundleLoader> CreateLoader(const std::string& abFileName, std::string_view oriName = {});
    void Enqueue(std::shared_ptr<AssetBundleLoader> loader);
    // For one whose dependencies have just come in: waiting for the next frame would cost a frame a level.
    void EnqueueAndStart(std::shared_ptr<AssetBundleLoader> loader);
    std::shared_ptr<AssetBundleInfo> CreateBundleInfo(const AssetBundleLoader& loader, std::shared_ptr<Bundle> bundle);
    void LoadComplete(AssetBundleLoader& loader, bool isloadbundle);
    void LoadError(AssetBundleLoader& loader) { LoadComplete(loader, false); }

    LoadProgressHandler onProgress;
    AssetBundlePathResolver pathResolver;
    bool IsInitOK = false;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroy() override;
    virtual std::shared_ptr<AssetBundleLoader> CreateLoader();

private:
    using Loaders = std::vector<std::shared_ptr<AssetBundleLoader>>;
    static constexpr int kUnloadLimit = 20;

    void Request(const std::string& formatted, int prority, LoadAssetCompleteHandler handler);
    Routine LoadDepInfo();
    bool ReadCachedDepInfo(const std::string& file);
    void CheckNewLoaders();
    void CheckQueue();
    int RemoveUnused(int limit);
    void RemoveBundleInfo(std::string name);
    void RemoveAll(bool withObjects);

    int _requestRemain = MAX_REQUEST;
    Loaders _requestQueue;          // waiting for a load slot
    Loaders _currentLoadQueue;      // requested, started and not finished
    Loaders _nonCompleteLoaderSet;  // requested and not started
    Loaders _thisTimeLoaderSet;     // requested in this batch
    OrderedMap<std::string, std::shared_ptr<AssetBundleInfo>> _loadedAssetBundle;
    OrderedMap<std::string, std::shared_ptr<AssetBundleLoader>> _loaderCache;
    bool _isCurrentLoading = false;
    AssetBundleLoadProgress _progress;
    std::unique_ptr<AssetBundleDataReader> _depInfoReader;
    std::vector<Action> _initCallback;

    // Since the last sweep.
    int UnloadRunCount = 0;
    int UnloadCount = 0;
};

}  // namespace game
