#pragma once

#include "engine/GameObject.h"

class AboutUsScreen;
class ExitPopup;
class RatePopup;

// The "AboutUs" screen and the "ExitPopup" and "RatePopup" popups.
class MinorScreenBuilders {
public:
    // What the game ships that others made, credited on the about screen.
    static constexpr const char* FontCredit =
        "Noto Sans, Noto Sans CJK and Noto Sans Thai\nSIL Open Font License 1.1";
    static constexpr const char* VoiceCredit =
        "eSpeak NG speech synthesizer\nGNU General Public License 3.0 or later";
    static constexpr const char* Studio = "Brisko Game Studio";

    static AboutUsScreen& BuildAboutUs(engine::GameObject& screenObject);
    static ExitPopup& BuildExitPopup(engine::GameObject& screenObject);
    static RatePopup& BuildRatePopup(engine::GameObject& screenObject);
};
