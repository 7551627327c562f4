/*
 * Implements the string helpers on a few shared routines. The Split family runs through SplitBy,
 * and ReplaceAll is a split followed by a join. TryParse is the one number reader: Parse wraps it,
 * and FillHole uses both for the parts of a hole and to tell whether an argument is an integer.
 * FormatList scans a pattern, copies plain text and hands each hole to FillHole. Malformed
 * patterns end in a FormatError, while TryParse returns nothing for bad input.
 */
#include "base/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/digest.h"
#include "base/utf8.h"

namespace platform::text {
namespace {

constexpr size_t kNowhere = std::string_view::npos;

// `findSeparator` gets the text still left and returns an offset into it. "a,,b" gives "a", "",
// "b", or "a", "b" with empties dropped. An empty separator never matches, so the text stays in
// one piece; an empty text gives one empty piece or none.
std::vector<std::string> SplitBy(std::string_view text, size_t separatorSize, Empties empties, auto findSeparator) {
    std::vector<std::string> pieces;
    for (;;) {
        const size_t end = separatorSize > 0 ? findSeparator(text) : kNowhere;
        const std::string_view piece = text.substr(0, end);
        if (!piece.empty() || empties == Empties::Keep) pieces.emplace_back(piece);
        if (end == kNowhere) return pieces;
        text.remove_prefix(end + separatorSize);
    }
}

std::string ShiftLetters(std::string_view text, char from, char to) {
    std::string shifted(text);
    for (char& c : shifted) {
        // Bytes of multi-byte UTF-8 characters lie outside the ASCII letters and pass unchanged.
        if (c >= from && c < from + 26) c = static_cast<char>(c - from + to);
    }
    return shifted;
}

// Cuts what follows `mark` off the end of `text`.
std::optional<std::string_view> CutAfter(std::string_view& text, char mark) {
    const size_t at = text.find(mark);
    if (at == kNowhere) return std::nullopt;
    const std::string_view rest = text.substr(at + 1);
    text = text.substr(0, at);
    return rest;
}

// The text for one "index[,width][:style]".
std::string FillHole(std::string_view hole, std::span<const std::string> arguments) {
    // Cut from the back: "0,5:D2" first loses "D2", then "5", and leaves "0" as the index. A comma
    // inside the style is therefore not taken for a width.
    const std::string_view style = CutAfter(hole, ':').value_or("");
    // The 16-bit type bounds the padding, and std::abs cannot overflow on the widened value.
    const int width = Parse<int16_t>(CutAfter(hole, ',').value_or("0"));
    const size_t index = Parse<uint32_t>(hole);
    if (index >= arguments.size()) throw FormatError(fmt::format("there is no argument {{{}}}", index));

    std::string value = arguments[index];
    // Arguments arrive as text, so an integer is known by its spelling, and the string "7" is
    // padded like the number 7. For other values the style is ignored.
    if (const auto number = TryParse<int64_t>(value); number && !style.empty()) {
        size_t digits = style.find_first_not_of('0') == kNowhere ? style.size() : 0;
        if (style[0] == 'D' || style[0] == 'd') digits = TryParse<uint8_t>(style.substr(1)).value_or(0);
        // The width given to fmt includes the minus sign, hence the extra one: -5 with "D2" gets
        // width 3 and becomes "-05".
        value = fmt::format("{:0{}}", *number, std::max<size_t>(1, digits + (*number < 0)));
    }
    // Measured on the decoded text rather than in bytes, so that accented letters do not shorten
    // the padding. A value longer than the width is not cut.
    const std::string padding(std::max(0, std::abs(width) - static_cast<int>(utf8::Decode(value).size())), ' ');
    return width < 0 ? value + padding : padding + value;
}

}  // namespace

std::vector<std::string> Split(std::string_view text, char separator, Empties empties) {
    return Split(text, std::string_view(&separator, 1), empties);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator, Empties empties) {
    return SplitBy(text, separator.size(), empties, [=](std::string_view rest) { return rest.find(separator); });
}

std::vector<std::string> SplitAny(std::string_view text, std::string_view separators, Empties empties) {
    return SplitBy(text, 1, empties, [=](std::string_view rest) { return rest.find_first_of(separators); });
}

std::string_view Trim(std::string_view text, std::string_view characters) {
    return TrimEnd(TrimStart(text, characters), characters);
}

std::string_view TrimStart(std::string_view text, std::string_view characters) {
    // When every character is to be trimmed the search gives npos, which substr would reject with
    // an exception; the minimum turns it into an empty view.
    return text.substr(std::min(text.find_first_not_of(characters), text.size()));
}

std::string_view TrimEnd(std::string_view text, std::string_view characters) {
    // Here npos + 1 wraps round to 0, which gives the empty view.
    return text.substr(0, text.find_last_not_of(characters) + 1);
}

std::string Lower(std::string_view text) { return ShiftLetters(text, 'A', 'a'); }
std::string Upper(std::string_view text) { return ShiftLetters(text, 'a', 'A'); }

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    // Inserted text is not searched again: "aaa" with "aa" replaced by "b" becomes "ba". An empty
    // `from` leaves the text as it is.
    return Join(Split(text, from), to);
}

