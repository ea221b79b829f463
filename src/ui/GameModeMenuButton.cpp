/*
 * Animates a menu button and leads from it to the stages. Show slides the whole object in and then
 * keeps it pulsing, while OnClick folds the inner container away to reveal the choice of stage
 * mode and ShowDefault unfolds it again. The slide and pulse are tweens on the object itself and
 * the folding is a tween on the container, so each is cancelled separately. Init must come before
 * Show, because unfolding aims at the width it measured.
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

namespace {

// The length of the list the stars were earned on, whichever list the stage manager serves right now.
int StagesCount(GameMode gameMode, StageMode stageMode) {
    StageManager* manager = StageManager::GetInstance();
    // Without a stage manager the count is 0.
    return manager != nullptr ? manager->GetStageList(gameMode, stageMode).GetStagesCount() : 0;
}

int Stars(GameMode gameMode, StageMode stageMode) {
    return PlayerProgressManager::GetStarsByGameMode(gameMode, stageMode, StagesCount(gameMode, stageMode));
}

}  // namespace

// The total is worked out anew at each enabling, so stars earned since the last time are included.
void GameModeMenuButton::OnEnable() {
    if (!parts.starsCountText)
        return;
    int total = Stars(parts.gameMode, StageMode::TimeAttack) + Stars(parts.gameMode, StageMode::Learning);
    parts.starsCountText->SetText(std::to_string(total));
}

void GameModeMenuButton::Init() {
    // Has to be measured while the container is unfolded, or the folded width would become the
    // full one.
    if (parts.buttonContainer)
        originalWidth = parts.buttonContainer->GetRectTransform().GetSize().x;
    hidingButtonContainer = false;
}

void GameModeMenuButton::Show() {
    ShowDefault();
    if (parts.learningText)
        parts.learningText->SetText(TextCase::ToUpper(LocalizationManager::GetText("menu.learning")));
    if (parts.timeAttackText)
        parts.timeAttackText->SetText(TextCase::ToUpper(LocalizationManager::GetText("menu.time-attack")));
    engine::GameObject& object = GetGameObject();
    // Ends a slide or pulse left from an earlier Show before a new one starts on the same object.
    tween::Cancel(object);
    object.GetRectTransform().SetAnchoredPositionX(parts.showAnimationOriginPositionX);
    tween::MoveX(object, 0.0f, SlideDuration)
        .SetDelay(parts.showAnimationDelay)
        .SetEase(engine::Ease::OutQuart)
        .OnComplete([this] {
            tween::Cancel(GetGameObject());
            Pulse();
        });
}

// Waits, swells a little and settles back, then does it again for as long as the menu is shown.
void GameModeMenuButton::Pulse() {
    // Each finished pulse starts the next, so the loop has no end of its own; Hide stops it by
    // cancelling the tween.
    engine::GameObject& object = GetGameObject();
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
    if (parts.stageModeContainer)
        parts.stageModeContainer->SetActive(false);
    engine::GameObject* container = parts.buttonContainer.Get();
    if (container == nullptr)
        return;
    // A finished fold leaves the container inactive, so it is switched on before it widens.
    container->SetActive(true);
    tween::Cancel(*container);
    tween::Width(*container, originalWidth, FoldDuration).SetEase(engine::Ease::OutQuad).OnComplete([this] {
        // This also frees the button when the unfolding replaced a fold still under way; otherwise
        // OnClick would go on ignoring touches. Stars and text return only now, at full width,
        // rather than inside a narrow container.
        hidingButtonContainer = false;
        if (parts.stars)
            parts.stars->SetActive(true);
        if (parts.text)
            parts.text->SetActive(true);
    });
}

void GameModeMenuButton::OnClick() {
    // A touch while the fold is running would start it again, so it is ignored.
    if (hidingButtonContainer)
        return;
    if (parts.menu)
        parts.menu->OnGameModeButtonClick(*this);
    hidingButtonContainer = true;
    if (engine::GameObject* container = parts.buttonContainer.Get()) {
        tween::Cancel(*container);
        // The container is switched off only once it has narrowed, so the fold stays visible until
        // its end.
        tween::Width(*container, FoldedWidth, FoldDuration).SetEase(engine::Ease::OutQuad).OnComplete([this] {
            hidingButtonContainer = false;
            if (parts.buttonContainer)
                parts.buttonContainer->SetActive(false);
        });
    }
    if (parts.stars)
        parts.stars->SetActive(false);
    if (parts.text)
        parts.text->SetActive(false);
    if (parts.stageModeContainer)
        parts.stageModeContainer->SetActive(true);
}

void GameModeMenuButton::OnLearningModeClick() {
    SelectStageMode(StageMode::Learning);
}

void GameModeMenuButton::OnTimeAttackModeClick() {
    SelectStageMode(StageMode::TimeAttack);
}

void GameModeMenuButton::SelectStageMode(StageMode stageMode) {
    // The stage manager and the game manager both get the selection before GoToStages, so the
    // change of screen happens with the new mode in place.
    if (StageManager* stageManager = StageManager::GetInstance()) {
        stageManager->SetStageMode(stageMode);
        stageManager->SetGameMode(parts.gameMode);
    }
    if (GameManager* gameManager = GameManager::GetInstance()) {
        gameManager->SetGameMode(parts.gameMode);
        gameManager->GoToStages();
    }
}

void GameModeMenuButton::OnBackButtonClick() {
    ShowDefault();
}

bool GameModeMenuButton::IsStageModeChoiceVisible() const {
    return parts.stageModeContainer && parts.stageModeContainer->IsActiveSelf();
}
