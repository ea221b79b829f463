/*
 * Supplies the building blocks from which the screen builders assemble their interface. Box and
 * Stretch place an object, Paint gives it an image, and the larger parts such as buttons, check
 * boxes, sliders and scroll views are made from these. Objects are created as children of the
 * given parent, and callers get references to the components they may want to adjust. Which image
 * takes pointer input matters throughout: a clear rectangle often catches it for a whole area,
 * while decorative images have it switched off.
 */
#include "scene/kit/Kit.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Sprite;
using engine::Text;
using engine::TextAnchor;
using engine::Vector2;

// Lets callers measure from the parent's top left corner with y going down. Anchor and pivot both
// sit in that corner, and the rect's own y goes up, hence the minus: a top of 120 becomes -120.
GameObject& Kit::Box(GameObject& parent, std::string name, float left, float top, float width, float height) {
    GameObject& object = parent.CreateChild(std::move(name));
    engine::RectTransform& rect = object.GetRectTransform();
    rect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rect.SetPivot({0.0f, 1.0f});
    rect.SetAnchoredPosition({left, -top});
    rect.SetSizeDelta({width, height});
    return object;
}

void Kit::Stretch(GameObject& object, float inset) {
    engine::RectTransform& rect = object.GetRectTransform();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetPivot(Vector2::Half());
    rect.SetAnchoredPosition(Vector2::Zero());
    // With the anchors on opposite corners, the size delta is added to the parent's size, so an
    // inset counts twice. An inset of 14 in an 80 wide box gives 80 - 28 = 52.
    rect.SetSizeDelta({-2.0f * inset, -2.0f * inset});
}

// Adds a new Image on each call, so paint an object once and use the returned reference for later
// changes.
Image& Kit::Paint(GameObject& object, std::shared_ptr<Sprite> sprite, const Color& color) {
    auto& image = object.AddComponent<Image>();
    image.SetSprite(std::move(sprite));
    image.SetColor(color);
    return image;
}

// The text sits on a child of its own that fills the parent, so the parent can carry an image as
// well.
Text& Kit::Label(GameObject& parent, std::string value, int size, const Color& color, TextAnchor alignment,
                 float inset) {
    GameObject& object = parent.CreateChild("Label");
    Stretch(object, inset);
    auto& text = object.AddComponent<Text>();
    text.SetText(std::move(value));
    text.SetFontSize(size);
    text.SetColor(color);
    text.SetAlignment(alignment);
    return text;
}

GameObject& Kit::Card(GameObject& parent, std::string name, float top, float height) {
    // Equal margins on both sides centre the card, provided that the parent is as wide as the
    // screen.
    return Card(parent, std::move(name), CARD_MARGIN, top, SCREEN_WIDTH - 2.0f * CARD_MARGIN, height);
}

GameObject& Kit::Card(GameObject& parent, std::string name, float left, float top, float width,
                      float height) {
    GameObject& card = Box(parent, std::move(name), left, top, width, height);
    Paint(card, Sprite::RoundedRectangle(Palette::RADIUS), Palette::CARD);
    return card;
}

engine::Button& Kit::PrimaryButton(GameObject& parent, std::string name, std::string caption, float left,
                                   float top, float width, float height) {
    GameObject& object = Box(parent, std::move(name), left, top, width, height);
    Paint(object, Sprite::RoundedRectangle(Palette::RADIUS), Palette::ACCENT);
    auto& button = object.AddComponent<engine::Button>();
    Text& text =
        Label(object, std::move(caption), BUTTON_TEXT_SIZE, Color::White(), TextAnchor::MiddleCenter, 10.0f);
    text.SetFontStyle(engine::FontStyle::Bold);
    return button;
}

Kit::LabelledToggle Kit::CheckBox(GameObject& parent, std::string name, std::string caption, float left,
                                  float top, float width) {
    constexpr float rowHeight = 90.0f;
    constexpr float boxSize = 80.0f;
    constexpr float captionLeft = 100.0f;
    GameObject& object = Box(parent, std::move(name), left, top, width, rowHeight);
    // Clear, but it makes the whole row a target.
    Paint(object, Sprite::Rectangle(), Color::Clear());
    // The 80 unit box is centred in the 90 unit row, with 5 above and below. It ends 20 before the
    // caption at 100, so the given width has to be well over 100.
    GameObject& box = Box(object, "Box", 0.0f, (rowHeight - boxSize) / 2.0f, boxSize, boxSize);
    Image& boxImage = Paint(box, Sprite::RoundedRectangle(18.0f), Palette::TRACK);
    GameObject& mark = box.CreateChild("Checkmark");
    Stretch(mark, 14.0f);
    Paint(mark, Sprite::RoundedRectangle(10.0f), Palette::RIGHT);
    GameObject& label = Box(object, "Caption", captionLeft, 0.0f, width - captionLeft, rowHeight);
    Text& text = Label(label, std::move(caption), TEXT_SIZE, Palette::INK, TextAnchor::MiddleLeft);
    auto& toggle = object.AddComponent<engine::Toggle>();
    toggle.SetTargetGraphic(&boxImage);
    // The toggle takes the mark as a whole object, while the box image serves as its target
    // graphic.
    toggle.SetCheckmark(&mark);
    return {toggle, text};
}

