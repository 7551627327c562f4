// A map that is walked in insertion order.
#pragma once

#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

namespace platform {

// Look-up is logarithmic, removal linear. As with a vector, a change invalidates pointers and iterators.
template <class Key, class Value>
class OrderedMap {
public:
    using key_type = Key;
    using mapped_type = Value;
    using value_type = std::pair<Key, Value>;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) {
        // A key listed twice keeps its first place but takes its last value: {a, 1}, {b, 2}, {a,
        // 3} is walked as a = 3, b = 2.
        for (const auto& [key, value] : entries) (*this)[key] = value;
    }

    // Null when the key is absent.
    template <class Probe>
    const Value* Find(const Probe& key) const {
        const auto found = positions_.find(key);
        return found == positions_.end() ? nullptr : &entries_[found->second].second;
    }
    template <class Probe>
    Value* Find(const Probe& key) {
        return const_cast<Value*>(std::as_const(*this).Find(key));
    }

    template <class Probe>
    bool contains(const Probe& key) const {
        return positions_.contains(key);
    }

    // Unlike Find, an absent key throws std::out_of_range, from the look-up in positions_.
    const Value& at(const Key& key) const { return entries_[positions_.at(key)].second; }
    Value& at(const Key& key) { return entries_[positions_.at(key)].second; }

    // A key that is already there keeps its place.
    Value& operator[](const Key& key) {
        // The index offered is the one the new pair gets just below. For a key already present
        // try_emplace changes nothing and gives back the old index.
        const auto [position, added] = positions_.try_emplace(key, entries_.size());
        if (added) entries_.emplace_back(key, Value());
        return entries_[position->second].second;
    }

    bool erase(const Key& key) {
        const auto found = positions_.find(key);
        if (found == positions_.end()) return false;
        // Copied out first, because erasing from the map invalidates `found`.
        const size_t removed = found->second;
        positions_.erase(found);
        entries_.erase(entries_.begin() + removed);
        // Pairs behind the gap have moved up by one, so their indexes must follow. The comparison
        // counts as 1 or 0: with a, b, c at 0, 1, 2, erasing b leaves a at 0 and brings c to 1.
        for (auto& [_, position] : positions_) position -= position > removed;
        return true;
    }

    void clear() {
        entries_.clear();
        positions_.clear();
    }

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    // Both members must change together: positions_ holds for each key the index of its pair in
    // entries_, and the two have equal sizes.
    std::vector<value_type> entries_;
    std::map<Key, size_t, std::less<>> positions_;
};

}  // namespace platform
