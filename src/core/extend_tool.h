// Angles and directions, amounts with unit suffixes, and the phone's vibrator.
#pragma once

#include <optional>

#include "core/decimal.h"
#include "core/utils.h"

namespace platform {
class DeviceObject;
class TextField;
}  // namespace platform

namespace game {

struct ExtendTool {
    // Between a direction and Euler angles. The zero vector has zero angles.
    static Vec3 ForwardToAngle(Vec3 Forward);
    static Vec3 AngleToForward(Vec3 Angle) { return FromEuler(Angle) * kForward; }
    static Vec3 AngleBetween180(Vec3 vAngle);
    static Vec3 AngleTo360(Vec3 vAngle);
    static Vec3 ForwardRotateAngle(Vec3 vCurDir, float dgree, Vec3 Axis);

    static void ChangeLayer(AnyNode obj, int Layer) { Utils::SetObjectLayer(obj, Layer); }

    // 1500 with two places is "1.50k"; below 1000 it is a whole number.
    static std::string GetFormatCoin(Decimal coin, int fixNum);
    static Decimal FormatUnitToNumber(std::string_view value);

    // `ConnectStr` goes in front when `forward` is 0, else behind.
    static void FormatCoin(Label& text, Decimal coin, int fixNum, const std::string& ConnectStr = "", int forward = 0);
    static void FormatCoin(TextField& text, Decimal coin, int fixNum, const std::string& ConnectStr = "",
                           int forward = 0);
    // Whole metres, whatever `fixNum` says.
    static void FormatDistance(Label& text, float distance, int fixNum);

    // Times are milliseconds.
    static void DoShake(AnyNode obj, int64_t waitTime, int64_t doTime, bool isCircle);
    static void CancelShake(AnyNode obj);
    // Only waits a frame.
    static Routine DelayDoShake(int64_t waitTime, int64_t doTime, bool isCircle);
    static void CheckToResetScreenSolution(Component&) {}

private:
    static DeviceObject* Activity();

    static inline std::shared_ptr<DeviceObject> m_class;
};

}  // namespace game
