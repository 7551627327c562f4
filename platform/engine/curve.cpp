/*
 * Reads keys from JSON and evaluates the cubic between the two keys around a time. Read refuses
 * times that do not rise, because Evaluate finds its span by binary search and divides by the
 * span's length. Slopes are value per unit of time, one for each side of a key.
 */
#include "engine/curve.h"

#include <algorithm>

#include "base/json.h"

namespace platform {
namespace {

Curve Named(const std::string& name) {
    const auto ramp = [](float start, float end) { return Curve({{0, 0, start, start}, {1, 1, end, end}}); };
    if (name == "linear") return ramp(1, 1);
    if (name == "easeIn") return ramp(0, 2);
    if (name == "easeOut") return ramp(2, 0);
    if (name == "easeInOut") return ramp(0, 0);
    // Starting this steeply carries the curve past its end value: it peaks near 1.1 at time 0.58,
    // then settles back to 1.
    if (name == "overshoot") return ramp(4.7f, 0);
    throw JsonError("unknown curve \"" + name + "\"");
}

float Secant(const Curve::Key& a, const Curve::Key& b) { return (b.value - a.value) / (b.time - a.time); }

float GentleSlope(const std::vector<Curve::Key>& keys, size_t i) {
    if (keys.size() < 2) return 0;
    if (i == 0) return Secant(keys[0], keys[1]);
    const float before = Secant(keys[i - 1], keys[i]);
    if (i + 1 == keys.size()) return before;
    const float after = Secant(keys[i], keys[i + 1]);
    // The harmonic mean stays below twice the smaller slope, which keeps the curve between its
    // keys: 1 and 3 give 1.5. At a peak, a dip or a level stretch the product is not positive, and
    // the key lies flat.
    return before * after > 0 ? 2 * before * after / (before + after) : 0;
}

}  // namespace

Curve Curve::Read(const JsonValue& json) {
    if (json.IsNumber()) return Curve({Key{0, json.AsFloat()}});
    if (json.IsString()) return Named(json.AsString());

    const auto rows = FromJson<std::vector<std::vector<float>>>(json);
    std::vector<Key> keys;
    for (const auto& row : rows) {
        if (row.size() != 2 && row.size() != 4) throw JsonError("a key is [time, value] or [time, value, in, out]");
        if (!keys.empty() && row[0] <= keys.back().time) throw JsonError("the keys' times must rise");
        keys.push_back({row[0], row[1]});
    }
    // A second pass, since GentleSlope also looks at the key that follows.
    for (size_t i = 0; i < keys.size(); ++i) {
        keys[i].inSlope = rows[i].size() == 4 ? rows[i][2] : GentleSlope(keys, i);
        keys[i].outSlope = rows[i].size() == 4 ? rows[i][3] : keys[i].inSlope;
    }
    return Curve(std::move(keys));
}

float Curve::Evaluate(float time, float fallback) const {
    if (keys_.empty()) return fallback;
    // The first key later than `time`, so a time exactly on a key starts a span there with t = 0
    // and gives that key's value.
    const auto next = std::ranges::upper_bound(keys_, time, {}, &Key::time);
    if (next == keys_.begin()) return keys_.front().value;
    if (next == keys_.end()) return keys_.back().value;

    const Key &a = next[-1], &b = *next;
    const float span = b.time - a.time, t = (time - a.time) / span, u = 1 - t;
    return a.value + (b.value - a.value) * t * t * (3 - 2 * t) + span * t * u * (a.outSlope * u - b.inSlope * t);
}

}  // namespace platform
