/*
 * Plays a lobby and its room servers in one process, on loopback sockets served by a single
 * thread. A client books or looks up a room in the lobby, is given a host and port, and connects
 * there to create or join it. Loop polls the sockets and feeds received bytes to each connection's
 * handler; OnPacket decodes a command and passes it to OnLobby or OnRoomServer, whose answers are
 * queued per connection and sent by Flush. The public methods change the shared State under its
 * mutex, and the thread acts on it in a later pass. Start opens all listeners before the thread
 * begins, and Stop joins it.
 */
#include "tools/roomserver/RoomServer.h"

#include "online/engine/CommandHandle.h"
#include "online/room/RoomCommands.h"
#include "online/wire/DictionaryExtensions.h"
#include "online/wire/ProtocolParser.h"
#include "online/wire/SerializableTypeRegister.h"
#include "online/wire/ServerCommands.h"
#include "online/wire/TcpPacketHandler.h"
#include "tools/http/LoopbackListeners.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <thread>
#include <utility>

namespace VantorTools {

namespace {

using Clock = std::chrono::steady_clock;
using Protocol::Value;
using Protocol::ValueMap;
using RoomServerModel::CreateRoomResult;
using RoomServerModel::JoinRoomResult;
namespace CE = ClientEngine;
namespace RB = RoomBasedClient;

// The game's own values (ids 200 to 203) pass through the server as the bytes they came in: it
// relays matches, racers and bike views without knowing the game's records. Its own register keeps
// these apart from the real ones of clients that share the process (the tests').
template <uint8_t Id>
struct Relayed {
    Protocol::Bytes bytes;
};

// The Id parameter makes Relayed a distinct C++ type for each id, so records that all hold plain
// bytes can still be registered and told apart. Writing returns the stored bytes, and reading
// wraps them again under the same name.
template <uint8_t Id>
void RegisterRelayedBytes(Protocol::SerializableTypeRegister& types, const char* name) {
    types.RegisterType(
        Protocol::WireType::Record<Relayed<Id>>(name), Id,
        [](const Value& v) -> Protocol::Bytes { return v.AsRecord<Relayed<Id>>()->bytes; },
        [name](const Protocol::Bytes& bytes) -> Value {
            return Value::Record(std::make_shared<Relayed<Id>>(Relayed<Id>{bytes}), name);
        });
}

// A bike view travels as its view id, one int.
void RegisterRelayedView(Protocol::SerializableTypeRegister& types, uint8_t id) {
    // These two functions work on the stream itself, so the reader has to take exactly one int
    // from it. The int is written out again to get the bytes to keep, and the writer later sends
    // those without decoding them.
    types.RegisterType(
        Protocol::WireType::Record<Relayed<203>>("BikeNetwork"), id,
        [](Protocol::MemoryStream& s, const Value& v) {
            const Protocol::Bytes& b = v.AsRecord<Relayed<203>>()->bytes;
            s.Write(b.data(), b.size());
        },
        [](Protocol::MemoryStream& s) -> Value {
            const int32_t view = ProtocolBuffers::ProtocolParser::ReadInt32(s);
            Protocol::MemoryStream one;
            ProtocolBuffers::ProtocolParser::WriteInt32(one, view);
            const auto bytes = one.View();
            return Value::Record(std::make_shared<Relayed<203>>(Relayed<203>{{bytes.begin(), bytes.end()}}),
                                 "BikeNetwork");
        });
}

// Built on first use, once even if several threads ask. It is never deleted, so references to it
// hold until the process ends.
const Protocol::SerializableTypeRegister& ServerTypes() {
    static const Protocol::SerializableTypeRegister* types = [] {
        auto* r = new Protocol::SerializableTypeRegister();
        RoomServerModel::TypeRegister::Register(*r);
        RegisterRelayedBytes<200>(*r, "MatchInfo");
        RegisterRelayedBytes<201>(*r, "PlayerInfo");
        RegisterRelayedBytes<202>(*r, "List<PlayerInfo>");
        RegisterRelayedView(*r, 203);
        return r;
    }();
    return *types;
}

// Below zero, so it cannot clash with a room server's index, which starts at 0. Loop's numbering
// of the listeners relies on this value.
constexpr int Lobby = -1;

std::string RandomHex(size_t n) {
    // A generator for each thread, seeded on that thread's first use, so no lock is needed.
    static thread_local std::mt19937_64 random{std::random_device{}()};
    static const char digits[] = "0123456789abcdef";
    std::string s(n, '0');
    for (char& c : s) c = digits[random() % 16];
    return s;
}

// A new room name in the usual 36-character form.
std::string NewGuid() {
    // Cuts 32 digits into groups of 8, 4, 4, 4 and 12; with the four dashes that makes 36
    // characters.
    std::string h = RandomHex(32);
    return h.substr(0, 8) + "-" + h.substr(8, 4) + "-" + h.substr(12, 4) + "-" + h.substr(16, 4) + "-" + h.substr(20);
}

// Puts a four-byte length before the body, lowest byte first, not counting the header itself. A
// body of 300 bytes (0x12C) starts with 2C 01 00 00.
std::string Framed(const Protocol::MemoryStream& body) {
    const uint32_t n = static_cast<uint32_t>(body.Length());
    std::string out{char(n), char(n >> 8), char(n >> 16), char(n >> 24)};
    out.append(reinterpret_cast<const char*>(body.View().data()), body.Length());
    return out;
}

}  // namespace

// The mutex guards what the thread and the public methods share. Functions here do not lock it
// themselves, except Loop and ForTargets; the others expect the caller to hold it. Only the thread
// accepts, reads, writes and closes client sockets.
struct RoomServer::State {
    struct Connection {
        int fd = -1;
        int server = Lobby;  // the room server's index, or the lobby
        std::unique_ptr<CE::TcpPacketHandler> handler;
        // Framed bytes still to be sent. Everything for the client is appended here, which keeps
        // messages in order when the socket takes only part of them.
        std::string out;
        // 0 until the connection has created or joined a room; a connection with an id cannot
        // enter another.
        int playerId = 0;
        std::string room;
        // Marks the connection for closing at the end of Loop's pass. Closing it at once could
        // destroy the handler while its OnData is still running.
        bool drop = false;
    };
    struct Player {
        int id = 0;
        std::string name;
        bool master = false;
        ValueMap props;
        // A key into `connections`, not a pointer, so Send can simply find nothing once the
        // connection is gone.
        int connection = 0;
    };
    struct Room {
        std::string name;
        int server = 0;
        std::string token;
        // False while the room is only booked in the lobby. Such a room holds its name but is
        // neither listed nor open to joins until the room server creates it.
        bool created = false;
        ValueMap self, lobbyProps, otherProps;
        std::vector<Player> players;

