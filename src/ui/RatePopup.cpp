/*
 * Fills the rating popup with translated texts and handles its two buttons, both of which close
 * it.
 */
#include "ui/RatePopup.h"

#include "localization/LocalizationManager.h"
#include "services/RateManager.h"

namespace {

void Set(const engine::Ref<engine::Text>& text, const char* key) {
    if (text)
        text->SetText(LocalizationManager::GetText(key));
}

}  // namespace

void RatePopup::Wire(const Parts& parts) {
    titleText.Reset(parts.titleText);
    subtitleText.Reset(parts.subtitleText);
    descriptionText.Reset(parts.descriptionText);
    reviewButtonText.Reset(parts.reviewButtonText);
    reviewLaterButtonText.Reset(parts.reviewLaterButtonText);
}

void RatePopup::Show(UIScreenParameterPtr parameters) {
    // The texts are in place before the base popup is shown, so it does not appear with old ones.
    Set(titleText, "game-review.title");
    Set(subtitleText, "game-review.subtitle");
    Set(descriptionText, "game-review.description");
    Set(reviewButtonText, "game-review.review-button");
    Set(reviewLaterButtonText, "game-review.later-button");
    PopupScreen::Show(std::move(parameters));
}

void RatePopup::OnRateButtonClick() {
    // A missing manager skips the request, but the popup still closes.
    if (RateManager* rate = RateManager::GetInstance())
        rate->RequestReviewFallback();
    Hide();
}

void RatePopup::OnRateLaterButtonClick() {
    Hide();
}
