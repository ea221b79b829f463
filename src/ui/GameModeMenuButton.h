/*
 * Keeps what one game mode's menu button needs to animate itself: references and start values in
 * Parts, timings as constants, and the fold state in two private fields. Init belongs after the
 * container has its full width and before Show or ShowDefault, which both unfold to that width.
 */
#pragma once

#include "common/GameMode.h"
#include "common/StageMode.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Tween.h"
#include "engine/ui/Text.h"

class Menu;

// One large button of the menu per game mode, with the stars earned in that mode. Touched, it folds away
// into the choice between learning and time attack.
class GameModeMenuButton : public engine::Component {
public:
    static constexpr float SlideDuration = 1.5f;
    // Passes before every swell, not just the first.
    static constexpr float PulseWait = 3.5f;
    static constexpr float PulseScale = 1.05f;
    static constexpr float PulseDuration = 0.35f;
    static constexpr float FoldDuration = 0.25f;
    // The container narrows to this width and is then switched off.
    static constexpr float FoldedWidth = 90.0f;

    struct Parts {
        GameMode gameMode = GameMode::Hiragana;
        engine::Ref<Menu> menu;
        // The slide starts at this x and ends at 0.
        float showAnimationOriginPositionX = 0.0f;
        float showAnimationDelay = 0.0f;
        engine::Ref<engine::GameObject> buttonContainer;
        engine::Ref<engine::GameObject> stageModeContainer;
        engine::Ref<engine::Text> starsCountText;
        engine::Ref<engine::GameObject> stars;
        engine::Ref<engine::GameObject> text;
        engine::Ref<engine::Text> learningText;
        engine::Ref<engine::Text> timeAttackText;
    };
    // Filled once by the builder.
    Parts parts;

    void Init();
    void Show();
    void Hide();
    void ShowDefault();
    void OnClick();
    void OnLearningModeClick();
    void OnTimeAttackModeClick();
    void OnBackButtonClick();

    GameMode GetGameMode() const { return parts.gameMode; }
    // True from a touch until the fold, or an unfolding that replaced it, has finished.
    bool IsHidingButtonContainer() const { return hidingButtonContainer; }
    bool IsStageModeChoiceVisible() const;

protected:
    void OnEnable() override;

private:
    void Pulse();
    void SelectStageMode(StageMode stageMode);

    // The container's width as Init found it, and the target of every unfolding.
    float originalWidth = 0.0f;
    bool hidingButtonContainer = false;
};
