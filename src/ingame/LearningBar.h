#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Tween.h"

namespace engine {
class GameObject;
class Slider;
class HorizontalLayoutGroup;
}  // namespace engine

// How far the letter being asked has come in a learning stage: a slider in steps, tick marks between
// the steps, and a star that bounces with each answer.
class LearningBar : public engine::Component {
public:
    struct Parts {
        engine::Ref<engine::Slider> letterProgress;
        engine::Ref<engine::GameObject> starIcon;
        engine::Ref<engine::GameObject> markersContainer;
        engine::Ref<engine::HorizontalLayoutGroup> markersHorizontalLayoutGroup;
        std::vector<engine::Ref<engine::GameObject>> markers;
    };

    explicit LearningBar(Parts parts);

    void Init();
    void Show();
    void Hide();
    void SetMaxValue(int maxValue);
    void UpdateValue(float value);
    void OnCorrectAnswer(float progress);
    void OnWrongAnswer(float progress);

    float GetValue() const;
    engine::tween::TweenId GetProgressValueAnimationId() const { return progressValueAnimationId; }

private:
    Parts parts;
    void AnimateLetterProgressSlider(float value);
    void OnSliderValueAnimationUpdate(float value);
    void OnSliderValueAnimationComplete();
    void PlayStarGrowAnimation();
    void PlayStarShrinkAnimation();

    engine::tween::TweenId progressValueAnimationId = -1;
};
