/*
 * Sets up the slider and its ticks, then turns each answer into two tweens, one moving the slider
 * to the new progress and one pulsing the star. SetMaxValue fixes the number of steps and places
 * the ticks to match. Slider, star and bar are tweened as separate objects, so one can be
 * cancelled and restarted without touching the others. Parts that are not set are skipped.
 */
#include "ingame/LearningBar.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"

namespace tween = engine::tween;

LearningBar::LearningBar(Parts parts) : parts(std::move(parts)) {}

void LearningBar::Init() {
    progressValueAnimationId = -1;
    if (engine::Slider* slider = parts.letterProgress.Get())
        slider->SetMinValue(0.0f);
}

void LearningBar::SetMaxValue(int maxValue) {
    if (engine::Slider* slider = parts.letterProgress.Get())
        slider->SetMaxValue(static_cast<float>(maxValue));
    // N steps need N - 1 ticks between them: with a maxValue of 5, markers 0 to 3 are shown and
    // the rest hidden.
    for (std::size_t i = 0; i < parts.markers.size(); ++i) {
        if (engine::GameObject* marker = parts.markers[i].Get())
            marker->SetActive(static_cast<int>(i) <= maxValue - 2);
    }
    engine::GameObject* container = parts.markersContainer.Get();
    engine::HorizontalLayoutGroup* layout = parts.markersHorizontalLayoutGroup.Get();
    if (container == nullptr || layout == nullptr || maxValue <= 0)
        return;
    float width = container->GetRectTransform().GetSize().x;
    // The same step width is the left padding and the spacing, so the first tick starts one step
    // in. A width of 500 with 6 steps gives 83, rounded down from 83.3.
    float step = std::floor(width / static_cast<float>(maxValue));
    engine::Padding padding = layout->GetPadding();
    padding.left = step;
    layout->SetPadding(padding);
    layout->SetSpacing(step);
}

void LearningBar::UpdateValue(float value) {
    if (engine::Slider* slider = parts.letterProgress.Get())
        slider->SetValueWithoutNotify(value);
}

float LearningBar::GetValue() const {
    engine::Slider* slider = parts.letterProgress.Get();
    return slider != nullptr ? slider->GetValue() : 0.0f;
}

void LearningBar::OnCorrectAnswer(float progress) {
    PlayStarGrowAnimation();
    AnimateLetterProgressSlider(progress);
}

void LearningBar::OnWrongAnswer(float progress) {
    PlayStarShrinkAnimation();
    AnimateLetterProgressSlider(progress);
}

void LearningBar::AnimateLetterProgressSlider(float value) {
    if (progressValueAnimationId != -1)
        tween::Cancel(progressValueAnimationId);
    engine::Slider* slider = parts.letterProgress.Get();
    if (slider == nullptr)
        return;
    // A tween cut short can leave the slider between steps, so the next one starts from the whole
    // step below: 2.6 starts at 2. A rise overshoots before settling, while a fall or an unchanged
    // value uses the opposite ease.
    float start = std::trunc(slider->GetValue());
    engine::Ease ease = value > start ? engine::Ease::OutBack : engine::Ease::InBack;
    // Owned by the slider, so the bar's own show and hide animations leave it running.
    progressValueAnimationId = tween::Value(slider->GetGameObject(), start, value, 0.25f)
                                   .SetEase(ease)
                                   .OnUpdate([this](float step) { OnSliderValueAnimationUpdate(step); })
                                   .OnComplete([this] { OnSliderValueAnimationComplete(); })
                                   .GetId();
}

void LearningBar::OnSliderValueAnimationUpdate(float value) {
    UpdateValue(value);
}

void LearningBar::OnSliderValueAnimationComplete() {
    progressValueAnimationId = -1;
}

void LearningBar::PlayStarGrowAnimation() {
    engine::GameObject* star = parts.starIcon.Get();
    if (star == nullptr)
        return;
    // Cancelling the last pulse and starting from 1 keeps quick answers from building on a
    // half-finished size.
    tween::Cancel(*star);
    tween::Scale(*star, 1.5f, 0.2f)
        .SetFrom(1.0f)
        .SetEase(engine::Ease::OutQuad)
        .SetPingPong(tween::PingPong::Once);
}

void LearningBar::PlayStarShrinkAnimation() {
    engine::GameObject* star = parts.starIcon.Get();
    if (star == nullptr)
        return;
    tween::Cancel(*star);
    tween::Scale(*star, 0.5f, 0.25f)
        .SetFrom(1.0f)
        .SetEase(engine::Ease::OutQuad)
        .SetPingPong(tween::PingPong::Once);
}

void LearningBar::Show() {
    engine::GameObject& bar = GetGameObject();
    tween::Cancel(bar);
    tween::Scale(bar, 1.0f, 0.25f).SetFrom(0.0f).SetEase(engine::Ease::OutQuart);
}

void LearningBar::Hide() {
    engine::GameObject& bar = GetGameObject();
    tween::Cancel(bar);
    // The 0.35 s delay outlasts the slider's 0.25 s tween, so progress started at the same moment
    // arrives before the bar shrinks.
    tween::Scale(bar, 0.0f, 0.15f).SetFrom(1.0f).SetDelay(0.35f).SetEase(engine::Ease::InBack);
}
