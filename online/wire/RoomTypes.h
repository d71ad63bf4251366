#pragma once
// The room system's types on the wire: the room-server address the lobby sends, a room as the
// lobby lists it and as a room server holds it, a player in a room, and the engine's vector types
// used in remote calls and view state. The servers write them; the client reads them, and writes
// them too for a local server and the tests.
#include "online/wire/MemoryStream.h"
#include "online/wire/SerializableTypeRegister.h"
#include "online/wire/WireValue.h"

#include <cstdint>
#include <memory>
#include <string>

namespace RoomBasedClient {
class GameRoom;
class LobbyRoom;
class RoomPlayer;
}  // namespace RoomBasedClient

namespace RoomServerModel {

class HostPort {
public:
    std::string Host;
    int Port = 0;

    HostPort() = default;
    HostPort(std::string host, int port) : Host(std::move(host)), Port(port) {}
    virtual ~HostPort() = default;

    virtual void Serilize(Protocol::MemoryStream& stream) const;
    virtual void Deserilize(Protocol::MemoryStream& stream);
    bool operator==(const HostPort& other) const { return Host == other.Host && Port == other.Port; }
};

class TypeRegister {
public:
    enum class SerilizeType : uint8_t {
        HostPort = 50,
        LobbyRoom = 51,
        GameRoom = 52,
        Player = 53,
        Vector3 = 60,
        Vector2 = 61,
        Quaternion = 62
    };

    // Ids 60, 61, 62, 50, 51, 52, 53, in this order, all written straight onto the stream. Once per
    // register: again fails on the first with "Type Already Registed :".
    static void Register(Protocol::SerializableTypeRegister& types);
};

// The records as values.
Protocol::Value ToValue(std::shared_ptr<HostPort> hostPort);
Protocol::Value ToValue(std::shared_ptr<RoomBasedClient::LobbyRoom> room);
Protocol::Value ToValue(std::shared_ptr<RoomBasedClient::GameRoom> room);
Protocol::Value ToValue(std::shared_ptr<RoomBasedClient::RoomPlayer> player);

}  // namespace RoomServerModel