        // A missing or non-integer value gives 0, and JoinCheck then reports the room as full.
        int Max() const {
            const Value* v = self.Find(Value("MaxPlayerCount"));
            return v && v->kind() == Value::Kind::Int ? v->AsInt() : 0;
        }
        // A room counts as open unless "IsOpen" is present and a false boolean.
        bool Open() const {
            const Value* v = self.Find(Value("IsOpen"));
            return !v || v->kind() != Value::Kind::Bool || v->AsBool();
        }
        // A missing or non-string value reads as empty, which means that no password is asked.
        std::string Password() const {
            const Value* v = self.Find(Value("Password"));
            return v && v->kind() == Value::Kind::String ? v->AsString() : std::string();
        }
        // The pointer is into the vector, so it holds only until a player is added or removed.
        Player* Find(int id) {
            for (auto& p : players)
                if (p.id == id) return &p;
            return nullptr;
        }
    };
    // Holds bytes already encoded: a late reply shows the state at the time of the request, not at
    // the time of sending.
    struct Delayed {
        Clock::time_point due;
        int connection;
        std::string bytes;
    };

    RoomServerOptions options;
    std::vector<LoopbackListeners> listeners;  // the lobby, then the room servers
    // Same order as `listeners`: index 0 is the lobby and room server n is at n + 1. Loop clears
    // the listeners when it ends but not the ports.
    std::vector<std::uint16_t> ports;
    mutable std::mutex mutex;
    std::map<int, Connection> connections;
    int nextConnection = 1;
    std::map<std::string, Room> rooms;
    int nextPlayerId = 1000;
    // Counts bookings; its remainder by the number of room servers picks the next one in turn.
    int nextServer = 0;
    bool swallowPongs = false;
    std::chrono::milliseconds pongDelay{0};
    // When not 0, the result for the next create request in the lobby; it goes back to 0 once
    // used.
    int refuseCreate = 0;
    int delayCount = 0;
    std::chrono::milliseconds delay{0};
    std::vector<Delayed> delayed;
    std::vector<std::string> refusals;
    int pings = 0;
    int refuseJoin = 0;
    std::thread thread;
    // Atomic, because Loop tests it and Stop sets it without taking the mutex.
    std::atomic<bool> stop{false};
    bool running = false;
    std::condition_variable stopped;
    const CommandModel::CommandHandle& handle = CommandModel::CommandHandle::Default();

    // --- sending ------------------------------------------------------------------------------

