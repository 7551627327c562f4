// Small tools for nodes, time, bits, chance and geometry. Main thread only.
#pragma once

#include "core/utils.h"

namespace platform {
class NavAgent;
}

namespace game {

// A time as the calendar and the clock on the wall show it.
struct DateTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0;
    double second = 0;

    bool operator==(const DateTime&) const = default;
};

struct MyTools {
    using CallBack = Delegate<>;

    // Unless it goes at once, the node first leaves its parent, so that lists and grids no longer count it.
    static void Destroy(AnyNode go, float destroyTime = 0, bool IsImmediate = false);
    static void DestroyChildren(AnyNode go, bool IsImmediate = false);
    static void SetActive(AnyNode obj, bool isActive);
    static void SetObjectLayer(AnyNode unit, std::string_view layerStr) { Utils::SetObjectLayer(unit, layerStr); }
    static void SetObjectLayer(AnyNode unit, int layer) { Utils::SetObjectLayer(unit, layer); }
    // In seconds; 0 without the animator or such a clip.
    static float GetClipLength(const Animator* animator, std::string_view clipName);
    // The box stands on the node's origin.
    static void SetBoxCollierSize(AnyNode obj, Vec3 size);

    // 7 is "0007", so that names sort as their numbers do.
    static std::string getFourStrByZero(int num) { return fmt::format("{:0>4}", num); }
    // Only Chinese characters, ASCII letters and digits, and at least one.
    static bool checkInput(std::string_view input);
    static Vec3 ParseV3(std::string_view str);
    static std::string GUID();

    // Unix seconds, and the device's local time.
    static int GetTimeStamp();
    static DateTime ConvertIntDateTime(double d);
    static double ConvertDateTimeInt(const DateTime& time);

    // Bit numbers count modulo 32.
    static int BitCount(int i);
    static int BitCount(int, int) { return 0; }
    static constexpr auto CheckIntValue = Utils::CheckIntValue;
    static int BinNumberBitValue(int num, int index, bool oneValue);
    // The low half first.
    static std::array<uint32_t, 2> ConvertUInt64To32Ary(uint64_t num);
    static uint64_t ConvertToUInt64(uint32_t hiValue, uint32_t lowValue) { return uint64_t{hiValue} << 32 | lowValue; }

    static bool ClacPercentRate(int Rate) { return Utils::Random(0, 100) < Rate; }
    static bool ClacThousandthsRate(int Rate) { return Utils::Random(0, 1000) < Rate; }
    // The value raised by `Rate` per mille, in single precision.
    static int ClacThousandRateValue(int value, int Rate);
    static int64_t ClacThousandRateValue(int64_t value, int Rate);
    // From `min` up to, not including, `max`. Asking for more than that range holds throws.
    static std::vector<int> CreateRandomNoRepeat(int min, int max, int num);
    static int GetMoleOfNumber(float num1, float num2, int count);

    template <NamedEnum Enum>
    static constexpr int GetEnumLength() {
        int length = 0;
        ForEachEnumerator<Enum>([&](std::string_view, Enum) { ++length; });
        return length;
    }

    static Vec3 GetBetweenPoint(Vec3 start, Vec3 end, float distance);
    static Vec3 GetFrontPoint(AnyNode target, float distance);
    // As seen from above.
    static bool IsPointInPolygon(Vec3 point, std::span<const Vec3> polygon);
    static Vec3 WorldToUI(const Camera& _camera, Vec3 point);
    static NavAgent& AddNavMeshAgent(AnyNode obj, float radius, float speed);
    // The nearest walkable point within reach, or the position itself.
    static Vec3 SamplePosition(Vec3 pos, float maxDis);

    template <class T>
    static std::vector<T> Merge(std::vector<T> arr, const std::vector<T>& other) {
        arr.insert(arr.end(), other.begin(), other.end());
        return arr;
    }

    // Calls action(index, element). The ordinary walk is from the last down, which lets the action remove its element.
    static void ListForEachNoGC(auto& list, auto action, bool IsReverse) {
        const int count = static_cast<int>(list.size());
        for (int step = 0; step < count; ++step) {
            const int index = IsReverse ? step : count - 1 - step;
            action(index, list.at(index));
        }
    }
    static void ArrayForEachNoGC(auto& ary, auto action, bool IsReverse) { ListForEachNoGC(ary, action, IsReverse); }
};

struct GuidTool {
    // The time stamp, "_", and a count that is unique within this run.
    static std::string GUID_STR() { return fmt::format("{}_{}", MyTools::GetTimeStamp(), ++baseId); }

private:
    static inline int baseId = 0;
};

}  // namespace game
