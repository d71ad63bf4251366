#pragma once
// Type names as the game's data layer reports them in messages ("System.Int32", ...), so error
// texts read the same whatever compiler built the program.
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace Vantor::Data::Json {

std::string DemangledTypeName(const std::type_info& type);

template <class T>
struct JsonTypeNameOf {
    static std::string Get() { return DemangledTypeName(typeid(T)); }
};

template <class T>
std::string JsonTypeName() {
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<U, bool>) return "System.Boolean";
    else if constexpr (std::is_same_v<U, char>) return "System.Char";
    else if constexpr (std::is_same_v<U, std::string>) return "System.String";
    else if constexpr (std::is_same_v<U, float>) return "System.Single";
    else if constexpr (std::is_same_v<U, double>) return "System.Double";
    else if constexpr (std::is_integral_v<U>) {
        constexpr bool s = std::is_signed_v<U>;
        if constexpr (sizeof(U) == 1) return s ? "System.SByte" : "System.Byte";
        else if constexpr (sizeof(U) == 2) return s ? "System.Int16" : "System.UInt16";
        else if constexpr (sizeof(U) == 4) return s ? "System.Int32" : "System.UInt32";
        else return s ? "System.Int64" : "System.UInt64";
    } else return JsonTypeNameOf<U>::Get();
}

} // namespace Vantor::Data::Json
