#include "ui/LoadingTextAnimation.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Time.h"
#include "localization/LocalizationManager.h"
#include "localization/TextCase.h"

void LoadingTextAnimation::Show() {
    GetGameObject().SetActive(true);
    loadingTextPrefix = TextCase::ToUpper(LocalizationManager::GetText("common.loading"));
    for (int dots = 0; dots <= TotalDots; ++dots)
        frames[static_cast<std::size_t>(dots)] =
            loadingTextPrefix + std::string(static_cast<std::size_t>(dots), '.');
    engine::Text* text = loadingText.Get();
    if (text == nullptr)
        return;
    text->SetText(loadingTextPrefix);
    // A left-aligned text keeps its word still while the dots change when its box is as wide as the
    // longest frame and centred where the box was.
    engine::TextAnchor alignment = text->GetAlignment();
    bool left = alignment == engine::TextAnchor::UpperLeft || alignment == engine::TextAnchor::MiddleLeft ||
                alignment == engine::TextAnchor::LowerLeft;
    engine::RectTransform& rect = text->GetRectTransform();
    if (left && rect.GetAnchorMin().x == rect.GetAnchorMax().x) {
        float width = engine::Text::Measure(frames.back(), text->GetFontSize(), text->GetFontStyle(), 0.0f).x;
        rect.SetSizeDeltaX(width + 2.0f);
    }
}

void LoadingTextAnimation::Hide() {
    GetGameObject().SetActive(false);
}

void LoadingTextAnimation::Update() {
    elapsedTime += engine::Time::GetDeltaTime();
    if (elapsedTime < DisplayDotInterval) {
        // The dots stand still between steps.
        engine::Engine::WakeAfter(DisplayDotInterval - elapsedTime);
        return;
    }
    elapsedTime -= DisplayDotInterval;
    // Turn around at either end.
    if (animationCount >= TotalDots)
        increasingDots = false;
    else if (animationCount <= 0)
        increasingDots = true;
    animationCount += increasingDots ? 1 : -1;
    if (engine::Text* text = loadingText.Get())
        text->SetText(frames[static_cast<std::size_t>(std::clamp(animationCount, 0, TotalDots))]);
}
