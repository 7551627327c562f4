/*
 * Converts between directions and Euler angles, writes large amounts with a unit suffix and reads
 * them back, and passes vibration requests to the device. Writing and reading share one unit
 * table. The vibration calls share one activity object, fetched on first use.
 */
#include "core/extend_tool.h"

#include <ranges>

#include "device/bridge.h"
#include "widgets/label.h"
#include "widgets/text_field.h"

namespace game {
namespace {

// `suffix` stands for ten to the power of `exponent`. The table must stay in ascending order,
// because GetFormatCoin walks it backwards and takes the first unit that fits.
struct Unit {
    const char* suffix;
    int exponent;
};

// The last step is a hundredfold, not a thousandfold.
constexpr Unit kUnits[] = {{"k", 3},   {"m", 6},   {"b", 9},   {"t", 12}, {"aa", 15},
                           {"ab", 18}, {"ac", 21}, {"ad", 24}, {"ae", 26}};

std::string JoinedCoin(Decimal coin, int places, const std::string& other, int forward) {
    const std::string amount = ExtendTool::GetFormatCoin(coin, places);
    return forward == 0 ? other + amount : amount + other;
}

}  // namespace

Vec3 ExtendTool::ForwardToAngle(Vec3 Forward) { return Forward == Vec3(0) ? Forward : ToEuler(LookRotation(Forward)); }

// Works on each component alone and takes off one turn at most: (270, 180, 90) becomes (-90, 180,
// 90).
Vec3 ExtendTool::AngleBetween180(Vec3 vAngle) { return vAngle - 360.0f * Vec3(glm::greaterThan(vAngle, Vec3(180))); }
Vec3 ExtendTool::AngleTo360(Vec3 vAngle) { return vAngle + 360.0f * Vec3(glm::lessThan(vAngle, Vec3(0))); }

// The turn is added to the Euler angles. The axis is normalised first, so (0, 2, 0) with 30
// degrees adds 30 to y, not 60.
Vec3 ExtendTool::ForwardRotateAngle(Vec3 vCurDir, float dgree, Vec3 Axis) {
    return AngleToForward(ForwardToAngle(vCurDir) + Normalized(Axis) * dgree);
}

std::string ExtendTool::GetFormatCoin(Decimal coin, int fixNum) {
    // Largest unit first: 2500000 would also pass as 2500 "k", but "m" is tried before it and
    // gives 2.5.
    for (const Unit& unit : std::views::reverse(kUnits)) {
        const Decimal amount = coin.Scaled(-unit.exponent);
        if (amount.AtLeastOne()) return amount.ToString(fixNum) + unit.suffix;
    }
    return coin.ToString(0);
}

Decimal ExtendTool::FormatUnitToNumber(std::string_view value) {
    // The set must hold every letter used in kUnits. "1.5aa" splits into "1.5" and "aa", and the
    // whole rest is compared, so "aa" is matched as one suffix.
    const std::string_view number = text::TrimEnd(value, "abcdekmt");
    for (const Unit& unit : kUnits) {
        if (value.substr(number.size()) == unit.suffix) return Decimal::Parse(number).Scaled(unit.exponent);
    }
    // Reached without a known suffix; the text is then parsed whole, with any letters still in it.
    return Decimal::Parse(value);
}

void ExtendTool::FormatCoin(Label& text, Decimal coin, int fixNum, const std::string& ConnectStr, int forward) {
    text.SetText(JoinedCoin(coin, fixNum, ConnectStr, forward));
}

void ExtendTool::FormatCoin(TextField& text, Decimal coin, int fixNum, const std::string& ConnectStr, int forward) {
    text.SetValue(JoinedCoin(coin, fixNum, ConnectStr, forward));
}

void ExtendTool::FormatDistance(Label& text, float distance, int) {
    text.SetText(fmt::format("{}m", Utils::Int(std::trunc(distance))));
}

DeviceObject* ExtendTool::Activity() {
    // While no activity is found, each call asks again; once found, it is kept.
    if (!m_class) m_class = Bridge::CurrentActivity();
    if (!m_class) Log::Info("Do Shake Class Null");
    return m_class.get();
}

void ExtendTool::DoShake(AnyNode, int64_t waitTime, int64_t doTime, bool isCircle) {
    if (DeviceObject* activity = Activity()) activity->Call("DoVibrate", waitTime, doTime, isCircle);
}

void ExtendTool::CancelShake(AnyNode) {
    if (DeviceObject* activity = Activity()) activity->Call("CancelVibrate");
}

Routine ExtendTool::DelayDoShake(int64_t, int64_t, bool) { co_await NextFrame(); }

}  // namespace game
