/*
 * Loads single assets through the shared bundle manager, and whole bundles by name through a cache
 * of its own. The asset calls build a path and meet in LoadFromBundle, which passes the result to
 * LoadAsset to copy, retain and report. A named bundle is sought in the map, then in the data
 * folder, then in the package. LoadCommonRes starts both kinds of load and the sounds, and gathers
 * their answers in one shared counter.
 */
#include "resources/resource_manager.h"

#include "core/audio_manager.h"
#include "core/constants.h"
#include "core/debugger.h"
#include "core/delay_to_invoke.h"
#include "device/bridge.h"
#include "engine/application.h"
#include "engine/render/material.h"
#include "engine/web_request.h"
#include "resources/asset_bundle_manager.h"
#include "resources/combin_perfab.h"
#include "resources/data_folder.h"
#include "widgets/sprite.h"

namespace game {
namespace {

using InfoPtr = std::shared_ptr<AssetBundleInfo>;

constexpr const char* kCombinPath = "Assets/Build_Res/UI/Combin/Prefabs/CombinPerfab.prefab";

// "UI" and "Shop/Main" give "Build_Res/UI/Shop/Main.prefab"; LoadFromBundle puts "Assets/" in
// front.
std::string TemplatePath(std::string_view folder, std::string_view name) {
    return fmt::format("Build_Res/{}/{}.prefab", folder, name);
}

// Decides what the callback gets. Without a callback nothing is copied or retained, and without a
// main object the callback gets an empty result.
void LoadAsset(AssetBundleInfo& info, const ResourceManager::OnResLoaded& call, bool instantiate,
               const Ref<Node>& owner) {
    if (!call) return;
    const std::shared_ptr<Asset>& main = info.mainObject();
    if (!main) return call({});
    const auto* original = dynamic_cast<Template*>(main.get());
    // With no owner to retain the bundle for, the copy is made through the info, which knows the
    // bundle, and not by the template alone.
    if (original && instantiate && !owner) return call({info.Instantiate(), main});
    // Comes before the callback, so the bundle is already held for the owner when the caller first
    // uses the asset.
    if (owner) info.Retain(owner.Get());
    if (!original) return call({nullptr, main});
    call({instantiate ? &original->Instantiate() : &original->Root(), main});
}

void LoadFromBundle(std::string_view assetPatch, ResourceManager::OnResLoaded call, bool isInstantiate, Ref<Node> owner,
                    bool IsAsny) {
    const std::string path = fmt::format("Assets/{}", assetPatch);
    // Everything is captured by value, since the answer comes after this function has returned and
    // its arguments are gone.
    Common::abManager->Load(path, 0, [=](const InfoPtr& info) {
        if (!info) {
            Debugger::LogError("路径错误=" + path);
            return call({});
        }
        if (!IsAsny) return LoadAsset(*info, call, isInstantiate, owner);
        info->LoadMainObjectAsny([=, weak = std::weak_ptr(info)](const std::shared_ptr<Asset>&) {
            LoadAsset(*weak.lock(), call, isInstantiate, owner);
        });
    });
}

// The places of a bundle known by name. Such a name may come from a table, so it may be unsafe.
struct NamedBundle {
    // The extension is added only when it is missing, so a name with it and one without it lead to
    // the same file. The manager's map goes by the name as given, so load, look up and unload with
    // one spelling.
    explicit NamedBundle(const std::string& name)
        : file(name.ends_with(AppConst::ExtName) ? name : name + AppConst::ExtName) {}

    bool IsSafe() const { return AssetBundlePathResolver::IsSafeName(file); }
    std::string CacheFile() const { return Common::abManager->pathResolver.GetBundleCacheFile(file, true); }
    bool IsCacheUsable() const { return VersionFileManager::Instance().CheckIsLoadFormCache(CacheFile()); }
    std::string Source(bool forWebRequest) const {
        return Common::abManager->pathResolver.GetBundleSourceFile(file, forWebRequest, true);
    }

    // The bytes must open as a bundle before they are copied, so a damaged read returns null and
    // never reaches the data folder.
    std::shared_ptr<Bundle> OpenAndKeep(ByteView packaged) const {
        auto bundle = Bundle::FromBytes(packaged);
        if (bundle) data_folder::KeepCopy(CacheFile(), packaged);
        return bundle;
    }

