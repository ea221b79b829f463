/*
 * Declares a screen that closes in two steps: Hide starts the shrinking of the panel, and
 * OnHideAnimationComplete closes the screen once that has ended.
 */
#pragma once

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"
#include "uikit/UIScreen.h"

// The developer's other games, each with a button to its store page; the panel pops open and shut.
class MoreGamesScreen : public Com::BriskoGameStudio::UI::Screens::UIScreen {
public:
    static constexpr ScreenName Name{"MoreGames"};
    using UIScreenParameterPtr = Com::BriskoGameStudio::UI::Screens::UIScreenParameterPtr;

    static constexpr float ShowDuration = 0.35f;
    // The screen remains open for this long after Hide is called, provided there is a panel to
    // shrink.
    static constexpr float HideDuration = 0.25f;

    struct Parts {
        engine::Ref<engine::Text> titleText;
        engine::Ref<engine::Text> gameaTitleText;
        engine::Ref<engine::Text> gameaDescriptionText;
        engine::Ref<engine::Text> gameaPlayButtonText;
        engine::Ref<engine::Text> gamebTitleText;
        engine::Ref<engine::Text> gamebDescriptionText;
        engine::Ref<engine::Text> gamebPlayButtonText;
        engine::Ref<engine::Text> gamecTitleText;
        engine::Ref<engine::Text> gamecDescriptionText;
        engine::Ref<engine::Text> gamecPlayButtonText;
        // The panel that is scaled; without it the screen opens and closes with no animation.
        engine::Ref<engine::GameObject> container;
    };
    // Filled once by the builder.
    Parts parts;

    void Show(UIScreenParameterPtr parameters = nullptr) override;
    void Hide() override;
    void OnBackButtonClick(bool deviceButton = false) override;

private:
    // Calls the base class's Hide, as the override would start the shrinking again.
    void OnHideAnimationComplete();
};
