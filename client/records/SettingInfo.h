/*
 * Holds the settings behind getters and setters, so that a write can also mark the record for
 * saving and tell listeners. The JSON description names the same setters, which ties reading a
 * saved record to the same rules as a change made in play. The module keeps no copy of its own: it
 * places the record in the user's data when loading and takes it from there when saving.
 */
#pragma once
// The player's settings record and the module that loads and saves it.
#include <cstdint>
#include <functional>
#include <string>

#include "client/ClientModule.h"
#include "client/RegionEnum.h"
#include "foundation/json/Json.h"

namespace GameClient {

// How the player steers; overridden in television mode by the remote or the depth camera.
enum class GameControlMode : std::int32_t { Btn = 0, GravitySwipe = 1, RemoteControl = 2, Somatosensory = 3 };
// High is the smaller number, so comparing the values by size would order them backwards.
enum class GameQuality : std::int32_t { High = 0, Low = 1 };
// The follow camera's behaviour.
enum class CameraMode : std::int32_t { Fixed = 0, Drift = 1 };

// Change values through the setters only; they carry the saving, the events and the listener calls
// that a plain field write would skip.
class SettingInfo {
public:
    // Each listener slot holds one function, so assigning a new one replaces the former. Slots may
    // stay empty, and they are no part of the saved form.
    std::function<void(GameControlMode)> OnControlModeChange;
    std::function<void(CameraMode)> OnCameraModeChange;
    std::function<void(GameClient::GameQuality)> OnGameQualityChange;
    // Called after the matching game event has been sent, and only when the text really differs.
    std::function<void(const std::string&)> OnNickNameChange;
    std::function<void(const std::string&)> OnAvatarChange;

    int UserId() const { return _userId; }
    void SetUserId(int value);
    RegionEnum Region() const { return _region; }
    void SetRegion(RegionEnum value);
    const std::string& Nickname() const { return _nickname; }
    void SetNickname(const std::string& value);
    const std::string& Avatar() const { return _avatar; }
    void SetAvatar(const std::string& value);
    bool IsChangeName() const { return _isChangeName; }
    // Ignored once true.
    void SetIsChangeName(bool value);
    bool IsFirstEnter() const { return _isFirstEnter; }
    void SetIsFirstEnter(bool value);
    GameControlMode ControlMode() const { return _controlMode; }
    void SetControlMode(GameControlMode value);
    GameClient::GameQuality GameQuality() const { return _gameQuality; }
    // Applies the device score (0 for Low, 100 for High) and tells the listener on every write.
    void SetGameQuality(GameClient::GameQuality value);
    CameraMode CamaerMode() const { return _camaerMode; }
    void SetCamaerMode(CameraMode value);
    float MusicVolume() const { return _musicVolume; }
    void SetMusicVolume(float value);
    // On means full volume: 1.0 counts as on, while 0.5 counts as off although the record keeps
    // it.
    bool IsMusicOn() const { return _musicVolume >= 1.0f; }
    float SfxVolume() const { return _sfxVolume; }
    void SetSfxVolume(float value);
    bool IsSfxOn() const { return _sfxVolume >= 1.0f; }

    // Gives the volume for a switch so that it reads back the same: true gives 1.0, which
    // IsMusicOn and IsSfxOn report as on, and false gives 0.0.
    static float getVolumeValue(bool isOn) { return isOn ? 1.0f : 0.0f; }

    // IsMusicOn and IsSfxOn are given a getter only, since they are derived from the volumes and
    // have no field to set. A new setting that must survive a restart needs an entry here.
    static void JsonDescribe(Vantor::Data::Json::JsonTypeBuilder<SettingInfo>& t) {
        t.Property("UserId", &SettingInfo::UserId, &SettingInfo::SetUserId)
            .Property("Region", &SettingInfo::Region, &SettingInfo::SetRegion)
            .Property("Nickname", &SettingInfo::Nickname, &SettingInfo::SetNickname)
            .Property("Avatar", &SettingInfo::Avatar, &SettingInfo::SetAvatar)
            .Property("IsChangeName", &SettingInfo::IsChangeName, &SettingInfo::SetIsChangeName)
            .Property("IsFirstEnter", &SettingInfo::IsFirstEnter, &SettingInfo::SetIsFirstEnter)
            .Property("ControlMode", &SettingInfo::ControlMode, &SettingInfo::SetControlMode)
            .Property("GameQuality", &SettingInfo::GameQuality, &SettingInfo::SetGameQuality)
            .Property("CamaerMode", &SettingInfo::CamaerMode, &SettingInfo::SetCamaerMode)
            .Property("MusicVolume", &SettingInfo::MusicVolume, &SettingInfo::SetMusicVolume)
            .Property("IsMusicOn", &SettingInfo::IsMusicOn)
            .Property("SfxVolume", &SettingInfo::SfxVolume, &SettingInfo::SetSfxVolume)
            .Property("IsSfxOn", &SettingInfo::IsSfxOn);
    }

private:
    // Stays -1 until an id is set.
    int _userId = -1;
    RegionEnum _region = RegionEnum::UnKnown;
    std::string _nickname;
    std::string _avatar;
    bool _isChangeName = false;
    bool _isFirstEnter = true;
    GameControlMode _controlMode = GameControlMode::Btn;
    // Only a starting value: InitInfo picks the quality of a new player from the config and the
    // device score.
    GameClient::GameQuality _gameQuality = GameClient::GameQuality::Low;
    CameraMode _camaerMode = CameraMode::Drift;
    float _musicVolume = 1.0f;
    float _sfxVolume = 1.0f;
};

// Works on the Setting member of the user record, so both methods need a user module unless ToJson
// is handed a user.
class ModSetting : public ClientModule {
    VANTOR_COMPONENT(ModSetting, ClientModule, "GameClient.ModSetting")
public:
    void InitInfo(const std::string& text) override;
    std::string ToJson(UserInfo* user) override;
};

}  // namespace GameClient
