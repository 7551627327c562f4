// Dotted version numbers.
#pragma once

#include <array>
#include <compare>
#include <string>
#include <string_view>

namespace platform {

// Two to four components. One that is left out counts as lower than 0, so 1.0 < 1.0.0, and the default value, which
// has none, is lower than every version.
class Version {
public:
    constexpr Version() = default;
    constexpr Version(int major, int minor, int build = -1, int revision = -1)
        : parts_{major, minor, build, revision} {}

    // Throws a text::FormatError.
    static Version Parse(std::string_view dotted);
    std::string ToString() const;

    int Major() const { return parts_[0]; }
    int Minor() const { return parts_[1]; }
    int Build() const { return parts_[2]; }

    explicit operator bool() const { return Major() >= 0; }
    auto operator<=>(const Version&) const = default;

private:
    std::array<int, 4> parts_{-1, -1, -1, -1};
};

}  // namespace platform
