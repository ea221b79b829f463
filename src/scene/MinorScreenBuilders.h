#pragma once

#include "engine/GameObject.h"
#include "uikit/UIScreen.h"

// The "AboutUs" screen and the "ExitPopup" and "RatePopup" popups.
class MinorScreenBuilders {
public:
    // What the game ships that others made, credited on the about screen.
    static constexpr const char* FontCredit =
        "Noto Sans, Noto Sans CJK and Noto Sans Thai\nSIL Open Font License 1.1";
    static constexpr const char* VoiceCredit =
        "eSpeak NG speech synthesizer\nGNU General Public License 3.0 or later";
    static constexpr const char* Studio = "Brisko Game Studio";

    static Com::BriskoGameStudio::UI::Screens::UIScreen& BuildAboutUs(engine::GameObject& screenObject);
    static Com::BriskoGameStudio::UI::Screens::UIScreen& BuildExitPopup(engine::GameObject& screenObject);
    static Com::BriskoGameStudio::UI::Screens::UIScreen& BuildRatePopup(engine::GameObject& screenObject);
};
