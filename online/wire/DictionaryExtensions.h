#pragma once
// The dictionary operations of online play: merging a change set into a property set and the
// text form of a dictionary in log lines.
#include "online/wire/MemoryStream.h"
#include "online/wire/WireValue.h"

#include <string>

namespace Protocol {
class SerializableTypeRegister;
}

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

// The bytes-dict of a property dictionary: the same keys, each value replaced by a byte array
// holding its tagged form (null as the array 00), so that the servers store and forward values of
// the game's types without knowing them.
Protocol::ValueMap PropToBytesDict(const Protocol::ValueMap& originDict, const Protocol::SerializableTypeRegister& types);
// Back again; every value must be a byte array. Entries that decode to null are left out unless
// `allowNull` (a change set keeps them: a null removes its key when merged).
Protocol::ValueMap BytesDictToProp(const Protocol::ValueMap& bytesDict, bool allowNull,
                                   const Protocol::SerializableTypeRegister& types);
// A bytes-dict as a tagged dictionary field, written and read (null reads as empty).
void WriteBytesDict(Protocol::MemoryStream& stream, const Protocol::ValueMap& props,
                    const Protocol::SerializableTypeRegister& types);
Protocol::ValueMap ReadBytesDict(Protocol::MemoryStream& stream, bool allowNull,
                                 const Protocol::SerializableTypeRegister& types);
// A plain tagged dictionary field (null reads as empty).
Protocol::ValueMap ReadDict(Protocol::MemoryStream& stream, const Protocol::SerializableTypeRegister& types);

}  // namespace ProtocolBuffers::DictionaryExtensions

namespace Protocol {

// The built-in types of the tagged encoding, the only ones the servers can read.
bool IsInternalType(const Value& value);

}  // namespace Protocol
