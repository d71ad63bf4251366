#pragma once
// Amounts a player might edit in memory are kept in these: the stored field is a fixed reversible
// transform of the value, never the value itself.
#include <any>
#include <cstdint>
#include <functional>
#include <string>

namespace Vantor::Security::AnitiCheatValue {

class cint {
public:
    static constexpr std::int32_t Mask = 0x5A3C96E1;

    // A default amount reads as 0 (not as whatever a zero field would unmask to).
    constexpr cint() noexcept : _value(Mask) {}
    constexpr cint(std::int32_t value) noexcept : _value(value ^ Mask) {}
    constexpr operator std::int32_t() const noexcept { return _value ^ Mask; }

    constexpr std::int32_t Value() const noexcept { return _value ^ Mask; }
    constexpr void SetValue(std::int32_t value) noexcept { _value = value ^ Mask; }

    // The stored field itself, for inspection and for records filled byte by byte.
    constexpr std::int32_t StoredField() const noexcept { return _value; }
    static constexpr cint FromStoredField(std::int32_t field) noexcept {
        cint c;
        c._value = field;
        return c;
    }

    friend constexpr bool operator==(cint a, cint b) noexcept { return a._value == b._value; }
    friend constexpr bool operator==(cint a, std::int32_t b) noexcept { return a.Value() == b; }

    constexpr bool Equals(cint other) const noexcept { return _value == other._value; }
    constexpr bool Equals(std::int32_t other) const noexcept { return Value() == other; }
    // Only another cint can be equal; a plain int of the same value is another type.
    bool Equals(const std::any& other) const {
        const cint* c = std::any_cast<cint>(&other);
        return c && Equals(*c);
    }
    constexpr std::int32_t GetHashCode() const noexcept { return Value(); }
    std::string ToString() const { return std::to_string(Value()); }

    // Two's complement wrap, like plain 32-bit arithmetic.
    constexpr cint& operator++() noexcept { return *this = Wrap(Value(), 1); }
    constexpr cint& operator--() noexcept { return *this = Wrap(Value(), -1); }
    constexpr cint operator++(int) noexcept {
        cint old = *this;
        ++*this;
        return old;
    }
    constexpr cint operator--(int) noexcept {
        cint old = *this;
        --*this;
        return old;
    }
    // "a += n" reads, adds and stores, as with a plain int.
    constexpr cint& operator+=(std::int32_t n) noexcept { return *this = Wrap(Value(), n); }
    constexpr cint& operator-=(std::int32_t n) noexcept { return *this = Wrap(Value(), -static_cast<std::int64_t>(n)); }

private:
    static constexpr cint Wrap(std::int32_t value, std::int64_t delta) noexcept {
        return cint(static_cast<std::int32_t>(static_cast<std::uint32_t>(value) + static_cast<std::uint32_t>(delta)));
    }

    std::int32_t _value;
};

inline std::string operator+(const std::string& text, cint value) { return text + value.ToString(); }
inline std::string operator+(cint value, const std::string& text) { return value.ToString() + text; }

}  // namespace Vantor::Security::AnitiCheatValue

template <>
struct std::hash<Vantor::Security::AnitiCheatValue::cint> {
    size_t operator()(Vantor::Security::AnitiCheatValue::cint c) const noexcept {
        return std::hash<std::int32_t>()(c.GetHashCode());
    }
};
