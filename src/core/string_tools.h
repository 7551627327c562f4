// String tools built on regular expressions. An empty optional stands for "no result"; positions count characters.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "prelude.h"

namespace game {

using Strings = std::vector<std::string>;

inline namespace EditorTools {

struct StrTools {
    static constexpr const char* getIsNumber = R"(^\-?[0-9]+(\.[0-9]*)?$)";

    static std::string GetFirstMatch(std::string_view str, std::string_view regexStr);
    static Strings GetAllMatchs(std::string_view str, std::string_view regexStr);
    static Strings Split(std::string_view str, std::string_view splitStr);
    static Strings Split2(std::string_view str, std::string_view splitStr) { return Split(str, splitStr); }
    static std::string Replace(std::string_view str, std::string_view str1, std::string_view str2);
    static std::optional<std::string> RemoveReturn(std::string_view str);

    // Of n placeholders, those numbered below n are filled; one without an argument stays.
    static std::string Format(std::string_view str, const Strings& args);

    // Whether the dotted version on the server is the newer one, or there is no local one.
    static bool isNeedUpdata(std::string_view wwwVer, std::string_view localVer);

    static bool IsNumber(std::string_view expression);
    static bool IsBool(std::string_view str);
    // "int", "float", "bool" or "string".
    static std::string GetType(std::string_view value);
};

// Each takes a path with "/" or "\" as its separator.
struct FilePathHelper {
    static std::optional<std::string> GetFileName(std::string_view str);
    static std::optional<std::string> GetExName(std::string_view str);
    static std::optional<std::string> GetPackName(std::string_view str);
    static std::optional<std::string> GetTableName(std::string_view str);
    static std::string RemoveExName(std::string_view str);
};

}  // namespace EditorTools

// As StrTools, but an empty argument or a search without a match gives no result.
struct StringTools : private StrTools {
    using StrTools::isNeedUpdata;
    using StrTools::IsNumber;
    using StrTools::RemoveReturn;

    static std::optional<std::string> GetFirstMatch(std::string_view str, std::string_view regexStr);
    static std::optional<Strings> GetAllMatchs(std::string_view str, std::string_view regexStr);
    static std::optional<Strings> Split(std::string_view str, std::string_view splitStr);
    static constexpr auto GetAllMatchs2 = GetAllMatchs;
    static constexpr auto Split2 = Split;
    static std::optional<Strings> SplitStr(std::string_view str, char splitStr);
    static std::optional<std::string> Replace(std::string_view str, std::string_view str1, std::string_view str2);
    static std::optional<std::string> ReplaceStr(std::string_view str, std::string_view str1, std::string_view str2);

    // Here a placeholder without an argument is emptied.
    static std::string Format(std::string_view str, Strings args);

    static std::optional<std::string> GetExName(std::string_view str);
    static std::string RemoveExName(std::string_view str);
    static std::string ChangePathFormat(std::string_view path);

    // The text's UTF-16 units as one little-endian number.
    static int String2Unicode(std::string_view str);
    static std::vector<int> String2Unicodes(std::string_view str);

    static int IndexOf(std::string_view str, std::string_view findstr);
    static std::string Sub(std::string_view str, int start_index, int end_index);
    static int Lenght(std::string_view str);
};

}  // namespace game
