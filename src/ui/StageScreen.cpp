/*
 * Prepares the stage grid for the current modes and leads from it to the symbol tables or back to
 * the main screen. Show gathers the modes, the stage count and the last stage played, hands them
 * to the list and calls the base class last, so the grid is set up by then. Hide runs the other
 * way round, the base class first and the list after it.
 */
#include "ui/StageScreen.h"

#include <memory>

#include "game/GameManager.h"
#include "localization/LocalizationManager.h"
#include "localization/TextCase.h"
#include "services/AnalyticsManager.h"
#include "stages/StageManager.h"
#include "stages/StageUtils.h"
#include "ui/KanaTableScreen.h"
#include "ui/KanjiTableScreen.h"
#include "uikit/UIManager.h"

using Com::BriskoGameStudio::UI::UIManager;

void StageScreen::Show(UIScreenParameterPtr parameters) {
    if (parts.title)
        parts.title->SetText(TextCase::ToUpper(LocalizationManager::GetText("common.stages")));
    StageManager* stageManager = StageManager::GetInstance();
    // Without a stage manager the list is set up for Hiragana and Learning with a total of 0.
    GameMode gameMode = stageManager != nullptr ? stageManager->GetGameMode() : GameMode::Hiragana;
    StageMode stageMode = stageManager != nullptr ? stageManager->GetStageMode() : StageMode::Learning;
    int lastStagePlayed = StageUtils::GetLastPlayedStageNumber(gameMode, stageMode);
    int total = stageManager != nullptr ? stageManager->GetStagesCount() : 0;
    if (parts.recyclerList)
        parts.recyclerList->Setup(gameMode, stageMode, total, lastStagePlayed);
    if (parts.kanaKanjiTableButton)
        parts.kanaKanjiTableButton->Show(gameMode);
    UIScreen::Show(std::move(parameters));
}

void StageScreen::Hide() {
    UIScreen::Hide();
    if (parts.recyclerList)
        parts.recyclerList->OnHide();
}

void StageScreen::OnTableButtonClick() {
    GameManager* gameManager = GameManager::GetInstance();
    GameMode gameMode = gameManager != nullptr ? gameManager->GetGameMode() : GameMode::Hiragana;
    AnalyticsManager::OnOpenKanaTable();
    // Kanji has a table screen of its own; the other modes share one, which is told the mode.
    if (gameMode == GameMode::Kanji)
        UIManager::Show<KanjiTableScreen>();
    else
        UIManager::Show<KanaTableScreen>(std::make_shared<KanaTableScreenParameter>(gameMode));
}

void StageScreen::OnBackButtonClick(bool) {
    if (GameManager* gameManager = GameManager::GetInstance())
        gameManager->GoToMain();
}
