/*
 * Makes the captioned buttons, rating stars and footer bars that other screens are assembled from.
 * Each function creates or extends objects under a parent supplied by the caller and attaches the
 * component that will drive them. Footer works on buttons that already exist and are already
 * placed, because it reads the first one's rectangle to position the balloon.
 */
#include "scene/PlayParts.h"

#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "ingame/Star.h"
#include "scene/kit/Kit.h"
#include "scene/kit/Palette.h"
#include "ui/FooterMenu.h"
#include "ui/FooterPlayButton.h"
#include "ui/InfoBalloon.h"
#include "ui/LocalizedText.h"
#include "ui/ScreenFooterButton.h"

// The button is made with an empty caption, which is then found among its children and adjusted.
// captionOut is written only when a caption is found, so callers should start their pointer at
// nullptr. The maximum should not be below 26, the smallest size allowed.
engine::Button& PlayParts::CaptionButton(engine::GameObject& parent, std::string name, const char* key,
                                         float left, float top, float width, float height,
                                         const engine::Color& color, int maximum, engine::Text** captionOut) {
    constexpr int minimum = 26;
    engine::Button& button = Kit::PrimaryButton(parent, std::move(name), "", left, top, width, height);
    if (auto* image = button.GetGameObject().GetComponent<engine::Image>())
        image->SetColor(color);
    if (engine::Text* caption = button.GetGameObject().GetComponentInChildren<engine::Text>(true)) {
        caption->SetResizeTextForBestFit(true);
        caption->SetResizeTextMinSize(minimum);
        caption->SetResizeTextMaxSize(maximum);
        // A null key leaves the caption empty until its owner sets it, usually through captionOut.
        if (key != nullptr)
            caption->GetGameObject().AddComponent<LocalizedText>(key, LocalizedText::Case::AsWritten);
        if (captionOut != nullptr)
            *captionOut = caption;
    }
    return button;
}

Star& PlayParts::RatingStar(engine::GameObject& row, int index, float left, float top, float size,
                            const engine::Color& emptyColor, const engine::Color& filledColor) {
    // The index goes into the object's name, so index 2 gives "Star2", and also to the Star
    // component.
    engine::GameObject& object = Kit::Box(row, "Star" + std::to_string(index), left, top, size, size);
    // The outline is created before the container, so the filled star is drawn over it.
    engine::GameObject& empty = object.CreateChild("Empty");
    Kit::Stretch(empty);
    Kit::Paint(empty, engine::Sprite::Star(), emptyColor).SetRaycastTarget(false);
    engine::GameObject& container = object.CreateChild("Container");
    Kit::Stretch(container);
    engine::GameObject& filled = container.CreateChild("Filled");
    Kit::Stretch(filled);
    Kit::Paint(filled, engine::Sprite::Star(), filledColor).SetRaycastTarget(false);
    // A new star shows only its outline. The filled image stays inactive until something activates
    // it.
    filled.SetActive(false);
    return object.AddComponent<Star>(index, container, filled, empty);
}

// The order of the vector is the order in which the menu receives its slots. Every pointer must be
// valid, as each is dereferenced without a check. An empty vector gives a menu without slots.
FooterMenu& PlayParts::Footer(engine::GameObject& footer, const std::vector<engine::Button*>& buttons,
                              const char* playBalloonKey) {
    auto& menu = footer.AddComponent<FooterMenu>();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        engine::GameObject& object = buttons[i]->GetGameObject();
        // Only the first button can be the play button, and only when a balloon key is given.
        // Every other case becomes an ordinary slot.
        if (i > 0 || playBalloonKey == nullptr) {
            auto& slot = object.AddComponent<ScreenFooterButton>();
            slot.SetButtonRect(&object);
            menu.AddButton(slot);
            continue;
        }
        // The balloon floats above the play button's right end, clear of what stands above the bar.
        constexpr float balloonWidth = 340.0f;
        constexpr float balloonHeight = 80.0f;
        const engine::RectTransform& rect = object.GetRectTransform();
        // Reads the rectangle as placed by its top left corner with y pointing up, hence the minus
        // below. For a button at x 700, y -20 and 300 wide, right is 1000 and top is 20. The
        // balloon then starts at 640 and -65 and ends 5 above the button, partly outside the bar.
        float right = rect.GetAnchoredPosition().x + rect.GetSizeDelta().x;
        float top = -rect.GetAnchoredPosition().y;
        engine::GameObject& balloonObject = Kit::Box(footer, "NextStageBalloon", right - balloonWidth - 20.0f,
                                                     top - balloonHeight - 5.0f, balloonWidth, balloonHeight);
        // Half the height as radius gives fully round ends.
        Kit::Paint(balloonObject, engine::Sprite::RoundedRectangle(balloonHeight / 2.0f), Palette::GOLD)
            .SetRaycastTarget(false);
        engine::Text& text = Kit::FitLabel(balloonObject, "", 24, 40, Palette::INK,
                                           engine::TextAnchor::MiddleCenter, true, 12.0f);
        text.SetRaycastTarget(false);
        text.GetGameObject().AddComponent<LocalizedText>(playBalloonKey, LocalizedText::Case::AsWritten);
        auto& balloon = balloonObject.AddComponent<InfoBalloon>();
        // Hidden from the start. The play button's component gets the balloon below, so it can be
        // shown later.
        balloonObject.SetActive(false);
        auto& play = object.AddComponent<FooterPlayButton>();
        play.SetButtonRect(&object);
        play.SetButton(buttons[i]);
        play.SetNextStageBalloon(&balloon);
        menu.AddButton(play);
    }
    return menu;
}
