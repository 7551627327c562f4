// A whole amount from 0 to 1000^255 - 1, kept in base 1000: unit 1 holds the ones, unit 2 the thousands.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "net/messages/common.h"

namespace game {

// Results stop at zero and at the largest amount. Nothing but the texts and lists allocates.
class Money {
public:
    static constexpr int FULL_UNIT_SIZE = 255;
    static constexpr int CARRY_UNIT_VALUE = 1000;
    static constexpr int64_t serialVersionUID = 6603085577616010209;

    // The services use Money too, so it knows neither the game's tables nor its log. DataManager fills these in.
    struct Hooks {
        std::string (*unitName)(int unitId);
        void (*logError)(const std::string& text);
    };
    static Hooks hooks;

    Money() = default;
    Money(const Money& money) { init(money); }
    explicit Money(const std::vector<MoneyInfo>& values) { init(values); }
    explicit Money(const std::map<int, int>& values) { init(values); }
    explicit Money(const std::vector<int>& values) { init(values); }
    explicit Money(std::string_view values) { init(values); }
    explicit Money(int64_t value);
    Money& operator=(const Money& money);

    // An empty source gives false and changes nothing. A bad unit is logged, and gives false and zero.
    bool init(const std::vector<MoneyInfo>& values);
    bool init(const std::map<int, int>& values);
    bool init(const std::vector<int>& values);
    bool init(const Money& money);
    // Throws a text::FormatError for a text that is not a number.
    bool init(std::string_view values);

    // "12345"
    std::string getStringValue() const;
    // "12.3K"
    std::string Tips() const { return GetTipStr(1); }
    // The full text up to that unit, the short one above it.
    std::string GetTipStr(uint8_t _maxUnitId) const;
    std::string ToString() const;
    // As sent on the wire. Zero is unit 1 with value 0, because an empty list would change nothing.
    std::vector<MoneyInfo> ToInfoList() const;

    int compareTo(const Money& otherMoney) const;
    // Whether it is the same object; amounts are compared with compareTo.
    bool Equals(const Money& other) const { return this == &other; }
    size_t GetHashCode() const { return reinterpret_cast<size_t>(this); }

    // The units that are not 0.
    std::map<uint8_t, int16_t> getUnitValues() const;
    void setUnitValues(const std::map<uint8_t, int16_t>& units);
    uint8_t getMaxUnitId() const { return maxUnitId; }
    void setMaxUnitId(uint8_t unitId) { maxUnitId = unitId; }

    Money& add(const Money& money);
    Money& subtract(const Money& money);
    Money& multiply(int ratio) { return multiply(ratio, false); }
    // The ratio is first cut to whole thousandths, and the product to a whole amount.
    Money& multiply(double ratio);
    Money& divide(double ratioVal) { return multiply(1.0 / ratioVal); }
    void setMinValue();

    Money& operator+=(const Money& money) { return add(money); }
    Money& operator+=(int64_t value) { return add(Money(value)); }
    Money& operator-=(const Money& money) { return subtract(money); }
    Money& operator-=(int64_t value) { return subtract(Money(value)); }
    Money& operator*=(int ratio) { return multiply(ratio); }
    Money& operator*=(double ratio) { return multiply(ratio); }
    std::strong_ordering operator<=>(const Money& other) const { return compareTo(other) <=> 0; }
    std::strong_ordering operator<=>(int64_t value) const { return *this <=> Money(value); }
    bool operator==(int64_t value) const { return compareTo(Money(value)) == 0; }

    static void OnTest();

private:
    bool TakeUnit(uint8_t unitId, int16_t unitVal);
    Money& multiply(int64_t ratioVal, bool blowUp);
    void setMaxValue();
    void renewMaxUnitId();

    std::array<int16_t, FULL_UNIT_SIZE + 1> unitValues{};  // by unit id; [0] is not used
    uint8_t maxUnitId = 0;
    mutable std::recursive_mutex lock_;
};

// A price after so many purchases, growing by `rate` ten-thousandths with each. Shown and charged alike.
Money GrownPrice(Money price, int rate, int purchases);

}  // namespace game
