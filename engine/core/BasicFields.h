/*
 * Converts field values to and from Value and copies them on clone, through a FieldTraits
 * specialisation picked at compile time by the field's type. Read returns false for a value of the
 * wrong form, Write produces a form that Read accepts, and Copy is plain assignment except for
 * lists, which pass each element to its own traits. The vector-like types share ReadFloats and
 * WriteFloats, which treat them as a run of floats.
 */
#pragma once
// Field types that templates and scenes can set: numbers, flags, enumerations, text, vectors,
// rotations (Euler degrees or x, y, z, w) and lists of these. Handles are in Fields.h.
#include "engine/core/Type.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <string>
#include <type_traits>
#include <vector>

namespace Engine {

// Plain values copy by assignment on clone.
template <class T>
struct PlainFieldCopy {
    static void Copy(T& dst, const T& src, const CloneMap&) { dst = src; }
};

// The condition selects this version for numbers, bool and enumerations. Enumerations are stored
// by number, so renumbering an enum changes what existing data means.
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_arithmetic_v<T> || std::is_enum_v<T>>> : PlainFieldCopy<T> {
    static bool Read(const Value& v, T& out, FieldContext&) {
        if (!v.IsNumber()) return false;
        // A bool field also accepts numbers: 0 is false, and any other integer is true.
        if constexpr (std::is_same_v<T, bool>)
            out = v.kind == Value::Kind::Bool ? v.b : v.AsInt() != 0;
        else if constexpr (std::is_floating_point_v<T>)
            out = static_cast<T>(v.AsDouble());
        else
            out = static_cast<T>(v.AsInt());
        return true;
    }
    static Value Write(const T& v) {
        if constexpr (std::is_same_v<T, bool>)
            return Value(v);
        else if constexpr (std::is_floating_point_v<T>)
            return Value(double(v));
        else
            return Value(static_cast<int64_t>(v));
    }
};

template <>
struct FieldTraits<std::string> : PlainFieldCopy<std::string> {
    static bool Read(const Value& v, std::string& out, FieldContext&) {
        if (v.kind != Value::Kind::String) return false;
        out = v.s;
        return true;
    }
    static Value Write(const std::string& v) { return Value(v); }
};

namespace detail {
// Callers pass the address of the first component, so their types must keep the components as
// adjacent floats in the order they are listed in the data.
bool ReadFloats(const Value& v, float* out, size_t n);
Value WriteFloats(const float* in, size_t n);
}  // namespace detail

template <>
struct FieldTraits<Vector2> : PlainFieldCopy<Vector2> {
    static bool Read(const Value& v, Vector2& out, FieldContext&) { return detail::ReadFloats(v, &out.x, 2); }
    static Value Write(const Vector2& v) { return detail::WriteFloats(&v.x, 2); }
};
template <>
struct FieldTraits<Vector3> : PlainFieldCopy<Vector3> {
    static bool Read(const Value& v, Vector3& out, FieldContext&) { return detail::ReadFloats(v, &out.x, 3); }
    static Value Write(const Vector3& v) { return detail::WriteFloats(&v.x, 3); }
};
template <>
struct FieldTraits<Quaternion> : PlainFieldCopy<Quaternion> {
    // Three numbers are Euler degrees, four are x, y, z, w.
    static bool Read(const Value& v, Quaternion& out, FieldContext&) {
        // Three numbers are tried first, so ReadFloats has to refuse a list of another length;
        // otherwise x, y, z, w would be taken for Euler angles. Reading into f keeps out unchanged
        // on failure.
        float f[4];
        if (detail::ReadFloats(v, f, 3)) {
            out = Quaternion::Euler(f[0], f[1], f[2]);
            return true;
        }
        if (detail::ReadFloats(v, f, 4)) {
            out = Quaternion::Normalize({f[0], f[1], f[2], f[3]});
            return true;
        }
        return false;
    }
    // Writes four numbers, so a saved rotation is read back as x, y, z, w with no conversion
    // through Euler angles.
    static Value Write(const Quaternion& q) { return detail::WriteFloats(&q.x, 4); }
};

template <>
struct FieldTraits<Vector4> : PlainFieldCopy<Vector4> {
    static bool Read(const Value& v, Vector4& out, FieldContext&) { return detail::ReadFloats(v, &out.x, 4); }
    static Value Write(const Vector4& v) { return detail::WriteFloats(&v.x, 4); }
};
// [r, g, b] (opaque) or [r, g, b, a], each 0..1.
template <>
struct FieldTraits<Color> : PlainFieldCopy<Color> {
    static bool Read(const Value& v, Color& out, FieldContext&) {
        // Alpha starts at 1 for the three-number form, which supplies only f[0] to f[2].
        float f[4] = {0, 0, 0, 1};
        if (!detail::ReadFloats(v, f, 4) && !detail::ReadFloats(v, f, 3)) return false;
        out = Color(f[0], f[1], f[2], f[3]);
        return true;
    }
    static Value Write(const Color& c) { return detail::WriteFloats(&c.r, 4); }
};
// A list of keys, each [time, value] or [time, value, inTangent, outTangent].
template <>
struct FieldTraits<AnimationCurve> : PlainFieldCopy<AnimationCurve> {
    static bool Read(const Value& v, AnimationCurve& out, FieldContext&) {
        if (v.kind != Value::Kind::Array) return false;
        std::vector<Keyframe> keys;
        for (const Value& k : v.items) {
            // Declared inside the loop so that each [time, value] key gets tangents of 0, not
            // those of the key before it.
            float f[4] = {0, 0, 0, 0};
            if (!detail::ReadFloats(k, f, 4) && !detail::ReadFloats(k, f, 2)) return false;
            keys.emplace_back(f[0], f[1], f[2], f[3]);
        }
        out = AnimationCurve(std::move(keys));
        return true;
    }
    static Value Write(const AnimationCurve& c) {
        std::vector<Value> keys;
        // Relies on Keyframe holding its time, value and two tangents side by side, in the order
        // Read expects.
        for (const Keyframe& k : c.keys()) keys.push_back(detail::WriteFloats(&k.time, 4));
        return Value::Array(std::move(keys));
    }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static bool Read(const Value& v, std::vector<T>& out, FieldContext& ctx) {
        if (v.kind != Value::Kind::Array) return false;
        // Filled apart from out, so one bad element rejects the whole list and leaves the field as
        // it was. An empty list is valid and empties the field.
        std::vector<T> items(v.items.size());
        for (size_t k = 0; k < items.size(); ++k)
            if (!FieldTraits<T>::Read(v.items[k], items[k], ctx)) return false;
        out = std::move(items);
        return true;
    }
    static void Copy(std::vector<T>& dst, const std::vector<T>& src, const CloneMap& map) {
        // Where T can be assigned, this first carries over whatever an element's own Copy leaves
        // unset; the loop then runs that Copy with the clone map. Otherwise resize creates the
        // elements and the loop alone fills them.
        if constexpr (std::is_copy_assignable_v<T>) dst = src;
        dst.resize(src.size());
        for (size_t k = 0; k < src.size(); ++k) FieldTraits<T>::Copy(dst[k], src[k], map);
    }
    static Value Write(const std::vector<T>& v) {
        std::vector<Value> items;
        for (const auto& e : v) items.push_back(FieldTraits<T>::Write(e));
        return Value::Array(std::move(items));
    }
};

}  // namespace Engine
