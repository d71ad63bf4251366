#pragma once
// What the player's records need from the JSON mapper beyond plain fields: the scrambled values
// saved as {"Value": n}, and a dictionary that keeps its insertion order.
#include <stdexcept>
#include <utility>
#include <vector>

#include "foundation/anticheat/cbool.h"
#include "foundation/anticheat/cfloat.h"
#include "foundation/anticheat/cint.h"
#include "foundation/json/JsonMapper.h"

namespace Vantor::Security::AnitiCheatValue {

// Found by argument-dependent lookup: the saved form shows the plain value under "Value".
inline void JsonDescribe(Vantor::Data::Json::JsonTypeBuilder<cint>& t) {
    t.Property("Value", &cint::Value, &cint::SetValue);
}
inline void JsonDescribe(Vantor::Data::Json::JsonTypeBuilder<cfloat>& t) {
    t.Property("Value", &cfloat::Value, &cfloat::SetValue);
}
inline void JsonDescribe(Vantor::Data::Json::JsonTypeBuilder<cbool>& t) {
    t.Property("Value", &cbool::Value, &cbool::SetValue);
}

}  // namespace Vantor::Security::AnitiCheatValue

namespace GameClient {

using Vantor::Security::AnitiCheatValue::cint;

// A small dictionary in insertion order (its saved members keep the order they were added in).
template <class K, class V>
class InsertionMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    void clear() { items_.clear(); }

    iterator find(const K& key) {
        for (auto it = items_.begin(); it != items_.end(); ++it)
            if (it->first == key) return it;
        return items_.end();
    }
    const_iterator find(const K& key) const {
        for (auto it = items_.begin(); it != items_.end(); ++it)
            if (it->first == key) return it;
        return items_.end();
    }
    bool contains(const K& key) const { return find(key) != end(); }
    std::pair<iterator, bool> emplace(K key, V value) {
        auto it = find(key);
        if (it != end()) return {it, false};
        items_.emplace_back(std::move(key), std::move(value));
        return {items_.end() - 1, true};
    }
    // Adds a default value at the end when the key is new.
    V& operator[](const K& key) { return emplace(key, V{}).first->second; }
    // The value; std::out_of_range when the key is absent.
    const V& at(const K& key) const {
        auto it = find(key);
        if (it == end()) throw std::out_of_range("key not in the dictionary");
        return it->second;
    }
    V& at(const K& key) {
        auto it = find(key);
        if (it == end()) throw std::out_of_range("key not in the dictionary");
        return it->second;
    }
    bool operator==(const InsertionMap&) const = default;

private:
    std::vector<value_type> items_;
};

}  // namespace GameClient
