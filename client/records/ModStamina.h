#pragma once
// Stamina: a value that restores one point per interval up to a cap, computed from the clock so
// that nothing has to tick, and the module that builds, loads and saves the player's.
#include <cstdint>
#include <functional>
#include <string>

#include "client/ClientModule.h"
#include "client/records/RecordJson.h"

namespace GameClient {

class AutoRestoreValue {
public:
    AutoRestoreValue() = default;
    AutoRestoreValue(bool canOverflow, int maxValue, int restoreTime);
    virtual ~AutoRestoreValue() = default;

    int RestoreTime = 0;
    int MaxValue = 0;
    std::function<void(int oldValue, int newValue)> OnChange;

    std::int64_t RestoreStart() const { return restoreStart; }
    virtual int NowValue() const;
    bool IsRestoring() const;
    bool IsReachMax() const { return NowValue() >= MaxValue; }
    int RestoreNextTime() const;
    int RestoreAllTime() const;

    // False (nothing changed) when the value would drop below 0.
    virtual bool ChangeValue(int delta);
    void SetValue(int value, std::int64_t restoreStart);
    void SetRestoreTime(int restoreTime);
    void SetMaxValue(int maxValue);

    // The window start as saved: moved past the whole intervals already counted in NowValue, so
    // that a load does not count them a second time.
    std::int64_t SavedRestoreStart() const;

    // "Now" of every restoring value: the device's local clock as a time stamp.
    static std::int64_t Now();

    static void JsonDescribe(Vantor::Data::Json::JsonTypeBuilder<AutoRestoreValue>& t) {
        t.Property("RestoreStart", &AutoRestoreValue::SavedRestoreStart)
            .Property("NowValue", [](const AutoRestoreValue& v) { return v.NowValue(); });
    }

protected:
    void ReCalc();
    template <class F>
    void ChangeReported(F&& store);

    bool canOverflow = false;
    cint value;
    std::int64_t restoreStart = 0;
    std::int64_t restoreEnd = 0;
};

class StaminaInfo : public AutoRestoreValue {
public:
    StaminaInfo();
    StaminaInfo(int maxValue, int restoreTime, int limitValue);
    // Its change report is bound to this object.
    StaminaInfo(const StaminaInfo&) = delete;
    StaminaInfo& operator=(const StaminaInfo&) = delete;

    // The hard limit that purchases and rewards fill up to.
    int LimitValue = 0;
    bool IsReachLimit() const { return LimitValue >= 1 && NowValue() >= LimitValue; }

    static void JsonDescribe(Vantor::Data::Json::JsonTypeBuilder<StaminaInfo>& t) { t.Base<AutoRestoreValue>(); }

private:
    void _OnChange(int oldValue, int newValue);
};

class ModStamina : public ClientModule {
    VANTOR_COMPONENT(ModStamina, ClientModule, "GameClient.ModStamina")
public:
    // The Misc values; the names read swapped: LimitValue is the restore cap, MaxValue the hard limit.
    int LimitValue() const;
    int RestoreTime() const;
    int MaxValue() const;
    int InitValue() const;

    bool ChangeStamina(int delta);

    void InitInfo(const std::string& text) override;
    std::string ToJson(UserInfo* user) override;
};

}  // namespace GameClient
