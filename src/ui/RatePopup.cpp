/*
 * Looks up the popup's texts on every Show, before the base class opens it, and closes it on
 * either button; the rate button first asks RateManager for its fallback review request.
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

void RatePopup::Show(UIScreenParameterPtr parameters) {
    Set(parts.titleText, "game-review.title");
    Set(parts.subtitleText, "game-review.subtitle");
    Set(parts.descriptionText, "game-review.description");
    Set(parts.reviewButtonText, "game-review.review-button");
    Set(parts.reviewLaterButtonText, "game-review.later-button");
    PopupScreen::Show(std::move(parameters));
}

void RatePopup::OnRateButtonClick() {
    if (RateManager* rate = RateManager::GetInstance())
        rate->RequestReviewFallback();
    // The popup closes even when there is no RateManager to ask.
    Hide();
}

void RatePopup::OnRateLaterButtonClick() {
    Hide();
}
