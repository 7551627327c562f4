/*
 * Fills a map from names to nodes for two components, one from nodes it already holds, the other
 * from bundles it requests through the asset bundle manager, where a path whose template can't be
 * had still counts as answered.
 */
#include "resources/combin_perfab.h"

#include "core/delay_to_invoke.h"
#include "engine/register.h"
#include "engine/render/material.h"
#include "resources/asset_bundle_manager.h"
#include "resources/resource_manager.h"

namespace game {

REGISTER_COMPONENT(CombinPerfab)
REGISTER_COMPONENT(CombinPathPerfab)

void CombinPerfab::Init() {
    if (!dics.empty()) return;
    // Of two nodes with one name, the later in the list stays.
    for (const Ref<Node>& prefab : combin_prefabs) dics[prefab->Name()] = prefab;
    isloadok = true;
}

Node* CombinPerfab::GetPerfabByName(std::string_view key) {
    Init();
    const auto found = dics.find(key);
    return found == dics.end() ? nullptr : found->second.Get();
}

std::shared_ptr<Material> CombinPerfab::GetHeadMaskMaterial(int matIndex, bool isGray) const {
    // The sum is made in 64 bits, so that no matIndex overflows it. Index 1 in grey gives 2 * 1 +
    // 1 = 3; a negative result, or one past the list, gives null.
    const int64_t index = 2 * int64_t{matIndex} + isGray;
    return index >= 0 && index < std::ssize(materialList) ? materialList[index] : nullptr;
}

void CombinPathPerfab::LoadPreRes(Delegate<> end_call) {
    loadFinish_call = std::move(end_call);
    const auto latch = std::make_shared<ActionCallBack>(std::ssize(combin_prefab_paths), loadFinish_call);
    for (const std::string& path : combin_prefab_paths) Load(path, [latch] { latch->AddVoidCount(); });
    // With no paths, no arrival would ever reach the latch, so it is checked here.
    if (combin_prefab_paths.empty()) latch->Check();
}

Routine CombinPathPerfab::StartLoad() {
    for (const std::string& path : combin_prefab_paths) {
        co_await EndOfFrame();
        const auto arrived = std::make_shared<bool>(false);
        Load(path, [arrived] { *arrived = true; });
        while (!*arrived) co_await NextFrame();
    }
    loadFinish_call();
}

void CombinPathPerfab::Load(const std::string& path, Action onArrival) {
    const auto onLoaded = [=, this](const std::shared_ptr<AssetBundleInfo>& info) {
        const auto loaded = info ? info->Require<Template>(&ResourceManager::Instance().GetNode()) : nullptr;
        if (loaded) dics[loaded->Root().Name()] = loaded->Root();
        onArrival();
    };
    Common::abManager->Load(path, 0, {this, onLoaded});
}

}  // namespace game
