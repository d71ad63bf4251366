#pragma once
// Preference keys and native event names shared with the native bridge.
#include <string_view>

namespace GameClient {

struct Defines {
    static constexpr std::string_view DEVICE_ID = "DeviceID";
    static constexpr std::string_view LogoutEvent = "User.Logout";
    static constexpr std::string_view IAPUpdateEvent = "IAP.Update";
    static constexpr std::string_view IAPResultEvent = "IAP.Result";
    static constexpr std::string_view ConfigUpdateEvent = "Config.Update";
    static constexpr std::string_view ShareAssetsImage = "AssetImage";
    static constexpr std::string_view ShareMacketUrl = "MarketURL";
};

}  // namespace GameClient
