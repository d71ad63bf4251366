#pragma once
// Reveals the text of the object's text control character by character, at a set rate, with longer
// pauses after sentence ends and line breaks, optionally fading each new character in. When the
// whole text shows it runs its finish callbacks. Dialogue boards stop a running text with Finish
// (a tap during typing) and start the next with: Finish, write the new text, ResetToBeginning.
// Typing runs on real time, so it goes on while the game's time scale is 0.
#include "engine/core/Fields.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/ui/Graphic.h"
#include "ui/tween/EventDelegate.h"

#include <string>
#include <vector>

namespace GameUI {

class TypewriterEffect : public Engine::MonoBehaviour {
    VANTOR_COMPONENT(TypewriterEffect, Engine::MonoBehaviour, "TypewriterEffect")
public:
    struct FadeEntry {
        int index = 0;     // character position in the full text
        std::string text;  // the character
        float alpha = 0.0f;
    };

    // The typewriter whose finish callbacks are running now, or null.
    static TypewriterEffect* current() { return current_; }

    int charsPerSecond = 20;  // raised to 1 when below, at each reveal
    float fadeInTime = 0.0f;  // 0 shows each character at once
    float delayOnPeriod = 0.0f;   // after ".", "!" or "?" at a sentence end
    float delayOnNewLine = 0.0f;  // after a line break
    // The unrevealed rest stays in the control, invisible, so the layout does not move while typing.
    bool keepFullDimensions = false;
    EventDelegateList onFinished;

    bool isActive() const { return mActive; }
    // While typing: everything shows at once and the callbacks run.
    void Finish();
    // Finish, then type the control's text again from its first character (one step at once).
    void ResetToBeginning();

    // Characters (not bytes) revealed so far.
    int revealed() const { return mCurrentOffset; }
    const std::vector<FadeEntry>& fading() const { return mFade; }
    // The text for a run of characters at an opacity, in the control's colour.
    static std::string AlphaTag(const std::string& run, Engine::Color color, float alpha);

    // Typing starts afresh from the control's text at the next step.
    void OnEnable() override;
    void Update() override;

    static void Reflect(Engine::TypeBuilder<TypewriterEffect>& t) {
        t.Field("charsPerSecond", &TypewriterEffect::charsPerSecond)
            .Field("fadeInTime", &TypewriterEffect::fadeInTime)
            .Field("delayOnPeriod", &TypewriterEffect::delayOnPeriod)
            .Field("delayOnNewLine", &TypewriterEffect::delayOnNewLine)
            .Field("keepFullDimensions", &TypewriterEffect::keepFullDimensions)
            .Field("onFinished", &TypewriterEffect::onFinished);
    }

private:
    void Step();
    void RunFinishCallbacks();
    // The first `count` characters, then the invisible rest when asked.
    std::string Prefix(int count) const;
    std::string Rest(int from) const;
    void Show(std::string text);

    static TypewriterEffect* current_;
    Engine::Ref<Engine::Text> mLabel;
    std::string mFullText;
    std::vector<size_t> mCharStart;  // byte offset of each character of mFullText, plus its end
    int mCurrentOffset = 0;
    float mNextChar = 0.0f;
    bool mReset = true;
    bool mActive = false;
    std::vector<FadeEntry> mFade;
};

}  // namespace GameUI
