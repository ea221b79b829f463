/*
 * Builds the result list of a learning stage from the letters held by LearningController and rates
 * the stage by its total number of answers. Show lets the base class open the screen, clears old
 * items, creates new ones while adding up their width, and then sizes the container around them.
 * Hide clears the items again, so they exist only between the two calls.
 */
#include "ingame/LearningEndGame.h"

#include <algorithm>

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "ingame/LearningEndGameLetterInfo.h"
#include "localization/LocalizationManager.h"
#include "stages/LearningController.h"
#include "stages/LearningStarsRatingParameter.h"
#include "stages/StageManager.h"

LearningEndGame::LearningEndGame(Parts parts) : EndGameUI(parts.leaderboardButton), parts(std::move(parts)) {}

// The stage turns the answer count into stars; without a current stage or a controller the rating
// is 0.
int LearningEndGame::CalculateStarsRating() const {
    StageManager* stageManager = StageManager::GetInstance();
    StageProperty* stage = stageManager != nullptr ? stageManager->GetCurrentStageProperty() : nullptr;
    LearningController* controller = LearningController::GetInstance();
    if (stage == nullptr || controller == nullptr)
        return 0;
    return stage->CalculateStarsRating(LearningStarsRatingParameter(controller->GetTotalAnswers()));
}

void LearningEndGame::Show(bool complete, int stars, Callback readyToShowStars,
                           Callback showAnimationComplete) {
    EndGameUI::Show(complete, stars, std::move(readyToShowStars), std::move(showAnimationComplete));
    if (engine::Text* label = parts.scoreLabel.Get())
        label->SetText(LocalizationManager::GetText("common.score"));
    DestroyLetterItems();
    engine::GameObject* container = parts.lettersInfoContainer.Get();
    LearningController* controller = LearningController::GetInstance();
    if (container != nullptr && controller != nullptr && parts.letterInfoTemplate) {
        auto* layout = container->GetComponent<engine::HorizontalLayoutGroup>();
        // Width starts as both paddings; each item then adds its own width, and each after the
        // first adds one spacing.
        float width = layout != nullptr ? layout->GetPadding().left + layout->GetPadding().right : 0.0f;
        int count = 0;
        for (const auto& letter : controller->GetLearningLetters()) {
            engine::GameObject& item = engine::GameObject::Instantiate(parts.letterInfoTemplate, *container);
            if (auto* info = item.GetComponent<LearningEndGameLetterInfo>())
                info->Show(letter->GetLetter(), letter->GetSuccessRateAsInt());
            width += item.GetRectTransform().GetSizeDelta().x +
                     (count > 0 && layout ? layout->GetSpacing() : 0.0f);
            ++count;
        }
        // The list scrolls when the letters are wider than the view, and stands centred when they are not.
        engine::ScrollRect* scroll = parts.lettersInfoScroll.Get();
        float view = scroll != nullptr ? scroll->GetRectTransform().GetSize().x : width;
        if (layout != nullptr) {
            engine::Padding padding = layout->GetPadding();
            float items = width - padding.left - padding.right;
            // The padding is overwritten below, so the designer's value is kept from the first
            // time; otherwise a centred padding would become the minimum for the next, longer
            // list.
            if (defaultLeftPadding < 0.0f)
                defaultLeftPadding = padding.left;
            // With a view of 1000, paddings of 20 and items of 320, the left padding becomes 340.
            // With items of 1500 the centred value would be -250, so the default 20 wins and the
            // container grows to 1540.
            padding.left = std::max(defaultLeftPadding, (view - items) / 2.0f);
            layout->SetPadding(padding);
            width = items + padding.left + padding.right;
        }
        container->GetRectTransform().SetSizeWithCurrentAnchors(engine::Axis::Horizontal,
                                                                std::max(width, view));
    }
    if (engine::ScrollRect* scroll = parts.lettersInfoScroll.Get())
        scroll->SetHorizontalNormalizedPosition(0.0f);
    OnReadyToShowStars();
    HideLeaderboardButton();
}

void LearningEndGame::Hide() {
    EndGameUI::Hide();
    DestroyLetterItems();
}

// Empties the whole container, including children that are not letter items, so nothing permanent
// may be placed in it.
void LearningEndGame::DestroyLetterItems() {
    engine::GameObject* container = parts.lettersInfoContainer.Get();
    if (container == nullptr)
        return;
    // Going backwards keeps the remaining indexes valid if a child leaves the list at once; one
    // already destroyed but still listed is skipped.
    for (int i = container->GetChildCount() - 1; i >= 0; --i) {
        engine::GameObject* child = container->GetChild(i);
        if (child == nullptr || child->IsDestroyed())
            continue;
        if (auto* info = child->GetComponent<LearningEndGameLetterInfo>())
            info->DestroySelf();
        else
            engine::GameObject::Destroy(*child);
    }
}
