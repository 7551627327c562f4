// Perl-style regular expressions over UTF-8, with look-behind of fixed length. Safe on any thread.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct RegexError : std::runtime_error {
    using runtime_error::runtime_error;
};

struct RegexMatch {
    size_t begin = 0;  // byte offsets
    size_t end = 0;
    std::vector<std::string> groups;  // the whole match first; empty for a group that took no part

    const std::string& Value() const { return groups.front(); }
};

class Regex {
public:
    // Options go in the pattern, as in "(?i)". \d and \w know all of Unicode, and \uXXXX names a character.
    // A bad pattern throws a RegexError, as does a search that backtracks without end.
    explicit Regex(std::string_view pattern);

    bool IsMatch(std::string_view text) const { return Find(text).has_value(); }
    std::optional<RegexMatch> Find(std::string_view text, size_t from = 0) const;
    std::vector<RegexMatch> FindAll(std::string_view text) const;

    // Both replace every match: by the text as it stands, or by what the function makes of the match.
    std::string Replace(std::string_view text, std::string_view replacement) const;
    std::string Replace(std::string_view text, const std::function<std::string(const RegexMatch&)>& replacement) const;

    // The pieces between the matches.
    std::vector<std::string> Split(std::string_view text) const;

private:
    std::shared_ptr<void> code_;
};

}  // namespace platform
