/*
 * Builds the frame shared by popups and a round close button for its corner. The dimming image is
 * created before the panel so that the panel is drawn over it, and both are handed to the popup
 * base, which therefore must exist beforehand. Callers add their content to the returned panel.
 */
#include "scene/PopupParts.h"

#include "engine/ui/Sprite.h"
#include "scene/ScreenParts.h"

using engine::GameObject;
using engine::Sprite;

PopupParts::Frame PopupParts::Build(GameObject& screen, PopupScreen& popup, float width, float height) {
    GameObject& fadeObject = screen.CreateChild("Fade");
    Kit::Stretch(fadeObject);
    engine::Image& fade =
        Kit::Paint(fadeObject, Sprite::Rectangle(), engine::Color::Black().WithAlpha(FadeAlpha));
    GameObject& panel = screen.CreateChild("Panel");
    engine::RectTransform& rect = panel.GetRectTransform();
    // Both anchors meet in the middle of the screen, so the size delta is the panel's actual size,
    // and the centred pivot makes scaling work from the middle.
    rect.SetAnchors(engine::Vector2::Half(), engine::Vector2::Half());
    rect.SetPivot(engine::Vector2::Half());
    rect.SetAnchoredPosition(engine::Vector2::Zero());
    rect.SetSizeDelta({width, height});
    Kit::Paint(panel, Sprite::RoundedRectangle(Palette::RADIUS), Palette::CARD);
    // The group fades the panel together with everything placed in it. The dimming image is a
    // sibling, so it keeps its own alpha.
    auto& fader = panel.AddComponent<engine::CanvasGroup>();
    popup.SetContainer(&panel);
    popup.SetContainerFader(&fader);
    popup.SetFade(&fade);
    return {fade, panel, fader};
}

// panelWidth has to match the width given to Build, since it is not read from the panel. For 880
// the left edge is 880 - 100 - 24 = 756, which leaves 24 at the right as at the top.
engine::Button& PopupParts::CloseButton(GameObject& panel, float panelWidth) {
    constexpr float size = 100.0f;
    engine::Button& close = ScreenParts::PlainButton(panel, "CloseButton", panelWidth - size - 24.0f, 24.0f,
                                                     size, size, Palette::TRACK);
    // PlainButton always paints an image, so the component is there. Only its rounded rectangle is
    // swapped for a circle.
    close.GetGameObject().GetComponent<engine::Image>()->SetSprite(Sprite::Circle());
    ScreenParts::FitText(close.GetGameObject(), "×", 60, Palette::INK, engine::TextAnchor::MiddleCenter, true,
                         10.0f);
    return close;
}
