#include "app/Gallery.h"

#include <array>
#include <string>

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Sprite;
using engine::Text;
using engine::TextAnchor;
using engine::Vector2;

namespace {

constexpr Color BACKGROUND = Color::FromHex(Gallery::BACKGROUND_RGB);
constexpr Color CARD = Color::FromHex(0xFFF3DC);
constexpr Color CELL = Color::FromHex(0xF4E2BF);
constexpr Color INK = Color::FromHex(0x2B2D42);
constexpr Color ACCENT = Color::FromHex(0xE4572E);
constexpr Color GOLD = Color::FromHex(0xF5C242);
constexpr Color GREEN = Color::FromHex(0x4CAF50);
constexpr Color RED = Color::FromHex(0xD64545);
constexpr Color TRACK = Color::FromHex(0xD9C9A8);
constexpr float RADIUS = 28.0f;
constexpr int BUTTON_TEXT = 36;
constexpr float BUTTON_WIDTH = 220.0f;

constexpr std::array<const char*, 11> LANGUAGE_NAMES{"中文",     "English",   "Español",   "한국인",
                                                     "Français", "日本",      "Português", "Tiếng Việt",
                                                     "ไทย",      "Indonesia", "Tagalog"};

// Places a child by its top-left corner, measured from the parent's top-left, in canvas units.
GameObject& Box(GameObject& parent, std::string name, float left, float top, float width, float height) {
    GameObject& object = parent.CreateChild(std::move(name));
    engine::RectTransform& rect = object.GetRectTransform();
    rect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rect.SetPivot({0.0f, 1.0f});
    rect.SetAnchoredPosition({left, -top});
    rect.SetSizeDelta({width, height});
    return object;
}

void Stretch(GameObject& object, float inset = 0.0f) {
    engine::RectTransform& rect = object.GetRectTransform();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetPivot(Vector2::Half());
    rect.SetAnchoredPosition(Vector2::Zero());
    rect.SetSizeDelta({-2.0f * inset, -2.0f * inset});
}

Image& Paint(GameObject& object, std::shared_ptr<Sprite> sprite, const Color& color) {
    auto& image = object.AddComponent<Image>();
    image.SetSprite(std::move(sprite));
    image.SetColor(color);
    return image;
}

Text& Label(GameObject& parent, std::string value, int size, const Color& color, TextAnchor alignment,
            float inset = 0.0f) {
    GameObject& object = parent.CreateChild("Label");
    Stretch(object, inset);
    auto& text = object.AddComponent<Text>();
    text.SetText(std::move(value));
    text.SetFontSize(size);
    text.SetColor(color);
    text.SetAlignment(alignment);
    return text;
}

GameObject& Card(GameObject& parent, std::string name, float top, float height) {
    GameObject& card = Box(parent, std::move(name), 40.0f, top, 1000.0f, height);
    Paint(card, Sprite::RoundedRectangle(RADIUS), CARD);
    return card;
}

engine::Button& MakeButton(GameObject& parent, std::string name, std::string caption, float left, float top,
                           bool interactable) {
    GameObject& object = Box(parent, std::move(name), left, top, BUTTON_WIDTH, 110.0f);
    Paint(object, Sprite::RoundedRectangle(RADIUS), ACCENT);
    auto& button = object.AddComponent<engine::Button>();
    button.SetInteractable(interactable);
    Text& text =
        Label(object, std::move(caption), BUTTON_TEXT, Color::White(), TextAnchor::MiddleCenter, 10.0f);
    text.SetFontStyle(engine::FontStyle::Bold);
    return button;
}

void BuildTitle(GameObject& root) {
    GameObject& title = Box(root, "Title", 40.0f, 30.0f, 1000.0f, 180.0f);
    Text& text = Label(title, Gallery::SAMPLE_LINE, 60, Color::White(), TextAnchor::MiddleCenter);
    text.SetFontStyle(engine::FontStyle::Bold);
    text.SetResizeTextForBestFit(true);
    text.SetResizeTextMinSize(30);
    text.SetResizeTextMaxSize(60);
}

void BuildLanguages(GameObject& root) {
    GameObject& card = Card(root, "Languages", 230.0f, 330.0f);
    GameObject& grid = card.CreateChild("Grid");
    Stretch(grid);
    auto& layout = grid.AddComponent<engine::GridLayoutGroup>();
    layout.SetPadding({25.0f, 25.0f, 25.0f, 25.0f});
    layout.SetCellSize(230.0f, 80.0f);
    layout.SetGridSpacing(10.0f, 10.0f);
    layout.SetColumns(4);
    for (const char* name : LANGUAGE_NAMES) {
        GameObject& cell = grid.CreateChild(name);
        Paint(cell, Sprite::RoundedRectangle(20.0f), CELL);
        Text& text = Label(cell, name, 40, INK, TextAnchor::MiddleCenter, 8.0f);
        text.SetResizeTextForBestFit(true);
        text.SetResizeTextMinSize(24);
        text.SetResizeTextMaxSize(40);
    }
}

void BuildToggle(GameObject& card, std::string name, std::string subject, float left, bool on) {
    GameObject& object = Box(card, std::move(name), left, 170.0f, 440.0f, 90.0f);
    auto& hit = Paint(object, Sprite::Rectangle(), Color::Clear());
    (void)hit;
    GameObject& box = Box(object, "Box", 0.0f, 5.0f, 80.0f, 80.0f);
    Paint(box, Sprite::RoundedRectangle(18.0f), TRACK);
    GameObject& mark = box.CreateChild("Checkmark");
    Stretch(mark, 14.0f);
    Paint(mark, Sprite::RoundedRectangle(10.0f), GREEN);
    GameObject& label = Box(object, "Caption", 100.0f, 0.0f, 340.0f, 90.0f);
    Text& caption = Label(label, "", 44, INK, TextAnchor::MiddleLeft);
    auto show = [&caption, subject](bool isOn) { caption.SetText(subject + (isOn ? " on" : " off")); };
    show(on);
    auto& toggle = object.AddComponent<engine::Toggle>();
    toggle.SetTargetGraphic(box.GetComponent<Image>());
    toggle.SetCheckmark(&mark);
    toggle.SetIsOnWithoutNotify(on);
    toggle.onValueChanged.Add(show);
}

void BuildSlider(GameObject& card) {
    GameObject& object = Box(card, "Slider", 30.0f, 290.0f, 600.0f, 80.0f);
    Paint(object, Sprite::Rectangle(), Color::Clear());
    GameObject& track = object.CreateChild("Track");
    track.GetRectTransform().SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    track.GetRectTransform().SetSizeDelta({0.0f, 24.0f});
    Paint(track, Sprite::RoundedRectangle(12.0f), TRACK).SetRaycastTarget(false);
    GameObject& fill = track.CreateChild("Fill");
    fill.GetRectTransform().SetSizeDelta(Vector2::Zero());
    Paint(fill, Sprite::RoundedRectangle(12.0f), ACCENT).SetRaycastTarget(false);
    GameObject& handle = track.CreateChild("Handle");
    handle.GetRectTransform().SetSizeDelta({64.0f, 64.0f});
    Image& knob = Paint(handle, Sprite::Circle(), ACCENT);
    knob.SetRaycastTarget(false);
    auto& slider = object.AddComponent<engine::Slider>();
    slider.SetTargetGraphic(&knob);
    slider.SetFillRect(&fill);
    slider.SetHandleRect(&handle);
    GameObject& readout = Box(card, "SliderValue", 660.0f, 290.0f, 310.0f, 80.0f);
    Text& value = Label(readout, "", 44, INK, TextAnchor::MiddleLeft);
    auto show = [&value](float v) {
        value.SetText("Volume " + std::to_string(static_cast<int>(v * 100.0f + 0.5f)) + "%");
    };
    slider.onValueChanged.Add(&value, show);
    slider.SetValueWithoutNotify(0.6f);
    show(0.6f);
}

void BuildShapes(GameObject& card) {
    Paint(Box(card, "Rectangle", 30.0f, 440.0f, 120.0f, 120.0f), Sprite::Rectangle(), GREEN);
    Paint(Box(card, "Rounded", 186.0f, 440.0f, 120.0f, 120.0f), Sprite::RoundedRectangle(RADIUS), RED);
    Paint(Box(card, "Circle", 342.0f, 440.0f, 120.0f, 120.0f), Sprite::Circle(), GOLD);
    Paint(Box(card, "Star", 498.0f, 440.0f, 120.0f, 120.0f), Sprite::Star(), GOLD);
    GameObject& bar = Box(card, "Bar", 654.0f, 470.0f, 160.0f, 60.0f);
    Paint(bar, Sprite::RoundedRectangle(30.0f), TRACK);
    GameObject& barFill = bar.CreateChild("Fill");
    Stretch(barFill);
    Image& fill = Paint(barFill, Sprite::RoundedRectangle(30.0f), GREEN);
    fill.SetFillMethod(Image::FillMethod::Horizontal);
    fill.SetFillAmount(0.6f);
    GameObject& dial = Box(card, "Dial", 850.0f, 440.0f, 120.0f, 120.0f);
    Paint(dial, Sprite::Circle(), TRACK);
    GameObject& dialFill = dial.CreateChild("Fill");
    Stretch(dialFill);
    Image& sweep = Paint(dialFill, Sprite::Circle(), ACCENT);
    sweep.SetFillMethod(Image::FillMethod::Radial360);
    sweep.SetFillAmount(0.7f);
}

void BuildGroups(GameObject& card) {
    GameObject& faded = Box(card, "FadedGroup", 30.0f, 590.0f, 460.0f, 100.0f);
    auto& group = faded.AddComponent<engine::CanvasGroup>();
    group.SetAlpha(0.45f);
    group.SetInteractable(false);
    Paint(faded, Sprite::RoundedRectangle(RADIUS), ACCENT);
    Label(faded, "Faded group", 44, Color::White(), TextAnchor::MiddleCenter);
    GameObject& row = Box(card, "Row", 520.0f, 590.0f, 450.0f, 100.0f);
    Paint(row, Sprite::RoundedRectangle(RADIUS), CELL);
    auto& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
    layout.SetPadding({25.0f, 25.0f, 0.0f, 0.0f});
    layout.SetSpacing(20.0f);
    const Color dots[5] = {ACCENT, GOLD, GREEN, RED, INK};
    for (const Color& color : dots) {
        GameObject& dot = row.CreateChild("Dot");
        dot.GetRectTransform().SetSizeDelta({64.0f, 64.0f});
        Paint(dot, Sprite::Circle(), color);
    }
}

void BuildWidgets(GameObject& root) {
    GameObject& card = Card(root, "Widgets", 590.0f, 720.0f);
    auto& player = card.AddComponent<engine::AudioSource>();
    auto clip = engine::AudioClip::LoadAsset("Audio/Effects/correct.wav");
    engine::Button& play = MakeButton(card, "PlaySound", "Play sound", 30.0f, 30.0f, true);
    play.onClick.Add(&play, [&player, clip] { player.PlayOneShot(clip); });
    // The pressed look held still for the picture: the tint a button takes while a finger is on it.
    GameObject& pressed = Box(card, "Pressed", 265.0f, 30.0f, BUTTON_WIDTH, 110.0f);
    Paint(pressed, Sprite::RoundedRectangle(RADIUS), ACCENT).SetTint({0.78f, 0.78f, 0.78f, 1.0f});
    Label(pressed, "Pressed", BUTTON_TEXT, Color::White(), TextAnchor::MiddleCenter, 10.0f)
        .SetFontStyle(engine::FontStyle::Bold);
    MakeButton(card, "Disabled", "Disabled", 500.0f, 30.0f, false);
    GameObject& badge = Box(card, "Badge", 740.0f, 25.0f, 120.0f, 120.0f);
    badge.GetRectTransform().SetPivot(Vector2::Half());
    badge.GetRectTransform().SetAnchoredPosition({820.0f, -85.0f});
    Paint(badge, Sprite::Star(), GOLD);
    engine::tween::Scale(badge, 1.15f, 0.6f)
        .SetEase(engine::Ease::InOutQuad)
        .SetPingPong(engine::tween::PingPong::Forever);
    GameObject& count = Box(card, "BadgeCount", 895.0f, 55.0f, 90.0f, 60.0f);
    Label(count, "×3", 44, INK, TextAnchor::MiddleLeft);
    BuildToggle(card, "ToggleOn", "Sound", 30.0f, true);
    BuildToggle(card, "ToggleOff", "Music", 520.0f, false);
    BuildSlider(card);
    BuildShapes(card);
    BuildGroups(card);
}

void BuildList(GameObject& root) {
    GameObject& card = Card(root, "List", 1340.0f, 540.0f);
    GameObject& scroll = card.CreateChild("ScrollView");
    Stretch(scroll, 20.0f);
    Paint(scroll, Sprite::Rectangle(), Color::Clear());
    auto& view = scroll.AddComponent<engine::ScrollRect>();
    GameObject& viewport = scroll.CreateChild("Viewport");
    Stretch(viewport);
    viewport.AddComponent<engine::RectMask2D>();
    GameObject& content = viewport.CreateChild("Content");
    engine::RectTransform& rect = content.GetRectTransform();
    constexpr float rowHeight = 90.0f;
    constexpr float spacing = 10.0f;
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetAnchoredPosition(Vector2::Zero());
    rect.SetSizeDelta({0.0f, Gallery::ROW_COUNT * (rowHeight + spacing) - spacing});
    auto& layout = content.AddComponent<engine::VerticalLayoutGroup>();
    layout.SetSpacing(spacing);
    layout.SetChildForceExpandWidth(true);
    for (int i = 1; i <= Gallery::ROW_COUNT; ++i) {
        GameObject& row = content.CreateChild("Row" + std::to_string(i));
        row.GetRectTransform().SetSizeDelta({0.0f, rowHeight});
        Paint(row, Sprite::RoundedRectangle(20.0f), i % 2 == 0 ? CELL : Color::FromHex(0xFBEBCF));
        row.AddComponent<engine::Button>();
        Label(row, "Row " + std::to_string(i), 44, INK, TextAnchor::MiddleLeft, 0.0f)
            .GetRectTransform()
            .SetSizeDelta({-60.0f, 0.0f});
    }
    view.SetContent(&content);
    view.SetViewport(&viewport);
    view.SetVertical(true);
}

}  // namespace

GameObject& Gallery::Build() {
    GameObject& root = GameObject::Create("Gallery");
    Stretch(root);
    Paint(root, Sprite::Rectangle(), BACKGROUND);
    BuildTitle(root);
    BuildLanguages(root);
    BuildWidgets(root);
    BuildList(root);
    return root;
}
