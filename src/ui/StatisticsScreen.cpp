/*
 * Fills the statistics screen from the answer history of one mode at a time. Show takes the mode
 * from the game manager and OnTabClick from the tab pressed, and both then call Refresh, which
 * redraws the tabs, summary, cells, confusions, plot and streak. The refresh methods share
 * gameMode, so it has to be set before they run. The widgets are fixed slots that are refilled,
 * hidden or blanked, and an unset one is skipped.
 */
#include "ui/StatisticsScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/AnswerHistory.h"
#include "core/PlayerStatistics.h"
#include "engine/ui/RectTransform.h"
#include "game/GameManager.h"
#include "localization/LocalizationManager.h"
#include "localization/TextCase.h"
#include "ui/AccuracyShade.h"
#include "uikit/UIManager.h"

using Com::BriskoGameStudio::UI::UIManager;

namespace {

constexpr engine::Color UnansweredCell = engine::Color::FromHex(0x3A4170);
// Darker than the accent, so the white symbol on it reads at any size.
constexpr engine::Color TabOn = engine::Color::FromHex(0xA63A1E);
constexpr engine::Color TabOff = engine::Color::FromHex(0x3A4170);
constexpr float DotSize = 18.0f;

bool IsLearned(GameMode gameMode, const std::string& romaji) {
    if (gameMode == GameMode::Hiragana)
        return PlayerStatistics::IsHiraganaRomajiLearned(romaji);
    if (gameMode == GameMode::Katakana)
        return PlayerStatistics::IsKatakanaRomajiLearned(romaji);
    return PlayerStatistics::IsKanjiRomajiLearned(romaji);
}

// No answers count as 0 percent, which avoids dividing by zero. The 100.0 makes the sum floating
// point, so 2 of 3 gives 66.67 and rounds to 67.
int Percent(int correct, int answers) {
    return answers == 0 ? 0 : static_cast<int>(std::lround(100.0 * correct / answers));
}

}  // namespace

void StatisticsScreen::Show(UIScreenParameterPtr parameters) {
    UIScreen::Show(std::move(parameters));
    // Going to an index and back gives a value from ModeAt, the same source the tabs are compared
    // with. Without a manager the earlier mode stays.
    if (GameManager* manager = GameManager::GetInstance())
        gameMode = HistorySymbols::ModeAt(HistorySymbols::ModeIndex(manager->GetGameMode()));
    if (engine::Text* text = parts.title.Get())
        text->SetText(TextCase::ToUpper(LocalizationManager::GetText("stats.title")));
    if (engine::Text* text = parts.confusedTitle.Get())
        text->SetText(LocalizationManager::GetText("stats.confused"));
    if (engine::Text* text = parts.plotTitle.Get())
        text->SetText(LocalizationManager::GetText("stats.last-30-days"));
    Refresh();
}

void StatisticsScreen::OnBackButtonClick(bool deviceButton) {
    UIScreen::OnBackButtonClick(deviceButton);
    UIManager::BackToPreviousScreen();
}

void StatisticsScreen::OnTabClick(int modeIndex) {
    gameMode = HistorySymbols::ModeAt(modeIndex);
    Refresh();
}

void StatisticsScreen::Refresh() {
    // Read once, so the plot and the streak agree on the day even if midnight passes during the
    // refresh.
    int today = AnswerHistory::Today();
    for (int i = 0; i < HistorySymbols::ModeCount; ++i) {
        engine::Button* tab = parts.tabs[static_cast<std::size_t>(i)].Get();
        if (tab == nullptr)
            continue;
        if (auto* image = tab->GetGameObject().GetComponent<engine::Image>())
            image->SetColor(HistorySymbols::ModeAt(i) == gameMode ? TabOn : TabOff);
    }
    // Accuracy comes from the totals, so a symbol asked often weighs more than one asked rarely.
    int answers = 0;
    int correct = 0;
    for (int i = 0; i < HistorySymbols::Count(gameMode); ++i) {
        answers += AnswerHistory::GetSymbol(gameMode, i).answers;
        correct += AnswerHistory::GetSymbol(gameMode, i).correct;
    }
    if (engine::Text* text = parts.summary.Get())
        text->SetText(
            LocalizationManager::GetText("stats.answers", std::to_string(answers)) + "  ·  " +
            LocalizationManager::GetText("stats.accuracy", std::to_string(Percent(correct, answers))));
    RefreshCells();
    RefreshConfusions();
    RefreshPlot(today);
    if (engine::Text* text = parts.streak.Get())
        text->SetText(
            LocalizationManager::GetText("stats.streak", std::to_string(AnswerHistory::GetStreak(today))));
}

