#pragma once

#include <optional>
#include <string>

#include "engine/SceneSingleton.h"

// This game's pages on the two stores, for sharing.
class PlatformStoreManager : public engine::SceneSingleton<PlatformStoreManager> {
public:
    static constexpr const char* GooglePlayUrlPrefix = "https://play.google.com/store/apps/details?id=";
    static constexpr const char* AppStoreUrlPrefix = "https://apps.apple.com/app/id";
    // A deployment may set the id in its configuration instead of the scene.
    static constexpr const char* AppStoreAppIdSetting = "links.appStoreAppId";

    // Designer value: the game's numeric App Store id.
    std::string appStoreAppId;

    // The package identifier of the running application, whatever build it is.
    std::string GetGooglePlayStoreUrl() const;
    // Nothing while no App Store id is set (with a warning naming the setting): a link without its id
    // leads nowhere.
    std::optional<std::string> GetAppStoreUrl() const;

    // The same without a scene object: only the configuration's App Store id.
    static std::string BuildGooglePlayStoreUrl();
    static std::optional<std::string> BuildAppStoreUrl(const std::string& designerAppId = "");
};
