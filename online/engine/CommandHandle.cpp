/*
 * Builds a sorted table from command key to factory and uses it to turn a packet body into a
 * filled command. The constructor makes one object per factory to learn its key, and lookups then
 * run as a binary search. Reading a body takes the key, makes a fresh command and lets it read its
 * own fields. A reply comes back into the same reading for its inner command, on the same stream.
 * The table does not change after construction.
 */
#include "online/engine/CommandHandle.h"

#include "online/engine/Rpc.h"
#include "online/room/RoomCommands.h"
#include "online/wire/BlockRecycler.h"
#include "online/wire/Logging.h"
#include "online/wire/ProtocolParser.h"
#include "online/wire/SerializableTypeRegister.h"
#include "online/wire/ServerCommands.h"

#include <algorithm>

namespace CommandModel {

namespace {

// Each instantiation is a plain function, so its address fits CommandFactory and the table below
// can be constexpr.
template <class T>
std::shared_ptr<ICommand> Make() {
    return Protocol::MakeRecycled<T>();
}

using namespace RoomBasedClient;
using namespace ClientEngine;

constexpr CommandFactory All[] = {
    // room commands
    Make<BeenKick>, Make<ChangeMasterClient>, Make<KickPlayer>, Make<PlayerJoinRoom>, Make<PlayerLeaveRoom>,
    Make<PlayerRpc>, Make<ViewRpc>, Make<ViewUpdate>, Make<SetPlayerProp>, Make<SetRoomSelfProp>,
    Make<SetRoomLobbyProp>, Make<SetRoomOtherProp>,
    // keep-alive
    Make<Ping>, Make<Pong>,
    // requests
    Make<FetchRoomsRequest>, Make<CreateRoomInLobbyRequest>, Make<JoinRoomInLobbyRequest>,
    Make<CreateRoomInRoomServerRequest>, Make<JoinRoomInRoomServerRequest>,
    // replies
    Make<RpcReply>, Make<FetchRoomsReply>, Make<CreateRoomInLobbyReply>, Make<JoinRoomInLobbyReply>,
    Make<CreateRoomInRoomServerReply>, Make<JoinRoomInRoomServerReply>};

// Has to equal the tag byte that ICommand::WriteToStream puts before the key.
constexpr uint8_t StringId = 20;

}  // namespace

std::span<const CommandFactory> CommandHandle::AllCommands() { return All; }

CommandHandle::CommandHandle() : CommandHandle(All) {}

CommandHandle::CommandHandle(std::span<const CommandFactory> factories, Logging::ILog* log) {
    for (CommandFactory make : factories) {
        std::string key = make()->Key();
        // sorted_ is still in insertion order here, so duplicates are looked for one by one; Find
        // works only after the sort below.
        const bool taken = std::any_of(sorted_.begin(), sorted_.end(), [&](const Entry& e) { return e.key == key; });
        if (taken) {
            if (log) log->Warn("Found duplicate command key : " + key + " ,Will skip this");
            continue;
        }
        if (log) log->Debug("find command:" + key);
        sorted_.push_back({std::move(key), make});
    }
    std::sort(sorted_.begin(), sorted_.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
}

const CommandHandle& CommandHandle::Default() {
    static const CommandHandle handle;
    return handle;
}

const CommandHandle::Entry* CommandHandle::Find(std::string_view key) const {
    // lower_bound gives the first key not less than the one sought, which may be a different key
    // or the end, hence the check of both afterwards.
    auto it = std::lower_bound(sorted_.begin(), sorted_.end(), key,
                               [](const Entry& e, std::string_view k) { return std::string_view(e.key) < k; });
    return it != sorted_.end() && it->key == key ? &*it : nullptr;
}

std::shared_ptr<ICommand> CommandHandle::GetCommand(std::string_view key) const {
    const Entry* entry = Find(key);
    if (!entry) throw CommandNotFoundException("Command " + std::string(key) + " Not Found");
    return entry->make();
}

std::shared_ptr<ICommand> CommandHandle::OnReceiveCommand(ReceiveContext& context, Protocol::MemoryStream& stream) const {
    const size_t start = stream.Position();
    std::shared_ptr<ICommand> command;
    // Every key in use is a string: it is looked up where it lies in the body.
    if (stream.ReadByte() == StringId) {
        // The view points into the body, so the lookup is done before the command reads on.
        auto key = ProtocolBuffers::ProtocolParser::ReadStringView(stream);
        if (!key) throw CommandNotFoundException("Command null Not Found");
        command = GetCommand(*key);
    } else {
        // Back to the tag byte, since Deserialize reads it again to learn the type. The value only
        // serves the error text: a key that is not a string fails even when it can be read.
        stream.SetPosition(start);
        const Protocol::Value key = context.Types.Deserialize(stream);
        throw CommandNotFoundException("Command " + key.ToString() + " Not Found");
    }
    command->OnReceive(context, stream);
    return command;
}

std::shared_ptr<ICommand> CommandHandle::OnReceiveCommand(ICommandSession* session, Protocol::MemoryStream& stream) const {
    ReceiveContext context{Protocol::SerializableTypeRegister::Default(), session, this};
    return OnReceiveCommand(context, stream);
}

}  // namespace CommandModel
