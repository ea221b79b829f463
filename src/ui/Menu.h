#pragma once

#include <array>

#include "engine/Ref.h"
#include "engine/ui/Text.h"
#include "game/GameScreens.h"
#include "ui/GameModeMenuButton.h"
#include "ui/InfoBalloon.h"
#include "uikit/UIScreen.h"

// The root screen: one large button per game mode with its stars, the way to settings, about and more
// games, and one of two hint balloons. The back key asks whether to leave.
class Menu : public Com::BriskoGameStudio::UI::Screens::UIScreen {
public:
    static constexpr ScreenName Name = GameScreens::Menu;
    using UIScreenParameterPtr = Com::BriskoGameStudio::UI::Screens::UIScreenParameterPtr;

    struct Parts {
        engine::Ref<GameModeMenuButton> hiraganaButton;
        engine::Ref<GameModeMenuButton> katakanaButton;
        engine::Ref<GameModeMenuButton> kanjiButton;
        engine::Ref<engine::Text> title;
        engine::Ref<engine::Text> hiraganaButtonText;
        engine::Ref<engine::Text> katakanaButtonText;
        engine::Ref<engine::Text> kanjiButtonText;
        engine::Ref<engine::Text> moreGamesBalloonText;
        engine::Ref<engine::Text> aboutUsBalloonText;
        engine::Ref<InfoBalloon> moreGamesInfoBalloon;
        engine::Ref<InfoBalloon> aboutUsInfoBalloon;
    };
    // Filled once by the builder.
    Parts parts;

    void Init() override;
    void Show(UIScreenParameterPtr parameters = nullptr) override;
    void Hide() override;
    void OnGameModeButtonClick(GameModeMenuButton& selectedGameModeButton);
    void OnBackButtonClick(bool deviceButton = false) override;
    void OnMoreGameButtonClick();
    void OnAboutUsButtonClick();
    void OnSettingsButtonClick();

private:
    // Runs at the end of each Show, so the hint is drawn anew every time the menu opens.
    void PickBalloon();

    // The three mode buttons again, in a form that can be looped over; it holds empty references
    // until Init fills it.
    std::array<engine::Ref<GameModeMenuButton>, 3> gameModeButtons;
};
