#include "scene/PlayParts.h"

#include "engine/ui/Image.h"
#include "scene/kit/Kit.h"

engine::Button& PlayParts::CaptionButton(engine::GameObject& parent, std::string name, const char* key,
                                         float left, float top, float width, float height,
                                         const engine::Color& color, int maximum, LocalizedTexts& texts,
                                         engine::Text** captionOut) {
    constexpr int minimum = 26;
    engine::Button& button = Kit::PrimaryButton(parent, std::move(name), "", left, top, width, height);
    if (auto* image = button.GetGameObject().GetComponent<engine::Image>())
        image->SetColor(color);
    if (engine::Text* caption = button.GetGameObject().GetComponentInChildren<engine::Text>(true)) {
        caption->SetResizeTextForBestFit(true);
        caption->SetResizeTextMinSize(minimum);
        caption->SetResizeTextMaxSize(maximum);
        if (key != nullptr)
            texts.emplace_back(caption, key);
        if (captionOut != nullptr)
            *captionOut = caption;
    }
    return button;
}
