#pragma once
// The dictionary operations of online play: merging a change set into a property set and the
// text form of a dictionary in log lines.
#include "online/wire/WireValue.h"

#include <string>

namespace ProtocolBuffers::DictionaryExtensions {

// Replaces the value of an existing key, else adds the entry.
void AddOrUpdate(Protocol::ValueMap& dic, const Protocol::Value& key, Protocol::Value value);
// A null value removes an existing key and is ignored for an absent one; any other value
// replaces or adds.
void AddOrUpdateOrRemove(Protocol::ValueMap& dic, const Protocol::Value& key, Protocol::Value value);
// The entry form for every entry of `changed`, in its order.
void AddOrUpdateOrRemove(Protocol::ValueMap& origin, const Protocol::ValueMap& changed);
// "{a=1,b=2,}"
std::string ToStringFull(const Protocol::ValueMap& dict);

}  // namespace ProtocolBuffers::DictionaryExtensions

namespace Protocol {

// The built-in types of the tagged encoding, the only ones the servers can read.
bool IsInternalType(const Value& value);

}  // namespace Protocol
