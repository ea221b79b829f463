#pragma once

#include <array>

#include "common/GameMode.h"
#include "core/HistorySymbols.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameScreens.h"
#include "uikit/UIScreen.h"

// What the answer history says of one mode ("Statistics"): every symbol of the mode shaded by its share
// of right answers and marked where learned, the ten pairs most often mixed up, answers and share right
// per day over the last 30 days as a plot, and the days in a row played. Three tabs switch the mode.
class StatisticsScreen : public Com::BriskoGameStudio::UI::Screens::UIScreen {
public:
    using UIScreenParameterPtr = Com::BriskoGameStudio::UI::Screens::UIScreenParameterPtr;
    static constexpr Com::BriskoGameStudio::UI::ScreenName Name = GameScreens::Statistics;

    static constexpr int CellCount = HistorySymbols::MaxSymbols;
    static constexpr int ConfusionCount = 10;
    static constexpr int DayCount = 30;

    struct Cell {
        engine::Ref<engine::Image> background;
        engine::Ref<engine::Text> symbol;
        engine::Ref<engine::GameObject> learnedMark;
    };
    struct Parts {
        engine::Ref<engine::Text> title;
        std::array<engine::Ref<engine::Button>, HistorySymbols::ModeCount> tabs;
        engine::Ref<engine::Text> summary;
        std::array<Cell, CellCount> cells;
        engine::Ref<engine::Text> confusedTitle;
        std::array<engine::Ref<engine::Text>, ConfusionCount> confusions;
        engine::Ref<engine::Text> plotTitle;
        // Bars grow up from the plot's floor; dots stand at the day's share right.
        float plotHeight = 0.0f;
        std::array<engine::Ref<engine::Image>, DayCount> bars;
        std::array<engine::Ref<engine::Image>, DayCount> dots;
        engine::Ref<engine::Text> streak;
    };
    // Filled once by the builder.
    Parts parts;

    void Show(UIScreenParameterPtr parameters = nullptr) override;
    void OnBackButtonClick(bool deviceButton = false) override;
    void OnTabClick(int modeIndex);

    GameMode GetGameMode() const { return gameMode; }

private:
    void Refresh();
    void RefreshCells();
    void RefreshConfusions();
    void RefreshPlot(int today);

    GameMode gameMode = GameMode::Hiragana;
};
