// Sets of templates that are loaded together and then found by name, such as the pieces of the road.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/node.h"
#include "prelude.h"

namespace platform {
class Material;
}

namespace game {

class AssetBundleInfo;

// On the root of the combined template; the listed nodes below it are the templates.
class CombinPerfab : public Component {
public:
    void Init();
    bool IsLoadOk() const { return isloadok; }

    // Null when there is none.
    Node* GetPerfabByName(std::string_view key);
    std::shared_ptr<Material> GetHeadMaskMaterial(int matIndex, bool isGray) const;

    std::vector<Ref<Node>> combin_prefabs;
    std::vector<std::shared_ptr<Material>> materialList;  // in pairs: a head mask, then its grey form
    FIELDS(CombinPerfab, combin_prefabs, materialList)

private:
    std::map<std::string, Ref<Node>, std::less<>> dics;
    bool isloadok = false;
};

// The same for templates in bundles of their own, listed by asset path.
class CombinPathPerfab : public Component {
public:
    // Asks for all at once, or for one after another.
    void LoadPreRes(Delegate<> end_call);
    Routine StartLoad();

    std::vector<std::string> combin_prefab_paths;
    FIELDS(CombinPathPerfab, combin_prefab_paths)
    std::map<std::string, Ref<Node>, std::less<>> dics;
    Delegate<> loadFinish_call;

private:
    void Load(const std::string& path, Action onArrival);
};

}  // namespace game
