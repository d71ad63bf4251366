/*
 * Stores changed settings and marks their module for saving, with some setters first dropping a
 * value that is already held. Changes of name, avatar, control, quality and camera also reach a
 * listener, if one is set. ModSetting builds the record from the saved text or from the device's
 * level, gives it to the current user and then passes its volumes to the sound manager.
 */
#include "client/records/SettingInfo.h"

#include "client/ModConfig.h"
#include "client/records/Records.h"
#include "client/records/UserInfo.h"
#include "foundation/audio/SfxManager.h"
#include "foundation/util/DeviceLevel.h"

namespace GameClient {

namespace Json = Vantor::Data::Json;

namespace {
void MarkSettings() { MarkDirty(ModuleSlot::Setting); }
}  // namespace

void SettingInfo::SetUserId(int value) {
    _userId = value;
    MarkSettings();
}

void SettingInfo::SetRegion(RegionEnum value) {
    _region = value;
    MarkSettings();
}

void SettingInfo::SetNickname(const std::string& value) {
    if (value == _nickname) return;
    _nickname = value;
    // The field is set before the event and the listener run, so a handler that reads the record
    // sees the new name.
    SendGameEvent(EventEnum::Player_ChangeNickName, {value});
    if (OnNickNameChange) OnNickNameChange(value);
    MarkSettings();
}

void SettingInfo::SetAvatar(const std::string& value) {
    if (value == _avatar) return;
    _avatar = value;
    SendGameEvent(EventEnum::Player_ChangeAvatar, {value});
    if (OnAvatarChange) OnAvatarChange(value);
    MarkSettings();
}

void SettingInfo::SetIsChangeName(bool value) {
    if (_isChangeName) return;
    _isChangeName = value;
    MarkSettings();
}

void SettingInfo::SetIsFirstEnter(bool value) {
    _isFirstEnter = value;
    MarkSettings();
}

void SettingInfo::SetControlMode(GameControlMode value) {
    if (value == _controlMode) return;
    _controlMode = value;
    MarkSettings();
    if (OnControlModeChange) OnControlModeChange(value);
}

void SettingInfo::SetGameQuality(GameClient::GameQuality value) {
    // Only the saving depends on a change. A new record already holds Low, so setting Low marks
    // nothing but still applies score 0 and calls the listener.
    if (value != _gameQuality) {
        _gameQuality = value;
        MarkSettings();
    }
    DeviceLevel::SetScore(_gameQuality == GameClient::GameQuality::Low ? 0 : 100);
    if (OnGameQualityChange) OnGameQualityChange(_gameQuality);
}

void SettingInfo::SetCamaerMode(CameraMode value) {
    if (value == _camaerMode) return;
    _camaerMode = value;
    MarkSettings();
    if (OnCameraModeChange) OnCameraModeChange(value);
}

void SettingInfo::SetMusicVolume(float value) {
    _musicVolume = value;
    MarkSettings();
}

void SettingInfo::SetSfxVolume(float value) {
    _sfxVolume = value;
    MarkSettings();
}

// ---- ModSetting -------------------------------------------------------------------------------

void ModSetting::InitInfo(const std::string& text) {
    std::shared_ptr<SettingInfo> settings =
        text.empty() ? nullptr : Json::JsonMapper::ToObject<std::shared_ptr<SettingInfo>>(text);
    // A null record from the mapper is treated like an empty text: the new player's settings are
    // used.
    if (!settings) {
        settings = std::make_shared<SettingInfo>();
        // The score must be read before SetGameQuality, which overwrites it. A score of 50 gives
        // Low, 51 gives High unless the config asks for low quality.
        const bool low = (Client::Ins && Client::Ins->HasModule(ModuleSlot::Config) && Client::Config()->DefaultLowQuality) ||
                         DeviceLevel::Score() < 51;
        settings->SetGameQuality(low ? GameQuality::Low : GameQuality::High);
    }
    // Throws when there is no user module, so that module has to exist before the settings are
    // loaded.
    CurrentUser().Setting = settings;
    if (SfxManager* sfx = SfxManager::Ins()) {
        sfx->SetMusicVolume(settings->MusicVolume());
        sfx->SetSfxVolume(settings->SfxVolume());
    }
}

std::string ModSetting::ToJson(UserInfo* user) {
    // A record without settings gives an empty text, which InitInfo reads back as a new player.
    const auto& setting = (user ? *user : CurrentUser()).Setting;
    return setting ? Json::JsonMapper::ToJson(*setting) : std::string();
}

}  // namespace GameClient