template <class Number>
std::optional<Number> TryParse(std::string_view text) {
    text = Trim(text);
    // std::from_chars accepts no plus sign, so it is removed here. "+-5" keeps its plus and is
    // rejected.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The end must be reached, or "12px" would pass as 12. from_chars also reads "inf" and "nan",
    // which the last test turns away.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number)) return std::nullopt;
    return number;
}

// The header only declares the template, so a further number type needs its own line here to link.
template std::optional<int8_t> TryParse(std::string_view);
template std::optional<uint8_t> TryParse(std::string_view);
template std::optional<int16_t> TryParse(std::string_view);
template std::optional<uint16_t> TryParse(std::string_view);
template std::optional<int32_t> TryParse(std::string_view);
template std::optional<uint32_t> TryParse(std::string_view);
template std::optional<int64_t> TryParse(std::string_view);
template std::optional<uint64_t> TryParse(std::string_view);
template std::optional<float> TryParse(std::string_view);
template std::optional<double> TryParse(std::string_view);

std::string PercentEncode(std::string_view text) {
    constexpr std::string_view kPlain = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-._~";
    std::string encoded;
    for (const char c : text) {
        // Works byte by byte: "é" is C3 A9 in UTF-8 and becomes "%C3%A9". The cast keeps bytes
        // from 80 up from being negative where char is signed.
        encoded += kPlain.find(c) != kNowhere ? std::string(1, c) : fmt::format("%{:02X}", static_cast<uint8_t>(c));
    }
    return encoded;
}

std::string PercentDecode(std::string_view text) {
    std::string decoded;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto escaped = text[i] == '%' && i + 2 < text.size() ? FromHex(text.substr(i + 1, 2)) : std::nullopt;
        // What an escape yields is not looked at again, so "%2B" gives a plus sign and not a
        // space.
        decoded += escaped ? static_cast<char>(escaped->front()) : text[i] == '+' ? ' ' : text[i];
        if (escaped) i += 2;
    }
    return decoded;
}

std::string FormatList(std::string_view pattern, std::span<const std::string> arguments) {
    std::string result;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c != '{' && c != '}') {
            result += c;
        } else if (i + 1 < pattern.size() && pattern[i + 1] == c) {
            result += pattern[++i];
        } else {
            const size_t end = pattern.find('}', i);
            // For a lone "}" the search finds that brace itself, so end == i; kNowhere means a "{"
            // that is never closed.
            if (end == i || end == kNowhere) throw FormatError(fmt::format("unmatched brace in \"{}\"", pattern));
            result += FillHole(pattern.substr(i + 1, end - i - 1), arguments);
            i = end;
        }
    }
    return result;
}

}  // namespace platform::text
