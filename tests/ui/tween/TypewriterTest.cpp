// The typewriter on the fixed-step clock: its rate and pauses, fading by colour tags, and the
// order boards use to replace a running text.
#include "engine/ui/Graphic.h"
#include "tests/ui/tween/TweenFixture.h"
#include "ui/tween/TypewriterEffect.h"

using namespace GameUI;
using Engine::Color;

namespace {

class TypewriterTest : public UITest {
protected:
    TypewriterEffect* Make(const std::string& text) {
        Engine::GameObject* g = TweenTests::MakeWidget("Line", false);
        label_ = g->AddComponent<Engine::Text>();
        label_->SetText(text);
        auto* tw = g->AddComponent<TypewriterEffect>();
        EventDelegate::Add(&tw->onFinished, [this, tw] {
            ++finished_;
            EXPECT_EQ(TypewriterEffect::current(), tw);
            Note("finished:" + label_->text());
        });
        return tw;
    }
    // Frames until `pred` holds (at most `limit`), counting the one that made it hold.
    template <class F>
    int FramesUntil(F pred, int limit = 600) {
        for (int i = 1; i <= limit; ++i) {
            Engine::Runtime::RunFrame();
            if (pred()) return i;
        }
        return -1;
    }
    Engine::Text* label_ = nullptr;
    int finished_ = 0;
};

}  // namespace

TEST_F(TypewriterTest, TwentyCharactersASecondFirstAtOnceTenthFortyFiveHundredthsLater) {
    TypewriterEffect* tw = Make("abcdefghijklmnop");
    EXPECT_TRUE(tw->isActive());
    Engine::Runtime::RunFrame();
    EXPECT_EQ(label_->text(), "a");
    // 0.45 s at 60 frames a second is 27 frames (one more for rounding of the clock).
    const int frames = FramesUntil([&] { return tw->revealed() >= 10; });
    EXPECT_GE(frames, 27);
    EXPECT_LE(frames, 28);
    EXPECT_EQ(label_->text(), "abcdefghij");
    EXPECT_EQ(finished_, 0);
    FramesUntil([&] { return finished_ > 0; });
    EXPECT_FALSE(tw->isActive());
    EXPECT_EQ(Trace().back(), "finished:abcdefghijklmnop") << "the callbacks come in the step of the last character";
}

TEST_F(TypewriterTest, EmptyTextFinishesOnItsFirstStepAndCharactersAreNeverSplit) {
    TypewriterEffect* tw = Make("");
    Engine::Runtime::RunFrame();
    EXPECT_EQ(finished_, 1);
    EXPECT_FALSE(tw->isActive());

    label_->SetText("é中!");
    tw->ResetToBeginning();
    EXPECT_EQ(label_->text(), "é");
    FramesUntil([&] { return tw->revealed() == 2; });
    EXPECT_EQ(label_->text(), "é中");
}

TEST_F(TypewriterTest, SentenceEndsAndLineBreaksPause) {
    struct Row {
        const char* text;
        int pauses;  // characters after which the extra second applies
    };
    // A pause after the last character is scheduled, but the callbacks come with that character.
    const Row rows[] = {{"a. b", 1}, {"3.5x", 0}, {"a\nb", 1}, {"a?!", 0}, {"ab!", 0}, {"a?\n!", 2}};
    for (const Row& r : rows) {
        Engine::Runtime::Reset();
        finished_ = 0;
        TypewriterEffect* tw = Make(r.text);
        tw->delayOnPeriod = 1;
        tw->delayOnNewLine = 1;
        const int frames = FramesUntil([&] { return finished_ > 0; });
        // Three or four characters at 0.05 s each, plus a second per pause.
        EXPECT_NEAR(frames / 60.0f, 0.05f * (static_cast<int>(std::string(r.text).size()) - 1) + r.pauses, 0.06f)
            << r.text;
    }
}

TEST_F(TypewriterTest, FadingCharactersAreWrappedInTheLabelsColourAndFinishAFrameLater) {
    TypewriterEffect* tw = Make("ab");
    label_->SetColor(Color(1, 0.5f, 0, 1));
    tw->fadeInTime = 0.5f;
    tw->charsPerSecond = 1000;
    Engine::Runtime::RunFrames(2);  // one character on the first step, the other catching up
    ASSERT_EQ(tw->fading().size(), 2u);
    EXPECT_EQ(label_->text().rfind("<color=#FF8000", 0), 0u) << label_->text();
    EXPECT_EQ(label_->displayText(), "ab");

    const int opaque = FramesUntil([&] { return tw->fading().empty(); });
    EXPECT_NEAR(opaque / 60.0f, 0.5f, 0.02f);
    EXPECT_EQ(label_->text(), "ab");
    EXPECT_EQ(finished_, 0);
    Engine::Runtime::RunFrame();
    EXPECT_EQ(finished_, 1);

    EXPECT_EQ(TypewriterEffect::AlphaTag("x", Color(1, 0.5f, 0, 1), 0.5f), "<color=#FF800080>x</color>");
    EXPECT_EQ(TypewriterEffect::AlphaTag("x", Color(0, 0, 1, 1), 2.0f), "<color=#0000FFFF>x</color>");
}

