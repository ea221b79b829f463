/*
 * Adds to the shared end screen a score count and a leaderboard post, by overriding its show,
 * hide, save and animation steps.
 */
#pragma once

#include "engine/Ref.h"
#include "engine/Tween.h"
#include "ingame/EndGameUI.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The time-attack result: the score slides in and counts up against the number of waves.
class TimeAttackEndGame : public EndGameUI {
public:
    // How far from the resting x of 0 the slide starts: the title at minus this distance, the
    // score box at plus.
    static constexpr float SlideDistance = 1035.0f;
    static constexpr float SlideDuration = 0.5f;
    static constexpr float CountDuration = 0.85f;

    // The score texts and boxes may be missing; each is checked before use and its step skipped.
    struct Parts {
        engine::Ref<engine::GameObject> leaderboardButton;
        engine::Ref<engine::Text> scoreText;
        engine::Ref<engine::Text> maxScoreText;
        engine::Ref<engine::GameObject> scoreTitle;
        engine::Ref<engine::GameObject> scoreValueContainer;
        engine::Ref<engine::Text> scoreLabel;
    };

    explicit TimeAttackEndGame(Parts parts);

    void Show(bool stageComplete, int starsCount, Callback onReadyToShowStars,
              Callback onShowAnimationComplete) override;
    void Hide() override;
    int CalculateStarsRating() const override;
    void PlayShowAnimation() override;
    // One star is enough to open the next stage; a result with 0 stars keeps it closed.
    bool IsNextStageEnabled() const override { return starsCount > 0; }
    void SaveStageProgress(int starsCount) override;
    void OnReadyToShowStars() override;

    int GetAnimatedScoreValue() const { return animatedScoreValue; }

private:
    Parts parts;
    void PostToLeaderboard(int stars);
    void OnScoreStep(float value);

    // The whole number last counted to, which OnScoreStep compares with to skip repeated values.
    int animatedScoreValue = 0;
    // The running count, or -1 when there is none.
    engine::tween::TweenId scoreTween = -1;
};
