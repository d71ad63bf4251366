#pragma once
// Number texts for per-frame counters: -100..100 come from a table made once.
#include <map>
#include <string>

class FastIntToString {
public:
    // Cached texts are shared; others are made on demand (short enough never to allocate).
    static const std::string& ToStringFast(int i);
    static bool IsCached(int i) { return i >= -100 && i <= 100; }

private:
    static const std::map<int, std::string>& Dict();
};
