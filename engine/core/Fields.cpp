/*
 * Converts small float tuples to and from loose values: reading takes an array or a map keyed x,
 * y, z, w, writing gives an array.
 */
#include "engine/core/BasicFields.h"

namespace Engine::detail {

// On false, `out` may already hold the elements read before the bad one.
bool ReadFloats(const Value& v, float* out, size_t n) {
    if (v.kind == Value::Kind::Array) {
        if (v.items.size() != n) return false;
        for (size_t k = 0; k < n; ++k) {
            if (!v.items[k].IsNumber()) return false;
            out[k] = static_cast<float>(v.items[k].AsDouble());
        }
        return true;
    }
    if (v.kind == Value::Kind::Map) {
        static const char* const keys[4] = {"x", "y", "z", "w"};
        // Equal counts plus finding each key rule out extra keys.
        if (n > 4 || v.members.size() != n) return false;
        for (size_t k = 0; k < n; ++k) {
            const Value* e = v.Find(keys[k]);
            if (!e || !e->IsNumber()) return false;
            out[k] = static_cast<float>(e->AsDouble());
        }
        return true;
    }
    return false;
}

Value WriteFloats(const float* in, size_t n) {
    std::vector<Value> items;
    for (size_t k = 0; k < n; ++k) items.emplace_back(double(in[k]));
    return Value::Array(std::move(items));
}

}  // namespace Engine::detail
