/*
 * Runs a menu button through its slide, pulse and fold. Show restores the unfolded look, slides
 * the button in and starts the pulse; OnClick folds it to uncover the two stage modes, and picking
 * one hands both modes to the managers and opens the stages. The slide and pulse are tweens on the
 * button's own object and the fold is one on buttonContainer, so cancelling one kind leaves the
 * other running.
 */
#include "ui/GameModeMenuButton.h"

#include <string>

#include "core/PlayerProgressManager.h"
#include "game/GameManager.h"
#include "localization/LocalizationManager.h"
#include "localization/TextCase.h"
#include "stages/StageManager.h"
#include "ui/Menu.h"

namespace tween = engine::tween;

void GameModeMenuButton::Wire(const Parts& parts) {
    gameMode = parts.gameMode;
    menu.Reset(parts.menu);
    showAnimationOriginPositionX = parts.showAnimationOriginPositionX;
    showAnimationDelay = parts.showAnimationDelay;
    buttonContainer.Reset(parts.buttonContainer);
    stageModeContainer.Reset(parts.stageModeContainer);
    starsCountText.Reset(parts.starsCountText);
    stars.Reset(parts.stars);
    text.Reset(parts.text);
    learningText.Reset(parts.learningText);
    timeAttackText.Reset(parts.timeAttackText);
}

namespace {

// The length of the list the stars were earned on, whichever list the stage manager serves right now.
int StagesCount(GameMode gameMode, StageMode stageMode) {
    StageManager* manager = StageManager::GetInstance();
    return manager != nullptr ? manager->GetStageList(gameMode, stageMode).GetStagesCount() : 0;
}

int Stars(GameMode gameMode, StageMode stageMode) {
    return PlayerProgressManager::GetStarsByGameMode(gameMode, stageMode, StagesCount(gameMode, stageMode));
}

}  // namespace

void GameModeMenuButton::OnEnable() {
    if (!starsCountText)
        return;
    // Both stage modes count, so 12 stars in time attack and 30 in learning show as 42. The sum is
    // worked out anew each time the button is enabled.
    int total = Stars(gameMode, StageMode::TimeAttack) + Stars(gameMode, StageMode::Learning);
    starsCountText->SetText(std::to_string(total));
}

void GameModeMenuButton::Init() {
    // The full width has to be read before the first fold or ShowDefault, which animates back to
    // this number.
    if (buttonContainer)
        originalWidth = buttonContainer->GetRectTransform().GetSize().x;
    hidingButtonContainer = false;
}

void GameModeMenuButton::Show() {
    ShowDefault();
    if (learningText)
        learningText->SetText(TextCase::ToUpper(LocalizationManager::GetText("menu.learning")));
    if (timeAttackText)
        timeAttackText->SetText(TextCase::ToUpper(LocalizationManager::GetText("menu.time-attack")));
    engine::GameObject& object = GetGameObject();
    // Stops a slide or pulse left from an earlier Show, which would otherwise compete with the new
    // slide.
    tween::Cancel(object);
    object.GetRectTransform().SetAnchoredPositionX(showAnimationOriginPositionX);
    tween::MoveX(object, 0.0f, SlideDuration)
        .SetDelay(showAnimationDelay)
        .SetEase(engine::Ease::OutQuart)
        .OnComplete([this] {
            tween::Cancel(GetGameObject());
            Pulse();
        });
}

// Waits, swells a little and settles back, then does it again for as long as the menu is shown.
void GameModeMenuButton::Pulse() {
    engine::GameObject& object = GetGameObject();
    // Each round is started by the end of the one before, so cancelling the tweens of this object
    // also ends the loop.
    tween::Scale(object, PulseScale, PulseDuration)
        .SetDelay(PulseWait)
        .SetEase(engine::Ease::InOutQuad)
        .SetPingPong(tween::PingPong::Once)
        .OnComplete([this] { Pulse(); });
}

void GameModeMenuButton::Hide() {
    tween::Cancel(GetGameObject());
}

void GameModeMenuButton::ShowDefault() {
    if (stageModeContainer)
        stageModeContainer->SetActive(false);
    engine::GameObject* container = buttonContainer.Get();
    if (container == nullptr)
        return;
    // A finished fold leaves the container inactive, so it is switched on before its width grows.
    container->SetActive(true);
    tween::Cancel(*container);
    tween::Width(*container, originalWidth, FoldDuration).SetEase(engine::Ease::OutQuad).OnComplete([this] {
        // A fold cancelled above does not get to clear the flag itself, so it is cleared here. The
        // stars and text return only now, when there is room for them again.
        hidingButtonContainer = false;
        if (stars)
            stars->SetActive(true);
        if (text)
            text->SetActive(true);
    });
}

void GameModeMenuButton::OnClick() {
    // A second touch during the fold is dropped, so the menu is told only once.
    if (hidingButtonContainer)
        return;
    // The menu is told before anything changes here: during this call the button is still unfolded
    // and its flag is still false.
    if (menu)
        menu->OnGameModeButtonClick(*this);
    hidingButtonContainer = true;
    if (engine::GameObject* container = buttonContainer.Get()) {
        tween::Cancel(*container);
        tween::Width(*container, FoldedWidth, FoldDuration).SetEase(engine::Ease::OutQuad).OnComplete([this] {
            hidingButtonContainer = false;
            if (buttonContainer)
                buttonContainer->SetActive(false);
        });
    }
    if (stars)
        stars->SetActive(false);
    if (text)
        text->SetActive(false);
    if (stageModeContainer)
        stageModeContainer->SetActive(true);
}

void GameModeMenuButton::OnLearningModeClick() {
    SelectStageMode(StageMode::Learning);
}

void GameModeMenuButton::OnTimeAttackModeClick() {
    SelectStageMode(StageMode::TimeAttack);
}

void GameModeMenuButton::SelectStageMode(StageMode stageMode) {
    if (StageManager* stageManager = StageManager::GetInstance()) {
        // Both modes are set before GoToStages, so that the stages open with the choice already
        // made.
        stageManager->SetStageMode(stageMode);
        stageManager->SetGameMode(gameMode);
    }
    if (GameManager* gameManager = GameManager::GetInstance()) {
        gameManager->SetGameMode(gameMode);
        gameManager->GoToStages();
    }
}

void GameModeMenuButton::OnBackButtonClick() {
    ShowDefault();
}

bool GameModeMenuButton::IsStageModeChoiceVisible() const {
    return stageModeContainer && stageModeContainer->IsActiveSelf();
}
