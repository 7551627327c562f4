// The frame of the normal race: the scene's root component, and the manager that runs a match under it.
#pragma once

#include "core/component_singleton.h"
#include "race/match_mode.h"

namespace game {

class BattleManager : public ComponentSingleton<BattleManager> {
public:
    // The scene was started by itself, and has booted what a race needs.
    static inline bool IsTest = false;

private:
    void OnCreate() override;
    void BootAlone();
    Routine LoadOkWithTables();
    void LoadOk();
};

class MatchMgr : public ComponentSingleton<MatchMgr> {
public:
    void DoStart();
    // The countdown is over.
    void GameStart();
    // After a revive: lays the road again from the grid of the crash, and makes a new car.
    void Restart(int startGoupIndex);
    void StartContinue() { curRaceMode->StartContinue(); }
    void Stop();
    bool CanRevive() const { return curRaceMode->IsCheckCanRevive(); }

    const RoadCreatorBase& Road() const { return *curRaceMode->mapCreator; }
    Vec3 GetStartPos() const { return Road().startPos; }
    float GetStartLength() const { return RoadCreatorBase::RunLength(GetStartPos()); }
    float DefaultFinishLength() const { return Road().DefaultFinishLength; }
    float LevelTotalLength() const { return Road().AmountTotalLength; }

    std::unique_ptr<RoadItemBuffer> gridBuffer;
    std::unique_ptr<MatchNormal> normalMode;
    MatchBase* curRaceMode = nullptr;  // one of the modes above
    bool isCanUseDriftAddSpeed = false;
    bool IsPlaying = false;  // stays true after the finish and after a crash
    int32_t mapLevel = 10;

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;
};

}  // namespace game
