// The stack test pages of the test scene, driven through their debug-GUI buttons: nothing without
// the developer switch; with it, the pool's page and the stack's pages log every message they get.
#include "client/Developer.h"
#include "engine/gui/GUI.h"
#include "tests/ui/UIFixture.h"
#include "ui/stack/StackTestPages.h"

namespace {

using Engine::GUI;
using Engine::GUIItem;

// Both tests share this start: the scene is loaded and has already run one frame before the body
// begins, with the developer switch still off.
class StackTestPagesTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        Engine::SceneManager::LoadScene("UIStackTest");
        Engine::Runtime::RunFrame();
    }
    void TearDown() override {
        // The switch is set through a static call rather than on an object of the fixture, so it
        // is put back here; the first test depends on finding it off.
        GameClient::Developer::SetEnabled(false);
        UITest::TearDown();
    }
    // Clicks a button by its label and runs one frame, so what follows sees the stack after the
    // page has had a frame to act.
    static void Press(const std::string& button) {
        GUI::Click(button);
        Engine::Runtime::RunFrame();
    }
    // Matches whole lines, so a count of 1 means that exact text was logged once.
    static size_t Count(const Engine::LogCapture& log, const std::string& line) {
        size_t n = 0;
        for (const auto& e : log.Entries()) n += e.text == line;
        return n;
    }
};

TEST_F(StackTestPagesTest, WithoutTheDeveloperSwitchThereIsNothingToPress) {
    Engine::Runtime::RunFrame();
    EXPECT_EQ(GUI::Find(GUIItem::Button, "ins"), nullptr);
    EXPECT_EQ(GUI::Find(GUIItem::Button, "主界面"), nullptr);
    GameClient::Developer::SetEnabled(true);
    Engine::Runtime::RunFrame();
    EXPECT_NE(GUI::Find(GUIItem::Button, "ins"), nullptr);
    EXPECT_NE(GUI::Find(GUIItem::Button, "返回英雄界面"), nullptr);
}

TEST_F(StackTestPagesTest, ThePoolPageIsParkedOnceAndTheStackPagesLogAllEightMessages) {
    GameClient::Developer::SetEnabled(true);
    Engine::Runtime::RunFrame();
    Engine::LogCapture log;
    Press("ins");
    Press("despawn");
    Press("despawn");
    EXPECT_EQ(Count(log, "PoolTest_Page(Clone) OnUISpawned"), 1u);
    EXPECT_EQ(Count(log, "PoolTest_Page(Clone) OnUIDespawn"), 1u) << "the second press finds nothing to park";

    auto* pages = Engine::FindObjectOfType<VantorUI::UIStackTest>();
    ASSERT_NE(pages, nullptr);
    for (const char* b : {"主界面", "主界面点击活动", "主界面点击英雄"}) Press(b);
    ASSERT_NE(pages->toBack, nullptr);
    // Held through a Ref because it turns false once the object is destroyed; a raw pointer could
    // not show that.
    const Engine::Ref<Engine::GameObject> hero = pages->toBack->Instance(2);
    ASSERT_TRUE(hero);
    Press("返回上一个界面");
    // A further frame after the one inside Press, so that a deferred destroy has been carried out
    // before the check.
    Engine::Runtime::RunFrame();
    EXPECT_FALSE(hero) << "going back destroys the top group's pages";
    Press("主界面点击英雄");
    EXPECT_TRUE(pages->toBack->Instance(2));
    for (const char* b : {"返回上一个界面", "返回上一个界面"}) Press(b);

    // The fragment starts at "(Clone)", so a message counts whichever page's instance logged it.
    for (const char* message : {" OnUISpawned", " OnUIDespawn", " OnUIEnterStack", " OnUILeaveStack", " OnUIBeenCover",
                                " OnUIDeCover", " OnUIBeenOverlay", " OnUIDeOverlay"})
        EXPECT_TRUE(log.Contains(std::string("(Clone)") + message)) << message;
    EXPECT_TRUE(log.Contains("StackTest_HeroListBoard(Clone) OnUIEnterStack"));
}

}  // namespace
