#pragma once
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

// Table rows by key, kept in the order they were read: screens and draws walk the rows in table order.
// Rows sit in one flat array; the index answers lookups. Moving the map keeps row addresses.
template <class K, class V>
class FOrderedMap {
public:
    using Entry = std::pair<K, V>;

    // Adds a row; false (and nothing changes) when the key is already present.
    bool Add(const K& key, V value) {
        if (!_Index.emplace(key, _Entries.size()).second) return false;
        _Entries.emplace_back(key, std::move(value));
        return true;
    }
    // The row of a key, created empty when missing.
    V& GetOrAdd(const K& key) {
        auto [it, added] = _Index.emplace(key, _Entries.size());
        if (added) _Entries.emplace_back(key, V{});
        return _Entries[it->second].second;
    }

    const V* Find(const K& key) const {
        auto it = _Index.find(key);
        return it == _Index.end() ? nullptr : &_Entries[it->second].second;
    }
    V* Find(const K& key) {
        auto it = _Index.find(key);
        return it == _Index.end() ? nullptr : &_Entries[it->second].second;
    }
    bool Contains(const K& key) const { return _Index.count(key) != 0; }

    std::size_t size() const { return _Entries.size(); }
    bool empty() const { return _Entries.empty(); }
    void clear() {
        _Entries.clear();
        _Index.clear();
    }

    auto begin() const { return _Entries.begin(); }
    auto end() const { return _Entries.end(); }

private:
    std::vector<Entry> _Entries;
    std::unordered_map<K, std::size_t> _Index;
};
