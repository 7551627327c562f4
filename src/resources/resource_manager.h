// The one door to the game's content: templates, icons, and whole bundles known by name.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/common.h"
#include "engine/bundle.h"

namespace platform {
class Picture;
class Texture;
struct Shader;
}  // namespace platform

namespace game {

class CombinPerfab;

// What a load hands over: the bundle's main object and, when that is a template, the copy made or the template's own
// root. It stands for that node where one is wanted; both are null when the load has failed.
struct LoadedObject {
    operator Node*() const { return node; }

    Node* node = nullptr;
    std::shared_ptr<Asset> asset;
};

class ResourceManager : public Manager {
public:
    using OnResLoaded = Delegate<const LoadedObject&>;
    using OnBundleLoaded = Delegate<const std::shared_ptr<Bundle>&>;

    // Made on first use, on a permanent node of its own.
    static ResourceManager& Instance();

    // `call` runs in a later frame, with a new copy or else the template's own root, or with a main object of another
    // kind as it is. The bundle stays loaded while `owner` lives; a copy without an owner is its own. A template that
    // nothing owns goes after ten seconds.
    void GetUIRes(std::string_view resName, OnResLoaded call, bool isInstantiate = true, Ref<Node> owner = {},
                  bool IsAsny = false);
    void GetModelUnit(std::string_view resName, OnResLoaded call, bool isInstantiate = true, Ref<Node> owner = {});
    void GetEffectFX(std::string_view resName, OnResLoaded call, bool isInstantiate = true, Ref<Node> owner = {});
    void LoadAssetAtPath(std::string_view assetPatch, OnResLoaded call, bool isInstantiate = true, Ref<Node> owner = {},
                         bool IsAsny = false);

    // Bundles known by name, such as "cfg/data", stay cached until they are unloaded here. Null when there is none.
    void LoadBuddleAsyc(const std::string& bundlename, OnBundleLoaded action);
    // Also null for one that is cached already.
    std::shared_ptr<Bundle> LoadBuddle(const std::string& bundlename);
    std::shared_ptr<Bundle> GetAssetBundleByKey(const std::string& key) const;
    void UnLoadAssetBundleByKey(const std::string& key, bool flag);
    std::shared_ptr<Texture> GetSharedSmallIcon(const std::string& bundleName, std::string_view iconid);

    // The icons, the sounds and the road pieces, once. After `FailAction` it may be called again.
    void LoadCommonRes(Delegate<> LoadFinishAction, Delegate<> CountCallBack, Delegate<> FailAction = {});
    void LoadCombinPerfab(Delegate<> LoadFinishAction, Delegate<> FailAction = {});
    const Ref<CombinPerfab>& combinPerfab() const { return combinPerfab_; }

    // The widgets' shader, plain or grey.
    static const Shader* GetShader(bool isGray);
    void SetHeadMaskMaterial(Picture& tex, int matIndex, bool isGray) const;

    // Sweeps the assets that nothing uses; with `flag`, two frames from now.
    void GCAssetBundle(bool flag) { StartRoutine(Sweep(flag)); }

    const std::vector<std::string> com_buddle_list{"common_icon_car", "common_icon_carb", "common_icon_item",
                                                   "common_icon_road", "common_icon_adcta"};
    bool ComResLoadOK = false;

private:
    Routine FetchBundle(std::string key, OnBundleLoaded action);
    static Routine Sweep(bool wait);

    static inline Ref<ResourceManager> _instance;

    Ref<CombinPerfab> combinPerfab_;
    std::map<std::string, std::shared_ptr<Bundle>> com_cache_bundleDics;
};

}  // namespace game