    std::string Encode(const CommandModel::ICommand& command, int stampSender = -1) {
        Protocol::MemoryStream body;
        command.WriteToStream(body, ServerTypes());
        // The stamp goes into the body after the command and before framing, so the length in the
        // header covers it. The default of -1 means no stamp.
        if (stampSender >= 0) RB::WriteStampedSender(body, stampSender);
        return Framed(body);
    }
    // Only queues the bytes; Flush sends them later in the pass. A connection that no longer
    // exists is passed over.
    void Send(int connection, const CommandModel::ICommand& command, int stampSender = -1) {
        auto it = connections.find(connection);
        if (it != connections.end()) it->second.out += Encode(command, stampSender);
    }
    // The reply carries the request's Id, which ties it to that request even when answers arrive
    // out of order. A held reply goes to `delayed` and not to `out`, so messages queued in the
    // meantime overtake it.
    void Reply(int connection, const CE::RpcRequest& request, std::shared_ptr<CommandModel::ICommand> reply) {
        CE::RpcReply envelope;
        envelope.Id = request.Id;
        envelope.ReplyCommand = std::move(reply);
        if (delayCount > 0) {
            --delayCount;
            delayed.push_back({Clock::now() + delay, connection, Encode(envelope)});
            return;
        }
        Send(connection, envelope);
    }
    // Every player of the room but `except`.
    void ToOthers(const Room& room, int except, const CommandModel::ICommand& command, int stampSender = -1) {
        // With a positive `stampSender` the receivers learn from the stamp who sent the command.
        for (const auto& p : room.players)
            if (p.id != except) Send(p.connection, command, stampSender);
    }

    // --- the room records as the client reads them -------------------------------------------

    static std::shared_ptr<RB::RoomPlayer> PlayerRecord(const Player& p) {
        auto r = std::make_shared<RB::RoomPlayer>();
        r->Id = p.id;
        r->Name = p.name;
        r->IsMaster = p.master;
        r->CustomProperties = p.props;
        return r;
    }
    static std::shared_ptr<RB::GameRoom> RoomRecord(const Room& room) {
        auto r = std::make_shared<RB::GameRoom>();
        r->SetSelfProperties(room.self);
        r->LobbyCustomProperties = room.lobbyProps;
        r->OtherCustomProperties = room.otherProps;
        return r;
    }
    // Without a room the reply carries the result alone, as failures do. With one, the player
    // whose id is `self` goes in SelfPlayer and the rest in OtherPlayers, so the player must be
    // added to the room before this is called.
    template <class ReplyT>
    std::shared_ptr<ReplyT> RoomReply(JoinRoomResult result, const Room* room = nullptr, int self = 0) {
        auto reply = std::make_shared<ReplyT>();
        reply->Result = result;
        if (!room) return reply;
        reply->Room = RoomRecord(*room);
        for (const auto& p : room->players)
            if (p.id == self)
                reply->SelfPlayer = PlayerRecord(p);
            else
                reply->OtherPlayers.push_back(PlayerRecord(p));
        return reply;
    }
    std::shared_ptr<RoomServerModel::HostPort> HostOf(int server) const {
        // ports[0] is the lobby's, so room server 0 is found at ports[1].
        return std::make_shared<RoomServerModel::HostPort>("127.0.0.1", ports[1 + server]);
    }

    // --- the lobby ----------------------------------------------------------------------------

    void OnLobby(int c, CommandModel::ICommand& command) {
        if (auto* r = dynamic_cast<CE::FetchRoomsRequest*>(&command)) {
            auto reply = std::make_shared<CE::FetchRoomsReply>();
            int index = 0;
            for (const auto& [name, room] : rooms) {
                // Booked rooms are skipped before the index moves, so Offset counts listed rooms
                // only. The map keeps them sorted by name. Offset 2 with Limit 3 lists the third
                // to the fifth room; a Limit of 0 or less lists all that remain.
                if (!room.created) continue;
                if (index++ < r->Offset) continue;
                if (r->Limit > 0 && static_cast<int>(reply->Rooms.size()) >= r->Limit) break;
                auto listed = std::make_shared<RB::LobbyRoom>();
                listed->selfProperties = {{Value("Name"), Value(room.name)},
                                          {Value("MaxPlayerCount"), Value(room.Max())},
                                          // Only whether the room is locked: the servers check.
                                          {Value("Password"), Value(room.Password().empty() ? "" : "*")},
                                          {Value("IsOpen"), Value(room.Open())},
                                          {Value("PlayerCount"), Value(static_cast<int>(room.players.size()))}};
                listed->LobbyCustomProperties = room.lobbyProps;
                reply->Rooms.push_back(listed);
            }
            Reply(c, *r, reply);
        } else if (auto* r = dynamic_cast<CE::CreateRoomInLobbyRequest*>(&command)) {
            auto reply = std::make_shared<CE::CreateRoomInLobbyReply>();
            // A request without a name gets a generated one, which the reply returns.
            const std::string name = r->Name.empty() ? NewGuid() : r->Name;
            if (refuseCreate != 0) {
                // The exchange clears the order to refuse, so it hits one request only; the room
                // is not booked.
                reply->Result = static_cast<CreateRoomResult>(std::exchange(refuseCreate, 0));
            } else if (rooms.count(name)) {
                // Booked names count as taken too, so two clients cannot hold the same booking.
                reply->Result = CreateRoomResult::RoomAlreadyExist;
            } else if (options.roomServers <= 0) {
                reply->Result = CreateRoomResult::NoAvailableRoomServer;
            } else {
                // This only books the room. The client must show the token to the chosen room
                // server, which fills in the properties and sets `created`.
                Room& room = rooms[name];
                room.name = name;
                // With two room servers the bookings go to 0, 1, 0, 1 in turn.
                room.server = nextServer++ % options.roomServers;
                room.token = RandomHex(16);
                reply->Result = CreateRoomResult::Success;
                reply->Name = name;
                reply->Token = room.token;
                reply->RoomServerHostPort = HostOf(room.server);
            }
            Reply(c, *r, reply);
        } else if (auto* r = dynamic_cast<CE::JoinRoomInLobbyRequest*>(&command)) {
            auto reply = std::make_shared<CE::JoinRoomInLobbyReply>();
            reply->Result = JoinCheck(r->Name, r->Password);
            // JoinCheck has found the room, so the map's operator[] does not add an empty one
            // here. The player is not added yet either: the room server checks again when the
            // client arrives.
            if (reply->Result == JoinRoomResult::Success) reply->RoomServerHostPort = HostOf(rooms[r->Name].server);
            Reply(c, *r, reply);
        } else {
            // A command the lobby does not handle gets no reply; it shows only in Refusals.
            refusals.push_back("lobby: " + command.Key());
        }
    }

