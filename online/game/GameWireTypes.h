#pragma once
// The game's own types on the wire: the match (id 200), a racer (201) and a list of racers (202),
// each as the UTF-8 JSON of its online form inside a byte array, and a bike's networked view (203)
// as its view id. The online lobby registers them when it starts; the view is found in the room
// it holds.
#include "online/wire/SerializableTypeRegister.h"

#include <functional>

namespace RoomBasedClient {
class RoomView;
}

namespace Game {

enum class GameWireId : uint8_t { MatchInfo = 200, PlayerInfo = 201, PlayerInfoList = 202, BikeNetwork = 203 };

// `findView` gives the view of an id in the current room, null when there is none (which fails the
// packet that names it).
void RegisterWireTypes(Protocol::SerializableTypeRegister& types,
                       std::function<RoomBasedClient::RoomView*(int viewId)> findView);

}  // namespace Game
