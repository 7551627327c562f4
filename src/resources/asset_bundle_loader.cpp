/*
 * Takes a bundle from request to answer. Start first gets the dependencies loaded, then queues the
 * loader with the manager, which calls LoadBundle when a load slot is free. Load tries the cached
 * file and then the package, and Complete wraps the result in an AssetBundleInfo and answers the
 * waiting handlers. When that info is unloaded, the loader returns to its first state and can run
 * again.
 */
#include "resources/asset_bundle_loader.h"

#include "engine/web_request.h"
#include "resources/asset_bundle_manager.h"
#include "resources/data_folder.h"

namespace game {

int AssetBundleLoader::CompareTo(const AssetBundleLoader& other) const {
    // Priority 5 goes before 3. At equal priority, id 7 goes before id 9, since (7 > 9) - (7 < 9)
    // is -1.
    if (_prority != other._prority) return _prority > other._prority ? -1 : 1;
    return (id > other.id) - (id < other.id);
}

void AssetBundleLoader::SetPrority(int value) {
    if (std::exchange(_prority, value) != value) RaiseDependencies();
}

void AssetBundleLoader::RaiseDependencies() {
    // The higher value wins: under a loader at 5, a dependency at 2 rises to 5 and one at 8 stays.
    // Each one that changes passes it on through SetPrority.
    for (const auto& dependency : depLoaders) dependency->SetPrority(std::max(dependency->_prority, _prority));
}

void AssetBundleLoader::Complete(bool isloadbundle) {
    // The manager takes back the load slot and updates its progress before any handler runs.
    bundleManager->LoadComplete(*this, isloadbundle);
    FireEvent();
}

void AssetBundleLoader::Error() {
    bundleManager->LoadError(*this);
    FireEvent();
}

void AssetBundleLoader::FireEvent() {
    // Each handler gets its own shared pointer, so the info outlives the call even if the handler
    // has it unloaded and bundleInfo is reset.
    for (const auto& handler : std::exchange(onComplete, {})) Guarded([&] { handler(std::shared_ptr(bundleInfo)); });
}

void MobileAssetBundleLoader::Start() {
    if (_hasError) state = LoadState::State_Error;
    switch (state) {
        case LoadState::State_Complete: return Complete(false);
        case LoadState::State_Error: return Error();
        // The load under way will answer the handlers added meanwhile.
        case LoadState::State_Loading: return;
        case LoadState::State_None: state = LoadState::State_Loading; return LoadDepends();
    }
}

void MobileAssetBundleLoader::LoadDepends() {
    // After an unload the list is still there, and a reload uses the same loaders again.
    if (depLoaders.empty()) {
        for (const std::string& name : bundleData.dependencies) depLoaders.push_back(bundleManager->CreateLoader(name));
    }
    // Needed here as well, because the priority was usually set while the list was still empty.
    RaiseDependencies();

    // All are counted before any starts, so that one that answers at once cannot let this loader through early.
    auto outstanding = depLoaders;
    std::erase_if(outstanding, [](const auto& dependency) { return dependency->isComplete(); });
    // With three dependencies of which one is complete, this is 2, and the second answer queues
    // the loader. An answer of null counts too.
    _currentLoadingDepCount = static_cast<int>(outstanding.size());
    // The manager's next CheckQueue sorts the queue and serves it.
    if (outstanding.empty()) return bundleManager->Enqueue(shared_from_this());
    for (const auto& dependency : outstanding) {
        dependency->onComplete.emplace_back(this, &MobileAssetBundleLoader::OnDepComplete);
        dependency->Start();
    }
}

void MobileAssetBundleLoader::OnDepComplete(const std::shared_ptr<AssetBundleInfo>&) {
    if (--_currentLoadingDepCount == 0) bundleManager->EnqueueAndStart(shared_from_this());
}

void MobileAssetBundleLoader::LoadBundle() {
    _assetBundleCachedFile = bundleManager->pathResolver.GetBundleCacheFile(bundleName, false);
    _assetBundleSourceFile = bundleManager->pathResolver.GetBundleSourceFile(bundleName, true, false);
    bundleManager->StartRoutine(Load(std::static_pointer_cast<MobileAssetBundleLoader>(shared_from_this())));
}

// Holds the loader, which the manager may forget meanwhile.
Routine MobileAssetBundleLoader::Load(std::shared_ptr<MobileAssetBundleLoader> self) {
    if (AssetBundleManager::MayUseCacheFile(self->_assetBundleCachedFile)) co_await self->LoadFromCachedFile();
    if (!self->_bundle) co_await self->LoadFromPackage();
    // The package has no copy of a bundle that came with an update.
    if (!self->_bundle) data_folder::ForgetUpdateOf(self->_assetBundleCachedFile);
    // Reached even when nothing could be read; the handlers then get an info whose bundle is null.
    self->Complete(true);
}

Routine MobileAssetBundleLoader::LoadFromCachedFile() {
    _bundle = co_await Bundle::FromFileAsync(_assetBundleCachedFile);
}

Routine MobileAssetBundleLoader::LoadFromPackage() {
    WebRequest request(_assetBundleSourceFile);
    co_await request.Done();
    _bundle = request.AsBundle();
    // Only data that opened as a bundle is saved.
    if (_bundle && !AssetBundleManager::IsLoadFromPage) data_folder::KeepCopy(_assetBundleCachedFile, request.Data());
}

void MobileAssetBundleLoader::Complete(bool isloadbundle) {
    if (!bundleInfo) {
        state = LoadState::State_Complete;
        // The move leaves _bundle null, which makes a later reload read the files again.
        bundleInfo = bundleManager->CreateBundleInfo(*this, std::move(_bundle));
        bundleInfo->SetReady(true);
        bundleInfo->onUnloaded = {this, &MobileAssetBundleLoader::OnBundleUnload};
        for (const auto& dependency : depLoaders) {
            // A dependency that could not be loaded has no info and is left out.
            if (dependency->bundleInfo) bundleInfo->AddDependency(dependency->bundleInfo);
        }
    }
    AssetBundleLoader::Complete(isloadbundle);
}

void MobileAssetBundleLoader::Error() {
    _hasError = true;
    state = LoadState::State_Error;
    bundleInfo.reset();
    AssetBundleLoader::Error();
}

void MobileAssetBundleLoader::OnBundleUnload(AssetBundleInfo&) {
    bundleInfo.reset();
    // The loader stays in the manager's cache, so without this the next Start would answer at once
    // with no bundle.
    state = LoadState::State_None;
    _prority = 0;
}

Routine IOSAssetBundleLoader::LoadFromPackage() {
    _bundle = co_await Bundle::FromFileAsync(bundleManager->pathResolver.GetBundleSourceFile(bundleName, false, false));
}

}  // namespace game
