// A dictionary that shows its keys and values as two lists, in insertion order.
#pragma once

#include <fmt/core.h>

#include <algorithm>
#include <map>
#include <vector>

#include "core/debugger.h"

namespace game {

template <class K, class V>
class SuperDictionary {
public:
    SuperDictionary() = default;
    template <class Dictionary>
    requires requires { typename Dictionary::mapped_type; }
    explicit SuperDictionary(const Dictionary& entries) {
        for (const auto& [key, value] : entries) Add(key, value);
    }

    int Count() const { return static_cast<int>(keyList.size()); }
    const std::vector<K>& Keys() const { return keyList; }
    const std::vector<V>& Values() const { return valueList; }

    // A missing key throws std::out_of_range.
    V operator[](const K& key) const { return valueList[keyIndexDics.at(key)]; }

    void Set(const K& key, V value) {
        if (!ContainsKey(key)) return Add(key, std::move(value));
        valueList[keyIndexDics[key]] = std::move(value);
    }

    void Add(const K& key, V value) {
        if (!keyIndexDics.try_emplace(key, Count()).second) return Debugger::LogError(fmt::format("重复的Key!{}", key));
        keyList.push_back(key);
        valueList.push_back(std::move(value));
    }

    bool Remove(const K& key) {
        const auto removed = keyIndexDics.extract(key);
        if (!removed) return false;
        const int position = removed.mapped();
        for (int i = Count() - 1; i > position; --i) --keyIndexDics[keyList[i]];
        keyList.erase(keyList.begin() + position);
        valueList.erase(valueList.begin() + position);
        return true;
    }

    void Clear() { *this = {}; }

    bool ContainsKey(const K& key) const { return keyIndexDics.contains(key); }
    bool ContainsValue(const V& value) const { return std::ranges::find(valueList, value) != valueList.end(); }
    bool TryGetValue(const K& key, V& value) const {
        value = ContainsKey(key) ? (*this)[key] : V();
        return ContainsKey(key);
    }

    V GetLastValue() const { return valueList.empty() ? V() : valueList.back(); }
    V LastValue() const { return valueList.at(valueList.size() - 1); }
    bool isLastOne(const K& key) const { return !keyList.empty() && keyList.back() == key; }

    // Calls action(key, value, position) from the last entry to the first; it may remove its entry and later ones.
    void NoGCForEach(auto action) {
        for (int i = Count() - 1; i >= 0; --i) {
            if (i < Count()) action(K(keyList[i]), V(valueList[i]), i);
        }
    }

private:
    std::vector<K> keyList;
    std::vector<V> valueList;
    std::map<K, int> keyIndexDics;
};

}  // namespace game
