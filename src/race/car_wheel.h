// Spins a wheel of the race car.
#pragma once

#include "engine/node.h"
#include "engine/time.h"
#include "prelude.h"

namespace game {

enum class CarWheelType { Left = 0, Right = 1 };

class CarWheel : public Component {
public:
    // Each unit of car speed gives 54 degrees a second, so a car at 10 spins its wheels at 540.
    static float TurnSpeedAt(float carSpeed) { return carSpeed * 180 * 0.3f; }

    // Sets the rate only: the wheel stays at rest until isTuring is set, and does not follow later
    // speed changes by itself.
    void Init(float Speed, CarWheelType _eType) {
        eType = _eType;
        m_fTurnSpeed = TurnSpeedAt(Speed);
    }

    float m_fTurnSpeed = 0;  // degrees a second
    bool isTuring = false;
    CarWheelType eType = CarWheelType::Left;

private:
    void OnFrame() override {
        if (isTuring) GetNode().Rotate({m_fTurnSpeed * Time::Delta(), 0, 0});
    }
};

}  // namespace game
