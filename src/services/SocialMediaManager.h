#pragma once

#include <string>

// The developer's pages. The addresses belong to the deployment, so they come from its configuration;
// an address that is not set opens nothing and a warning names the setting.
class SocialMediaManager {
public:
    static constexpr const char* BriskoGameStudioWebPageUrl = "links.developerWebPage";
    static constexpr const char* GooglePlayDeveloperPageUrl = "links.googlePlayDeveloperPage";
    static constexpr const char* AppStoreDeveloperPageUrl = "links.appStoreDeveloperPage";
    static constexpr const char* InstagramUrl = "links.instagram";
    static constexpr const char* TwitterUrl = "links.twitter";

    static void RedirectToWebPage();
    static void RedirectToGooglePlay();
    static void RedirectToAppStore();
    static void RedirectToInstragram();
    static void RedirectToTwitter();

private:
    static void OpenUrl(const char* setting);
};