    // The order of the tests decides the answer: a full room reports RoomFull even when the
    // password is wrong as well. A missing password is compared as an empty one.
    JoinRoomResult JoinCheck(const std::string& name, const std::optional<std::string>& password) {
        auto it = rooms.find(name);
        if (it == rooms.end() || !it->second.created) return JoinRoomResult::RoomNotExist;
        const Room& room = it->second;
        if (!room.Open()) return JoinRoomResult::RoomNotOpen;
        if (static_cast<int>(room.players.size()) >= room.Max()) return JoinRoomResult::RoomFull;
        if (!room.Password().empty() && password.value_or(std::string()) != room.Password())
            return JoinRoomResult::AuthFail;
        return JoinRoomResult::Success;
    }

    // --- a room server ------------------------------------------------------------------------

    Player& AddPlayer(Room& room, int c, const std::string& name, const ValueMap& props, bool master) {
        Connection& conn = connections[c];
        conn.playerId = nextPlayerId;
        conn.room = room.name;
        // Ids go up in steps of 1000: the first player gets 1000, the second 2000, whatever room
        // they are in.
        nextPlayerId += 1000;
        room.players.push_back({conn.playerId, name, master, props, c});
        // The reference is into the vector, and the next player added may invalidate it; callers
        // take what they need at once.
        return room.players.back();
    }

