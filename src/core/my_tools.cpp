/*
 * Implements independent helpers that keep no state of their own between calls. Those that take a
 * node work on it through the engine; the rest compute a result from their arguments, the clock or
 * the random source. Destroy serves DestroyChildren, RaisedPerMille serves both rate functions,
 * and the two time conversions undo each other by using the same zone offset.
 */
#include "core/my_tools.h"

#include <bit>
#include <ctime>

#include "base/clock.h"
#include "base/regex.h"
#include "engine/animator.h"
#include "engine/navigation.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"

namespace game {
namespace {

float RaisedPerMille(float value, int rate) { return value * (1 + static_cast<float>(rate) * 0.001f); }

}  // namespace

void MyTools::Destroy(AnyNode go, float destroyTime, bool IsImmediate) {
    if (!go) return;
    if (destroyTime == 0 && IsImmediate) return go->DestroyNow();
    go->SetParent(nullptr);
    go->Destroy(destroyTime);
}

void MyTools::DestroyChildren(AnyNode go, bool IsImmediate) {
    if (!go) return;
    // A copy, because Destroy can take each child from its parent and so change the list being
    // walked.
    const std::vector<Ref<Node>> children(go->Children().begin(), go->Children().end());
    for (const Ref<Node>& child : children) Destroy(child, 0, IsImmediate);
}

void MyTools::SetActive(AnyNode obj, bool isActive) {
    if (obj && obj->IsActiveSelf() != isActive) obj->SetActive(isActive);
}

float MyTools::GetClipLength(const Animator* animator, std::string_view clipName) {
    if (!animator || clipName.empty()) return 0;
    const auto clip = std::ranges::find(animator->clips, clipName, &Asset::Name);
    return clip == animator->clips.end() ? 0 : (*clip)->length;
}

void MyTools::SetBoxCollierSize(AnyNode obj, Vec3 size) {
    BoxCollider& box = obj->GetOrAdd<BoxCollider>();
    box.size = size;
    box.center = {0, size.y / 2, 0};
}

bool MyTools::checkInput(std::string_view input) { return Regex(R"(^[\u4E00-\u9FFFA-Za-z0-9]+\z)").IsMatch(input); }

Vec3 MyTools::ParseV3(std::string_view str) {
    const std::vector<std::string> parts = text::Split(str, ',');
    if (parts.size() < 3) throw text::FormatError(fmt::format("\"{}\" is not three numbers", str));
    return {text::Parse<float>(parts[0]), text::Parse<float>(parts[1]), text::Parse<float>(parts[2])};
}

std::string MyTools::GUID() { return GuidTool::GUID_STR(); }

int MyTools::GetTimeStamp() { return static_cast<int>(Clock::UnixSeconds()); }

// The offset is added first, so that gmtime_r yields local time whatever zone the C library uses.
// Rounding down keeps the fraction positive: with no offset, -0.25 is 59.75 seconds past 23:59 on
// 31 December 1969.
DateTime MyTools::ConvertIntDateTime(double d) {
    const double whole = std::floor(d);
    const time_t local = Utils::Long(whole + Clock::ZoneOffset(0));
    std::tm time{};
    if (!gmtime_r(&local, &time)) throw std::overflow_error("the time lies outside the calendar");
    return {time.tm_year + 1900, time.tm_mon + 1, time.tm_mday, time.tm_hour, time.tm_min, time.tm_sec + d - whole};
}

double MyTools::ConvertDateTimeInt(const DateTime& time) {
    std::tm local{.tm_min = time.minute,
                  .tm_hour = time.hour,
                  .tm_mday = time.day,
                  .tm_mon = time.month - 1,
                  .tm_year = time.year - 1900};
    // The seconds are added after timegm, which takes whole ones only, so the fraction survives.
    return static_cast<double>(timegm(&local) - Clock::ZoneOffset(0)) + time.second;
}

int MyTools::BitCount(int i) { return std::popcount(static_cast<uint32_t>(i)); }

int MyTools::BinNumberBitValue(int num, int index, bool oneValue) {
    const int bit = Utils::ChangeIntValue(0, index);
    return oneValue ? num | bit : num & ~bit;
}

std::array<uint32_t, 2> MyTools::ConvertUInt64To32Ary(uint64_t num) {
    return {static_cast<uint32_t>(num), static_cast<uint32_t>(num >> 32)};
}

int MyTools::ClacThousandRateValue(int value, int Rate) {
    return Utils::Floor(RaisedPerMille(static_cast<float>(value), Rate));
}

int64_t MyTools::ClacThousandRateValue(int64_t value, int Rate) {
    // Cuts towards zero, so -16.5 gives -16.
    return Utils::Long(std::trunc(RaisedPerMille(static_cast<float>(value), Rate)));
}

std::vector<int> MyTools::CreateRandomNoRepeat(int min, int max, int num) {
    // Without this check the loop below would never end once every number was drawn. The
    // difference is taken in 64 bits, as it can exceed an int.
    if (num > std::max<int64_t>(0, int64_t{max} - min)) {
        throw std::invalid_argument(fmt::format("there are not {} different numbers from {} below {}", num, min, max));
    }
    std::vector<int> drawn;
    while (std::ssize(drawn) < num) {
        const int number = Utils::Random(min, max);
        if (std::ranges::count(drawn, number) == 0) drawn.push_back(number);
    }
    return drawn;
}

int MyTools::GetMoleOfNumber(float num1, float num2, int count) {
    if (num1 > num2) return 0;
    if (num1 == num2) return count - 1;
    // Finds the largest c below count for which num2 / num1 * c is under num1. For 10, 20 and 6
    // the product is 10 at c = 5, which is not under 10, and 8 at c = 4, so the result is 4.
    for (int c = count - 1; c > 0; --c) {
        if (num2 / num1 * static_cast<float>(c) < num1) return c;
    }
    return 0;
}

Vec3 MyTools::GetBetweenPoint(Vec3 start, Vec3 end, float distance) {
    return start + Normalized(end - start) * distance;
}

Vec3 MyTools::GetFrontPoint(AnyNode target, float distance) {
    return target->Position() + target->Forward() * distance;
}

// Each edge crossed by a ray towards growing x flips the answer, so the winding of the polygon
// does not matter.
bool MyTools::IsPointInPolygon(Vec3 point, std::span<const Vec3> polygon) {
    bool inside = false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Vec3 a = polygon[i], b = polygon[j];
        // The z test must come first: it rules out edges whose ends have equal z, for which the
        // division would be by zero.
        inside ^= (point.z < a.z) != (point.z < b.z) && point.x < a.x + (b.x - a.x) * (point.z - a.z) / (b.z - a.z);
    }
    return inside;
}

Vec3 MyTools::WorldToUI(const Camera& _camera, Vec3 point) {
    // Goes by way of the screen: _camera projects the point, and the dialog camera turns that back
    // into a world position.
    return {Vec2(Utils::CameraNamed("DialogCamera").ScreenToWorld(_camera.WorldToScreen(point))), 0};
}

NavAgent& MyTools::AddNavMeshAgent(AnyNode obj, float radius, float speed) {
    NavAgent& agent = obj->Add<NavAgent>();
    agent.radius = radius;
    agent.speed = speed;
    agent.avoidance = NavAgent::Avoidance::Low;
    agent.avoidancePriority = 10;
    agent.areaMask = 1;
    return agent;
}

Vec3 MyTools::SamplePosition(Vec3 pos, float maxDis) {
    return NavSurface::Sample(pos, maxDis, "Walkable").value_or(pos);
}

}  // namespace game
