/*
 * Closes a stage: rates and saves the result, shows it on the panel for the stage's mode and sends
 * the player on through the buttons. Show settles the star count before anything is displayed,
 * then hands the chosen EndGameUI two callbacks, through which the stars and the rating prompt
 * come later. Those callbacks and GetCurrentUI read the flags that Show stores, so the flags must
 * be set before the panel is shown. Widgets are reached through refs, and a missing one is
 * skipped.
 */
#include "ingame/EndGame.h"

#include "alphabet/GameModeAlphabet.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/GameScreens.h"
#include "game/KanaTableScreenParameter.h"
#include "ingame/LearningEndGame.h"
#include "ingame/Star.h"
#include "ingame/TimeAttackEndGame.h"
#include "localization/LocalizationManager.h"
#include "services/AnalyticsManager.h"
#include "services/RateManager.h"
#include "social/LeaderboardPopup.h"
#include "social/LeaderboardPopupParameter.h"
#include "stages/StageManager.h"
#include "uikit/UIManager.h"

using Com::BriskoGameStudio::UI::UIManager;

namespace {

// May be null; callers then show stage number 0 or ignore the click.
StageProperty* CurrentStage() {
    StageManager* stageManager = StageManager::GetInstance();
    return stageManager != nullptr ? stageManager->GetCurrentStageProperty() : nullptr;
}

// Hiragana stands in when there is no GameManager.
GameMode FlowGameMode() {
    GameManager* manager = GameManager::GetInstance();
    return manager != nullptr ? manager->GetGameMode() : GameMode::Hiragana;
}

}  // namespace

EndGame::EndGame(Parts parts) : parts(std::move(parts)) {}

void EndGame::Awake() {
    // The inner lambda copies the member pointer, because the click comes long after connect has
    // returned.
    auto connect = [this](const engine::Ref<engine::Button>& ref, void (EndGame::*handler)()) {
        if (engine::Button* button = ref.Get())
            button->onClick.Add(this, [this, handler] { (this->*handler)(); });
    };
    connect(parts.playButton, &EndGame::OnPlayButtonClick);
    connect(parts.retryButton, &EndGame::OnRetryButtonClick);
    connect(parts.stagesButton, &EndGame::OnStagesButtonClick);
    connect(parts.menuButton, &EndGame::OnMenuButtonClick);
    connect(parts.leaderboardButton, &EndGame::OnLeaderboardButtonClick);
    connect(parts.kanaKanjiTableButton, &EndGame::OnTableButtonClick);
}

// Depends on timeAttackShown, which Show sets; before the first Show this gives the learning
// panel.
EndGameUI* EndGame::GetCurrentUI() const {
    if (timeAttackShown)
        return parts.timeAttackEndGame.Get();
    return parts.learningEndGame.Get();
}

void EndGame::Show(StageMode stageMode, bool complete, bool again) {
    stageComplete = complete;
    returning = again;
    GetGameObject().SetActive(true);
    // Stars of an earlier result go first; new ones come only through OnReadyToShowStars, and only
    // for a completed stage.
    if (StarController* stars = parts.starController.Get())
        stars->HideStars();

    // Must be set before GetCurrentUI is called below, which chooses the panel by it.
    timeAttackShown = stageMode == StageMode::TimeAttack;
    if (timeAttackShown) {
        if (LearningEndGame* other = parts.learningEndGame.Get())
            other->Hide();
    } else if (TimeAttackEndGame* other = parts.timeAttackEndGame.Get()) {
        other->Hide();
    }
    EndGameUI* currentUI = GetCurrentUI();

    // A return keeps the count of the first show: a stage rated 2 stars shows 2 again without
    // being rated or saved twice. A failed stage resets the count to 0, and a rating of 0 is not
    // saved.
    if (!returning) {
        starsCount = 0;
        if (complete && currentUI != nullptr) {
            starsCount = currentUI->CalculateStarsRating();
            if (starsCount > 0)
                currentUI->SaveStageProgress(starsCount);
        }
    }
    // Comes after SaveStageProgress, so that a failure to write this very result is noticed too.
    ShowUnsavedNotice();

    // The panel must know that this is a return before its Show runs.
    if (currentUI != nullptr)
        currentUI->SetReturning(returning);
    // Both lambdas hold a bare this, so this object must still exist when the panel calls them.
    if (currentUI != nullptr)
        currentUI->Show(
            complete, starsCount, [this] { OnReadyToShowStars(); }, [this] { OnShowAnimationComplete(); });

    GameMode mode = FlowGameMode();
    if (engine::Button* table = parts.kanaKanjiTableButton.Get())
        table->GetGameObject().SetActive(true);
    if (engine::Text* icon = parts.kanaKanjiTableIcon.Get())
        icon->SetText(GameModeAlphabet::GetIcon(mode));

    StageProperty* stage = CurrentStage();
    if (engine::Text* text = parts.title.Get())
        text->SetText(LocalizationManager::GetText(
            "common.stage-title", std::to_string(stage != nullptr ? stage->GetStageNumber() : 0)));
    if (engine::Text* text = parts.nextButtonText.Get())
        text->SetText(LocalizationManager::GetText("common.next"));
    // Next opens only with a current stage, a stage after it and the panel's consent.
    // GetMainAction reads this state back, so its answer is right only after Show has run.
    if (engine::Button* next = parts.playButton.Get())
        next->SetInteractable(stage != nullptr && stage->HasNext() && currentUI != nullptr &&
                              currentUI->IsNextStageEnabled());

    if (currentUI != nullptr)
        currentUI->PlayShowAnimation();
    if (engine::GameObject* footer = parts.footerMenu.Get())
        footer->SetActive(true);
    if (parts.slideInFooter)
        parts.slideInFooter();
}

