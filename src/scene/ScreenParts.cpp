/*
 * Provides the common building blocks of the screens, layered on the kit. Texts all go through
 * FitText, which sets the shrinking range and lets taps pass, and the box, caption and button
 * variants only add placement or a key. Buttons are built on PlainButton in the same way. Children
 * are drawn in the order they are created, so a screen makes its background first and whatever
 * must lie on top last.
 */
#include "scene/ScreenParts.h"

#include "engine/ui/Sprite.h"

using engine::Color;
using engine::GameObject;
using engine::Sprite;
using engine::Text;
using engine::TextAnchor;

engine::Image& ScreenParts::Background(GameObject& screen) {
    GameObject& background = screen.CreateChild("Background");
    Kit::Stretch(background);
    return Kit::Paint(background, Sprite::Rectangle(), Palette::BACKGROUND);
}

// The title gives up 200 at both sides even without a back button. That keeps it centred and clear
// of the button, which covers 40 to 170.
ScreenParts::Header ScreenParts::MakeHeader(GameObject& screen, bool withBack) {
    constexpr float side = 200.0f;
    Text& title = FitTextBox(screen, "Title", side, HeaderTop, Kit::SCREEN_WIDTH - 2.0f * side, HeaderHeight,
                             TitleSize, Palette::TEXT_ON_BACKGROUND, TextAnchor::MiddleCenter, true);
    engine::Button* back = nullptr;
    if (withBack) {
        constexpr float size = 130.0f;
        // Centred on the header's height: 50 + (150 - 130) / 2 puts its top at 60.
        engine::Button& button =
            PlainButton(screen, "BackButton", 40.0f, HeaderTop + (HeaderHeight - size) / 2.0f, size, size,
                        Palette::BACKGROUND_LIGHT);
        // Equal width and height make the circle round. The image is present because PlainButton
        // has just painted it.
        button.GetGameObject().GetComponent<engine::Image>()->SetSprite(Sprite::Circle());
        FitText(button.GetGameObject(), BackArrow, 64, Color::White(), TextAnchor::MiddleCenter, true, 10.0f);
        back = &button;
    }
    return {title, back};
}

ScreenParts::Header ScreenParts::BackgroundAndHeader(GameObject& screen, bool withBack) {
    // Must come before the header, or the full-screen image would cover it.
    Background(screen);
    return MakeHeader(screen, withBack);
}

// The lower limit is an integer half, so 64 may shrink to 32 and 45 to 22. Raycasts are turned off
// so that a caption does not take the taps meant for the button beneath it.
Text& ScreenParts::FitText(GameObject& parent, std::string value, int size, const Color& color,
                           TextAnchor alignment, bool bold, float inset) {
    Text& text = Kit::FitLabel(parent, std::move(value), size / 2, size, color, alignment, bold, inset);
    text.SetRaycastTarget(false);
    return text;
}

// The text always starts empty, so the caller sets it or leaves that to the screen. No inset is
// used because the box itself marks the bounds.
Text& ScreenParts::FitTextBox(GameObject& parent, std::string name, float left, float top, float width,
                              float height, int size, const Color& color, TextAnchor alignment, bool bold) {
    GameObject& box = Kit::Box(parent, std::move(name), left, top, width, height);
    return FitText(box, "", size, color, alignment, bold);
}

Text& ScreenParts::Caption(GameObject& parent, std::string key, LocalizedText::Case textCase, int size,
                           const Color& color, TextAnchor alignment, bool bold, float inset) {
    Text& text = FitText(parent, "", size, color, alignment, bold, inset);
    // Attached to the text's own object, which the component fills from the key. The empty string
    // above is only a start value.
    text.GetGameObject().AddComponent<LocalizedText>(std::move(key), textCase);
    return text;
}

engine::Button& ScreenParts::PlainButton(GameObject& parent, std::string name, float left, float top,
                                         float width, float height, const Color& color) {
    GameObject& object = Kit::Box(parent, std::move(name), left, top, width, height);
    engine::Image& image = Kit::Paint(object, Sprite::RoundedRectangle(Palette::RADIUS), color);
    auto& button = object.AddComponent<engine::Button>();
    // The button tints its target graphic when pressed, so without this line a press would not
    // change the image.
    button.SetTargetGraphic(&image);
    return button;
}

engine::InputField& ScreenParts::TextField(GameObject& parent, std::string name, float left, float top,
                                           float width, float height, int textSize) {
    GameObject& object = Kit::Box(parent, std::move(name), left, top, width, height);
    engine::Image& image = Kit::Paint(object, Sprite::RoundedRectangle(Palette::RADIUS), Color::White());
    auto& field = object.AddComponent<engine::InputField>();
    field.SetTargetGraphic(&image);
    // The field writes what is typed into this text. FitText has turned off its raycasts, so a tap
    // on the letters reaches the white image behind them.
    field.SetTextComponent(
        &FitText(object, "", textSize, Palette::INK, TextAnchor::MiddleLeft, false, 18.0f));
    return field;
}

// The caption is a child of the button and starts empty. Both are returned as references, so
// callers can unpack them and keep their addresses.
ScreenParts::CaptionedButton ScreenParts::TextButton(GameObject& parent, std::string name, float left,
                                                     float top, float width, float height, const Color& color,
                                                     int textSize, float inset) {
    engine::Button& button = PlainButton(parent, std::move(name), left, top, width, height, color);
    Text& caption =
        FitText(button.GetGameObject(), "", textSize, Color::White(), TextAnchor::MiddleCenter, true, inset);
    return {button, caption};
}

GameObject& ScreenParts::CentredBox(GameObject& parent, std::string name, float top, float width,
                                    float height) {
    GameObject& object = parent.CreateChild(std::move(name));
    engine::RectTransform& rect = object.GetRectTransform();
    // Both anchors sit at the parent's top centre, so the size delta is the real size and no
    // parent width is needed.
    rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    // The vertical axis points up, so a distance from the top becomes negative: a top of 250 gives
    // -250. The position refers to the top edge, and a caller that changes the pivot must correct
    // it.
    rect.SetAnchoredPosition({0.0f, -top});
    rect.SetSizeDelta({width, height});
    return object;
}

engine::Button& ScreenParts::TapCatcher(engine::GameObject& screen) {
    engine::GameObject& catcher = screen.CreateChild("ContinueCatcher");
    Kit::Stretch(catcher);
    // A fully clear image draws nothing visible but gives taps something to hit.
    Kit::Paint(catcher, engine::Sprite::Rectangle(), engine::Color::Clear());
    auto& button = catcher.AddComponent<engine::Button>();
    catcher.SetActive(false);
    return button;
}
