/*
 * Checks Money, an amount kept in units of three decimal digits, where unit 1 counts ones, unit 2
 * thousands and unit 3 millions. Amounts go in as text, integers or unit lists, pass through the
 * arithmetic, and are compared as full text or as numbers. Results stop at zero below and at a
 * fixed largest value above. Money::hooks supplies the unit names and receives the error texts, so
 * tests install the hook they need first.
 */
#include "data/money.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/text.h"

namespace game {
namespace {

// 765 digits fill 255 units of three. One digit more is read as 0, whereas arithmetic that grows
// past the end stops at this value.
const std::string kLargest(765, '9');

TEST(Money, ReadsAndWritesDecimalText) {
    for (const auto& [in, out] : std::initializer_list<std::pair<std::string, std::string>>{{"", "0"},
                                                                                            {"000", "0"},
                                                                                            {"007", "7"},
                                                                                            {"1000000", "1000000"},
                                                                                            {"1002003", "1002003"},
                                                                                            {kLargest, kLargest},
                                                                                            {kLargest + "9", "0"}}) {
        EXPECT_EQ(Money(in).getStringValue(), out);
    }
    EXPECT_EQ(Money(INT64_MAX).getStringValue(), "9223372036854775807");
    EXPECT_THROW(Money("12x4"), text::FormatError);
}

TEST(Money, ShortTextCutsToOneDecimal) {
    Money::hooks.unitName = [](int unitId) { return "u" + std::to_string(unitId); };
    // The decimal is cut, not rounded: 12399 gives 12.3. For 12045 it would be 0, and it is left
    // out.
    for (const auto& [value, tips] :
         {std::pair(0, "0"), {999, "999"}, {1000, "1u2"}, {12399, "12.3u2"}, {12045, "12u2"}, {7100000, "7.1u3"}}) {
        EXPECT_EQ(Money(value).Tips(), tips);
    }
    EXPECT_EQ(Money(12399).GetTipStr(2), "12399");
}

TEST(Money, CarriesBorrowsAndStopsAtBothEnds) {
    // 803 + 210 = 1013 leaves 013 and carries 1; 189 + 897 + 1 = 1087 carries again, and so on up
    // to 5,917,087,013.
    EXPECT_EQ(Money("3339189803") += Money("2577897210"), 5917087013);
    EXPECT_EQ(Money(999999) += 1, 1000000);
    // The borrow has to pass through an empty thousands unit.
    EXPECT_EQ(Money(1000000) -= 1, 999999);
    EXPECT_EQ(Money(5) -= 7, 0);
    EXPECT_GT(Money(1000), Money(999));
    EXPECT_LT(Money(1001), Money(1002));

    // Only the highest unit is filled, with 500, so doubling makes 1000 with no unit left to carry
    // into.
    const Money topUnitOnly("500" + std::string(762, '0'));
    for (const Money& tooLarge : {Money(kLargest) += 1, Money(topUnitOnly) += topUnitOnly, Money(topUnitOnly) *= 2,
                                  Money(topUnitOnly) *= 2.0, Money(kLargest) *= 1.0}) {
        EXPECT_EQ(tooLarge.getStringValue(), kLargest);
    }
}

TEST(Money, MultipliesInWholeThousandths) {
    const struct {
        int64_t amount;
        double ratio;
        // The ratio is first cut to thousandths, so 0.0009 becomes 0. As a float 1.15 lies just
        // under its written value, leaving 1149 thousandths. Negative and NaN ratios give 0.
        int64_t product;
    } cases[] = {{667, 1.5, 1000},
                 {1, 0.5, 0},
                 {1000, 0.0009, 0},
                 {5, -3, 0},
                 {5, NAN, 0},
                 {1000000, 1.15f, 1149000},
                 {999, 1e15, 999'000'000'000'000'000}};
    for (const auto& [amount, ratio, product] : cases) EXPECT_EQ(Money(amount) *= ratio, product) << ratio;
    EXPECT_EQ(Money(999999) *= INT32_MAX, 2147481499516353);
    EXPECT_EQ(Money(1000).divide(4), 250);
    // Growth is added, not compounded: two steps of 15% on 100 give 130, not 132.
    EXPECT_EQ(GrownPrice(Money(100), 1500, 2), 130);
}

TEST(Money, TakesUnitListsFromTheWire) {
    // Static because the hook stays installed after the test and may still write here.
    static std::string logged;
    Money::hooks.logError = [](const std::string& text) { logged = text; };
    // When a unit is listed twice the last entry wins: 7 thousands, not 12. The refused empty list
    // then leaves that amount alone.
    Money money(std::vector<MoneyInfo>{{2, 5}, {1, 0}, {2, 7}});
    EXPECT_FALSE(money.init(std::vector<MoneyInfo>{}));
    EXPECT_EQ(money, 7000);
    EXPECT_TRUE(money.init(Money().ToInfoList()));
    EXPECT_EQ(money, 0);
    EXPECT_EQ(Money(std::vector{1, 0, 3}), 3000001);

    // A unit holds at most 999, and one bad entry rejects the whole list, so the 5 is lost too.
    EXPECT_EQ(Money(std::vector<MoneyInfo>{{1, 5}, {3, 1000}}), 0);
    EXPECT_EQ(logged, "Money create ERROR, unitId:3, unitVal:1000");
    EXPECT_EQ(Money(std::map<int, int>{{1, 5}, {256, 1}}), 0);
    EXPECT_EQ(logged, "Money create ERROR, unitId:0, unitVal:1");
}

}  // namespace
}  // namespace game
