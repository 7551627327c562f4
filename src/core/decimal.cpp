/*
 * Keeps a number as an integer and a count of decimal places, so no binary rounding creeps in.
 * Parse and Scaled both go through the private constructor, which brings the pair to its shortest
 * form; the defaulted comparison relies on that.
 */
#include "core/decimal.h"

#include "base/regex.h"
#include "base/text.h"

namespace game {

Decimal::Decimal(Digits digits, int places) : digits_(digits), places_(places) {
    constexpr Digits kLimit = Digits(1) << 96;
    const auto fits = [this] { return digits_ < kLimit && digits_ > -kLimit; };
    for (; places_ < 0 && fits(); ++places_) digits_ *= 10;
    // 1500 with 2 places becomes 15 with 0. Decimals that don't fit are cut off, not rounded.
    for (; places_ > 0 && (digits_ % 10 == 0 || !fits()); --places_) digits_ /= 10;
    if (!fits()) throw text::FormatError("the number is too large for a decimal");
}

Decimal Decimal::Parse(std::string_view text) {
    const auto match = Regex(R"(^\s*([+-]?)(?=\.?[0-9])0*([0-9]{0,29})(?:\.([0-9]*))?\s*$)").Find(text);
    if (!match) throw text::FormatError(fmt::format("\"{}\" is not a valid decimal number", text));
    const std::string& whole = match->groups[2];
    const std::string fraction = match->groups[3].substr(0, 36 - whole.size());  // what 128 bits are sure to hold
    Digits digits = 0;
    for (const char digit : whole + fraction) digits = digits * 10 + (digit - '0');
    return {match->groups[1] == "-" ? -digits : digits, static_cast<int>(fraction.size())};
}

Decimal Decimal::Scaled(int exponent) const { return {digits_, places_ - exponent}; }

bool Decimal::AtLeastOne() const { return digits_ > 0 && std::ssize(fmt::format("{}", digits_)) > places_; }

std::string Decimal::ToString(int places) const {
    places = std::max(places, 0);
    Digits magnitude = digits_ < 0 ? -digits_ : digits_;
    // Rounds at the last dropped digit alone: 0.449 to one place goes 449, 44, 4 and gives 0.4,
    // where rounding at every step would give 0.5.
    for (int held = places_; held > places; --held) magnitude = (magnitude + (held == places + 1 ? 5 : 0)) / 10;

    const int kept = std::min(places, places_);
    // The extra digit of width puts a zero before the point: 5 with 2 places becomes "005", then
    // "0.05".
    std::string text = fmt::format("{:0{}}", magnitude, kept + 1) + std::string(places - kept, '0');
    if (places > 0) text.insert(text.size() - places, ".");
    return digits_ < 0 && magnitude != 0 ? "-" + text : text;
}

}  // namespace game
