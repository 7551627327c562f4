// The registry in which every part finds the managers, and the game's named layers.
#pragma once

#include <memory>

#include "engine/node.h"
#include "prelude.h"

namespace game {

// Declared here, not included, so that a manager's own header can include this one without a
// cycle. Code that calls a manager through the registry must include that manager's header itself.
class AppFacade;
class AssetBundleManager;
class AudioManager;
class DataParser;
class DelayToInvoke;
class GameManager;
class HttpManager;
class NetworkManager;
class PageManager;
class ResourceManager;
class ThreadManager;
class TimerManager;
class UIManager;

// All members are static, so there is one registry for the whole program and no instance is
// needed. Being `inline`, the fields are defined right here. They start out empty: code that runs
// before start-up has filled them must test them first.
struct Common {
    // Written at start-up, on the main thread. Other threads may read `facade` only.
    static inline std::shared_ptr<AppFacade> facade;
    static inline std::shared_ptr<DataParser> dataParser;
    // This and the other Ref fields point at components that live on nodes. Test a Ref before use
    // where its component may not be there yet or may already be destroyed.
    static inline Ref<DelayToInvoke> act;
    static inline Ref<PageManager> pageManager;
    static inline Ref<TimerManager> timerManager;
    static inline Ref<NetworkManager> networkManager;
    static inline Ref<ResourceManager> res;
    static inline Ref<ThreadManager> threadManager;
    static inline Ref<GameManager> gameManager;
    static inline Ref<AssetBundleManager> abManager;
    static inline Ref<AudioManager> audioManager;
    static inline Ref<UIManager> uiManager;
    static inline Ref<HttpManager> httpManager;

    // Gives a plain reference, so the caller has no empty Ref to test for, as it would with the
    // `audioManager` field.
    static AudioManager& audio();

    // Each name is looked up once; an unknown one stays -1.
    static constexpr int UNDEFINE_NUM = -99999;
    // These return a layer's number, not a mask. The two are both small integers at heart and easy
    // to mix up: use the `...Mask` forms below wherever a LayerMask is wanted.
    static int DefauleLayer();
    static int BattleSceneLayer();
    static int NoSeeLayer();
    static int SceneLandLayer();
    static int MouseClickLayer();
    static int GuideLayer();
    static int OverlapLayer();
    static int TMSkillLayer();
    static int IdleEventBoxLayer();
    // The mask is built anew at each call from the cached number, so the name is still searched
    // for just once. It can't be a constant, because the number is known only at run time.
    static LayerMask DefauleLayerMask() { return LayerMask::Of(DefauleLayer()); }
    static LayerMask SceneLandLayerMask() { return LayerMask::Of(SceneLandLayer()); }
    static LayerMask MouseClickLayerMask() { return LayerMask::Of(MouseClickLayer()); }
    static LayerMask GuideLayerMask() { return LayerMask::Of(GuideLayer()); }
    static LayerMask OverlapLayerMask() { return LayerMask::Of(OverlapLayer()); }
    static LayerMask TMSkillLayerMask() { return LayerMask::Of(TMSkillLayer()); }
    static LayerMask IdleEventBoxLayerMask() { return LayerMask::Of(IdleEventBoxLayer()); }
    // Defined in common.cpp, unlike its neighbours, because the obstacle layer has no public
    // number accessor to build on.
    static LayerMask ObstacleLayerMask();

    static constexpr const char* Untagged = "Untagged";
    static constexpr const char* ObstacleTag = "Obstacle";
    static constexpr const char* CoinTag = "Coin";
    static constexpr const char* IdleEventBoxTag = "IdleEventBox";
    static constexpr const char* NoCalcBoundsTag = "NoCalcBounds";
    static constexpr const char* FX_CHUSHENG = "Buff/Fx_chusheng";
    static constexpr const char* WeaponTagStr = "_weapon_";
    static constexpr const char* ClothTagStr = "_cloth_";
    static constexpr const char* ROLE_SHADER = "New_hore";
    static constexpr const char* EMPTY_GUID = "0_0";

    static inline const Vec3 UINoSeePosition{1'000'000};
    // The colours are written with eight hex digits, the last two being FF in all six. Leaving
    // those off would shift the other channels, since 0xCEFFD5 is the same number as 0x00CEFFD5.
    static constexpr Color AddHpColorTop = Color::FromHex(0xCEFFD5FF);
    static constexpr Color AddHpColorBottom = Color::FromHex(0x31B318FF);
    static constexpr Color AddEffectColor = Color::FromHex(0x025A00FF);
    static constexpr Color AttackColorTop = Color::FromHex(0xFFF9E3FF);
    static constexpr Color AttackColorBottom = Color::FromHex(0xFFBF04FF);
    static constexpr Color AttackEffectColor = Color::FromHex(0x6B4C09FF);

    static constexpr int RANDOM_MAPINDEX = 9'999'999;
    static constexpr int TimerInterval = 1;
    static constexpr int CONTROL_TIME_NORMAL = 30;
    static constexpr int CONTROL_TIME_AUTO = 2;
    static constexpr int SceneDefault_Hight = 0;
    // Needs 64 bits: an int ends at 2,147,483,647, so keep sums and products with this value in
    // int64_t too.
    static constexpr int64_t NpcDividendNum = 100'000'000'000;
    static constexpr float FADE_HPBAR_TIME = 3.0f;
    static constexpr float FADE_BUBBLE_TIME = 2.5f;
    static constexpr float FADE_SKILLNAME_TIME = 1.0f;
    static constexpr float MOUSE_MOVE_PROTECT = 10.0f;
    static constexpr float COMMAND_LIST_POP_UP_TIME = 0.5f;
    static constexpr float NpcRespondDistance = 2.5f;
    static constexpr float TransferRespondDistance = 1.0f;
    static constexpr float UnitDefaultColliderSize = 0.5f;
    static constexpr float baseFightSpeed = 1.0f;
};

// The base of the managers and of the page framework's components. Three of its shortcuts share a name with a type,
// which a derived class therefore spells out: game::ThreadManager.
class Base : public Component {
protected:
    // A borrowed pointer: null until start-up has set the facade, and it doesn't keep the facade
    // alive. Copy Common::facade instead where it has to outlive the call.
    static AppFacade* facade() { return Common::facade.get(); }
    // The shortcuts return a reference to the registry's own Ref and store nothing in the
    // component. A component may therefore be created before a manager is registered, as long as
    // it asks for the manager later.
    static const Ref<UIManager>& uiManager() { return Common::uiManager; }
    static const Ref<ResourceManager>& ResManager() { return Common::res; }
    static const Ref<NetworkManager>& NetManager() { return Common::networkManager; }
    // The `game::` is needed here as well: inside this class the bare name means the function, not
    // the type.
    static const Ref<game::TimerManager>& TimerManager() { return Common::timerManager; }
    static const Ref<game::ThreadManager>& ThreadManager() { return Common::threadManager; }
    static const Ref<game::HttpManager>& HttpManager() { return Common::httpManager; }
};

// Adds nothing to Base, but gives managers a type that sets them apart from the page framework's
// other components.
class Manager : public Base {};

// The page manager the registry names. Pages are managed by UIManager; nothing places this one, so
// Common::pageManager stays empty for the whole run.
class PageManager : public Base {};

}  // namespace game
