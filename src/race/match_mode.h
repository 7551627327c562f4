// Race modes: what happens at a start and a restart, and when a crash may be forgiven.
#pragma once

#include <memory>

#include "race/road_creator.h"

namespace game {

class MatchBase {
public:
    virtual ~MatchBase() = default;

    virtual void Start();
    virtual void Restart(int startGoupIndex);
    virtual void Stop() { mapCreator->Stop(); }
    // Asks for the countdown once the car is there and somebody listens.
    virtual void Simulate();
    virtual void StartContinue() { mapCreator->StartContinue(); }
    virtual bool IsCheckCanRevive() const { return false; }
    virtual void DoStart(bool /*isRestart*/) { IsStart = true; }

    std::unique_ptr<RoadCreatorBase> mapCreator;
    bool IsStart = false;

private:
    void DoLoadCar(bool isRestart);
};

class MatchNormal : public MatchBase {
public:
    explicit MatchNormal(RoadItemBuffer& gridBuffer);

    void Start() override;
    bool IsCheckCanRevive() const override;
    void DoStart(bool isRestart) override;

    MapNormalSpeed m_MapNormalSpeed;

private:
    std::vector<RaceNormalReiviveData> m_ReiviveData;
};

}  // namespace game
