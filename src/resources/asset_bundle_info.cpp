/*
 * Keeps a loaded bundle for as long as something needs it, and hands out its main asset. Two kinds
 * of claim count: a plain number, which dependent bundles raise through AddDependency, and a list
 * of owner handles that lapse when their owner dies. isUnused weighs both, together with the time
 * since ResetLifeTime. Dispose gives back the claims on the dependencies, which may leave those
 * unused in turn.
 */
#include "resources/asset_bundle_info.h"

#include "engine/time.h"
#include "resources/resource_manager.h"

namespace game {

const std::shared_ptr<Asset>& AssetBundleInfo::mainObject() {
    if (_mainObject || !_isReady || !bundle) return _mainObject;
    const std::vector<std::string> names = bundle->AssetNames();
    if (!names.empty()) _mainObject = bundle->Load(names.front());
    // A Root bundle is closed once its asset is out, and the loaded objects stay. From then on
    // LoadAsset finds no bundle and returns null, while this method answers from _mainObject.
    if (data.compositeType == AssetBundleExportType::Root) UnloadBundle(false);
    return _mainObject;
}

void AssetBundleInfo::LoadMainObjectAsny(OnLoaded action) {
    onComplete.push_back(std::move(action));
    if (_mainObject || !_isReady) return AnswerWaiting();
    // A second caller during the wait only joins onComplete, and the routine already running
    // answers it too.
    if (std::exchange(isloading, true)) return;
    ResourceManager::Instance().StartRoutine(LoadMainObjectLater(shared_from_this()));
}

Routine AssetBundleInfo::LoadMainObjectLater(std::shared_ptr<AssetBundleInfo> self) {
    co_await NextFrame();
    self->mainObject();
    self->isloading = false;
    self->AnswerWaiting();
}

void AssetBundleInfo::AnswerWaiting() {
    // The list is emptied before the calls, so a callback that asks again joins a new list and
    // does not disturb this loop.
    for (const OnLoaded& action : std::exchange(onComplete, {})) Guarded([&] { action(_mainObject); });
}

std::shared_ptr<Asset> AssetBundleInfo::Require(const Component* c, bool autoBindGameObject) {
    if (autoBindGameObject && c && c->Alive()) return Require(&c->GetNode());
    return Require(c);
}

Node* AssetBundleInfo::Instantiate(bool enable) {
    const auto* original = dynamic_cast<Template*>(mainObject().get());
    if (!original) return nullptr;
    const Ref copy = original->Instantiate();
    if (!copy) return nullptr;  // one of its own hooks destroyed it
    if (!enable) copy->SetActive(false);
    Retain(copy.Get());
    return copy.Get();
}

Node* AssetBundleInfo::Instantiate(Vec3 position, Quat rotation, bool enable) {
    const auto* original = dynamic_cast<Template*>(mainObject().get());
    if (!original) return nullptr;
    // Its hooks wait until it stands in its place.
    original->Root().SetActive(false);
    Node* copy = Instantiate();
    original->Root().SetActive(enable);
    copy->SetPosition(position);
    copy->SetRotation(rotation);
    copy->SetActive(enable);
    return copy;
}

void AssetBundleInfo::Retain(const Tracked* owner) {
    if (!owner || !owner->Alive()) throw std::invalid_argument("Please set the user!");
    // An owner is listed once however often it retains, so a single Release ends its claim.
    if (std::ranges::count(*references, owner->Identity()) == 0) references->push_back(owner->Identity());
}

void AssetBundleInfo::Release(const Tracked* owner) {
    if (owner) std::erase(*references, owner->Identity());
}

void AssetBundleInfo::AddDependency(const std::shared_ptr<AssetBundleInfo>& target) {
    // A repeated dependency must not raise the count again, because Dispose releases each one just
    // once.
    if (!deps->insert(target).second) return;
    target->Retain();
    target->depChildren->push_back(bundleName);
}

void AssetBundleInfo::ResetLifeTime() {
    if (_isReady) _readyTime = Time::Now();
}

bool AssetBundleInfo::isUnused() {
    // With the default minLifeTime of 10, a bundle reset at 100 can go only after 110, and only
    // without dependents or living owners.
    return _isReady && refCount <= 0 && UpdateReference() == 0 && Time::Now() - _readyTime > minLifeTime;
}

size_t AssetBundleInfo::UpdateReference() {
    std::erase_if(*references, [](Handle owner) { return !owner.Alive(); });
    return references->size();
}

void AssetBundleInfo::Dispose(bool flag) {
    UnloadBundle(flag);
    for (const auto& dependency : *deps) {
        // The dependency may have been disposed of first, as when the manager removes everything,
        // and its list is then gone.
        if (dependency->depChildren) std::erase(*dependency->depChildren, bundleName);
        dependency->Release();
    }
    Dependencies::Release(std::move(deps));
    ListPool<std::string>::Release(std::move(depChildren));
    ListPool<Handle>::Release(std::move(references));
    onUnloaded(*this);
    _mainObject.reset();
    isloading = false;
}

void AssetBundleInfo::UnloadBundle(bool withObjects) {
    if (bundle) std::exchange(bundle, nullptr)->Unload(withObjects);
}

}  // namespace game
