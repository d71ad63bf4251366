// Any bytes as a packet body read into a command, and as a byte stream cut into packets in pieces
// of several sizes: only the readers' own errors may come out, caught where a session catches them.
// A command read from any body writes bytes that read back to a command writing the same bytes.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <exception>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "online/engine/CommandHandle.h"
#include "online/game/GameWireTypes.h"
#include "online/wire/RoomTypes.h"
#include "online/wire/SerializableTypeRegister.h"
#include "online/wire/TcpPacketHandler.h"

namespace {

using CommandModel::CommandHandle;
using CommandModel::ReceiveContext;
using Protocol::MemoryStream;
using Protocol::SerializableTypeRegister;

// The room types and the game's too; the game's records are JSON texts whose numbers need not
// write back to the same text, so they are read here and kept out of the round trip.
const SerializableTypeRegister& WithGameTypes() {
    static SerializableTypeRegister* types = [] {
        auto* t = new SerializableTypeRegister();
        RoomServerModel::TypeRegister::Register(*t);
        Game::RegisterWireTypes(*t, [](int) { return nullptr; });
        return t;
    }();
    return *types;
}

// The body written by the command read from `data`, or "" when the reading fails as it may. With
// `mustWrite`, a command that was read but cannot be written is a fault.
std::string ReadAndWrite(const uint8_t* data, size_t size, const SerializableTypeRegister& types, bool mustWrite) {
    MemoryStream in(data, size);
    ReceiveContext context{types, nullptr, &CommandHandle::Default()};
    std::shared_ptr<CommandModel::ICommand> command;
    try {
        command = CommandHandle::Default().OnReceiveCommand(context, in);
    } catch (const std::exception&) {
        return {};
    }
    MemoryStream out;
    try {
        command->WriteToStream(out, types);
    } catch (const std::exception& e) {
        if (mustWrite) Fuzz::Fail(std::string("a command read cannot be written: ") + e.what());
        return {};
    }
    auto bytes = out.View();
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

void Frame(const uint8_t* data, size_t size, size_t piece) {
    ClientEngine::TcpPacketHandler handler(
        [](MemoryStream& packet) {
            ReceiveContext context{SerializableTypeRegister::Default(), nullptr, &CommandHandle::Default()};
            CommandHandle::Default().OnReceiveCommand(context, packet);
        },
        [](std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception&) {
            }
        });
    for (size_t at = 0; at < size; at += piece) handler.OnData(data, at, std::min(piece, size - at));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (Fuzz::Quiet(), true);
    (void)quiet;

    const std::string first = ReadAndWrite(data, size, SerializableTypeRegister::Default(), true);
    if (!first.empty()) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(first.data());
        const std::string second = ReadAndWrite(bytes, first.size(), SerializableTypeRegister::Default(), true);
        if (second != first) Fuzz::Fail("a command read from its own bytes writes other bytes");
    }
    ReadAndWrite(data, size, WithGameTypes(), false);

    Frame(data, size, size ? size : 1);
    Frame(data, size, size % 7 + 1);
    return 0;
}