void StatisticsScreen::RefreshCells() {
    int count = HistorySymbols::Count(gameMode);
    // Goes through every cell, not just the mode's symbols, so cells left over from a mode with
    // more symbols are hidden.
    for (int i = 0; i < CellCount; ++i) {
        Cell& cell = parts.cells[static_cast<std::size_t>(i)];
        engine::Image* background = cell.background.Get();
        if (background == nullptr)
            continue;
        bool used = i < count;
        background->GetGameObject().SetActive(used);
        if (!used)
            continue;
        const SymbolHistory& history = AnswerHistory::GetSymbol(gameMode, i);
        std::optional<engine::Color> shade = AccuracyShade::For(history);
        background->SetColor(shade.value_or(UnansweredCell));
        if (engine::Text* text = cell.symbol.Get()) {
            text->SetText(HistorySymbols::SymbolAt(gameMode, i));
        }
        // The mark comes from the player statistics, looked up by romaji, and the shade from the
        // answer history, so the two can differ.
        if (engine::GameObject* mark = cell.learnedMark.Get())
            mark->SetActive(IsLearned(gameMode, HistorySymbols::RomajiAt(gameMode, i)));
    }
}

void StatisticsScreen::RefreshConfusions() {
    std::vector<Confusion> top = AnswerHistory::GetTopConfusions(gameMode, ConfusionCount);
    for (std::size_t i = 0; i < parts.confusions.size(); ++i) {
        engine::Text* text = parts.confusions[i].Get();
        if (text == nullptr)
            continue;
        // Slots past the end are overwritten so that no pair of another mode lingers. The first
        // slot gets here only when there are no pairs at all, and says so.
        if (i >= top.size()) {
            text->SetText(i == 0 ? LocalizationManager::GetText("stats.no-confusions") : std::string());
            continue;
        }
        const Confusion& pair = top[i];
        text->SetText(HistorySymbols::SymbolAt(gameMode, pair.asked) + " → " +
                      HistorySymbols::SymbolAt(gameMode, pair.picked) + "   ×" + std::to_string(pair.count));
    }
}

void StatisticsScreen::RefreshPlot(int today) {
    std::vector<DayHistory> days = AnswerHistory::GetDays(gameMode, today, DayCount);
    int most = 1;
    for (const DayHistory& day : days)
        most = std::max(most, day.answers);
    for (std::size_t i = 0; i < days.size() && i < parts.bars.size(); ++i) {
        const DayHistory& day = days[i];
        if (engine::Image* bar = parts.bars[i].Get()) {
            engine::RectTransform& rect = bar->GetGameObject().GetRectTransform();
            // The busiest day fills the plot and the others scale to it: with a height of 200 and
            // a most of 40, 10 answers give 50. The floor of 4 keeps a quiet day visible, as 1
            // answer against 100 would give only 2.
            float height = day.answers == 0 ? 0.0f : std::max(4.0f, parts.plotHeight * day.answers / most);
            rect.SetSizeDelta({rect.GetSizeDelta().x, height});
            bar->GetGameObject().SetActive(day.answers > 0);
        }
        if (engine::Image* dot = parts.dots[i].Get()) {
            engine::RectTransform& rect = dot->GetGameObject().GetRectTransform();
            float share = day.answers == 0 ? 0.0f : static_cast<float>(day.correct) / day.answers;
            // The range is shortened by one dot and shifted by half, so a centred dot stays inside
            // the plot: at height 200 it runs from 9 to 191, with 50 percent at 100.
            rect.SetAnchoredPosition(
                {rect.GetAnchoredPosition().x, share * (parts.plotHeight - DotSize) + DotSize / 2.0f});
            // A day without answers shows no dot, so it cannot be mistaken for one with 0 percent
            // correct.
            dot->GetGameObject().SetActive(day.answers > 0);
        }
    }
}
