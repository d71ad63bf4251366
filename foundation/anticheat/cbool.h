/*
 * Holds a bool as one of two fixed 32-bit codes instead of 0 or 1. Writing picks a code, and
 * reading compares the field with the true code. Text and hash come from the value read, while two
 * cbools are compared by their stored codes.
 */
#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <string>

namespace Vantor::Security::AnitiCheatValue {

class cbool {
public:
    static constexpr std::int32_t TrueCode = 0x6B1D2C47;
    static constexpr std::int32_t FalseCode = 0x19E4A38D;

    constexpr cbool() noexcept : _value(FalseCode) {}
    constexpr cbool(bool value) noexcept : _value(value ? TrueCode : FalseCode) {}
    constexpr operator bool() const noexcept { return _value == TrueCode; }

    constexpr bool Value() const noexcept { return _value == TrueCode; }
    constexpr void SetValue(bool value) noexcept { _value = value ? TrueCode : FalseCode; }

    // Any field other than the true code reads as false.
    constexpr std::int32_t StoredField() const noexcept { return _value; }
    // Takes the field as it is, without checking that it is one of the two codes.
    static constexpr cbool FromStoredField(std::int32_t field) noexcept {
        cbool c;
        c._value = field;
        return c;
    }

    // Compares codes, not readings: a field of 0 reads as false but differs from cbool(false).
    friend constexpr bool operator==(cbool a, cbool b) noexcept { return a._value == b._value; }
    friend constexpr bool operator==(cbool a, bool b) noexcept { return a.Value() == b; }

    constexpr bool Equals(cbool other) const noexcept { return _value == other._value; }
    constexpr bool Equals(bool other) const noexcept { return Value() == other; }
    // An empty any, or one holding a plain bool, gives a null pointer and so false.
    bool Equals(const std::any& other) const {
        const cbool* c = std::any_cast<cbool>(&other);
        return c && Equals(*c);
    }
    constexpr std::int32_t GetHashCode() const noexcept { return Value() ? 1 : 0; }
    std::string ToString() const { return Value() ? "True" : "False"; }

private:
    std::int32_t _value;
};

}  // namespace Vantor::Security::AnitiCheatValue

template <>
struct std::hash<Vantor::Security::AnitiCheatValue::cbool> {
    size_t operator()(Vantor::Security::AnitiCheatValue::cbool c) const noexcept { return c.GetHashCode() ? 1u : 0u; }
};
