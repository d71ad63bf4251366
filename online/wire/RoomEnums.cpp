#include "online/wire/RoomEnums.h"

namespace ClientEngine {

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
    return "Unknown";
}

}  // namespace ClientEngine
