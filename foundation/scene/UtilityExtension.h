#pragma once
// Conditional calls and small collection helpers that serve every element type.
#include <algorithm>
#include <functional>
#include <iterator>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Random.h"

class UtilityExtension {
public:
    using When = std::function<bool()>;

    // Tests `condition` at once, in the calling frame, then once per frame; the first time it holds,
    // invokes `action` once. A null condition runs the action at once.
    static Engine::RoutineHandle ExecuteWhen(Engine::MonoBehaviour* host, std::function<void()> action,
                                             When condition);

    // The first element for which the predicate holds, else the type's default (so a found 0 and
    // "none" look the same for numbers).
    template <class Seq, class Pred>
    static auto Has(const Seq& sequence, Pred predicate) {
        using T = std::remove_cvref_t<decltype(*std::begin(sequence))>;
        for (const auto& e : sequence)
            if (predicate(e)) return T(e);
        return T{};
    }

    // A uniformly random element, or the default for an empty list.
    template <class T>
    static T Random(const std::vector<T>& list) {
        if (list.empty()) return T{};
        return list[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(list.size())))];
    }

    // A uniformly random value of a map (std::map, std::unordered_map), or the default when empty.
    template <class Map>
    requires requires { typename Map::mapped_type; }
    static typename Map::mapped_type Random(const Map& dictionary) {
        if (dictionary.empty()) return typename Map::mapped_type{};
        auto it = dictionary.begin();
        std::advance(it, Engine::Random::Range(0, static_cast<int>(dictionary.size())));
        return it->second;
    }

    template <class Map, class K>
    static typename Map::mapped_type GetValue(const Map& dictionary, const K& key) {
        auto it = dictionary.find(key);
        return it == dictionary.end() ? typename Map::mapped_type{} : it->second;
    }

    template <class Map, class K, class V>
    static void AddOrReplace(Map& dictionary, const K& key, V&& value) {
        dictionary.insert_or_assign(key, std::forward<V>(value));
    }

    // Adds only when the key is absent; true when it was added.
    template <class Map, class K, class V>
    static bool TryAdd(Map& dictionary, const K& key, V&& value) {
        return dictionary.try_emplace(key, std::forward<V>(value)).second;
    }

    template <class T, class U>
    static void AddNotRepeat(std::vector<T>& list, const U& value) {
        if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
    }

    // Index of the first equal element; -1 for a null or empty array or when absent.
    template <class T, class U>
    static int IndexOf(const std::vector<T>* array, const U& value) {
        if (!array) return -1;
        auto it = std::find(array->begin(), array->end(), value);
        return it == array->end() ? -1 : static_cast<int>(it - array->begin());
    }
    template <class T, class U>
    static int IndexOf(const std::vector<T>& array, const U& value) {
        return IndexOf(&array, value);
    }
};
