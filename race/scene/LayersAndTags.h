#pragma once
// The race's physics layers and tags, as two settings assets loaded on first use ("Layers",
// "Tags"). Everything in the race that sets or tests a layer or a tag goes through them.
#include <string>
#include <string_view>

#include "engine/core/Fields.h"
#include "engine/resources/Resources.h"

namespace Game {

class Layers : public Engine::ScriptableObject {
    VANTOR_ASSET(Layers, Engine::ScriptableObject, "Game.Layers")
public:
    int Wheel = 0, Cliff = 0, Wall = 0, T4M = 0, Road = 0, Player = 0, Enemy = 0, Blink = 0, Accelerate = 0,
        Over = 0;

    // The asset; a missing one logs an error once and gives an asset of empty masks.
    static Layers* Ins();
    // The mask of a kind named as in the asset ("Player", "Wall" ...), or of the layer of that name
    // when the asset has none; 0 for a name the asset does not have.
    static int MaskOf(std::string_view kind);

    static void Reflect(Engine::TypeBuilder<Layers>& t) {
        t.Field("Wheel", &Layers::Wheel)
            .Field("Cliff", &Layers::Cliff)
            .Field("Wall", &Layers::Wall)
            .Field("T4M", &Layers::T4M)
            .Field("Road", &Layers::Road)
            .Field("Player", &Layers::Player)
            .Field("Enemy", &Layers::Enemy)
            .Field("Blink", &Layers::Blink)
            .Field("Accelerate", &Layers::Accelerate)
            .Field("Over", &Layers::Over);
    }
};

class Tags : public Engine::ScriptableObject {
    VANTOR_ASSET(Tags, Engine::ScriptableObject, "Game.Tags")
public:
    std::string Player = "Player", Enemy = "Enemy", Bike = "Bike";

    // The asset; a missing one logs an error once and gives the default names.
    static Tags* Ins();
    // The tag of a kind named as in the asset ("Player", "Enemy", "Bike").
    static std::string NameOf(std::string_view kind);

    static void Reflect(Engine::TypeBuilder<Tags>& t) {
        t.Field("Player", &Tags::Player).Field("Enemy", &Tags::Enemy).Field("Bike", &Tags::Bike);
    }
};

}  // namespace Game
