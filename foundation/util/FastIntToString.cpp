#include "foundation/util/FastIntToString.h"

const std::map<int, std::string>& FastIntToString::Dict() {
    static const std::map<int, std::string> dict = [] {
        std::map<int, std::string> d;
        for (int i = -100; i <= 100; ++i) d.emplace(i, std::to_string(i));
        return d;
    }();
    return dict;
}

const std::string& FastIntToString::ToStringFast(int i) {
    if (IsCached(i)) return Dict().at(i);
    // Valid until the next uncached call on the same thread; counters copy it into their label.
    thread_local std::string made;
    made = std::to_string(i);
    return made;
}
