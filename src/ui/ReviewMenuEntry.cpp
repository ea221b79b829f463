/*
 * Labels a menu entry with the number of symbols due today in its mode, and on a click picks a
 * round for that mode and opens the drill screen with it.
 */
#include "ui/ReviewMenuEntry.h"

#include <memory>
#include <string>
#include <vector>

#include "alphabet/GameModeAlphabet.h"
#include "core/AnswerHistory.h"
#include "core/ReviewPicker.h"
#include "game/DrillParameter.h"
#include "game/GameScreens.h"
#include "localization/LocalizationManager.h"
#include "uikit/UIManager.h"

using Com::BriskoGameStudio::UI::UIManager;

void ReviewMenuEntry::Refresh() {
    engine::Text* text = caption.Get();
    if (text == nullptr || LocalizationManager::GetInstance() == nullptr)
        return;
    int due = AnswerHistory::CountDue(gameMode, AnswerHistory::Today());
    // The mode's own symbol in front tells the three entries apart in every language.
    text->SetText(GameModeAlphabet::GetIcon(gameMode) + " " +
                  LocalizationManager::GetText("menu.review", std::to_string(due)));
}

void ReviewMenuEntry::OnClick() {
    // The round is picked at the click rather than taken from the label, so the two can differ if
    // the day has changed since the last refresh.
    std::vector<int> symbols = ReviewPicker::PickRound(gameMode, AnswerHistory::Today(), RoundSize);
    UIManager::Show(GameScreens::Drill,
                    std::make_shared<DrillParameter>(gameMode, AnswerStageKind::Review, std::move(symbols)));
}
