// A smooth curve through keys, flat before the first and after the last.
#pragma once

#include <vector>

namespace platform {

class JsonValue;

class Curve {
public:
    struct Key {
        float time = 0, value = 0, inSlope = 0, outSlope = 0;
    };

    Curve() = default;
    explicit Curve(std::vector<Key> keys) : keys_(std::move(keys)) {}

    // A number for a constant; "linear", "easeIn", "easeOut", "easeInOut" or "overshoot" from (0, 0) to (1, 1); or
    // keys [time, value], whose slopes are chosen so that the curve never swings past them, or [time, value, in, out].
    static Curve Read(const JsonValue& json);

    bool IsEmpty() const { return keys_.empty(); }
    float EndTime() const { return keys_.empty() ? 0 : keys_.back().time; }
    // An empty curve gives `fallback`.
    float Evaluate(float time, float fallback = 0) const;

private:
    std::vector<Key> keys_;
};

}  // namespace platform
