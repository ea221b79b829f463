/*
 * Groups the gameplay switches with the calls that connect, refresh and reset them; Init comes
 * first, since it ties each switch to its stored setting.
 */
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"
#include "ui/UIToggle.h"

// The gameplay switches.
class GeneralSetting : public engine::Component {
public:
    struct Parts {
        engine::Ref<engine::Text> generalSectionTitle;
        engine::Ref<UIToggle> showKanjiReading;
        engine::Ref<UIToggle> playWithRomajiToggle;
        engine::Ref<UIToggle> showSingleOptionForNewKanaKanji;
        engine::Ref<UIToggle> showRightAnswerAfterMistake;
    };
    // Filled once by the builder.
    Parts parts;

    void Init();
    void Show();
    void RestoreDefault();
};
