// Everyday work on UTF-8 strings. Nothing here depends on a locale; case and white space are those of ASCII.
#pragma once

#include <fmt/core.h>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform::text {

struct FormatError : std::runtime_error {
    using runtime_error::runtime_error;
};

enum class Empties { Keep, Drop };

// With empties kept, n separators give n + 1 pieces.
std::vector<std::string> Split(std::string_view text, char separator, Empties empties = Empties::Keep);
std::vector<std::string> Split(std::string_view text, std::string_view separator, Empties empties = Empties::Keep);
// Splits at every one of the given characters.
std::vector<std::string> SplitAny(std::string_view text, std::string_view separators, Empties empties = Empties::Keep);

// Joins strings or numbers.
template <class Range>
std::string Join(const Range& items, std::string_view separator) {
    std::string joined;
    std::string_view before;
    for (const auto& item : items) {
        joined += fmt::format("{}{}", before, item);
        before = separator;
    }
    return joined;
}

inline constexpr std::string_view kSpaces = " \t\n\v\f\r";
inline bool IsSpace(char c) { return kSpaces.find(c) != std::string_view::npos; }

// The results point into `text`.
std::string_view Trim(std::string_view text, std::string_view characters = kSpaces);
std::string_view TrimStart(std::string_view text, std::string_view characters = kSpaces);
std::string_view TrimEnd(std::string_view text, std::string_view characters = kSpaces);

std::string Lower(std::string_view text);
std::string Upper(std::string_view text);
inline bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

// The whole text as a decimal number; white space around it and a sign are allowed. Nothing if it is malformed, out of
// range or not finite. For the 8- to 64-bit integers, float and double.
template <class Number>
std::optional<Number> TryParse(std::string_view text);

// The same, but throws a FormatError that quotes the text.
template <class Number>
Number Parse(std::string_view text) {
    if (const auto number = TryParse<Number>(text)) return *number;
    throw FormatError(fmt::format("\"{}\" is not a valid number", text));
}

// Everything but letters, digits and "-._~" becomes %XX.
std::string PercentEncode(std::string_view text);
// Reads "+" as a space, as forms write it. A "%" without two hex digits stays.
std::string PercentDecode(std::string_view text);

// Fills the "{0}", "{1}" of a pattern known only at run time; "{{" and "}}" are braces. "{0,5}" pads to a width (on the
// right if negative), and "{0:D2}" or "{0:00}" pads an integer with zeros. A bad pattern throws a FormatError.
std::string FormatList(std::string_view pattern, std::span<const std::string> arguments);

template <class... Args>
std::string Format(std::string_view pattern, const Args&... arguments) {
    return FormatList(pattern, std::array<std::string, sizeof...(Args)>{fmt::format("{}", arguments)...});
}

}  // namespace platform::text
