/*
 * Takes a copy of the stage's mistakes and its game mode from AnswerHistory, and fills the chips
 * from it. Taps and the practice button then work on that copy, so Show has to run before either
 * has anything to act on. Chip i stands for mistake i throughout.
 */
#include "ingame/MissedSymbols.h"

#include <memory>

#include "alphabet/SymbolSound.h"
#include "core/HistorySymbols.h"
#include "game/DrillParameter.h"
#include "game/GameScreens.h"
#include "localization/LocalizationManager.h"
#include "uikit/UIManager.h"

using Com::BriskoGameStudio::UI::UIManager;

void MissedSymbols::Show() {
    mistakes = AnswerHistory::GetStageMistakes();
    gameMode = AnswerHistory::GetStageGameMode();
    engine::GameObject* notice = parts.unsavedNotice.Get();
    // The notice's state is read only here, so it must be settled before Show is called.
    bool room = notice == nullptr || !notice->IsActiveSelf();
    GetGameObject().SetActive(room && !mistakes.empty());
    if (mistakes.empty())
        return;
    if (engine::Text* text = parts.title.Get())
        text->SetText(LocalizationManager::GetText("endgame.missed"));
    for (std::size_t i = 0; i < ChipCount; ++i) {
        bool used = i < mistakes.size();
        if (engine::Button* chip = parts.chips[i].Get())
            chip->GetGameObject().SetActive(used);
        if (!used)
            continue;
        if (engine::Text* text = parts.askedTexts[i].Get())
            text->SetText(HistorySymbols::SymbolAt(gameMode, mistakes[i].asked));
        // A negative picked value means no symbol was picked, and the text is left empty.
        if (engine::Text* text = parts.pickedTexts[i].Get())
            text->SetText(mistakes[i].picked >= 0
                              ? "≠ " + HistorySymbols::SymbolAt(gameMode, mistakes[i].picked)
                              : std::string());
    }
    if (engine::Text* text = parts.more.Get()) {
        // Seven mistakes fill the five chips and show "+2"; with five or fewer the label is
        // hidden.
        int hidden = static_cast<int>(mistakes.size()) - ChipCount;
        text->GetGameObject().SetActive(hidden > 0);
        text->SetText("+" + std::to_string(hidden));
    }
}

void MissedSymbols::OnChipClick(int index) {
    if (index >= 0 && index < static_cast<int>(mistakes.size()))
        SymbolSound::Play(
            gameMode, HistorySymbols::RomajiAt(gameMode, mistakes[static_cast<std::size_t>(index)].asked));
}

void MissedSymbols::OnPractiseClick() {
    if (mistakes.empty())
        return;
    // Every mistake goes into the drill, including those counted only in the "+" label.
    std::vector<int> symbols;
    for (const Mistake& mistake : mistakes)
        symbols.push_back(mistake.asked);
    UIManager::Show(GameScreens::Drill, std::make_shared<DrillParameter>(gameMode, AnswerStageKind::Practice,
                                                                         std::move(symbols)));
}
