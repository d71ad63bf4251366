#pragma once
// The loading board's hints (table Hint).
#include <map>
#include <string>

#include "client/ClientModule.h"

namespace GameClient {

class ModHint : public ClientModule {
    VANTOR_COMPONENT(ModHint, ClientModule, "GameClient.ModHint")
public:
    std::map<int, std::string> Hints;

    // One of the hints at random; empty when there are none.
    std::string GetHint() const;
    void InitData(Vantor::Data::SQLite::DbAccess& db) override;
};

}  // namespace GameClient