TEST_F(TypewriterTest, KeepFullDimensionsHoldsTheRestInvisible) {
    TypewriterEffect* tw = Make("abc");
    tw->keepFullDimensions = true;
    Engine::Runtime::RunFrame();
    EXPECT_EQ(label_->text(), "a<color=#FFFFFF00>bc</color>");
    const auto runs = label_->runs();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_FLOAT_EQ(runs[1].color.a, 0.0f);
}

TEST_F(TypewriterTest, FinishThenNewTextThenResetTypesTheNewTextFromItsStart) {
    TypewriterEffect* tw = Make("first line");
    Engine::Runtime::RunFrames(3);
    tw->Finish();
    EXPECT_EQ(label_->text(), "first line");
    EXPECT_EQ(finished_, 1);
    EXPECT_FALSE(tw->isActive());
    tw->Finish();  // not typing: nothing
    EXPECT_EQ(finished_, 1);

    label_->SetText("second");
    tw->ResetToBeginning();
    EXPECT_EQ(finished_, 1);
    EXPECT_EQ(label_->text(), "s");
    FramesUntil([&] { return finished_ == 2; });
    EXPECT_EQ(Trace().back(), "finished:second");

    // A new text written while the old one types: Reset first puts the old one back, then types it.
    label_->SetText("third");
    tw->ResetToBeginning();
    Engine::Runtime::RunFrames(2);
    label_->SetText("fourth");
    tw->ResetToBeginning();
    EXPECT_EQ(finished_, 3);
    EXPECT_EQ(Trace().back(), "finished:third");
    EXPECT_EQ(label_->text(), "t");
}

TEST_F(TypewriterTest, FinishWhileARestartIsPendingLeavesTheTextAndStillCallsBack) {
    TypewriterEffect* tw = Make("abc");
    tw->SetEnabled(false);
    tw->SetEnabled(true);  // restart pending, not yet stepped
    label_->SetText("untouched");
    tw->Finish();
    EXPECT_EQ(label_->text(), "untouched");
    EXPECT_EQ(finished_, 1);
}

// Re-enabled after a while, the text types again from the start instead of showing at once.
TEST_F(TypewriterTest, ReenablingTypesFromTheStartAgain) {
    TypewriterEffect* tw = Make("abcdefghij");
    Engine::Runtime::RunFrames(6);
    tw->SetEnabled(false);
    Engine::Runtime::RunFrames(300);
    tw->SetEnabled(true);
    Engine::Runtime::RunFrame();
    EXPECT_EQ(label_->text(), "a");
}

TEST_F(TypewriterTest, CallbacksMayFinishOrRestartWithoutRunningTwice) {
    TypewriterEffect* tw = Make("ab");
    int restarts = 0;
    EventDelegate::Add(&tw->onFinished, [&] {
        tw->Finish();  // already inactive: no second run of the callbacks
        if (restarts++ == 0) {
            label_->SetText("next");
            tw->ResetToBeginning();
        }
    });
    FramesUntil([&] { return finished_ == 2; });
    EXPECT_EQ(finished_, 2);
    EXPECT_EQ(Trace().back(), "finished:next");
    EXPECT_FALSE(tw->isActive());
}

TEST_F(TypewriterTest, TypingGoesOnWhileTheGameIsPausedAndRaisesARateBelowOne) {
    TypewriterEffect* tw = Make("abc");
    tw->charsPerSecond = 0;
    Engine::Time::SetTimeScale(0);
    Engine::Runtime::RunFrame();
    EXPECT_EQ(tw->charsPerSecond, 1);
    const int frames = FramesUntil([&] { return tw->revealed() == 2; });
    EXPECT_NEAR(frames / 60.0f, 1.0f, 0.02f);
    Engine::Time::SetTimeScale(1);

    Engine::LogCapture log;
    auto* bare = Engine::GameObject::Create("Bare")->AddComponent<TypewriterEffect>();
    int done = 0;
    EventDelegate::Add(&bare->onFinished, [&] { ++done; });
    Engine::Runtime::RunFrame();
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(log.Contains("has no text control", Engine::LogLevel::Error));
}
