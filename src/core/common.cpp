/*
 * Turns the game's layer names into layer numbers at first use. A static LazyLayer holds each name
 * with its cached number, and the accessors just call theirs. The obstacle layer is given out as a
 * mask alone.
 */
#include "core/common.h"

namespace game {
namespace {

struct LazyLayer {
    int operator()() {
        // UNDEFINE_NUM means "not looked up yet". It differs from -1, so a failed search is cached
        // too and not repeated.
        if (number == Common::UNDEFINE_NUM) number = Layers::Find(name);
        return number;
    }

    const char* name;
    int number = Common::UNDEFINE_NUM;
};

LazyLayer standard{"Default"}, scene{"Scene"}, noSee{"NoSee"}, sceneLand{"SceneLand"}, mouseClick{"MouseClick"},
    guide{"Guide"}, overlap{"Overlap"}, skill{"TMSkill"}, idleEventBox{"IdleEventBox"}, obstacle{"ObstacleRaycast"};

}  // namespace

int Common::DefauleLayer() { return standard(); }
int Common::BattleSceneLayer() { return scene(); }
int Common::NoSeeLayer() { return noSee(); }
int Common::SceneLandLayer() { return sceneLand(); }
int Common::MouseClickLayer() { return mouseClick(); }
int Common::GuideLayer() { return guide(); }
int Common::OverlapLayer() { return overlap(); }
int Common::TMSkillLayer() { return skill(); }
int Common::IdleEventBoxLayer() { return idleEventBox(); }
LayerMask Common::ObstacleLayerMask() { return LayerMask::Of(obstacle()); }

}  // namespace game
