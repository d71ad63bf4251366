#pragma once
// A local lobby server and one or more room servers on the loopback interface, for tests and local
// runs, speaking the online wire format. The lobby lists rooms, books a create on a room server
// with a token, and sends joins to the room's server; a room server takes the create or join,
// gives player ids 1000 apart, tells the others of joins and leaves, hands the master on when the
// master leaves, kicks on the master's word, and relays property changes, calls and view
// updates. It stamps the sending connection's player id on every call and update it relays, and
// refuses a property change of another player unless it comes from the master.
//
// Switches, for the client's failure paths: pongs swallowed or held back, the next replies held
// back, a create or join refused, a malformed or an over-long packet sent, a command of a peer
// injected, a connection dropped.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace VantorTools {

struct RoomServerOptions {
    std::uint16_t lobbyPort = 0;  // 0: any free port
    int roomServers = 1;          // each on a port of its own
    std::chrono::milliseconds idleTimeout{std::chrono::minutes(10)};
};

class RoomServer {
public:
    explicit RoomServer(RoomServerOptions options = {});
    ~RoomServer();
    RoomServer(const RoomServer&) = delete;
    RoomServer& operator=(const RoomServer&) = delete;

    bool Start(std::string* error = nullptr);
    void Stop();
    // Blocks until the server has stopped (by Stop or the idle time-out).
    void Wait();
    std::uint16_t LobbyPort() const;
    std::vector<std::uint16_t> RoomPorts() const;

    // Switches; they hold until changed.
    void SetSwallowPongs(bool swallow);
    // Every pong goes out `delay` late (0: at once).
    void DelayPongs(std::chrono::milliseconds delay);
    // The next `count` replies go out `delay` late (later replies may overtake them).
    void DelayNextReplies(int count, std::chrono::milliseconds delay);
    // To the room connection of `playerId`, or to every lobby connection for 0: a packet whose
    // body is no command, or a header longer than any packet may be.
    void InjectMalformed(int playerId);
    void InjectOversized(int playerId);
    // Closes the room connection of `playerId`, or every lobby connection for 0.
    void DropConnection(int playerId);
    // The next join the lobby let through is refused by the room server with `result` (a room
    // that filled or closed meanwhile).
    void RefuseNextRoomJoin(int result);
    // The next create the lobby is asked for is refused with `result`.
    void RefuseNextCreate(int result);
    // A packet of this body (a command as a peer's client wrote it, with the sender stamp if any)
    // to the room connection of `playerId`, or to every lobby connection for 0.
    void InjectBody(int playerId, const std::string& body);

    // What the server saw, for the tests.
    int OpenConnections() const;
    std::vector<std::string> Refusals() const;  // changes and kicks it refused, one line each
    int PingsReceived() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace VantorTools