    // Creating and joining are the two ways into a room and are handled first. Everything after
    // them needs a sender that is already a player in a room.
    void OnRoomServer(int c, int server, CommandModel::ICommand& command) {
        Connection& conn = connections[c];
        if (auto* r = dynamic_cast<CE::CreateRoomInRoomServerRequest*>(&command)) {
            auto it = rooms.find(r->Name);
            // The booking must exist, be unused, belong to this server and match the token, and
            // the connection must not be a player yet. Each failure gives the same AuthFail, and
            // Refusals keeps the name.
            if (conn.playerId != 0 || it == rooms.end() || it->second.created || it->second.server != server ||
                r->Token.value_or(std::string()) != it->second.token) {
                refusals.push_back("create without a booking: " + r->Name);
                Reply(c, *r, RoomReply<CE::CreateRoomInRoomServerReply>(JoinRoomResult::AuthFail));
                return;
            }
            Room& room = it->second;
            room.created = true;
            // These four properties are what Max, Open and Password read back, so their names and
            // value kinds must agree with those functions.
            room.self = {{Value("Name"), Value(room.name)},
                         {Value("MaxPlayerCount"), Value(r->MaxPlayerCount)},
                         {Value("Password"), Value(r->Password.value_or(std::string()))},
                         {Value("IsOpen"), Value(true)}};
            room.lobbyProps = r->LobbyCustomProperties;
            room.otherProps = r->OtherCustomProperties;
            // The creator becomes the master. The player is added before the reply is built, so
            // that the reply can include it as SelfPlayer.
            const int self = AddPlayer(room, c, r->PlayerName, r->PlayerProperties, true).id;
            Reply(c, *r, RoomReply<CE::CreateRoomInRoomServerReply>(JoinRoomResult::Success, &room, self));
            return;
        }
        if (auto* r = dynamic_cast<CE::JoinRoomInRoomServerRequest*>(&command)) {
            JoinRoomResult result = conn.playerId != 0 ? JoinRoomResult::AuthFail : JoinCheck(r->Name, r->Password);
            // A forced result replaces whatever the checks found, and is used up by this one join.
            if (refuseJoin != 0) result = static_cast<JoinRoomResult>(std::exchange(refuseJoin, 0));
            // A room is reachable only at the server it was booked on; at another one it is
            // reported as missing. The lookup comes after the success test, so it does not add a
            // room under an unknown name.
            if (result == JoinRoomResult::Success && rooms[r->Name].server != server) result = JoinRoomResult::RoomNotExist;
            if (result != JoinRoomResult::Success) {
                Reply(c, *r, RoomReply<CE::JoinRoomInRoomServerReply>(result));
                return;
            }
            Room& room = rooms[r->Name];
            Player& added = AddPlayer(room, c, r->PlayerName, r->PlayerProperties, false);
            const int self = added.id;
            RB::PlayerJoinRoom joined;
            // The record is taken while `added` still refers to the new player. The joiner gets
            // the full room in its reply, and the others get only the new player.
            joined.NewPlayer = PlayerRecord(added);
            Reply(c, *r, RoomReply<CE::JoinRoomInRoomServerReply>(JoinRoomResult::Success, &room, self));
            ToOthers(room, self, joined);
            return;
        }
        // A connection without a room has an empty name and id 0. If either lookup fails, the
        // command is recorded and dropped without a reply.
        auto it = rooms.find(conn.room);
        Player* sender = it == rooms.end() ? nullptr : it->second.Find(conn.playerId);
        if (!sender) {
            refusals.push_back("outside a room: " + command.Key());
            return;
        }
        Room& room = it->second;
        const int from = sender->id;
        if (auto* k = dynamic_cast<RB::KickPlayer*>(&command)) {
            Player* target = room.Find(k->PlayerId);
            // Only the master may kick, the target has to be in the room, and the master cannot
            // kick itself.
            if (!sender->master || !target || target->id == from) {
                refusals.push_back("kick of " + std::to_string(k->PlayerId) + " from " + std::to_string(from));
                return;
            }
            // The target is only told. It stays in the player list until its connection closes and
            // Leave removes it.
            Send(target->connection, RB::BeenKick());
        } else if (auto* p = dynamic_cast<RB::SetPlayerProp*>(&command)) {
            Player* target = room.Find(p->PlayerId);
            // Only a player's own client, or the master, changes its properties.
            if (!target || (target->id != from && !sender->master)) {
                refusals.push_back("SetPlayerProp of " + std::to_string(p->PlayerId) + " from " + std::to_string(from));
                return;
            }
            // The server merges the change into its own copy first, so players who join later
            // receive the current values in their reply. The sender is left out of the broadcast.
            ProtocolBuffers::DictionaryExtensions::AddOrUpdateOrRemove(target->props, p->ChangedPart);
            ToOthers(room, from, *p, from);
        } else if (auto* s = dynamic_cast<RB::SetRoomSelfProp*>(&command)) {
            // A change of "IsOpen", "Password" or "MaxPlayerCount" counts from the next JoinCheck
            // and the next room list, since both read this map.
            ProtocolBuffers::DictionaryExtensions::AddOrUpdateOrRemove(room.self, s->ChangedPart);
            ToOthers(room, from, *s);
        } else if (auto* l = dynamic_cast<RB::SetRoomLobbyProp*>(&command)) {
            ProtocolBuffers::DictionaryExtensions::AddOrUpdateOrRemove(room.lobbyProps, l->ChangedPart);
            ToOthers(room, from, *l);
        } else if (auto* o = dynamic_cast<RB::SetRoomOtherProp*>(&command)) {
            ProtocolBuffers::DictionaryExtensions::AddOrUpdateOrRemove(room.otherProps, o->ChangedPart);
            ToOthers(room, from, *o, from);
        } else if (auto* call = dynamic_cast<RB::PlayerRpc*>(&command)) {
            Relay(room, *sender, call->BroadcastType, *call);
        } else if (auto* call = dynamic_cast<RB::ViewRpc*>(&command)) {
            Relay(room, *sender, call->BroadcastType, *call);
        } else if (dynamic_cast<RB::ViewUpdate*>(&command)) {
            // View updates are passed on with the sender's stamp and not stored, so a player who
            // joins later does not get earlier ones from the server.
            ToOthers(room, from, command, from);
        } else {
            refusals.push_back("room: " + command.Key());
        }
    }

