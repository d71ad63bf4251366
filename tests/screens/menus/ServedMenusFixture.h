#pragma once
// The menus against the local game server, started by the test: the player known to the server and
// the boards asked for by name recorded. A derived fixture adds the modules it needs (`moreModules`).
#include <string>
#include <vector>

#include "../../services/net/LocalGameServer.h"
#include "MenusFixture.h"
#include "ui/UIEvents.h"

namespace MenuTests {

class ServedMenusFixture : public MenusFixture {
protected:
    void SetUp() override {
        MenusFixture::SetUp();
        link.Start();
        link.RunFrames(1);
        User().Setting->SetUserId(77);
        VantorUI::UIEvents::BoardWanted.Subscribe("test", [this](const std::string& name) { asked.push_back(name); });
    }
    void TearDown() override {
        VantorUI::UIEvents::BoardWanted.Unsubscribe("test");
        link.Stop();
        MenusFixture::TearDown();
    }

    LinkTest::LocalGameServer link;
    std::vector<std::string> asked;
};

}  // namespace MenuTests
