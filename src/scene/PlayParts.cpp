/*
 * Makes a coloured button by adjusting the kit's primary button: it recolours the image, then sets
 * up the caption found among its children.
 */
#include "scene/PlayParts.h"

#include "engine/ui/Image.h"
#include "scene/kit/Kit.h"
#include "ui/LocalizedText.h"

engine::Button& PlayParts::CaptionButton(engine::GameObject& parent, std::string name, const char* key,
                                         float left, float top, float width, float height,
                                         const engine::Color& color, int maximum, engine::Text** captionOut) {
    // The lower bound is fixed rather than derived from maximum, so maximum should be no less than
    // 26.
    constexpr int minimum = 26;
    engine::Button& button = Kit::PrimaryButton(parent, std::move(name), "", left, top, width, height);
    if (auto* image = button.GetGameObject().GetComponent<engine::Image>())
        image->SetColor(color);
    if (engine::Text* caption = button.GetGameObject().GetComponentInChildren<engine::Text>(true)) {
        caption->SetResizeTextForBestFit(true);
        caption->SetResizeTextMinSize(minimum);
        caption->SetResizeTextMaxSize(maximum);
        if (key != nullptr)
            caption->GetGameObject().AddComponent<LocalizedText>(key, LocalizedText::Case::AsWritten);
        // The pointer is written only when a caption was found, so a caller should initialise it
        // to null before the call.
        if (captionOut != nullptr)
            *captionOut = caption;
    }
    return button;
}
