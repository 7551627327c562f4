/*
 * Changes a car's speed and direction a little on each frame, for a limited time. CarBuff runs all
 * its entries in turn on the same Speed and MoveDir, so each works on what the one before it has
 * left. An entry runs until its time is up, its target is reached or StopBuff ends it, and its
 * place in the list is then free for the next buff.
 */
#include "race/car_buff.h"

namespace game {

void BuffDesc::Start(CarBuffType Type, float ChangeTime, Ref<Node> Car, const BuffParam& StartParam,
                     const BuffParam& DescParam, std::optional<float> OtherParam) {
    eType = Type;
    fChangeTime = fTotalChangeTime = ChangeTime;
    m_Trans = Car;
    // The parameters must hold what the kind calls for, a Vec3 here and a float otherwise;
    // std::get throws on a mismatch.
    if (Type == CarBuffType::ChangeMoveDir) {
        vStartMoveDir = std::get<Vec3>(StartParam);
        vDescMoveDir = std::get<Vec3>(DescParam);
    } else {
        fStartSpeed = std::get<float>(StartParam);
        fDescSpeed = std::get<float>(DescParam);
    }
    if (Type == CarBuffType::PingPongSpeed) {
        fKeepTime = OtherParam.value();
        // The time for the whole course: ramps of 0.5 seconds and a keep time of 1 give 2 * 0.5 +
        // 1 = 2. fTotalChangeTime stays at 0.5, because StepOf divides by the length of one ramp.
        fChangeTime = 2 * ChangeTime + fKeepTime;
        nStage = Stage::RampUp;
    }
    m_bRunning = true;
}

void BuffDesc::Simulate(float fDeltaTime, float& Speed, Vec3& MoveDir) {
    if (!m_bRunning) return;
    // Tested before the frame's time is taken off, so the frame that uses up the time still gets
    // its step, and the entry is freed on the next call.
    if (fChangeTime <= 0) {
        fChangeTime = 0;
        return Stop();
    }
    fChangeTime -= fDeltaTime;
    switch (eType) {
        case CarBuffType::AddSpeed: return SimulateAddSpeed(fDeltaTime, Speed);
        case CarBuffType::PingPongSpeed: return SimulatePingPong(fDeltaTime, Speed);
        case CarBuffType::ChangeMoveDir:
            MoveDir += (vDescMoveDir - vStartMoveDir) / fTotalChangeTime * fDeltaTime;
            return;
        case CarBuffType::Invail: return;
    }
}

// A step down is negative and never meets the test, so such a ramp ends when its time is up.
void BuffDesc::SimulateAddSpeed(float fDeltaTime, float& Speed) {
    const float step = StepOf(fStartSpeed, fDescSpeed, fDeltaTime);
    // From 0 to 20 in 2 seconds, a frame of 0.1 seconds steps by 1. At 19.5 the target is nearer
    // than a step, so the speed lands on exactly 20.
    const bool arrived = std::abs(Speed - fDescSpeed) <= step;
    Speed = arrived ? fDescSpeed : Speed + step;
    if (arrived) Stop();
}

// Compares sizes without sign, so it works up and down alike. A ramp without duration arrives at
// once, before StepOf could divide by zero.
bool BuffDesc::Ramp(float from, float to, float fDeltaTime, float& Speed) const {
    const bool arrived = fTotalChangeTime <= 0 || std::abs(Speed - to) <= std::abs(StepOf(from, to, fDeltaTime));
    Speed = arrived ? to : Speed + StepOf(from, to, fDeltaTime);
    return arrived;
}

void BuffDesc::SimulatePingPong(float fDeltaTime, float& Speed) {
    if (nStage == Stage::RampUp) {
        if (Ramp(fStartSpeed, fDescSpeed, fDeltaTime, Speed)) nStage = Stage::Keep;
    } else if (nStage == Stage::Keep) {
        if (fKeepTime > 0) fKeepTime -= fDeltaTime;
        // Without a keep time this stage lasts a single frame.
        if (fKeepTime <= 0) nStage = Stage::RampBack;
    } else if (nStage == Stage::RampBack && Ramp(fDescSpeed, fStartSpeed, fDeltaTime, Speed)) {
        nStage = Stage::Done;
        if (fTotalChangeTime > 0) Stop();
    }
    // Stages change at most once a frame and may lag behind the clock. When the whole time is up,
    // the speed returns to its start value, whatever the stage.
    if (fChangeTime <= 0) Speed = fStartSpeed;
}

void CarBuff::AddBuff(CarBuffType Type, float ChangeTime, const BuffParam& StartParam, const BuffParam& DescParam,
                      std::optional<float> OtherParam) {
    EntryFor(Type).Start(Type, ChangeTime, m_Trans, StartParam, DescParam, OtherParam);
}

// A running boost is found by its kind and started over. Kinds that stack take the first stopped
// entry, or a new one. The reference holds only until the list grows again, so it is for immediate
// use.
BuffDesc& CarBuff::EntryFor(CarBuffType type) {
    const bool stacks = type == CarBuffType::AddSpeed || type == CarBuffType::ChangeMoveDir;
    for (BuffDesc& buff : m_Bufflist) {
        if (!stacks && !buff.isInvail() && buff.Type() == type) return buff;
    }
    const auto free = std::ranges::find_if(m_Bufflist, &BuffDesc::isInvail);
    return free != m_Bufflist.end() ? *free : m_Bufflist.emplace_back();
}

void CarBuff::StopBuff(CarBuffType eType) {
    for (BuffDesc& buff : m_Bufflist) {
        if (eType == CarBuffType::Invail || buff.Type() == eType) buff.Stop();
    }
}

void CarBuff::Simulate(float fDeltaTime, float& Speed, Vec3& MoveDir) {
    for (BuffDesc& buff : m_Bufflist) buff.Simulate(fDeltaTime, Speed, MoveDir);
}

}  // namespace game
