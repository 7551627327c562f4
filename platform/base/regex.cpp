/*
 * Wraps PCRE2: the constructor compiles the pattern once, and every other operation rests on Find,
 * which runs one search from a byte offset. FindAll repeats Find over the whole text, and Replace
 * and Split stitch their results from the stretches between its matches. PCRE2 error codes leave
 * here as RegexError, except for "no match", which is an empty result.
 */
#include "base/regex.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <fmt/core.h>
#include <pcre2.h>

#include "base/utf8.h"

namespace platform {
namespace {

// An empty view may hold a null pointer, so a real empty string stands in for it.
PCRE2_SPTR Units(std::string_view text) { return reinterpret_cast<PCRE2_SPTR>(text.empty() ? "" : text.data()); }

std::string Describe(int error) {
    PCRE2_UCHAR message[128] = {};
    pcre2_get_error_message(error, message, sizeof message);
    return reinterpret_cast<const char*>(message);
}

}  // namespace

Regex::Regex(std::string_view pattern) {
    // PCRE2_MATCH_INVALID_UTF lets a text with malformed UTF-8 be searched instead of failing with
    // an error.
    constexpr uint32_t kOptions = PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF | PCRE2_ALT_BSUX;
    int error = 0;
    size_t offset = 0;
    pcre2_code* code = pcre2_compile(Units(pattern), pattern.size(), kOptions, &error, &offset, nullptr);
    if (!code) throw RegexError(fmt::format("bad pattern \"{}\" at {}: {}", pattern, offset, Describe(error)));
    // The pointer is a shared_ptr<void>, so the deleter has to be given here. Copies of a Regex
    // share the compiled code.
    code_.reset(code, pcre2_code_free);
}

std::optional<RegexMatch> Regex::Find(std::string_view text, size_t from) const {
    const auto* code = static_cast<const pcre2_code*>(code_.get());
    // Match data is written during a search, so each call makes its own; the shared code is only
    // read.
    const std::unique_ptr<pcre2_match_data, void (*)(pcre2_match_data*)> data(
        pcre2_match_data_create_from_pattern(code, nullptr), pcre2_match_data_free);
    // The whole text is passed along with the offset, so that look-behind and anchors see what
    // precedes `from`.
    const int result = pcre2_match(code, Units(text), text.size(), from, 0, data.get(), nullptr);
    if (result == PCRE2_ERROR_NOMATCH) return std::nullopt;
    if (result < 0) throw RegexError("the search failed: " + Describe(result));

    const size_t* bounds = pcre2_get_ovector_pointer(data.get());
    RegexMatch match{bounds[0], bounds[1], std::vector<std::string>(pcre2_get_ovector_count(data.get()))};
    // The result is one more than the highest group that matched. For "(a)|(b)|(c)" on "b" it is
    // 3, while groups has 4 entries; the last stays empty.
    for (int group = 0; group < result; ++group, bounds += 2) {
        if (bounds[0] != PCRE2_UNSET) match.groups[group] = text.substr(bounds[0], bounds[1] - bounds[0]);
    }
    return match;
}

std::vector<RegexMatch> Regex::FindAll(std::string_view text) const {
    std::vector<RegexMatch> matches;
    // With "a*" on "baa" the matches are 0-0, 1-3 and 3-3: the first steps over "b", and the last
    // ends the loop as nothing is left.
    for (size_t from = 0; auto match = Find(text, from);) {
        matches.push_back(*match);
        std::string_view rest = text.substr(match->end);
        if (match->begin == match->end) {
            if (rest.empty()) break;
            utf8::Take(rest);  // step over a character, or the same empty match would be found again
        }
        from = text.size() - rest.size();
    }
    return matches;
}

std::string Regex::Replace(std::string_view text, std::string_view replacement) const {
    return Replace(text, [=](const RegexMatch&) { return std::string(replacement); });
}

std::string Regex::Replace(std::string_view text,
                           const std::function<std::string(const RegexMatch&)>& replacement) const {
    std::string result;
    size_t copied = 0;
    for (const RegexMatch& match : FindAll(text)) {
        result.append(text.substr(copied, match.begin - copied)).append(replacement(match));
        copied = match.end;
    }
    return result.append(text.substr(copied));
}

// A match at either end of the text, or two in a row, gives an empty piece: "," on "a,,b" yields
// "a", "", "b".
std::vector<std::string> Regex::Split(std::string_view text) const {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (const RegexMatch& match : FindAll(text)) {
        pieces.emplace_back(text.substr(start, match.begin - start));
        start = match.end;
    }
    pieces.emplace_back(text.substr(start));
    return pieces;
}

}  // namespace platform