    // Take players 1000 (the master), 2000 and 3000, with 2000 calling. AllViaServer reaches all
    // three, the caller included; MasterOnly reaches 1000; Others and All reach 1000 and 3000.
    // Each copy is stamped with 2000. A master that sends MasterOnly gets its own call back.
    void Relay(Room& room, const Player& sender, RoomServerModel::BroadcastType type, const CommandModel::ICommand& call) {
        using RoomServerModel::BroadcastType;
        switch (type) {
        case BroadcastType::AllViaServer:
            for (const auto& p : room.players) Send(p.connection, call, sender.id);
            break;
        case BroadcastType::MasterOnly:
            for (const auto& p : room.players)
                if (p.master) Send(p.connection, call, sender.id);
            break;
        case BroadcastType::Others:
        case BroadcastType::All:  // the sender ran it already
            ToOthers(room, sender.id, call, sender.id);
            break;
        }
    }

    // Does nothing for a connection that is not in a room, so CloseConnection can call it for
    // lobby clients too.
    void Leave(Connection& conn) {
        auto it = rooms.find(conn.room);
        if (it == rooms.end()) return;
        Room& room = it->second;
        auto p = std::find_if(room.players.begin(), room.players.end(), [&](const Player& x) { return x.id == conn.playerId; });
        if (p == room.players.end()) return;
        // Copied before the erase below, which invalidates `p`.
        const bool wasMaster = p->master;
        const int id = p->id;
        room.players.erase(p);
        conn.room.clear();
        if (room.players.empty()) {
            // The last player takes the room with it, and its name can be booked again. `room`
            // refers to the erased entry, so the function must return here.
            rooms.erase(it);
            return;
        }
        RB::PlayerLeaveRoom left;
        left.PlayerId = id;
        // The others hear of the departure before they hear of a new master.
        ToOthers(room, id, left);
        if (wasMaster) {
            // Players are appended as they enter, so the front one is the longest present. If 1000
            // leaves a room of 1000, 2000 and 3000, then 2000 becomes master.
            room.players.front().master = true;
            RB::ChangeMasterClient change;
            change.NewMasterClientId = room.players.front().id;
            // The leaver's id is no longer in the list, so this reaches everyone left, the new
            // master included.
            ToOthers(room, id, change);
        }
    }

    // --- connections --------------------------------------------------------------------------

    void OnPacket(int c, Protocol::MemoryStream& packet) {
        // Runs inside Loop's pass with the mutex held, called through the connection's handler.
        CommandModel::ReceiveContext context{ServerTypes(), nullptr, &handle};
        std::shared_ptr<CommandModel::ICommand> command;
        try {
            command = handle.OnReceiveCommand(context, packet);
        } catch (const std::exception& e) {
            // A packet that cannot be decoded is noted and skipped, and the connection stays open.
            refusals.push_back(std::string("unreadable packet: ") + e.what());
            return;
        }
        // Pings are answered before the split between lobby and room server, so they work on both
        // kinds of connection. A swallowed ping still counts in `pings`.
        if (dynamic_cast<CE::Ping*>(command.get())) {
            ++pings;
            if (swallowPongs) return;
            if (pongDelay.count() > 0)
                delayed.push_back({Clock::now() + pongDelay, c, Encode(CE::Pong())});
            else
                Send(c, CE::Pong());
            return;
        }
        const int server = connections[c].server;
        try {
            if (server == Lobby)
                OnLobby(c, *command);
            else
                OnRoomServer(c, server, *command);
        } catch (const std::exception& e) {
            // An exception that left the thread's function would end the process, so a command
            // that fails is noted instead.
            refusals.push_back(command->Key() + ": " + e.what());
        }
    }

    void Accept(int listener, int server) {
        const int fd = ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        // The client may have gone between poll and accept; the next pass looks at the listener
        // again.
        if (fd < 0) return;
        const int c = nextConnection++;
        Connection& conn = connections[c];
        conn.fd = fd;
        conn.server = server;
        // The callbacks hold the connection's number and look it up again instead of keeping a
        // reference. The error callback only sets `drop`, because it may be called from within the
        // handler that closing would destroy.
        conn.handler = std::make_unique<CE::TcpPacketHandler>(
            [this, c](Protocol::MemoryStream& packet) { OnPacket(c, packet); },
            [this, c](std::exception_ptr) { connections[c].drop = true; });
    }

    void CloseConnection(int c) {
        auto it = connections.find(c);
        if (it == connections.end()) return;
        // Leave needs the connection's room and player id, so it comes before the erase. Its
        // messages go into the other players' queues and are sent in the next pass.
        Leave(it->second);
        ::close(it->second.fd);
        connections.erase(it);
    }

