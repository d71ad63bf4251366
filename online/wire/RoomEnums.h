#pragma once
// The numbered values of the room protocol, sent as their int values.
#include <string_view>

namespace RoomServerModel {

// Who runs a remote call.
enum class BroadcastType { Others = 1, MasterOnly = 2, All = 3, AllViaServer = 4 };

enum class CreateRoomResult {
    None = 0,
    Success = 1,
    RoomAlreadyExist = 2,
    NoAvailableRoomServer = 3,
    ConnectToRoomServerFail = 4,
    Fail = 10
};

enum class JoinRoomResult {
    None = 0,
    Success = 1,
    RoomFull = 2,
    RoomNotExist = 3,
    RoomNotOpen = 4,
    AuthFail = 5,
    ConnectToRoomServerFail = 6
};

std::string_view ResultName(CreateRoomResult result);
std::string_view ResultName(JoinRoomResult result);

}  // namespace RoomServerModel

namespace ClientEngine {

// Why a session closed.
enum class CloseCause {
    ExceptionOnConnect = 0,
    ClosedByServerTimeout = 1,
    ClosedByServerLogic = 2,
    UnknownException = 3,
    ClosedByClientTimeout = 4,
    ClosedByClientLogic = 5,
    ReceiveException = 6,
    SendException = 7
};

std::string_view CloseCauseName(CloseCause cause);

}  // namespace ClientEngine
