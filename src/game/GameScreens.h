#pragma once

#include "uikit/ScreenName.h"

// The screens the game flow and the end of a stage open. Their classes live in folders above these, so
// their names are declared here, once; each of those classes takes its Name from this list.
struct GameScreens {
    using ScreenName = Com::BriskoGameStudio::UI::ScreenName;

    static constexpr ScreenName Loading{"Loading"};
    static constexpr ScreenName Menu{"Menu"};
    static constexpr ScreenName Stages{"Stages"};
    static constexpr ScreenName InGame{"InGame"};
    static constexpr ScreenName GameOver{"GameOver"};
    static constexpr ScreenName KanaTable{"KanaTable"};
    static constexpr ScreenName KanjiTable{"KanjiTable"};
    static constexpr ScreenName RatePopup{"RatePopup"};
    static constexpr ScreenName Drill{"Drill"};
    static constexpr ScreenName Statistics{"Statistics"};
};
