// Timed changes to a car's speed and direction: the run-up at the start, and the drift boost.
#pragma once

#include <optional>
#include <variant>
#include <vector>

#include "engine/node.h"
#include "prelude.h"

namespace game {

// In a request to stop, Invail stands for all.
enum class CarBuffType : int32_t { Invail = 0, AddSpeed = 1, ChangeMoveDir = 2, PingPongSpeed = 3 };

// A direction for ChangeMoveDir, and otherwise a speed.
using BuffParam = std::variant<float, Vec3>;

class BuffDesc {
public:
    // `OtherParam` is how long a PingPongSpeed keeps its target; that kind requires it.
    void Start(CarBuffType Type, float ChangeTime, Ref<Node> Car, const BuffParam& StartParam,
               const BuffParam& DescParam, std::optional<float> OtherParam);
    void Stop() { m_bRunning = false; }
    void Simulate(float fDeltaTime, float& Speed, Vec3& MoveDir);

    bool isInvail() const { return !m_bRunning; }
    CarBuffType Type() const { return eType; }

private:
    enum class Stage { Done, RampUp, Keep, RampBack };

    float StepOf(float from, float to, float fDeltaTime) const { return (to - from) / fTotalChangeTime * fDeltaTime; }
    void SimulateAddSpeed(float fDeltaTime, float& Speed);
    void SimulatePingPong(float fDeltaTime, float& Speed);
    // True when the speed has arrived.
    bool Ramp(float from, float to, float fDeltaTime, float& Speed) const;

    float fChangeTime = 0;  // left
    CarBuffType eType = CarBuffType::Invail;
    float fTotalChangeTime = 0;  // of one ramp
    float fDescSpeed = 0;
    float fStartSpeed = 0;
    float fKeepTime = 0;
    Stage nStage = Stage::Done;
    Vec3 vDescMoveDir, vStartMoveDir;
    Ref<Node> m_Trans;
    bool m_bRunning = false;
};

class CarBuff {
public:
    void Init(Node& car) { m_Trans = car; }
    // Ramps add up; a second boost restarts the one that runs.
    void AddBuff(CarBuffType Type, float ChangeTime, const BuffParam& StartParam, const BuffParam& DescParam,
                 std::optional<float> OtherParam = {});
    void StopBuff(CarBuffType eType);
    void Simulate(float fDeltaTime, float& Speed, Vec3& MoveDir);

private:
    BuffDesc& EntryFor(CarBuffType type);

    std::vector<BuffDesc> m_Bufflist;  // entries are reused
    Ref<Node> m_Trans;
};

}  // namespace game
