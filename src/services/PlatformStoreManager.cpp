/*
 * Builds the game's two store addresses; the member functions add only the scene's App Store id to
 * the static builders, which also work without a scene object.
 */
#include "services/PlatformStoreManager.h"

#include "engine/Application.h"
#include "engine/Config.h"
#include "engine/Debug.h"

std::string PlatformStoreManager::BuildGooglePlayStoreUrl() {
    return GooglePlayUrlPrefix + engine::Application::Identifier();
}

std::optional<std::string> PlatformStoreManager::BuildAppStoreUrl(const std::string& designerAppId) {
    // The designer's id is the fallback for a missing setting. When both are empty the caller gets
    // nullopt and has to leave the link out.
    const std::string id = engine::Config::Get(AppStoreAppIdSetting, designerAppId);
    if (id.empty()) {
        engine::Debug::LogWarning(
            std::string("[PlatformStoreManager]: {GetAppStoreUrl} No App Store id is set for \"") +
            AppStoreAppIdSetting + "\" (" + engine::Config::EnvironmentName(AppStoreAppIdSetting) +
            "); the App Store link is left out.");
        return std::nullopt;
    }
    return AppStoreUrlPrefix + id;
}

std::string PlatformStoreManager::GetGooglePlayStoreUrl() const {
    return BuildGooglePlayStoreUrl();
}

std::optional<std::string> PlatformStoreManager::GetAppStoreUrl() const {
    return BuildAppStoreUrl(appStoreAppId);
}