    std::shared_ptr<Bundle> LoadNow() const try {
        // Must come first: CacheFile and Source throw a FileError for an unsafe name, while the
        // handler below is for BridgeError.
        if (!IsSafe()) return nullptr;
        // A copy that does not open gives null here, and the package is tried next.
        if (auto cached = IsCacheUsable() ? Bundle::FromFile(CacheFile()) : nullptr) return cached;
        // Elsewhere the packaged file is opened where it lies and no copy is kept. On Android its
        // bytes come over the bridge, and OpenAndKeep stores them for the next start.
        if (Application::platform != RuntimePlatform::Android) return Bundle::FromFile(Source(false));
        return OpenAndKeep(Bridge::Class(device_class::kAssetReader)->Call<Bytes>("loadFile", file));
    } catch (const BridgeError& error) {
        Debugger::LogError(error.what());
        return nullptr;
    }

    std::string file;
};

}  // namespace

ResourceManager& ResourceManager::Instance() {
    if (!_instance) {
        Node& node = Node::Create("ResourceManager");
        node.KeepAcrossLoads();
        _instance = node.Add<ResourceManager>();
    }
    return *_instance;
}

void ResourceManager::GetUIRes(std::string_view resName, OnResLoaded call, bool isInstantiate, Ref<Node> owner,
                               bool IsAsny) {
    LoadFromBundle(TemplatePath("UI", resName), std::move(call), isInstantiate, owner, IsAsny);
}

void ResourceManager::GetModelUnit(std::string_view resName, OnResLoaded call, bool isInstantiate, Ref<Node> owner) {
    LoadFromBundle(TemplatePath("UnitModel", resName), std::move(call), isInstantiate, owner, false);
}

void ResourceManager::GetEffectFX(std::string_view resName, OnResLoaded call, bool isInstantiate, Ref<Node> owner) {
    LoadFromBundle(TemplatePath("Effect", resName), std::move(call), isInstantiate, owner, false);
}

void ResourceManager::LoadAssetAtPath(std::string_view assetPatch, OnResLoaded call, bool isInstantiate,
                                      Ref<Node> owner, bool IsAsny) {
    LoadFromBundle(assetPatch, std::move(call), isInstantiate, owner, IsAsny);
}

void ResourceManager::LoadBuddleAsyc(const std::string& bundlename, OnBundleLoaded action) {
    // A cached name is answered before this call returns. The pointer is copied, so the callback
    // may unload the name, which erases the map's entry, and still hold a valid one.
    if (com_cache_bundleDics.contains(bundlename)) return action(std::shared_ptr(com_cache_bundleDics[bundlename]));
    StartRoutine(FetchBundle(bundlename, std::move(action)));
}

// The key and the action are taken by value, because the routine goes on after its caller has
// returned and references would dangle.
Routine ResourceManager::FetchBundle(std::string key, OnBundleLoaded action) {
    const NamedBundle named(key);
    std::shared_ptr<Bundle> bundle;
    if (named.IsSafe() && named.IsCacheUsable()) {
        const std::string cacheFile = named.CacheFile();
        bundle = co_await Bundle::FromFileAsync(cacheFile);
    }
    // Reached when there is no usable copy or it did not open. An unsafe name skips both branches,
    // so no path is built from it and the action gets null.
    if (named.IsSafe() && !bundle) {
        co_await NextFrame();  // callers count on hearing later, however quick the package is
        WebRequest request(named.Source(true));
        co_await request.Done();
        if (request.Error().empty()) bundle = named.OpenAndKeep(request.Data());
        if (!bundle) Debugger::LogError("cannot load the bundle " + key);
    }
    // Only a success is kept, so a failed name can be fetched again.
    if (bundle) com_cache_bundleDics[key] = bundle;
    // Runs after a failure too, with null. LoadCommonRes relies on this, for a bundle that never
    // answered would leave its counter short.
    action(bundle);
}

std::shared_ptr<Bundle> ResourceManager::LoadBuddle(const std::string& bundlename) {
    if (com_cache_bundleDics.contains(bundlename)) return nullptr;
    // A failure is kept as well, as null. The name then counts as cached and is not tried again
    // until UnLoadAssetBundleByKey removes it.
    return com_cache_bundleDics[bundlename] = NamedBundle(bundlename).LoadNow();
}

std::shared_ptr<Bundle> ResourceManager::GetAssetBundleByKey(const std::string& key) const {
    const auto cached = com_cache_bundleDics.find(key);
    if (cached != com_cache_bundleDics.end()) return cached->second;
    if (!AppConst::IsFromResourceLoad) Debugger::LogWarning("没有缓存此Bundle，请检查！！！==>" + key);
    return nullptr;
}

void ResourceManager::UnLoadAssetBundleByKey(const std::string& key, bool flag) {
    // The entry leaves the map before the bundle is unloaded. An unknown key does nothing, and a
    // null entry is just removed, which lets the name be loaded anew.
    const auto cached = com_cache_bundleDics.extract(key);
    if (cached && cached.mapped()) cached.mapped()->Unload(flag);
}

std::shared_ptr<Texture> ResourceManager::GetSharedSmallIcon(const std::string& bundleName, std::string_view iconid) {
    auto bundle = GetAssetBundleByKey(bundleName);
    // Loads on the spot, so the first icon of a bundle may block. For a name kept as null this
    // gives null again without touching the disk.
    if (!bundle) bundle = LoadBuddle(bundleName);
    return bundle && !iconid.empty() ? bundle->Load<Texture>(iconid) : nullptr;
}

const Shader* ResourceManager::GetShader(bool isGray) {
    static const Shader* const plain = Shader::Find("Unlit/Transparent Colored");
    static const Shader* const gray = Shader::Find("Unlit/Transparent Colored_gray");
    return isGray ? gray : plain;
}

void ResourceManager::SetHeadMaskMaterial(Picture& tex, int matIndex, bool isGray) const {
    // Until the combined template is loaded there is no material, and the picture keeps the one it
    // has.
    const auto material = combinPerfab_ ? combinPerfab_->GetHeadMaskMaterial(matIndex, isGray) : nullptr;
    if (material) tex.SetMaterial(material);
}

void ResourceManager::LoadCombinPerfab(Delegate<> LoadFinishAction, Delegate<> FailAction) {
    if (combinPerfab_ && combinPerfab_->IsLoadOk()) return LoadFinishAction();
    const auto onLoaded = [=, this](const InfoPtr& info) {
        const auto combined = info ? info->Require<Template>(&GetNode()) : nullptr;
        // A failed load, a missing template and a root without the component all end in null here,
        // so the one check below covers them.
        combinPerfab_ = combined ? combined->Root().Get<CombinPerfab>() : nullptr;
        if (!combinPerfab_) {
            Debugger::LogError(fmt::format("cannot load {}", kCombinPath));
            Common::abManager->RemoveBundle(AssetBundleManager::GetFormatPath(kCombinPath));  // a retry reads it anew
            return FailAction();
        }
        // Comes before the finish action, which may use the component at once.
        combinPerfab_->Init();
        LoadFinishAction();
    };
    Common::abManager->Load(kCombinPath, 1, {this, onLoaded});
}

void ResourceManager::LoadCommonRes(Delegate<> LoadFinishAction, Delegate<> CountCallBack, Delegate<> FailAction) {
    constexpr int kEventsPerCount = 5;
    if (ComResLoadOK) return LoadFinishAction();

    const Delegate<> finish(this, [=, this] {
        // Set first, so that a LoadCommonRes called from within the finish action returns at once
        // instead of loading again.
        ComResLoadOK = true;
        LoadFinishAction();
        Common::abManager->onProgress = nullptr;
    });
    // Five bundles, the sounds and the combined template make seven counts. The copies of countOne
    // share the counter and keep it alive after this function has returned.
    const auto latch = std::make_shared<ActionCallBack>(std::ssize(com_buddle_list) + 2, finish, CountCallBack);
    // Takes any arguments, because the three kinds of load report with different ones. A bundle
    // that failed to load counts too.
    const auto countOne = [latch](auto&&...) { latch->AddVoidCount(); };

    for (const std::string& name : com_buddle_list) LoadBuddleAsyc(name, countOne);
    Common::audioManager->LoadAllSoundClip(countOne);
    Common::abManager->onProgress = [CountCallBack, events = 0](const AssetBundleLoadProgress&) mutable {
        // Calls back on events 5, 10, 15 and so on. The count lives in the lambda and starts from
        // zero with each LoadCommonRes.
        if (++events % kEventsPerCount == 0) CountCallBack();
    };
    // Stays last: a template that is already loaded counts at once, and the finish this can set
    // off clears the onProgress set above. A failure goes to FailAction and not to the counter, so
    // ComResLoadOK stays false and a retry starts a new counter.
    LoadCombinPerfab(countOne, std::move(FailAction));
}

Routine ResourceManager::Sweep(bool wait) {
    for (int frames = wait ? 2 : 0; frames > 0; --frames) co_await NextFrame();
    Assets::SweepUnused();
}

}  // namespace game
