/*
 * Keeps a float as its bit pattern XORed with a fixed mask, so the plain bits are not what lies in
 * the field. Reading applies the same mask again, which restores the exact bits. Arithmetic
 * unmasks, computes as a plain float and stores a newly masked result; comparison and text also
 * work on the unmasked value.
 */
#pragma once
#include <any>
#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "foundation/util/NumberFormat.h"

namespace Vantor::Security::AnitiCheatValue {

class cfloat {
public:
    // The same four bytes seen as a float, an int and single bytes (in memory order).
    union FloatIntBytesUnion {
        float f;
        std::int32_t i;
        struct {
            std::uint8_t b1, b2, b3, b4;
        };
    };
    static constexpr std::int32_t Mask = 0x3E9D6A5B;

    // A default value reads as 0.
    constexpr cfloat() noexcept : cfloat(0.0f) {}
    // The braces start the union on its float member; assigning `i` then makes that the active
    // one, and reads go through `i` too. 1.0f is 0x3F800000 and is stored as 0x011D6A5B; 0 is
    // stored as the mask itself.
    constexpr cfloat(float value) noexcept : _value{} { _value.i = std::bit_cast<std::int32_t>(value) ^ Mask; }
    constexpr operator float() const noexcept { return Value(); }

    constexpr float Value() const noexcept { return std::bit_cast<float>(_value.i ^ Mask); }
    constexpr void SetValue(float value) noexcept { _value.i = std::bit_cast<std::int32_t>(value) ^ Mask; }
    constexpr std::int32_t StoredField() const noexcept { return _value.i; }

    // Plain float rules: 0 equals -0, NaN equals nothing.
    friend constexpr bool operator==(cfloat a, cfloat b) noexcept { return a.Value() == b.Value(); }
    friend constexpr bool operator==(cfloat a, float b) noexcept { return a.Value() == b; }

    // Comparing stored fields would tell 0 from -0 and make a NaN equal to itself.
    constexpr bool Equals(cfloat other) const noexcept { return Value() == other.Value(); }
    constexpr bool Equals(float other) const noexcept { return Value() == other; }
    // An any holding a plain float is another type and gives false.
    bool Equals(const std::any& other) const {
        const cfloat* c = std::any_cast<cfloat>(&other);
        return c && Equals(*c);
    }
    constexpr std::int32_t GetHashCode() const noexcept { return std::bit_cast<std::int32_t>(Value()); }
    std::string ToString() const { return Vantor::Foundation::NumberText::FormatFloat(Value()); }
    std::string ToString(std::string_view format) const {
        return Vantor::Foundation::NumberText::FormatDouble(Value(), format);
    }

    // Float precision applies: from 16777216 on, adding 1 leaves the value unchanged.
    constexpr cfloat& operator++() noexcept { return *this = cfloat(Value() + 1.0f); }
    constexpr cfloat& operator--() noexcept { return *this = cfloat(Value() - 1.0f); }
    // The copy is taken before the step, so the caller gets the old value.
    constexpr cfloat operator++(int) noexcept {
        cfloat old = *this;
        ++*this;
        return old;
    }
    constexpr cfloat operator--(int) noexcept {
        cfloat old = *this;
        --*this;
        return old;
    }
    constexpr cfloat& operator+=(float n) noexcept { return *this = cfloat(Value() + n); }
    constexpr cfloat& operator-=(float n) noexcept { return *this = cfloat(Value() - n); }

private:
    FloatIntBytesUnion _value;
};

}  // namespace Vantor::Security::AnitiCheatValue

template <>
struct std::hash<Vantor::Security::AnitiCheatValue::cfloat> {
    size_t operator()(Vantor::Security::AnitiCheatValue::cfloat c) const noexcept {
        return std::hash<std::int32_t>()(c.GetHashCode());
    }
};