engine::Slider& Kit::Slider(GameObject& parent, std::string name, float left, float top, float width,
                            float height) {
    constexpr float trackThickness = 24.0f;
    constexpr float handleSize = 64.0f;
    // The clear image covers the full box and takes the input, so a 90 tall slider can be grabbed
    // well outside its 24 thick track. The visible parts have raycasts off for that reason.
    GameObject& object = Box(parent, std::move(name), left, top, width, height);
    Paint(object, Sprite::Rectangle(), Color::Clear());
    GameObject& track = object.CreateChild("Track");
    // Spans the full width at half the height, so the thickness stays at 24 whatever height the
    // caller asks for.
    track.GetRectTransform().SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    track.GetRectTransform().SetSizeDelta({0.0f, trackThickness});
    Paint(track, Sprite::RoundedRectangle(trackThickness / 2.0f), Palette::TRACK).SetRaycastTarget(false);
    GameObject& fill = track.CreateChild("Fill");
    // Adds nothing beyond the fill's anchors, so its extent depends on them alone.
    fill.GetRectTransform().SetSizeDelta(Vector2::Zero());
    Paint(fill, Sprite::RoundedRectangle(trackThickness / 2.0f), Palette::ACCENT).SetRaycastTarget(false);
    // SplashScene finds this object by the path "Track/Handle" to hide it, so renaming or moving
    // it breaks that lookup.
    GameObject& handle = track.CreateChild("Handle");
    handle.GetRectTransform().SetSizeDelta({handleSize, handleSize});
    Image& knob = Paint(handle, Sprite::Circle(), Palette::ACCENT);
    knob.SetRaycastTarget(false);
    auto& slider = object.AddComponent<engine::Slider>();
    slider.SetTargetGraphic(&knob);
    slider.SetFillRect(&fill);
    slider.SetHandleRect(&handle);
    return slider;
}

namespace {

// Turns the object into a vertical scroll view: a clipping viewport filling it, content across its top.
Kit::ScrollArea MakeScrollable(GameObject& scroll) {
    // Clear, but it makes the whole view take drags and wheel turns.
    Kit::Paint(scroll, Sprite::Rectangle(), Color::Clear());
    auto& view = scroll.AddComponent<engine::ScrollRect>();
    GameObject& viewport = scroll.CreateChild("Viewport");
    Kit::Stretch(viewport);
    viewport.AddComponent<engine::RectMask2D>();
    GameObject& content = viewport.CreateChild("Content");
    engine::RectTransform& rect = content.GetRectTransform();
    // Anchored and pivoted at the top edge, so the content grows downwards when its height is set
    // and its start stays in place. It begins with no height, which leaves the sizing to whoever
    // fills it.
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetAnchoredPosition(Vector2::Zero());
    rect.SetSizeDelta(Vector2::Zero());
    view.SetContent(&content);
    view.SetViewport(&viewport);
    view.SetVertical(true);
    return {view, viewport, content};
}

}  // namespace

// Fills the parent less the inset and stacks its children with a layout group. ScrollView takes a
// fixed box instead and adds no layout, so its caller chooses one.
Kit::ScrollList Kit::VerticalList(GameObject& parent, std::string name, float inset, float spacing) {
    GameObject& scroll = parent.CreateChild(std::move(name));
    Stretch(scroll, inset);
    ScrollArea area = MakeScrollable(scroll);
    auto& layout = area.content.AddComponent<engine::VerticalLayoutGroup>();
    layout.SetSpacing(spacing);
    layout.SetChildForceExpandWidth(true);
    return {area.view, area.content, layout};
}

Kit::ScrollArea Kit::ScrollView(GameObject& parent, std::string name, float left, float top, float width,
                                float height) {
    return MakeScrollable(Box(parent, std::move(name), left, top, width, height));
}

Text& Kit::FitLabel(GameObject& parent, std::string value, int minimum, int maximum, const Color& color,
                    TextAnchor alignment, bool bold, float inset) {
    // The label starts at the largest size, and best fit then picks a size between the two limits,
    // so minimum must not exceed maximum.
    Text& text = Label(parent, std::move(value), maximum, color, alignment, inset);
    text.SetResizeTextForBestFit(true);
    text.SetResizeTextMinSize(minimum);
    text.SetResizeTextMaxSize(maximum);
    if (bold)
        text.SetFontStyle(engine::FontStyle::Bold);
    return text;
}
