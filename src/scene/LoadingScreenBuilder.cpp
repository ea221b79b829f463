#include "scene/LoadingScreenBuilder.h"

#include "scene/Logo.h"
#include "scene/kit/Kit.h"
#include "ui/Loading.h"

Loading& LoadingScreenBuilder::Build(engine::GameObject& screenObject) {
    Kit::Paint(screenObject, engine::Sprite::Rectangle(), Palette::BACKGROUND);
    Logo::Build(screenObject);

    // Left-aligned in a box anchored at the middle, which the animation fits to the longest frame: the word
    // stays put while the dots come and go.
    engine::GameObject& label =
        Kit::Box(screenObject, "LoadingText", 0.0f, Logo::TOP + Logo::HEIGHT + 60.0f, 900.0f, 100.0f);
    engine::RectTransform& rect = label.GetRectTransform();
    rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetAnchoredPosition({0.0f, -(Logo::TOP + Logo::HEIGHT + 60.0f)});
    auto& loadingText = label.AddComponent<engine::Text>();
    loadingText.SetFontSize(Kit::TEXT_SIZE + 8);
    loadingText.SetAlignment(engine::TextAnchor::MiddleLeft);
    loadingText.SetWrap(false);
    loadingText.SetColor(Palette::TEXT_ON_BACKGROUND);
    loadingText.SetRaycastTarget(false);
    auto& animation = label.AddComponent<LoadingTextAnimation>(&loadingText);

    return screenObject.AddComponent<Loading>(&animation);
}
