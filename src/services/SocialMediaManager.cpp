/*
 * Opens the developer's pages: each public method passes its configuration key to OpenUrl, which
 * looks up the address and gives it to OutboundLink.
 */
#include "services/SocialMediaManager.h"

#include "engine/Application.h"
#include "engine/Config.h"
#include "engine/Debug.h"
#include "services/OutboundLink.h"

void SocialMediaManager::RedirectToWebPage() {
    OpenUrl(BriskoGameStudioWebPageUrl);
}

void SocialMediaManager::RedirectToGooglePlay() {
    OpenUrl(GooglePlayDeveloperPageUrl);
}

void SocialMediaManager::RedirectToAppStore() {
    OpenUrl(AppStoreDeveloperPageUrl);
}

void SocialMediaManager::RedirectToInstragram() {
    OpenUrl(InstagramUrl);
}

void SocialMediaManager::RedirectToTwitter() {
    OpenUrl(TwitterUrl);
}

void SocialMediaManager::OpenUrl(const char* setting) {
    // A missing setting and an empty one end the same way, with a warning and nothing opened.
    const std::string url = engine::Config::Get(setting, "");
    if (url.empty()) {
        engine::Debug::LogWarning(
            std::string("[SocialMediaManager]: {OpenUrl} No address is configured for \"") + setting +
            "\" (" + engine::Config::EnvironmentName(setting) + "); nothing was opened.");
        return;
    }
    // The result can be dropped because OutboundLink has already told the player about a failure.
    OutboundLink::Open(url);
}
