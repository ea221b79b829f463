/*
 * Fills the screen's labels with localized text in capitals and passes its buttons on to the
 * rating, sharing and navigation code. Wire has to run before Show, because Show writes only to
 * labels that are already bound. The texts are looked up again at each Show rather than kept.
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

void Set(const engine::Ref<engine::Text>& text, const char* key) {
    // A label left null in Parts is skipped, so a layout may do without it.
    if (text)
        text->SetText(TextCase::ToUpper(LocalizationManager::GetText(key)));
}

}  // namespace

void AboutUsScreen::Wire(const Parts& parts) {
    titleText.Reset(parts.titleText);
    gameDesignTitleText.Reset(parts.gameDesignTitleText);
    gameDevelopmentTitleText.Reset(parts.gameDevelopmentTitleText);
    gameVoicesTitleText.Reset(parts.gameVoicesTitleText);
    supportUsTitleText.Reset(parts.supportUsTitleText);
    reviewButtonText.Reset(parts.reviewButtonText);
    shareButtonText.Reset(parts.shareButtonText);
}

void AboutUsScreen::Show(UIScreenParameterPtr parameters) {
    UIScreen::Show(std::move(parameters));
    Set(titleText, "about-us.title");
    Set(gameDesignTitleText, "about-us.game-design");
    Set(gameDevelopmentTitleText, "about-us.game-development");
    Set(gameVoicesTitleText, "about-us.voices");
    Set(supportUsTitleText, "about-us.support-us");
    Set(reviewButtonText, "about-us.review");
    Set(shareButtonText, "about-us.share");
}

void AboutUsScreen::OnReviewButtonClick() {
    if (RateManager* rate = RateManager::GetInstance())
        rate->RequestReviewFallback();
    // Reported even when there is no rate manager: the event counts the press, not a review that
    // was really asked for.
    AnalyticsManager::OnSpontaneousReview();
}

void AboutUsScreen::OnShareButtonClick() {
    ShareManager::Share();
    AnalyticsManager::OnShare();
}

void AboutUsScreen::OnBackButtonClick() {
    UIManager::BackToPreviousScreen();
}
