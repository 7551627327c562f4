/*
 * Finds, loads, shares and unloads the game's bundles. Load makes sure the dependency file has
 * been read, then Request turns a path into a cached loader and leaves it for the next frame.
 * OnFrame starts the new loaders and hands out the free load slots by priority; LoadComplete takes
 * the slots back and closes the batch when no requested loader is left. Between batches,
 * UnloadUnusedBundle drops what nobody needs any more. ForgetAll takes the manager back to the
 * point before the dependency file was read.
 */
#include "resources/asset_bundle_manager.h"

#include "base/files.h"
#include "base/text.h"
#include "core/constants.h"
#include "core/debugger.h"
#include "engine/web_request.h"
#include "resources/data_folder.h"
#include "resources/resource_manager.h"

namespace game {
namespace {

constexpr float kCheckPeriod = 5;
// The sweep is costly, so it waits for this many unloaded bundles, or for this many checks after any at all.
constexpr int kBundlesPerSweep = 60;
// At a period of 5, 36 checks span 180. Checks that fall into a batch of loading are not counted.
constexpr int kChecksPerSweep = 36;

// Lower case comes first, so that paths differing only in case share one key.
std::string BundleKey(std::string_view formattedPath) {
    return HashUtil::Get(text::Lower(formattedPath)) + AppConst::ExtName;
}

// Keeps the order of insertion; the search is linear.
template <class T>
void AddOnce(std::vector<T>& set, const T& element) {
    if (std::ranges::count(set, element) == 0) set.push_back(element);
}

}  // namespace

// Turns both "UI/Main.prefab" and "UI\Main.prefab" into "UI.Main.prefab", so either spelling leads
// to the same loader.
std::string AssetBundleManager::GetFormatPath(std::string_view path) {
    return text::ReplaceAll(text::ReplaceAll(path, "\\", "."), "/", ".");
}

std::string AssetBundleManager::GetAssetBundleFullName(std::string_view shortFileName) const {
    return _depInfoReader ? _depInfoReader->GetFullName(shortFileName) : "";
}

bool AssetBundleManager::MayUseCacheFile(const std::string& path) {
    return !IsLoadFromPage && VersionFileManager::Instance().CheckIsLoadFormCache(path);
}

void AssetBundleManager::Init(Action callback) {
    // Callbacks collect here, and the first LoadDepInfo to finish answers all that wait by then.
    if (callback) _initCallback.push_back(std::move(callback));
    StartRoutine(LoadDepInfo());
}

void AssetBundleManager::Init(ByteView depStream, const Action& callback) {
    // Data in a format that no reader knows leaves the previous reader in place. The callback runs
    // in either case.
    if (auto reader = AssetBundleDataReader::For(depStream)) {
        _depInfoReader = std::move(reader);
        _depInfoReader->Read(depStream);
    }
    if (callback) callback();
}

// Prefers the cached dependency file and falls back to the package's, of which it then keeps a
// copy. The callbacks run even if neither could be read; their requests then get loaders that
// answer with null.
Routine AssetBundleManager::LoadDepInfo() {
    const std::string cacheFile = pathResolver.GetBundleCacheFile(pathResolver.DependFileName(), false);
    if (!MayUseCacheFile(cacheFile) || !ReadCachedDepInfo(cacheFile)) {
        WebRequest request(pathResolver.GetBundleSourceFile(pathResolver.DependFileName(), true, false));
        co_await request.Done();
        if (request.Error().empty()) {
            Init(request.Data(), nullptr);
            if (!IsLoadFromPage) data_folder::KeepCopy(cacheFile, request.Data());
        } else {
            Debugger::LogError(cacheFile + " not exist!");
        }
    }
    // Set before the callbacks, so that a Load made in one goes straight to Request. With
    // IsLoadFromPage it stays false, and each Load reads the dependency file anew.
    IsInitOK = !IsLoadFromPage;
    for (const Action& waiting : std::exchange(_initCallback, {})) waiting();
}

bool AssetBundleManager::ReadCachedDepInfo(const std::string& file) try {
    // Unlike a bundle, this file has no checksum of its own: cut between two records, it would read well.
    if (data_folder::DiffersFromCacheList(file)) return false;
    const Bytes bytes = files::ReadBytes(file);
    Init(bytes, nullptr);
    // The format is tested again because Init keeps an older reader when it does not know the
    // data, and that reader's entries would prove nothing about this file.
    return AssetBundleDataReader::For(bytes) && !_depInfoReader->infoMap.empty();
} catch (const std::runtime_error& error) {
    Debugger::LogError(error.what());
    return false;
}

void AssetBundleManager::Load(std::string_view path, int prority, LoadAssetCompleteHandler handler) {
    const std::string formatted = GetFormatPath(path);
    if (IsInitOK) return Request(formatted, prority, std::move(handler));
    // The path and handler are captured by value, as the routine may finish long after this call
    // has returned.
    Init([=, this] { Request(formatted, prority, handler); });
}

void AssetBundleManager::Request(const std::string& formatted, int prority, LoadAssetCompleteHandler handler) {
    const auto loader = CreateLoader(BundleKey(formatted), formatted);
    loader->SetPrority(prority);
    // A loader that is already complete takes the handler too; its Start then answers without
    // loading again.
    loader->onComplete.push_back(std::move(handler));
    // Wakes OnFrame, which does nothing between batches, and holds back the unloading of bundles.
    _isCurrentLoading = true;
    AddOnce(_nonCompleteLoaderSet, loader);
    AddOnce(_thisTimeLoaderSet, loader);
}

std::shared_ptr<AssetBundleLoader> AssetBundleManager::CreateLoader() {
    return std::make_shared<MobileAssetBundleLoader>();
}

std::shared_ptr<AssetBundleLoader> AssetBundleManager::CreateLoader(const std::string& abFileName,
                                                                    std::string_view oriName) {
    // One loader per key means that requests for the same bundle share one load and one info.
    if (auto cached = GetLoaderByKey(abFileName)) return cached;

    const AssetBundleData* data = _depInfoReader ? _depInfoReader->GetAssetBundleInfo(abFileName) : nullptr;
    if (!data && _depInfoReader && !oriName.empty()) {
        // The hashed name comes first, and the readable path is the second attempt. Dependencies
        // come without such a path when LoadDepends asks for them.
        data = _depInfoReader->GetAssetBundleInfoByShortName(text::Lower(oriName));
    }
    // Loaders in a cycle would wait for each other for ever.
    const bool loadable = data && pathResolver.IsSafeName(data->fullName) && !_depInfoReader->DependsOnItself(*data);

    auto loader = loadable ? CreateLoader() : std::make_shared<MissAssetBundleLoader>();
    loader->bundleManager = this;
    // A loader that can only miss is not cached, so a later request looks the name up again.
    if (!loadable) return loader;
    loader->bundleData = *data;
    loader->bundleName = data->fullName;
    return _loaderCache[abFileName] = loader;
}

void AssetBundleManager::OnFirstFrame() { Repeat({this, &AssetBundleManager::CheckUnusedBundle}, 0, kCheckPeriod); }

void AssetBundleManager::OnFrame() {
    if (!_isCurrentLoading) return;
    // New loaders go first, so that those without open dependencies are already queued when the
    // slots are handed out.
    CheckNewLoaders();
    CheckQueue();
}

void AssetBundleManager::CheckNewLoaders() {
    if (_nonCompleteLoaderSet.empty()) return;
    using Pool = ListPool<std::shared_ptr<AssetBundleLoader>>;
    const auto starting = Pool::Get();
    // The swap leaves an empty set behind, and a request made by a handler during Start waits
    // there for the next frame.
    starting->swap(_nonCompleteLoaderSet);
    // All are entered before any starts. Otherwise one that answers at once would leave the queue
    // empty and end the batch too early.
    for (const auto& loader : *starting) AddOnce(_currentLoadQueue, loader);
    _progress = {};
    // Loaders still under way count again: two left over and three new ones make a total of 5,
    // with complete back at its start value.
    _progress.total = static_cast<int>(_currentLoadQueue.size());
    for (const auto& loader : *starting) loader->Start();
    Pool::Release(starting);
}

void AssetBundleManager::CheckQueue() {
    if (_requestRemain <= 0) return;
    // Sorted afresh each time, because priorities may have changed while the loaders waited.
    std::ranges::sort(_requestQueue, [](const auto& a, const auto& b) { return a->CompareTo(*b) < 0; });
    while (_requestRemain > 0 && !_requestQueue.empty()) {
        const auto loader = _requestQueue.front();
        _requestQueue.erase(_requestQueue.begin());
        // A loader that was completed in the meantime is dropped without using up a slot.
        if (loader->isComplete()) continue;
        // LoadComplete returns the slot when the loader reports with isloadbundle set.
        --_requestRemain;
        loader->LoadBundle();
    }
}

void AssetBundleManager::Enqueue(std::shared_ptr<AssetBundleLoader> loader) {
    _requestQueue.push_back(std::move(loader));
}

void AssetBundleManager::EnqueueAndStart(std::shared_ptr<AssetBundleLoader> loader) {
    Enqueue(std::move(loader));
    CheckQueue();
}

std::shared_ptr<AssetBundleInfo> AssetBundleManager::CreateBundleInfo(const AssetBundleLoader& loader,
                                                                      std::shared_ptr<Bundle> bundle) {
    const auto info = std::make_shared<AssetBundleInfo>();
    // The lower-case name is also the key in _loadedAssetBundle, and RemoveBundleInfo later finds
    // the entry by it.
    info->bundleName = text::Lower(loader.bundleName);
    info->bundle = std::move(bundle);
    info->data = loader.bundleData;
    return _loadedAssetBundle[info->bundleName] = info;
}

void AssetBundleManager::LoadComplete(AssetBundleLoader& loader, bool isloadbundle) {
    std::erase(_currentLoadQueue, loader.shared_from_this());
    // Adds 1 for a loader that had a slot, and 0 for one that answered from what it had.
    _requestRemain += isloadbundle;

    _progress.loader = loader;
    // With a total of 5 and 3 still queued, 2 are complete. A dependency that nobody requested is
    // not in the queue, so its completion leaves the number as it was.
    _progress.complete = _progress.total - static_cast<int>(_currentLoadQueue.size());
    Guarded([&] { onProgress(_progress); });

    // Requests that have not started yet also keep the batch open.
    if (!_currentLoadQueue.empty() || !_nonCompleteLoaderSet.empty()) return;
    _isCurrentLoading = false;
    for (const auto& requested : std::exchange(_thisTimeLoaderSet, {})) {
        // The lifetime runs from the end of the batch, so a bundle loaded early in a long one does
        // not expire first. It also gives the handlers, which are called only after this, time to
        // retain the bundle.
        if (requested->bundleInfo) requested->bundleInfo->ResetLifeTime();
    }
}

std::shared_ptr<AssetBundleInfo> AssetBundleManager::GetBundleInfo(std::string_view key) const {
    // Slashes are not replaced here, so the key has to be in the form that GetFormatPath gives.
    const auto* info = _loadedAssetBundle.Find(BundleKey(key));
    return info ? *info : nullptr;
}

std::shared_ptr<AssetBundleLoader> AssetBundleManager::GetLoaderByKey(std::string_view key) const {
    const auto* loader = _loaderCache.Find(key);
    return loader ? *loader : nullptr;
}

void AssetBundleManager::RemoveBundle(std::string_view key) {
    if (const auto info = GetBundleInfo(key)) RemoveBundleInfo(info->bundleName);
}

void AssetBundleManager::RemoveBundleInfo(std::string name) {
    // This pointer keeps the info alive through Dispose, during which the map and the loader have
    // both let go of it.
    const auto info = _loadedAssetBundle.at(name);
    _loadedAssetBundle.erase(name);
    info->Dispose(true);
}

void AssetBundleManager::UnloadUnusedBundle(bool force, int _unloadLimit) {
    if (_isCurrentLoading && !force) return;
    ++UnloadRunCount;
    // While a batch is loading RemoveUnused removes nothing, so a forced call then only brings on
    // the sweep.
    UnloadCount += RemoveUnused(_unloadLimit);
    // If 20 bundles have gone, the sweep waits for the 36th check; once 60 have gone, it comes at
    // once. With none unloaded it does not come unless forced.
    if (force || UnloadCount >= kBundlesPerSweep || (UnloadCount > 0 && UnloadRunCount >= kChecksPerSweep)) {
        ResourceManager::Instance().GCAssetBundle(true);
        UnloadRunCount = UnloadCount = 0;
    }
}

// Unlike UnloadUnusedBundle, this neither counts nor sweeps.
void AssetBundleManager::UnloadUnusedBundle1(bool force) {
    if (!_isCurrentLoading || force) RemoveUnused(kUnloadLimit);
}

// Unloading a bundle may free its dependencies, so the walk goes round until it finds nothing more.
int AssetBundleManager::RemoveUnused(int limit) {
    const auto names = ListPool<std::string>::Get();
    // The names are copied because removal changes the map during the walk.
    for (const auto& [name, _] : _loadedAssetBundle) names->push_back(name);

    int removed = 0;
    const auto tryToRemove = [&](const std::string& name) {
        if (removed >= limit || _isCurrentLoading || !_loadedAssetBundle.at(name)->isUnused()) return false;
        RemoveBundleInfo(name);
        ++removed;
        return true;
    };
    while (std::erase_if(*names, tryToRemove) > 0) continue;
    ListPool<std::string>::Release(names);
    return removed;
}

void AssetBundleManager::RemoveAll(bool withObjects) {
    _currentLoadQueue.clear();
    _requestQueue.clear();
    // The map is emptied before the first Dispose, so nothing called from there finds a bundle
    // that is about to go.
    for (const auto& [_, info] : std::exchange(_loadedAssetBundle, {})) info->Dispose(withObjects);
    _loaderCache.clear();
}

void AssetBundleManager::ForgetAll() {
    // Objects already loaded stay in use. With IsInitOK false, the next Load reads the dependency
    // file again.
    RemoveAll(false);
    _depInfoReader.reset();
    IsInitOK = false;
}

void AssetBundleManager::OnDestroy() {
    // The routines stop first, so that no load can finish and enter its bundle after everything
    // has been removed.
    StopAllRoutines();
    RemoveAll(true);
}

}  // namespace game
