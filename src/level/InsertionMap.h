#pragma once

#include <stdexcept>
#include <utility>
#include <vector>

namespace crumble {

// A small map that keeps its keys in insertion order: the level readers fill
// their tables in file order, and a writer gives them back the same way. Keys
// need only ==; lookups are linear, which suits the few entries a level has.
template <class Key, class Value>
class InsertionMap {
public:
    using Entry = std::pair<Key, Value>;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    void clear() { entries_.clear(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    bool Contains(const Key& key) const { return Find(key) != nullptr; }
    Value* Find(const Key& key) {
        for (Entry& entry : entries_) {
            if (entry.first == key) return &entry.second;
        }
        return nullptr;
    }
    const Value* Find(const Key& key) const {
        for (const Entry& entry : entries_) {
            if (entry.first == key) return &entry.second;
        }
        return nullptr;
    }
    // Throws std::out_of_range for a missing key.
    const Value& At(const Key& key) const {
        if (const Value* value = Find(key)) return *value;
        throw std::out_of_range("InsertionMap: no such key");
    }
    // A missing key is added at the end with a default value.
    Value& operator[](const Key& key) {
        if (Value* value = Find(key)) return *value;
        entries_.emplace_back(key, Value{});
        return entries_.back().second;
    }
    // False, and nothing changes, when the key is there already.
    bool Insert(Key key, Value value) {
        if (Contains(key)) return false;
        entries_.emplace_back(std::move(key), std::move(value));
        return true;
    }

private:
    std::vector<Entry> entries_;
};

}  // namespace crumble
