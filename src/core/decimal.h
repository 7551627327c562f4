// An exact decimal number of up to 96 bits of digits.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "prelude.h"

namespace game {

class Decimal {
public:
    Decimal(int64_t whole = 0) : digits_(whole) {}

    // Digits with an optional sign and point. Anything else, or too large a number, throws a text::FormatError.
    static Decimal Parse(std::string_view text);

    // This number times 10^exponent.
    Decimal Scaled(int exponent) const;
    bool AtLeastOne() const;

    // Rounded half away from zero.
    std::string ToString(int places) const;

    bool operator==(const Decimal&) const = default;

private:
    __extension__ using Digits = __int128;

    Decimal(Digits digits, int places);

    // The value is digits_ / 10^places_, with as few places as will do.
    Digits digits_ = 0;
    int places_ = 0;
};

}  // namespace game