    // Sends as much as the socket takes. What is left stays in `out`, and Loop then asks poll to
    // report when the socket is writable. MSG_NOSIGNAL turns a write to a closed peer into an
    // error instead of a SIGPIPE that could end the process.
    void Flush(Connection& conn) {
        while (!conn.out.empty()) {
            const ssize_t n = ::send(conn.fd, conn.out.data(), conn.out.size(), MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
            if (n <= 0) {
                conn.drop = true;
                return;
            }
            conn.out.erase(0, static_cast<size_t>(n));
        }
    }

    // Each pass polls, accepts, reads, moves due replies into the queues, flushes, and closes
    // marked connections last. Poll waits at most 5 ms, which bounds how long a stop, a due reply
    // or bytes queued by a public method go unnoticed.
    void Loop() {
        auto idleSince = Clock::now();
        std::vector<pollfd> fds;
        std::vector<int> ids;
        uint8_t buffer[4096];
        while (!stop) {
            fds.clear();
            ids.clear();
            {
                // The lock covers only the building of the lists and is free during poll, so the
                // public methods can get in. `ids` runs parallel to `fds`.
                std::lock_guard lock(mutex);
                // A listener's id is below zero: -1 the lobby, -2 the first room server...
                for (size_t k = 0; k < listeners.size(); ++k)
                    for (int l : listeners[k].fds) fds.push_back({l, POLLIN, 0}), ids.push_back(-1 - static_cast<int>(k));
                for (auto& [c, conn] : connections) {
                    // Writability is asked for only while bytes are waiting; an idle socket is
                    // nearly always writable, and poll would return at once every time.
                    fds.push_back({conn.fd, static_cast<short>(POLLIN | (conn.out.empty() ? 0 : POLLOUT)), 0});
                    ids.push_back(c);
                }
            }
            ::poll(fds.data(), fds.size(), 5);
            std::lock_guard lock(mutex);
            for (size_t i = 0; i < fds.size(); ++i) {
                if (!fds[i].revents) continue;
                if (ids[i] < 0) {
                    // Turns the listener's id back into a server index: -1 gives -1, the lobby,
                    // and -2 gives 0, the first room server.
                    Accept(fds[i].fd, -ids[i] - 2);
                    continue;
                }
                auto it = connections.find(ids[i]);
                // The lock was free during poll, so DropConnection may have marked this one since
                // the lists were built.
                if (it == connections.end() || it->second.drop) continue;
                if (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) {
                    // One read per connection and pass, so a busy client cannot hold up the
                    // others; poll reports what is left next time. A hang-up or error is read as
                    // well, and shows as 0 or a failure that drops the connection.
                    const ssize_t n = ::recv(it->second.fd, buffer, sizeof buffer, 0);
                    if (n > 0)
                        it->second.handler->OnData(buffer, 0, static_cast<size_t>(n));
                    else if (n == 0 || (errno != EAGAIN && errno != EINTR))
                        it->second.drop = true;
                }
            }
            const auto now = Clock::now();
            for (auto d = delayed.begin(); d != delayed.end();) {
                if (d->due > now) {
                    ++d;
                    continue;
                }
                auto it = connections.find(d->connection);
                // Appended before the flush below, so a due reply goes out in this same pass.
                // Connection numbers count upwards, so a reply for a closed connection is
                // discarded and not given to a newer client.
                if (it != connections.end()) it->second.out += d->bytes;
                d = delayed.erase(d);
            }
            for (auto& [c, conn] : connections)
                if (!conn.drop) Flush(conn);
            // The numbers are collected first because CloseConnection erases from the map being
            // walked.
            std::vector<int> gone;
            for (auto& [c, conn] : connections)
                if (conn.drop) gone.push_back(c);
            for (int c : gone) CloseConnection(c);
            // Idle time runs only while nobody is connected: one silent but open connection keeps
            // the server up.
            if (!connections.empty()) idleSince = now;
            if (now - idleSince > options.idleTimeout) break;
        }
        // The pass's own lock ended with the loop body, also on break, so it can be taken again
        // here.
        std::lock_guard lock(mutex);
        std::vector<int> all;
        for (auto& [c, conn] : connections) all.push_back(c);
        for (int c : all) CloseConnection(c);
        listeners.clear();
        // Set under the lock and before the notify, so Wait sees it whether the loop ended by Stop
        // or by idling out.
        running = false;
        stopped.notify_all();
    }

    // Runs `f` on every target connection: the room connection of `playerId`, or every lobby one.
    template <class F>
    void ForTargets(int playerId, F f) {
        // The function only marks or queues on the connection; the thread does the sending and
        // closing. Player id 0 selects the lobby connections, and an id that matches none does
        // nothing.
        std::lock_guard lock(mutex);
        for (auto& [c, conn] : connections)
            if (playerId == 0 ? conn.server == Lobby : conn.playerId == playerId) f(conn);
    }
};

RoomServer::RoomServer(RoomServerOptions options) : state_(std::make_unique<State>()) {
    state_->options = options;
}

RoomServer::~RoomServer() { Stop(); }

bool RoomServer::Start(std::string* error) {
    State& s = *state_;
    // A negative number of room servers counts as none; the lobby then answers create requests
    // with NoAvailableRoomServer.
    const int count = 1 + std::max(0, s.options.roomServers);
    for (int i = 0; i < count; ++i) {
        LoopbackListeners l;
        // Only the lobby takes the configured port. Each room server gets a free one, which
        // clients learn from the lobby's replies.
        if (!ListenOnLoopback(i == 0 ? s.options.lobbyPort : 0, SOCK_NONBLOCK | SOCK_CLOEXEC, 16, l, error)) {
            // Clearing the list closes the sockets opened before the one that failed.
            s.listeners.clear();
            s.ports.clear();
            return false;
        }
        s.ports.push_back(l.port);
        s.listeners.push_back(std::move(l));
    }
    s.stop = false;
    // Set before the thread starts, so a Wait right after Start does not return early.
    s.running = true;
    s.thread = std::thread([&s] { s.Loop(); });
    return true;
}

// The mutex is not held here: Loop needs it to finish, and the join would wait for ever. After an
// idle exit the thread has ended but must still be joined; a second call finds nothing to join.
void RoomServer::Stop() {
    state_->stop = true;
    if (state_->thread.joinable()) state_->thread.join();
}

// Waits for the end of Loop without joining the thread, so Stop is still needed afterwards. The
// mutex is free while waiting.
void RoomServer::Wait() {
    std::unique_lock lock(state_->mutex);
    state_->stopped.wait(lock, [this] { return !state_->running; });
}

// 0 until Start has succeeded.
std::uint16_t RoomServer::LobbyPort() const { return state_->ports.empty() ? 0 : state_->ports[0]; }

std::vector<std::uint16_t> RoomServer::RoomPorts() const {
    // Without this test, begin() + 1 would step past the end of an empty vector.
    if (state_->ports.empty()) return {};
    return {state_->ports.begin() + 1, state_->ports.end()};
}

void RoomServer::SetSwallowPongs(bool swallow) {
    std::lock_guard lock(state_->mutex);
    state_->swallowPongs = swallow;
}

// Replaces what is left of an earlier count. Only replies to requests are held; pongs have their
// own delay, and broadcasts to a room are not touched.
void RoomServer::DelayNextReplies(int count, std::chrono::milliseconds delay) {
    std::lock_guard lock(state_->mutex);
    state_->delayCount = count;
    state_->delay = delay;
}

// The frame itself is sound: the header announces three bytes and three follow, so the fault lies
// in the body. The size 7 is given because the text holds zero bytes, at which a plain C string
// would end.
void RoomServer::InjectMalformed(int playerId) {
    // A string key whose length runs past the end of the body.
    const std::string packet{"\x03\x00\x00\x00\x14\x7f\x41", 7};
    state_->ForTargets(playerId, [&](State::Connection& c) { c.out += packet; });
}

// Queues a header alone, announcing 1048577 bytes, one more than 1 MiB. No body follows, so
// whatever is queued next would be read as part of it.
void RoomServer::InjectOversized(int playerId) {
    const uint32_t n = (1u << 20) + 1;
    const std::string header{char(n), char(n >> 8), char(n >> 16), char(n >> 24)};
    state_->ForTargets(playerId, [&](State::Connection& c) { c.out += header; });
}

// The thread closes the connection at the end of its next pass, where Leave tells the rest of the
// room as for any lost client.
void RoomServer::DropConnection(int playerId) {
    state_->ForTargets(playerId, [](State::Connection& c) { c.drop = true; });
}

int RoomServer::OpenConnections() const {
    std::lock_guard lock(state_->mutex);
    return static_cast<int>(state_->connections.size());
}

std::vector<std::string> RoomServer::Refusals() const {
    std::lock_guard lock(state_->mutex);
    return state_->refusals;
}

// The number is cast to JoinRoomResult and answers the next join at a room server, not in the
// lobby. 0 takes back an order not yet used.
void RoomServer::RefuseNextRoomJoin(int result) {
    std::lock_guard lock(state_->mutex);
    state_->refuseJoin = result;
}

// Holds for every later ping until it is set again; zero or less answers at once. Pongs already
// waiting keep their time.
void RoomServer::DelayPongs(std::chrono::milliseconds delay) {
    std::lock_guard lock(state_->mutex);
    state_->pongDelay = delay;
}

// Applies to the lobby's create request alone, not to the creation at the room server that follows
// it.
void RoomServer::RefuseNextCreate(int result) {
    std::lock_guard lock(state_->mutex);
    state_->refuseCreate = result;
}

// Adds the correct length header to any body, so the client takes it as one whole packet and the
// content alone is under test.
void RoomServer::InjectBody(int playerId, const std::string& body) {
    const uint32_t n = static_cast<uint32_t>(body.size());
    const std::string packet = std::string{char(n), char(n >> 8), char(n >> 16), char(n >> 24)} + body;
    state_->ForTargets(playerId, [&](State::Connection& c) { c.out += packet; });
}

int RoomServer::PingsReceived() const {
    std::lock_guard lock(state_->mutex);
    return state_->pings;
}

}  // namespace VantorTools
