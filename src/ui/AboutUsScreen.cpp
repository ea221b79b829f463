/*
 * Fills the screen's captions in upper case from localization keys and forwards its buttons to the
 * rating, sharing and navigation services.
 */
#include "ui/AboutUsScreen.h"

#include "localization/LocalizationManager.h"
#include "localization/TextCase.h"
#include "services/AnalyticsManager.h"
#include "services/RateManager.h"
#include "services/ShareManager.h"
#include "uikit/UIManager.h"

using Com::BriskoGameStudio::UI::UIManager;

namespace {

// A part the builder left unset is skipped.
void Set(const engine::Ref<engine::Text>& text, const char* key) {
    if (text)
        text->SetText(TextCase::ToUpper(LocalizationManager::GetText(key)));
}

}  // namespace

void AboutUsScreen::Show(UIScreenParameterPtr parameters) {
    // The parameters are moved into the base call, so they must not be read after it. The captions
    // are looked up again on every Show.
    UIScreen::Show(std::move(parameters));
    Set(parts.titleText, "about-us.title");
    Set(parts.gameDesignTitleText, "about-us.game-design");
    Set(parts.gameDevelopmentTitleText, "about-us.game-development");
    Set(parts.gameVoicesTitleText, "about-us.voices");
    Set(parts.supportUsTitleText, "about-us.support-us");
    Set(parts.reviewButtonText, "about-us.review");
    Set(parts.shareButtonText, "about-us.share");
}

void AboutUsScreen::OnReviewButtonClick() {
    if (RateManager* rate = RateManager::GetInstance())
        rate->RequestReviewFallback();
    // Stands outside the check, so the tap is reported even when there is no RateManager.
    AnalyticsManager::OnSpontaneousReview();
}

void AboutUsScreen::OnShareButtonClick() {
    ShareManager::Share();
    AnalyticsManager::OnShare();
}

void AboutUsScreen::OnBackButtonClick() {
    UIManager::BackToPreviousScreen();
}
