#include "online/wire/DictionaryExtensions.h"

namespace ProtocolBuffers::DictionaryExtensions {

void AddOrUpdate(Protocol::ValueMap& dic, const Protocol::Value& key, Protocol::Value value) {
    dic.Set(key, std::move(value));
}

void AddOrUpdateOrRemove(Protocol::ValueMap& dic, const Protocol::Value& key, Protocol::Value value) {
    if (value.IsNull())
        dic.Remove(key);
    else
        dic.Set(key, std::move(value));
}

void AddOrUpdateOrRemove(Protocol::ValueMap& origin, const Protocol::ValueMap& changed) {
    for (const auto& [key, value] : changed) AddOrUpdateOrRemove(origin, key, value);
}

std::string ToStringFull(const Protocol::ValueMap& dict) {
    std::string out = "{";
    for (const auto& [key, value] : dict) out += key.ToString() + "=" + value.ToString() + ",";
    return out + "}";
}

}  // namespace ProtocolBuffers::DictionaryExtensions

namespace Protocol {

bool IsInternalType(const Value& value) {
    switch (value.kind()) {
    case Value::Kind::Bool:
    case Value::Kind::Int:
    case Value::Kind::Float:
    case Value::Kind::Double:
    case Value::Kind::Long:
    case Value::Kind::String:
    case Value::Kind::Bytes:
    case Value::Kind::Array:
    case Value::Kind::List:
    case Value::Kind::Dict: return true;
    default: return false;
    }
}

}  // namespace Protocol
