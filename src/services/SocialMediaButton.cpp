/*
 * Sends a click to the page that belongs to the button's SocialMedia value. A table pairs each
 * value with its analytics event and its redirect, and OnClick runs the first matching row or
 * falls back to the web page.
 */
#include "services/SocialMediaButton.h"

#include <string>

#include "engine/Debug.h"
#include "services/AnalyticsManager.h"
#include "services/SocialMediaManager.h"

namespace {

// Each page is logged before the player leaves for it.
struct Destination {
    SocialMedia socialMedia;
    void (*logEvent)();
    void (*redirect)();
};

// A new SocialMedia value needs a row here, or its button opens the web page instead.
constexpr Destination Destinations[] = {
    {SocialMedia::AppStore, AnalyticsManager::OnOpenAppStore, SocialMediaManager::RedirectToAppStore},
    {SocialMedia::GooglePlay, AnalyticsManager::OnOpenGooglePlayStore,
     SocialMediaManager::RedirectToGooglePlay},
    {SocialMedia::Instagram, AnalyticsManager::OnOpenInstagram, SocialMediaManager::RedirectToInstragram},
    {SocialMedia::Twitter, AnalyticsManager::OnOpenTwitter, SocialMediaManager::RedirectToTwitter},
};

}  // namespace

void SocialMediaButton::OnClick() {
    for (const Destination& destination : Destinations) {
        if (destination.socialMedia == socialMedia) {
            destination.logEvent();
            destination.redirect();
            return;
        }
    }
    // Reached when no row matched, for example with the value 4; no analytics event is sent from
    // here, only the warning.
    SocialMediaManager::RedirectToWebPage();
    engine::Debug::LogWarning("[SocialMediaButton]: {OnClick} SocialMedia \"" +
                              std::to_string(static_cast<int>(socialMedia)) +
                              "\" não foi mapeada. Jogador será redirecionado para o site.");
}
