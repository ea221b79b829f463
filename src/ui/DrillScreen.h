#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/DrillRound.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameScreens.h"
#include "uikit/UIScreen.h"

// A practice round of the symbols missed in a stage, or a review round of the symbols due ("Drill"): one
// question at a time, four options, no clock, no score, no stars, no leaderboard. After a mistake the
// right symbol, its romaji and its sound stay beside what was picked until the next tap or a moment
// passes. Every answer goes into the history as a practice or review answer.
class DrillScreen : public Com::BriskoGameStudio::UI::Screens::UIScreen {
public:
    using UIScreenParameterPtr = Com::BriskoGameStudio::UI::Screens::UIScreenParameterPtr;
    static constexpr Com::BriskoGameStudio::UI::ScreenName Name = GameScreens::Drill;

    static constexpr int OptionCount = 4;
    static constexpr float RightPause = 0.5f;
    // How long the right answer stays after a mistake unless a tap comes first.
    static constexpr float RevealSeconds = 1.5f;

    struct Parts {
        engine::Ref<engine::Text> title;
        engine::Ref<engine::Text> progress;
        engine::Ref<engine::Text> question;
        std::array<engine::Ref<engine::Button>, OptionCount> options;
        std::array<engine::Ref<engine::Text>, OptionCount> optionTexts;
        engine::Ref<engine::GameObject> optionsGroup;
        engine::Ref<engine::GameObject> reveal;
        engine::Ref<engine::Text> revealRight;
        engine::Ref<engine::Text> revealPicked;
        engine::Ref<engine::GameObject> done;
        engine::Ref<engine::Text> doneText;
        // Across the whole screen while the right answer shows: any tap goes on.
        engine::Ref<engine::Button> continueCatcher;
        // An option waiting for a tap, the right one and a wrong pick once answered.
        engine::Color optionColor;
        engine::Color rightColor;
        engine::Color wrongColor;
    };
    // Filled once by the builder.
    Parts parts;

    void Show(UIScreenParameterPtr parameters = nullptr) override;
    void Hide() override;
    void OnBackButtonClick(bool deviceButton = false) override;

    void OnOptionClick(int index);
    void OnQuestionSoundClick();
    void OnContinueClick();
    void OnDoneClick();

    const DrillRound& GetRound() const { return round; }
    bool IsShowingRightAnswer() const { return revealing; }
    // What each option stands for, as rows of the mode's table (tests read it to answer).
    const std::vector<int>& GetOptionSymbols() const { return optionSymbols; }

protected:
    void OnUpdate() override;

private:
    void AskNext();
    void Finish();
    void Paint(int option, const engine::Color& color);
    std::string Shown(int symbol) const;

    DrillRound round;
    std::vector<int> optionSymbols;
    bool answered = false;
    bool lastCorrect = false;
    bool revealing = false;
    float waitLeft = 0.0f;
    float askedAt = 0.0f;
};
