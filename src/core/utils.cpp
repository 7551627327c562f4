#include "core/utils.h"

#include "base/clock.h"
#include "base/digest.h"
#include "base/files.h"
#include "base/regex.h"
#include "base/utf8.h"
#include "core/common.h"
#include "core/constants.h"
#include "core/debugger.h"
#include "core/delay_to_invoke.h"
#include "core/facade.h"
#include "core/file_tools.h"
#include "engine/application.h"
#include "engine/asset.h"
#include "engine/preferences.h"
#include "engine/random.h"
#include "engine/screen.h"

namespace game {
namespace {

constexpr int kHour = 3600;
constexpr int kDay = 24 * kHour;

bool RunsOn(RuntimePlatform platform) { return Application::platform == platform; }

bool IsDevelopmentBuild() {
    return RunsOn(RuntimePlatform::WindowsPlayer) || (AppConst::DebugMode && Application::IsEditor());
}

std::string GameFolderIn(const std::string& parent) { return parent + "/" + text::Lower(AppConst::AppName) + "/"; }

template <class Number>
std::vector<Number> ParseEach(std::string_view list, char delimiter, Number (*parse)(std::string_view)) {
    std::vector<Number> numbers;
    for (const std::string& part : text::Split(list, delimiter)) numbers.push_back(parse(part));
    return numbers;
}

template <class Integer>
Integer RoundTo(long double value) {
    const long double rounded = std::nearbyint(value);
    if (rounded >= std::numeric_limits<Integer>::min() && rounded <= std::numeric_limits<Integer>::max()) {
        return static_cast<Integer>(rounded);
    }
    throw std::overflow_error(fmt::format("{} does not fit the integer type", value));
}

int SecondsToNextHour(int secondOfDay, std::string_view hourStr) {
    std::vector<int> hours;
    for (const std::string& hour : text::SplitAny(hourStr, ",;|")) hours.push_back(text::Parse<int16_t>(hour));
    const auto next = std::ranges::find_if(hours, [=](int hour) { return hour > secondOfDay / kHour; });
    return (next != hours.end() ? *next : hours.front() + 24) * kHour - secondOfDay;
}

}  // namespace

std::string Utils::GetKey(std::string_view key) {
    return fmt::format("{}{}_{}", AppConst::AppPrefix, AppConst::UserId, key);
}

std::string Utils::GetString(std::string_view key, std::string_view defaultValue) {
    return Preferences::GetString(GetKey(key), defaultValue);
}

void Utils::SetString(std::string_view key, std::string_view value) { Preferences::SetString(GetKey(key), value); }
int Utils::GetInt(std::string_view key, int defaultValue) { return Preferences::GetInt(GetKey(key), defaultValue); }
void Utils::SetInt(std::string_view key, int value) { Preferences::SetInt(GetKey(key), value); }
bool Utils::HasKey(std::string_view key) { return Preferences::Has(GetKey(key)); }
void Utils::RemoveData(std::string_view key) { Preferences::Remove(GetKey(key)); }
void Utils::Save() { Preferences::Save(); }

std::string Utils::DataPath() {
    if (!Application::IsMobile() && IsDevelopmentBuild()) return GameFolderIn(files::FolderOf(Application::DataPath()));
    return ExtraDataPath();
}

std::string Utils::ExtraDataPath() {
    if (Application::IsMobile()) return GameFolderIn(Application::PersistentDataPath());
    return GameFolderIn(RunsOn(RuntimePlatform::MacEditor) ? files::FolderOf(Application::DataPath()) : "c:");
}

std::string Utils::WebDataPath() {
    if (Application::IsMobile()) return ExtraDataPath();
    return "file:///" + (IsDevelopmentBuild() ? Application::StreamingAssetsPath() + "/" : GameFolderIn("c:"));
}

std::string Utils::AppContentPath() {
    if (RunsOn(RuntimePlatform::Android)) return "jar:file://" + Application::DataPath() + "!/assets/";
    return Application::DataPath() + (RunsOn(RuntimePlatform::IOS) ? "/Raw/" : "/StreamingAssets/");
}

std::string Utils::GetFileText(const std::string& path) { return files::ReadText(path); }

void Utils::WriteFile(std::string_view info, const std::string& fileName, bool IsAppend) {
    OperTxtUtils::createORwriteConfigFile(info, fileName, IsAppend, false);
}

bool Utils::NetAvailable() { return Application::reachability != Reachability::NotReachable; }
bool Utils::IsWifi() { return Application::reachability == Reachability::LocalNetwork; }
std::string Utils::getIpAddress() { return DeviceInfo::IpAddress(); }

bool Utils::isApplePlatform() {
    return RunsOn(RuntimePlatform::IOS) || RunsOn(RuntimePlatform::MacEditor) || RunsOn(RuntimePlatform::MacPlayer);
}

void Utils::ClearMemory(bool flag) {
    if (flag) Assets::SweepUnused();
}

int Utils::GetIndexDeviceRote() {
    const auto distance = [](float ratio) { return std::abs(ratio - Screen::Aspect()); };
    const auto nearest = std::ranges::min_element(deviceroteAry.rbegin(), deviceroteAry.rend(), {}, distance);
    return static_cast<int>(deviceroteAry.rend() - nearest);
}

std::string Utils::md5(std::string_view source) { return Md5Hex(source); }

std::string Utils::md5file(const std::string& file) {
    try {
        return Md5HexOfFile(file);
    } catch (const FileError& error) {
        throw FileError(fmt::format("md5file() fail, error:{}", error.what()));
    }
}

Color Utils::ParseStrToColor(std::string_view colorStr) {
    if (colorStr.size() != 6 && colorStr.size() != 8) {
        Log::Warning(fmt::format("字符串格式不正确！{}", colorStr));
        return kWhite;
    }
    if (!JustIsColorStr(colorStr)) throw text::FormatError(fmt::format("\"{}\" is not a colour", colorStr));
    return *Color::Parse(colorStr);
}

bool Utils::JustIsColorStr(std::string_view colorStr) {
    return (colorStr.size() == 6 || colorStr.size() == 8) && FromHex(colorStr);
}

std::vector<std::string> Utils::Str2StringArray(std::string_view str, char delimiter) {
    return text::Split(str, delimiter);
}

std::vector<int> Utils::Str2IntArray(std::string_view str, char delimiter) {
    return str.empty() ? std::vector<int>() : Str2IntList(str, delimiter);
}

std::vector<int> Utils::Str2IntList(std::string_view str, char delimiter) { return ParseEach(str, delimiter, Str2Int); }

std::vector<float> Utils::Str2FloatArray(std::string_view str, char delimiter) {
    return str.empty() ? std::vector<float>() : ParseEach(str, delimiter, Str2Float);
}

bool Utils::IsNumber(std::string_view strNumber) { return text::Trim(strNumber, "0123456789").empty(); }
bool Utils::IsNumeric(std::string_view str) { return Regex(R"(\A\d+\z)").IsMatch(str); }

int Utils::Int(AnyNumber o) { return RoundTo<int>(o.value); }
int64_t Utils::Long(AnyNumber o) { return RoundTo<int64_t>(o.value); }
float Utils::Float(AnyNumber o) {
    return static_cast<float>(std::nearbyint(static_cast<float>(o.value) * 100.0) / 100);
}

int Utils::Random(int min, int max) { return platform::Random::Range(min, max); }
float Utils::Random(float min, float max) { return platform::Random::Range(min, max); }

int64_t Utils::ToLong(int64_t num) {
    Debugger::LogWarning(fmt::format("num==>{}", num));
    return static_cast<int64_t>(static_cast<uint64_t>(num) + 2);
}

std::string Utils::Encode(std::string_view message) { return ToBase64(AsBytes(message)); }

std::string Utils::Decode(std::string_view message) {
    const auto bytes = FromBase64(message);
    if (!bytes) throw text::FormatError("the text is not Base64");
    return std::string(AsText(*bytes));
}

std::string Utils::GetPrePath(std::string_view path, std::string_view prename) {
    Strings parts = text::Split(path, '/');
    parts.erase(std::ranges::find(parts, prename), parts.end());
    return std::string(text::TrimEnd(text::Join(parts, "/"), "/"));
}

std::string Utils::GetNextPath(std::string_view path, std::string_view nextname) {
    Strings parts = text::Split(path, '/');
    parts.erase(parts.begin(), std::ranges::find(parts, nextname));
    std::erase(parts, nextname);
    return text::Join(parts, "/");
}

std::string Utils::doFilter(std::string_view filter_str) {
    std::string filtered = text::ReplaceAll(filter_str, " ", "");
    for (const std::string& word : FilterList()) {
        filtered = text::ReplaceAll(filtered, word, std::string(utf8::Decode(word).size(), '*'));
    }
    return filtered;
}

int64_t Utils::GetTime() { return Clock::UnixMilliseconds(); }

int Utils::GetNextReflushTimeSecond(int64_t curTimesecond, std::string_view hourStr) {
    return SecondsToNextHour(static_cast<int>((curTimesecond % kDay + kDay + 8 * kHour) % kDay), hourStr);
}

int Utils::GetNextReflushTimeSecond(std::string_view datastr, std::string_view hourStr) {
    const Regex dateAndTime(R"(^\d+[-/]\d+[-/]\d+(?:[ T]([01]?\d|2[0-3]):([0-5]?\d)(?::([0-5]?\d))?)?$)");
    const auto match = dateAndTime.Find(text::Trim(datastr));
    if (!match) throw text::FormatError(fmt::format("\"{}\" is not a date and time", datastr));
    const Strings& time = match->groups;
    return SecondsToNextHour(Str2Int(time[1]) * kHour + Str2Int(time[2]) * 60 + Str2Int(time[3]), hourStr);
}

void Utils::SendNotification(std::string orderNote, std::any body) {
    Common::facade->SendNotification(std::move(orderNote), std::move(body));
}

int Utils::DelayToInvokeNoGcDo(Delegate<> action, float delaySeconds) {
    return Common::act->DelayToInvokeNoGcDo(std::move(action), delaySeconds);
}

void Utils::RemoveInvokeDo(int index) { Common::act->RemoveDEvent(index); }

}  // namespace game
