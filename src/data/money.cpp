/*
 * Does arithmetic on amounts far beyond 64 bits, unit by unit in base 1000. Numbers, lists and
 * texts are cut into units that pass through TakeUnit, while a copy takes the whole row. The
 * arithmetic works in place and must leave maxUnitId at the highest unit that is not 0, because
 * printing, comparing and the loops start or stop there. The lock is recursive since locked
 * methods call one another, as subtract calls compareTo.
 */
#include "data/money.h"

#include <fmt/core.h>

#include <algorithm>

#include "base/text.h"

namespace game {
namespace {

constexpr size_t kUnitDigits = 3;
// INT64_MAX has 19 digits, which fill seven groups of three.
constexpr int kUnitsOfLong = 7;

void LogError(const std::string& text) {
    if (Money::hooks.logError) Money::hooks.logError(text);
}

}  // namespace

// Constant initialisation comes before any constructor of a static object runs. DataManager's
// constructor can therefore fill the hooks in, and no later initialisation wipes them.
constinit Money::Hooks Money::hooks{};

Money::Money(int64_t value) {
    // Takes the lowest unit first: 12345 gives 345 to unit 1 and 12 to unit 2. Zero and negative
    // values skip the loop and leave zero.
    for (uint8_t unitId = 1; value > 0; ++unitId, value /= CARRY_UNIT_VALUE) {
        TakeUnit(unitId, static_cast<int16_t>(value % CARRY_UNIT_VALUE));
    }
}

Money& Money::operator=(const Money& money) {
    init(money);
    return *this;
}

bool Money::TakeUnit(uint8_t unitId, int16_t unitVal) {
    if (unitId == 0 || unitVal >= CARRY_UNIT_VALUE) {
        LogError(fmt::format("Money create ERROR, unitId:{0}, unitVal:{1}", unitId, unitVal));
        // Also drops the units taken before the bad one, so no partial amount remains.
        setMinValue();
        return false;
    }
    // A zero is accepted but not stored, so leading zeros do not raise maxUnitId: "000345" ends
    // with 1.
    if (unitVal <= 0) return true;
    unitValues[unitId] = unitVal;
    maxUnitId = std::max(maxUnitId, unitId);
    return true;
}

bool Money::init(const std::vector<MoneyInfo>& values) {
    if (values.empty()) return false;
    const std::scoped_lock held(lock_);
    setMinValue();
    return std::ranges::all_of(values, [&](const MoneyInfo& unit) { return TakeUnit(unit.unitId, unit.unitVal); });
}

bool Money::init(const std::map<int, int>& values) {
    std::vector<MoneyInfo> units;
    for (const auto& [unitId, unitVal] : values) units.emplace_back(unitId, unitVal);
    return init(units);
}

bool Money::init(const std::vector<int>& values) {
    std::vector<MoneyInfo> units;
    // The position gives the unit, lowest first: {345, 12} is 12345.
    for (const int unitVal : values) units.emplace_back(units.size() + 1, unitVal);
    return init(units);
}

bool Money::init(const Money& money) {
    const std::scoped_lock held(lock_);
    unitValues = money.unitValues;
    maxUnitId = money.maxUnitId;
    return true;
}

bool Money::init(std::string_view values) {
    if (values.empty()) return false;
    setMinValue();
    // Rounds up, so that a short leading group counts: five digits make two groups. The limit of
    // 255 groups also keeps unitId within its eight bits.
    const size_t groups = (values.size() + kUnitDigits - 1) / kUnitDigits;
    if (groups > FULL_UNIT_SIZE) {
        LogError(fmt::format("Money create ERROR, unitId:{0}", groups));
        return false;
    }
    for (uint8_t unitId = 1; !values.empty(); ++unitId) {
        // Cuts groups from the right end: "12345" yields "345", then "12".
        const size_t start = values.size() - std::min(values.size(), kUnitDigits);
        TakeUnit(unitId, text::Parse<int16_t>(values.substr(start)));
        values = values.substr(0, start);
    }
    return true;
}

std::string Money::getStringValue() const {
    const std::scoped_lock held(lock_);
    std::string text;
    for (int unitId = maxUnitId; unitId >= 1; --unitId) {
        if (!text.empty()) {
            // Units below the first one printed keep their zeros: 12 and 45 must give "12045", not
            // "1245".
            text += fmt::format("{:03}", unitValues[unitId]);
        } else if (unitValues[unitId] != 0) {
            text = std::to_string(unitValues[unitId]);
        }
    }
    return text.empty() ? "0" : text;
}

std::string Money::GetTipStr(uint8_t _maxUnitId) const {
    if (maxUnitId <= _maxUnitId) return getStringValue();
    std::string text = std::to_string(unitValues[maxUnitId]);
    // Cuts and does not round: 12999 shows 12.9, and 12045 shows 12 without a decimal.
    if (const int tenths = unitValues[maxUnitId - 1] / 100) text += fmt::format(".{}", tenths);
    return hooks.unitName ? text + hooks.unitName(maxUnitId) : text;
}

std::string Money::ToString() const {
    std::string units;
    for (const auto& [unitId, unitVal] : getUnitValues()) {
        units += fmt::format("{}{}={}", units.empty() ? "" : ", ", unitId, unitVal);
    }
    return fmt::format("Money [unitValues={{{}}}, maxUnitId={}, stringValue={}]", units, maxUnitId, getStringValue());
}

std::vector<MoneyInfo> Money::ToInfoList() const {
    std::vector<MoneyInfo> units;
    for (const auto& [unitId, unitVal] : getUnitValues()) units.emplace_back(unitId, unitVal);
    if (units.empty()) units.emplace_back(1, 0);
    return units;
}

std::map<uint8_t, int16_t> Money::getUnitValues() const {
    const std::scoped_lock held(lock_);
    std::map<uint8_t, int16_t> units;
    for (int unitId = 1; unitId <= FULL_UNIT_SIZE; ++unitId) {
        if (unitValues[unitId] != 0) units[static_cast<uint8_t>(unitId)] = unitValues[unitId];
    }
    return units;
}

void Money::setUnitValues(const std::map<uint8_t, int16_t>& units) {
    const std::scoped_lock held(lock_);
    // Leaves maxUnitId alone; setMaxUnitId sets it separately.
    unitValues = {};
    for (const auto& [unitId, unitVal] : units) unitValues[unitId] = unitVal;
}

int Money::compareTo(const Money& otherMoney) const {
    const std::scoped_lock held(lock_);
    // The highest unit that differs decides, whatever stands below it.
    for (int unitId = std::max(maxUnitId, otherMoney.maxUnitId); unitId >= 1; --unitId) {
        const int difference = unitValues[unitId] - otherMoney.unitValues[unitId];
        if (difference != 0) return difference > 0 ? 1 : -1;
    }
    return 0;
}

Money& Money::add(const Money& money) {
    const std::scoped_lock held(lock_);
    int carry = 0;
    // Goes past the last unit of the addend only while a carry is left: 999 + 1 puts 0 in unit 1
    // and carries 1 into unit 2.
    for (int unitId = 1; unitId <= FULL_UNIT_SIZE && (unitId <= money.maxUnitId || carry != 0); ++unitId) {
        const int sum = unitValues[unitId] + money.unitValues[unitId] + carry;
        unitValues[unitId] = static_cast<int16_t>(sum % CARRY_UNIT_VALUE);
        carry = sum / CARRY_UNIT_VALUE;
    }
    if (carry != 0) setMaxValue();
    renewMaxUnitId();
    return *this;
}

Money& Money::subtract(const Money& money) {
    const std::scoped_lock held(lock_);
    // Settles results of zero or less first, so the loop below cannot end with a borrow left over.
    if (compareTo(money) <= 0) {
        setMinValue();
        return *this;
    }
    int borrow = 0;
    for (int unitId = 1; unitId <= maxUnitId; ++unitId) {
        const int difference = unitValues[unitId] - money.unitValues[unitId] - borrow;
        borrow = difference < 0;
        // For 1000 - 1, unit 1 gets -1 + 1000 = 999 and unit 2 gets 1 - 0 - 1 = 0.
        unitValues[unitId] = static_cast<int16_t>(difference + borrow * CARRY_UNIT_VALUE);
    }
    renewMaxUnitId();
    return *this;
}

Money& Money::multiply(double ratio) {
    const double thousandths = CARRY_UNIT_VALUE * ratio;
    // Converting a double of 2^63 or more to int64_t is undefined, so it is capped first. Negative
    // ratios and NaN fail the test in the next line and count as 0.
    if (thousandths >= 0x1p63) return multiply(INT64_MAX, true);
    return multiply(thousandths > 0 ? static_cast<int64_t>(thousandths) : 0, true);
}

// Long multiplication into a row wide enough for any product, so that nothing is lost before the end.
Money& Money::multiply(int64_t ratioVal, bool blowUp) {
    const std::scoped_lock held(lock_);
    std::array<int32_t, FULL_UNIT_SIZE + kUnitsOfLong + 2> product{};
    for (int shift = 0; ratioVal > 0; ++shift, ratioVal /= CARRY_UNIT_VALUE) {
        const auto digit = static_cast<int32_t>(ratioVal % CARRY_UNIT_VALUE);
        // Carries can wait: at most seven products of up to 999 * 999 meet in one place, which an
        // int32_t holds easily.
        for (int unitId = 1; unitId <= maxUnitId; ++unitId) product[unitId + shift] += unitValues[unitId] * digit;
    }
    for (int unitId = 1; unitId <= maxUnitId + kUnitsOfLong; ++unitId) {
        product[unitId + 1] += product[unitId] / CARRY_UNIT_VALUE;
        product[unitId] %= CARRY_UNIT_VALUE;
    }
    // With blowUp the ratio is in thousandths, and dropping the lowest unit divides by 1000. For
    // 12345 * 1.5 the row holds 500, 517 and 18, lowest first, and the result is 18517.
    const auto first = product.begin() + (blowUp ? 2 : 1);
    std::copy_n(first, FULL_UNIT_SIZE, unitValues.begin() + 1);
    if (std::any_of(first + FULL_UNIT_SIZE, product.end(), std::identity())) setMaxValue();
    renewMaxUnitId();
    return *this;
}

void Money::setMinValue() {
    const std::scoped_lock held(lock_);
    unitValues = {};
    maxUnitId = 0;
}

// Takes no lock itself; add and multiply call it while holding theirs.
void Money::setMaxValue() {
    std::fill(unitValues.begin() + 1, unitValues.end(), CARRY_UNIT_VALUE - 1);
    maxUnitId = FULL_UNIT_SIZE;
}

void Money::renewMaxUnitId() {
    maxUnitId = FULL_UNIT_SIZE;
    while (maxUnitId > 0 && unitValues[maxUnitId] == 0) --maxUnitId;
}

void Money::OnTest() {
    Money sum("3339189803");
    const Money addend("2577897210");
    sum += addend;
    sum.add(addend);
}

Money GrownPrice(Money price, int rate, int purchases) {
    // Single precision on purpose: both ends count a growth of 15 % as 1149 thousandths.
    const double ratio = static_cast<float>(int64_t{rate} + 10000) / 10000.0f;
    // Each round cuts to a whole amount, so the rounds cannot be merged into one power. At a rate
    // of 1500, a price of 1000 becomes 1149 and then 1320.
    for (int i = 0; i < purchases; ++i) price *= ratio;
    return price;
}

}  // namespace game
