#include "online/engine/Command.h"

#include "online/wire/ProtocolParser.h"

namespace CommandModel {

void ICommand::WriteToStream(Protocol::MemoryStream& stream, const Protocol::SerializableTypeRegister& types) const {
    // The key is a tagged string (id 20), written without making a value of it.
    stream.WriteByte(20);
    ProtocolBuffers::ProtocolParser::WriteString(stream, Key());
    OnSend(stream, types);
}

}  // namespace CommandModel
