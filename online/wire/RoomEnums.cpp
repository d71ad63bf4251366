/*
 * Maps the close causes and the results of creating and joining a room to fixed text. Each
 * function is a plain switch that returns a view of a string literal, so nothing is allocated and
 * the text stays valid for the whole run.
 */
#include "online/wire/RoomEnums.h"

namespace ClientEngine {

// The switch has no default, which lets a compiler warn when an enumerator is added without a
// name.
std::string_view CloseCauseName(CloseCause cause) {
    switch (cause) {
    case CloseCause::ExceptionOnConnect: return "ExceptionOnConnect";
    case CloseCause::ClosedByServerTimeout: return "ClosedByServerTimeout";
    case CloseCause::ClosedByServerLogic: return "ClosedByServerLogic";
    case CloseCause::UnknownException: return "UnknownException";
    case CloseCause::ClosedByClientTimeout: return "ClosedByClientTimeout";
    case CloseCause::ClosedByClientLogic: return "ClosedByClientLogic";
    case CloseCause::ReceiveException: return "ReceiveException";
    case CloseCause::SendException: return "SendException";
    }
    // Reached by a value that matches no case, such as an integer cast to the enum.
    return "Unknown";
}

}  // namespace ClientEngine

namespace RoomServerModel {

// None has its own name and is not the same as the "Unknown" fallback.
std::string_view ResultName(CreateRoomResult result) {
    switch (result) {
    case CreateRoomResult::None: return "None";
    case CreateRoomResult::Success: return "Success";
    case CreateRoomResult::RoomAlreadyExist: return "RoomAlreadyExist";
    case CreateRoomResult::NoAvailableRoomServer: return "NoAvailableRoomServer";
    case CreateRoomResult::ConnectToRoomServerFail: return "ConnectToRoomServerFail";
    case CreateRoomResult::Fail: return "Fail";
    }
    return "Unknown";
}

// Overloaded on the enum type, so equal numbers in the two result enums cannot be mixed up.
std::string_view ResultName(JoinRoomResult result) {
    switch (result) {
    case JoinRoomResult::None: return "None";
    case JoinRoomResult::Success: return "Success";
    case JoinRoomResult::RoomFull: return "RoomFull";
    case JoinRoomResult::RoomNotExist: return "RoomNotExist";
    case JoinRoomResult::RoomNotOpen: return "RoomNotOpen";
    case JoinRoomResult::AuthFail: return "AuthFail";
    case JoinRoomResult::ConnectToRoomServerFail: return "ConnectToRoomServerFail";
    }
    return "Unknown";
}

}  // namespace RoomServerModel
