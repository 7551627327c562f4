#include "resources/asset_bundle_info.h"

#include "engine/time.h"
#include "resources/resource_manager.h"

namespace game {

const std::shared_ptr<Asset>& AssetBundleInfo::mainObject() {
    if (mainObject_ || !isReady_ || !bundle) return mainObject_;
    const std::vector<std::string> names = bundle->AssetNames();
    if (!names.empty()) mainObject_ = bundle->Load(names.front());
    if (data.compositeType == AssetBundleExportType::Root) UnloadBundle(false);
    return mainObject_;
}

void AssetBundleInfo::LoadMainObjectAsny(OnLoaded action) {
    onComplete_.push_back(std::move(action));
    if (mainObject_ || !isReady_) return AnswerWaiting();
    if (std::exchange(isloading_, true)) return;
    ResourceManager::Instance().StartRoutine(LoadMainObjectLater(shared_from_this()));
}

Routine AssetBundleInfo::LoadMainObjectLater(std::shared_ptr<AssetBundleInfo> self) {
    co_await NextFrame();
    self->mainObject();
    self->isloading_ = false;
    self->AnswerWaiting();
}

void AssetBundleInfo::AnswerWaiting() {
    for (const OnLoaded& action : std::exchange(onComplete_, {})) Guarded([&] { action(mainObject_); });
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
    if (std::ranges::count(*references_, owner->Identity()) == 0) references_->push_back(owner->Identity());
}

void AssetBundleInfo::Release(const Tracked* owner) {
    if (owner) std::erase(*references_, owner->Identity());
}

void AssetBundleInfo::AddDependency(const std::shared_ptr<AssetBundleInfo>& target) {
    if (!deps_->insert(target).second) return;
    target->Retain();
    target->depChildren_->push_back(bundleName);
}

void AssetBundleInfo::ResetLifeTime() {
    if (isReady_) readyTime_ = Time::Now();
}

bool AssetBundleInfo::isUnused() {
    return isReady_ && refCount <= 0 && UpdateReference() == 0 && Time::Now() - readyTime_ > minLifeTime;
}

size_t AssetBundleInfo::UpdateReference() {
    std::erase_if(*references_, [](Handle owner) { return !owner.Alive(); });
    return references_->size();
}

void AssetBundleInfo::Dispose(bool flag) {
    UnloadBundle(flag);
    for (const auto& dependency : *deps_) {
        if (dependency->depChildren_) std::erase(*dependency->depChildren_, bundleName);
        dependency->Release();
    }
    Dependencies::Release(std::move(deps_));
    ListPool<std::string>::Release(std::move(depChildren_));
    ListPool<Handle>::Release(std::move(references_));
    onUnloaded(*this);
    mainObject_.reset();
    isloading_ = false;
}

void AssetBundleInfo::UnloadBundle(bool withObjects) {
    if (bundle) std::exchange(bundle, nullptr)->Unload(withObjects);
}

}  // namespace game