engine::Selectable* EndGame::GetMainAction() const {
    engine::Button* next = parts.playButton.Get();
    if (next != nullptr && next->IsInteractable())
        return next;
    return parts.retryButton.Get();
}

// The notice follows the unsaved state both ways: one left from an earlier show disappears once
// nothing is pending.
void EndGame::ShowUnsavedNotice() {
    engine::Text* notice = parts.unsavedNotice.Get();
    if (notice == nullptr)
        return;
    bool unsaved = engine::PlayerPrefs::HasUnsavedChanges();
    if (unsaved)
        notice->SetText(LocalizationManager::GetText("gameover.progress-not-saved"));
    notice->GetGameObject().SetActive(unsaved);
}

// Hides both result panels whichever was shown, but leaves this object active; InstantHide
// switches that off as well.
void EndGame::Hide() {
    if (TimeAttackEndGame* panel = parts.timeAttackEndGame.Get())
        panel->Hide();
    if (LearningEndGame* panel = parts.learningEndGame.Get())
        panel->Hide();
    if (engine::GameObject* footer = parts.footerMenu.Get())
        footer->SetActive(false);
}

void EndGame::InstantHide() {
    Hide();
    GetGameObject().SetActive(false);
}

// Called by the panel when it has room for the stars. Both flags are true on a first show and
// false on a return.
void EndGame::OnReadyToShowStars() {
    if (!stageComplete)
        return;
    if (StarController* stars = parts.starController.Get())
        stars->ShowStars(starsCount, !returning, !returning);
}

// The prompt waits for the end of the animation. This object is passed as the observer, so a
// failed request comes back to OnReviewFail.
void EndGame::OnShowAnimationComplete() {
    if (returning)
        return;
    RateManager* rateManager = RateManager::GetInstance();
    if (rateManager != nullptr && rateManager->IsReadyToRate())
        rateManager->RequestReview(this, true);
}

// The game's own rating popup takes over when the review request fails.
void EndGame::OnReviewFail() {
    UIManager::Show(GameScreens::RatePopup);
}

// Plays the same stage number again. The click is reported first, so it counts even when there is
// no stage to go to.
void EndGame::OnRetryButtonClick() {
    AnalyticsManager::OnRetry();
    StageProperty* stage = CurrentStage();
    GameManager* manager = GameManager::GetInstance();
    if (manager != nullptr && stage != nullptr)
        manager->GoToGame(stage->GetStageNumber());
}

void EndGame::OnPlayButtonClick() {
    AnalyticsManager::OnPlayNext();
    StageProperty* stage = CurrentStage();
    GameManager* manager = GameManager::GetInstance();
    if (manager == nullptr || stage == nullptr || !stage->HasNext())
        return;
    if (StageProperty* next = stage->GetNext())
        manager->GoToGame(next->GetStageNumber());
}

void EndGame::OnStagesButtonClick() {
    AnalyticsManager::OnBackToStages();
    if (GameManager* manager = GameManager::GetInstance())
        manager->GoToStages();
}

void EndGame::OnMenuButtonClick() {
    AnalyticsManager::OnBackToMenu();
    if (GameManager* manager = GameManager::GetInstance())
        manager->GoToMain();
}

// Stage number 0 goes to the popup when no stage is current.
void EndGame::OnLeaderboardButtonClick() {
    AnalyticsManager::OnOpenLeaderboard();
    StageProperty* stage = CurrentStage();
    UIManager::Show<LeaderboardPopup>(
        std::make_shared<LeaderboardPopupParameter>(stage != nullptr ? stage->GetStageNumber() : 0));
}

// A mode that is neither Hiragana nor Katakana counts as kanji. The two kana share one screen, so
// that one needs the mode as its parameter.
void EndGame::OnTableButtonClick() {
    AnalyticsManager::OnOpenKanaTable();
    GameMode mode = FlowGameMode();
    if (mode != GameMode::Hiragana && mode != GameMode::Katakana) {
        UIManager::Show(GameScreens::KanjiTable);
        return;
    }
    UIManager::Show(GameScreens::KanaTable, std::make_shared<KanaTableScreenParameter>(mode));
}
