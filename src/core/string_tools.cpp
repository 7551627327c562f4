#include "core/string_tools.h"

#include "base/regex.h"
#include "base/text.h"
#include "base/utf8.h"

namespace game {
namespace {

using MaybeText = std::optional<std::string>;

size_t CountPlaceholders(std::string_view str) { return Regex(R"(\{[0-9]+\})").FindAll(str).size(); }

template <class... Texts>
bool AnyEmpty(Texts... texts) {
    return (texts.empty() || ...);
}

}  // namespace

std::string StrTools::GetFirstMatch(std::string_view str, std::string_view regexStr) {
    const auto match = Regex(regexStr).Find(str);
    return match ? match->Value() : "";
}

Strings StrTools::GetAllMatchs(std::string_view str, std::string_view regexStr) {
    Strings values;
    for (const RegexMatch& match : Regex(regexStr).FindAll(str)) values.push_back(match.Value());
    return values;
}

Strings StrTools::Split(std::string_view str, std::string_view splitStr) { return Regex(splitStr).Split(str); }

std::string StrTools::Replace(std::string_view str, std::string_view str1, std::string_view str2) {
    return Regex(str1).Replace(str, str2);
}

MaybeText StrTools::RemoveReturn(std::string_view str) {
    return str.empty() ? MaybeText() : Replace(str, "[\r\n]", "");
}

std::string StrTools::Format(std::string_view str, const Strings& args) {
    std::string result(str);
    const size_t count = std::min(CountPlaceholders(str), args.size());
    for (size_t i = 0; i < count; ++i) result = text::ReplaceAll(result, fmt::format("{{{}}}", i), args[i]);
    return result;
}

bool StrTools::isNeedUpdata(std::string_view wwwVer, std::string_view localVer) {
    if (localVer.empty()) return true;
    const Strings remote = text::Split(wwwVer, '.');
    const Strings local = text::Split(localVer, '.');
    for (size_t i = 0; i < std::max(remote.size(), local.size()); ++i) {
        const auto part = [i](const Strings& parts) { return i < parts.size() ? text::Parse<int>(parts[i]) : 0; };
        if (part(remote) != part(local)) return part(remote) > part(local);
    }
    return false;
}

bool StrTools::IsNumber(std::string_view expression) {
    static const Regex number(getIsNumber);
    return number.IsMatch(expression);
}

bool StrTools::IsBool(std::string_view str) { return text::Lower(str) == "true" || text::Lower(str) == "false"; }

std::string StrTools::GetType(std::string_view value) {
    if (IsNumber(value)) return text::Contains(value, ".") ? "float" : "int";
    return IsBool(value) ? "bool" : "string";
}

MaybeText FilePathHelper::GetFileName(std::string_view str) {
    return StringTools::GetFirstMatch(str, R"((?<=\\)[^\\]+$|(?<=/)[^/]+$)");
}

// \K leaves what precedes it out of the match, and unlike a look-behind may follow a pattern of any length.
MaybeText FilePathHelper::GetExName(std::string_view str) {
    return StringTools::GetFirstMatch(str, R"([\\/][^\\/]+\.\K[^\\/.]+$)");
}

MaybeText FilePathHelper::GetPackName(std::string_view str) {
    return StringTools::GetFirstMatch(str, R"((?<=\\)[^\\\.]+$)");
}

MaybeText FilePathHelper::GetTableName(std::string_view str) {
    return StringTools::GetFirstMatch(str, R"((?<=\\)[^\\\.]+(?=\.))");
}

std::string FilePathHelper::RemoveExName(std::string_view str) {
    return StringTools::GetFirstMatch(str, R"([^\.]+(?=\.))").value_or(std::string(str));
}

MaybeText StringTools::GetFirstMatch(std::string_view str, std::string_view regexStr) {
    const auto match = AnyEmpty(str, regexStr) ? std::nullopt : Regex(regexStr).Find(str);
    return match ? match->Value() : MaybeText();
}

std::optional<Strings> StringTools::GetAllMatchs(std::string_view str, std::string_view regexStr) {
    if (!GetFirstMatch(str, regexStr)) return std::nullopt;
    return StrTools::GetAllMatchs(str, regexStr);
}

std::optional<Strings> StringTools::Split(std::string_view str, std::string_view splitStr) {
    if (AnyEmpty(str, splitStr)) return std::nullopt;
    return StrTools::Split(str, splitStr);
}

std::optional<Strings> StringTools::SplitStr(std::string_view str, char splitStr) {
    if (str.empty()) return std::nullopt;
    return text::Split(str, splitStr);
}

MaybeText StringTools::Replace(std::string_view str, std::string_view str1, std::string_view str2) {
    return AnyEmpty(str, str1, str2) ? MaybeText() : StrTools::Replace(str, str1, str2);
}

MaybeText StringTools::ReplaceStr(std::string_view str, std::string_view str1, std::string_view str2) {
    return AnyEmpty(str, str1, str2) ? MaybeText() : text::ReplaceAll(str, str1, str2);
}

std::string StringTools::Format(std::string_view str, Strings args) {
    args.resize(CountPlaceholders(str));
    return StrTools::Format(str, args);
}

MaybeText StringTools::GetExName(std::string_view str) { return GetFirstMatch(str, R"((?<=\.)[^\.]+$)"); }

std::string StringTools::RemoveExName(std::string_view str) {
    return GetFirstMatch(str, R"(.+(?=\.))").value_or(std::string(str));
}

std::string StringTools::ChangePathFormat(std::string_view path) { return text::ReplaceAll(path, "\\", "/"); }

int StringTools::String2Unicode(std::string_view str) {
    const std::vector<int> units = String2Unicodes(str);
    if (units.empty() || units.size() > 2) throw text::FormatError("a 32-bit number holds one or two UTF-16 units");
    return units[0] | (units.size() == 2 ? units[1] << 16 : 0);
}

std::vector<int> StringTools::String2Unicodes(std::string_view str) {
    std::vector<int> units;
    for (const int code : utf8::Decode(str)) {
        if (code > 0xFFFF) units.push_back(0xD800 + ((code - 0x10000) >> 10));
        units.push_back(code > 0xFFFF ? 0xDC00 + (code & 0x3FF) : code);
    }
    return units;
}

int StringTools::IndexOf(std::string_view str, std::string_view findstr) {
    const size_t at = str.find(findstr);
    return findstr.empty() || at == std::string_view::npos ? -1 : Lenght(str.substr(0, at));
}

std::string StringTools::Sub(std::string_view str, int start_index, int end_index) {
    if (str.empty() || Lenght(str) < end_index) return "";
    if (start_index < 0 || start_index > end_index) throw std::out_of_range("Sub: the start lies outside the range");
    return utf8::Encode(utf8::Decode(str).substr(start_index, end_index - start_index));
}

int StringTools::Lenght(std::string_view str) { return static_cast<int>(utf8::Decode(str).size()); }

}  // namespace game
