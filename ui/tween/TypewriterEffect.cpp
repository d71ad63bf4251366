/*
 * Types a control's text out over successive steps. A pending reset makes Step read the text once
 * and index where its characters start; later steps reveal the characters that have fallen due,
 * advance any fades and rewrite the control from the stored copy. The end, reached by typing or
 * forced by Finish, clears mActive first and then runs the callbacks with current_ set.
 */
#include "ui/tween/TypewriterEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "ui/common/UIDataDef.h"
#include "ui/tween/UITweener.h"

#include <algorithm>

namespace GameUI {

using Engine::Mathf;

TypewriterEffect* TypewriterEffect::current_ = nullptr;

std::string TypewriterEffect::AlphaTag(const std::string& run, Engine::Color color, float alpha) {
    auto channel = [](float v) { return UIDataDef::DecimalToHex8(Mathf::RoundToInt(v * 255.0f)); };
    const int a = Mathf::Clamp(Mathf::RoundToInt(alpha * 255.0f), 0, 255);
    return "<color=#" + channel(color.r) + channel(color.g) + channel(color.b) + UIDataDef::DecimalToHex8(a) + ">" +
           run + "</color>";
}

void TypewriterEffect::OnEnable() {
    mReset = true;
    mActive = true;
    // Typing starts over from now; an old schedule would reveal the text at once to catch up.
    mNextChar = 0.0f;
}

void TypewriterEffect::Update() {
    if (mActive) Step();
}

void TypewriterEffect::Finish() {
    if (!mActive) return;
    mActive = false;
    // With a reset still pending, mFullText holds the previous text or nothing, and showing it
    // would overwrite what is in the control. Only the callbacks run then.
    if (!mReset) {
        mCurrentOffset = static_cast<int>(mCharStart.size()) - 1;
        mFade.clear();
        Show(mFullText);
    }
    RunFinishCallbacks();
}

void TypewriterEffect::ResetToBeginning() {
    // In the middle of typing this puts the old full text back into the control, so new text has
    // to be written after an earlier Finish or it is lost here.
    Finish();
    mReset = true;
    mActive = true;
    mNextChar = 0.0f;
    mCurrentOffset = 0;
    Step();
}

void TypewriterEffect::RunFinishCallbacks() {
    struct Clear {
        ~Clear() { current_ = nullptr; }
    } clear;
    current_ = this;
    EventDelegate::Execute(&onFinished);
}

std::string TypewriterEffect::Rest(int from) const {
    const int length = static_cast<int>(mCharStart.size()) - 1;
    if (!keepFullDimensions || from >= length) return "";
    const std::string rest = mFullText.substr(mCharStart[static_cast<size_t>(from)]);
    Engine::Text* label = mLabel.get();
    return AlphaTag(rest, label ? label->color() : Engine::Color::white(), 0.0f);
}

std::string TypewriterEffect::Prefix(int count) const {
    return mFullText.substr(0, mCharStart[static_cast<size_t>(count)]) + Rest(count);
}

void TypewriterEffect::Show(std::string text) {
    if (Engine::Text* label = mLabel.get()) label->SetText(std::move(text));
}

void TypewriterEffect::Step() {
    if (mReset) {
        mCurrentOffset = 0;
        mReset = false;
        mLabel = GetComponent<Engine::Text>();
        if (!mLabel) Engine::Debug::LogError("TypewriterEffect on '" + name() + "' has no text control to type into");
        mFullText = mLabel ? mLabel->text() : std::string();
        // Characters, not bytes: a reveal never splits a multi-byte character.
        mCharStart.clear();
        // UTF-8 continuation bytes have the form 10xxxxxx and are skipped. "aé" takes three bytes
        // and stores 0 and 1, then the end offset 3: a length of 2.
        for (size_t i = 0; i < mFullText.size(); ++i)
            if ((static_cast<unsigned char>(mFullText[i]) & 0xC0) != 0x80) mCharStart.push_back(i);
        mCharStart.push_back(mFullText.size());
        mFade.clear();
    }
    const int length = static_cast<int>(mCharStart.size()) - 1;
    auto charAt = [&](int i) {
        const size_t b = mCharStart[static_cast<size_t>(i)];
        return mFullText.substr(b, mCharStart[static_cast<size_t>(i) + 1] - b);
    };

    while (mCurrentOffset < length && mNextChar <= RealTime::time()) {
        const int i = mCurrentOffset;
        charsPerSecond = std::max(1, charsPerSecond);
        ++mCurrentOffset;
        float pause = 1.0f / static_cast<float>(charsPerSecond);
        const std::string c = charAt(i);
        if (c == "\n") {
            pause += delayOnNewLine;
        } else if (c == "." || c == "!" || c == "?") {
            // The mark ends a sentence only before a space or control character or at the end of
            // the text: the dot in "3.5" adds no pause, the one in "Hi. Yes" does.
            if (i + 1 == length || static_cast<unsigned char>(mFullText[mCharStart[static_cast<size_t>(i) + 1]]) <= 32)
                pause += delayOnPeriod;
        }
        // The schedule adds up, so a slow frame reveals several characters to catch up.
        mNextChar = (mNextChar == 0.0f ? RealTime::time() : mNextChar) + pause;
        if (fadeInTime <= 0.0f)  // a negative time would never finish fading
            Show(Prefix(mCurrentOffset));
        else
            mFade.push_back({i, c, 0.0f});
    }

    if (!mFade.empty()) {
        for (FadeEntry& e : mFade) e.alpha += RealTime::deltaTime() / fadeInTime;
        mFade.erase(std::remove_if(mFade.begin(), mFade.end(), [](const FadeEntry& e) { return e.alpha >= 1.0f; }),
                    mFade.end());
        if (mFade.empty()) {
            Show(Prefix(mCurrentOffset));
        } else {
            Engine::Text* label = mLabel.get();
            const Engine::Color color = label ? label->color() : Engine::Color::white();
            // Entries join in reading order and gain alpha equally, so the oldest leave first. The
            // text before the front entry has finished fading and needs no tag.
            std::string text = mFullText.substr(0, mCharStart[static_cast<size_t>(mFade.front().index)]);
            for (const FadeEntry& e : mFade) text += AlphaTag(e.text, color, e.alpha);
            Show(text + Rest(mCurrentOffset));
        }
        // Even when the last fade has just ended, the finish check waits for the next step.
        return;
    }

    // Empty text gets here in its first step. The pause after the last character is not waited
    // out.
    if (mCurrentOffset >= length) {
        // Inactive before the callbacks: one that calls Finish must not run them again, and one
        // that starts the next text must not be stopped afterwards.
        mActive = false;
        RunFinishCallbacks();
    }
}

}  // namespace GameUI
