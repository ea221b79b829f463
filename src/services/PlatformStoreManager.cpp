/*
 * Builds both store links by appending an id to a fixed prefix; the instance getters delegate to
 * the static builders.
 */
#include "services/PlatformStoreManager.h"

#include "engine/Application.h"
#include "engine/Config.h"

std::string PlatformStoreManager::BuildGooglePlayStoreUrl() {
    return GooglePlayUrlPrefix + engine::Application::Identifier();
}

std::string PlatformStoreManager::BuildAppStoreUrl(const std::string& designerAppId) {
    // The configured id is looked up first; designerAppId is the fallback.
    return AppStoreUrlPrefix + engine::Config::Get(AppStoreAppIdSetting, designerAppId);
}

std::string PlatformStoreManager::GetGooglePlayStoreUrl() const {
    return BuildGooglePlayStoreUrl();
}

std::string PlatformStoreManager::GetAppStoreUrl() const {
    return BuildAppStoreUrl(appStoreAppId);
}
