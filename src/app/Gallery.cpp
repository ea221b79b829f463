/*
 * Builds one page that shows the widgets together: text in several scripts, buttons, toggles, a
 * slider, shapes, layout groups and a scrolling list. Build makes the root and hands it to one
 * helper per section, which adds its objects and connects its listeners on the spot. The sections
 * sit at fixed heights with 30 units between the cards (230 + 330 + 30 = 590, 590 + 720 + 30 =
 * 1340), so a card that grows means moving those below it.
 */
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
#include "scene/kit/Kit.h"

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Sprite;
using engine::Text;
using engine::TextAnchor;
using engine::Vector2;

namespace {

// Each name is in its own script or spelling, so the page shows Chinese, Korean, Japanese, Thai
// and accented Latin glyphs side by side. The names also become the names of the grid cells.
constexpr std::array<const char*, 11> LANGUAGE_NAMES{"中文",     "English",   "Español",   "한국어",
                                                     "Français", "日本語",    "Português", "Tiếng Việt",
                                                     "ไทย",      "Indonesia", "Tagalog"};

void BuildTitle(GameObject& root) {
    GameObject& title = Kit::Box(root, "Title", 40.0f, 30.0f, 1000.0f, 180.0f);
    Text& text = Kit::Label(title, Gallery::SAMPLE_LINE, 60, Color::White(), TextAnchor::MiddleCenter);
    text.SetFontStyle(engine::FontStyle::Bold);
    // Best fit may bring the line down from 60 to 30 to keep it inside its 1000-unit box.
    text.SetResizeTextForBestFit(true);
    text.SetResizeTextMinSize(30);
    text.SetResizeTextMaxSize(60);
}

void BuildLanguages(GameObject& root) {
    GameObject& card = Kit::Card(root, "Languages", 230.0f, 330.0f);
    GameObject& grid = card.CreateChild("Grid");
    Kit::Stretch(grid);
    auto& layout = grid.AddComponent<engine::GridLayoutGroup>();
    layout.SetPadding({25.0f, 25.0f, 25.0f, 25.0f});
    layout.SetCellSize(230.0f, 80.0f);
    layout.SetGridSpacing(10.0f, 10.0f);
    // Four columns come to 25 + 4 × 230 + 3 × 10 + 25 = 1000 units. The 11 names then need three
    // rows, 25 + 3 × 80 + 2 × 10 + 25 = 310 of the card's 330 units; a thirteenth name would start
    // a fourth row and no longer fit.
    layout.SetColumns(4);
    for (const char* name : LANGUAGE_NAMES) {
        GameObject& cell = grid.CreateChild(name);
        Kit::Paint(cell, Sprite::RoundedRectangle(20.0f), Palette::CELL);
        Text& text = Kit::Label(cell, name, 40, Palette::INK, TextAnchor::MiddleCenter, 8.0f);
        // Longer names may shrink to 24 instead of overrunning the cell.
        text.SetResizeTextForBestFit(true);
        text.SetResizeTextMinSize(24);
        text.SetResizeTextMaxSize(40);
    }
}

void BuildToggle(GameObject& card, std::string name, std::string subject, float left, bool on) {
    Kit::LabelledToggle row = Kit::CheckBox(card, std::move(name), "", left, 170.0f, 440.0f);
    Text& caption = row.caption;
    // Refers to the caption's Text, not to the local row, so it still works after this function
    // returns, as long as the caption exists. The subject is copied for the same reason.
    auto show = [&caption, subject](bool isOn) { caption.SetText(subject + (isOn ? " on" : " off")); };
    // The toggle is set below without notifying anyone, so the first caption has to be written by
    // hand.
    show(on);
    row.toggle.SetIsOnWithoutNotify(on);
    row.toggle.onValueChanged.Add(show);
}

void BuildSlider(GameObject& card) {
    engine::Slider& slider = Kit::Slider(card, "Slider", 30.0f, 290.0f, 600.0f, 80.0f);
    GameObject& readout = Kit::Box(card, "SliderValue", 660.0f, 290.0f, 310.0f, 80.0f);
    Text& value = Kit::Label(readout, "", 44, Palette::INK, TextAnchor::MiddleLeft);
    auto show = [&value](float v) {
        // Adding 0.5 before the cut rounds to the nearest percent: 0.996 shows 100%, not 99%.
        value.SetText("Volume " + std::to_string(static_cast<int>(v * 100.0f + 0.5f)) + "%");
    };
    slider.onValueChanged.Add(&value, show);
    // This does not reach the listener, so show is called once directly with the same value;
    // change both together.
    slider.SetValueWithoutNotify(0.6f);
    show(0.6f);
}

// Lays the shapes out in one row with 36 units between them: the 120-unit shapes start at 30, 186,
// 342 and 498, the bar at 654, and the dial at 654 + 160 + 36 = 850. The bar is only 60 high and
// starts at 470 instead of 440, which puts its middle level with the others at 500.
void BuildShapes(GameObject& card) {
    Kit::Paint(Kit::Box(card, "Rectangle", 30.0f, 440.0f, 120.0f, 120.0f), Sprite::Rectangle(),
               Palette::RIGHT);
    Kit::Paint(Kit::Box(card, "Rounded", 186.0f, 440.0f, 120.0f, 120.0f),
               Sprite::RoundedRectangle(Palette::RADIUS), Palette::WRONG);
    Kit::Paint(Kit::Box(card, "Circle", 342.0f, 440.0f, 120.0f, 120.0f), Sprite::Circle(), Palette::GOLD);
    Kit::Paint(Kit::Box(card, "Star", 498.0f, 440.0f, 120.0f, 120.0f), Sprite::Star(), Palette::GOLD);
    GameObject& bar = Kit::Box(card, "Bar", 654.0f, 470.0f, 160.0f, 60.0f);
    Kit::Paint(bar, Sprite::RoundedRectangle(30.0f), Palette::TRACK);
    // The fill is a full-size child of which only a part is drawn, so the track stays visible in
    // the remaining 40%. The dial below does the same with a sweep.
    GameObject& barFill = bar.CreateChild("Fill");
    Kit::Stretch(barFill);
    Image& fill = Kit::Paint(barFill, Sprite::RoundedRectangle(30.0f), Palette::RIGHT);
    fill.SetFillMethod(Image::FillMethod::Horizontal);
    fill.SetFillAmount(0.6f);
    GameObject& dial = Kit::Box(card, "Dial", 850.0f, 440.0f, 120.0f, 120.0f);
    Kit::Paint(dial, Sprite::Circle(), Palette::TRACK);
    GameObject& dialFill = dial.CreateChild("Fill");
    Kit::Stretch(dialFill);
    Image& sweep = Kit::Paint(dialFill, Sprite::Circle(), Palette::ACCENT);
    sweep.SetFillMethod(Image::FillMethod::Radial360);
    sweep.SetFillAmount(0.7f);
}

void BuildGroups(GameObject& card) {
    GameObject& faded = Kit::Box(card, "FadedGroup", 30.0f, 590.0f, 460.0f, 100.0f);
    // The alpha is set once on the group instead of on the background and the label separately.
    auto& group = faded.AddComponent<engine::CanvasGroup>();
    group.SetAlpha(0.45f);
    group.SetInteractable(false);
    Kit::Paint(faded, Sprite::RoundedRectangle(Palette::RADIUS), Palette::ACCENT);
    Kit::Label(faded, "Faded group", 44, Color::White(), TextAnchor::MiddleCenter);
    GameObject& row = Kit::Box(card, "Row", 520.0f, 590.0f, 450.0f, 100.0f);
    Kit::Paint(row, Sprite::RoundedRectangle(Palette::RADIUS), Palette::CELL);
    auto& layout = row.AddComponent<engine::HorizontalLayoutGroup>();
    // The five dots fill the row exactly: 25 + 5 × 64 + 4 × 20 + 25 = 450. Another dot needs a
    // wider row or smaller gaps.
    layout.SetPadding({25.0f, 25.0f, 0.0f, 0.0f});
    layout.SetSpacing(20.0f);
    const Color dots[5] = {Palette::ACCENT, Palette::GOLD, Palette::RIGHT, Palette::WRONG, Palette::INK};
    for (const Color& color : dots) {
        GameObject& dot = row.CreateChild("Dot");
        dot.GetRectTransform().SetSizeDelta({64.0f, 64.0f});
        Kit::Paint(dot, Sprite::Circle(), color);
    }
}

// Stacks its rows at fixed offsets inside the card: buttons at 30, toggles at 170, the slider at
// 290, shapes at 440 and groups from 590 to 690, which leaves 30 of the card's 720 units. The
// helpers carry these numbers themselves, so a taller row means changing the ones after it.
void BuildWidgets(GameObject& root) {
    GameObject& card = Kit::Card(root, "Widgets", 590.0f, 720.0f);
    auto& player = card.AddComponent<engine::AudioSource>();
    auto clip = engine::AudioClip::LoadAsset("Audio/Effects/correct.wav");
    engine::Button& play = Kit::PrimaryButton(card, "PlaySound", "Play sound", 30.0f, 30.0f);
    // The clip is captured by value, so the listener keeps it loaded after this function returns.
    // The player is captured by reference and lives on the card.
    play.onClick.Add(&play, [&player, clip] { player.PlayOneShot(clip); });
    // The pressed look held still for the picture: the tint a button takes while a finger is on it.
    GameObject& pressed = Kit::Box(card, "Pressed", 265.0f, 30.0f, Kit::BUTTON_WIDTH, Kit::BUTTON_HEIGHT);
    // A painted box without a Button, so no input changes the tint.
    Kit::Paint(pressed, Sprite::RoundedRectangle(Palette::RADIUS), Palette::ACCENT)
        .SetTint(Palette::PRESSED_TINT);
    Kit::Label(pressed, "Pressed", Kit::BUTTON_TEXT_SIZE, Color::White(), TextAnchor::MiddleCenter, 10.0f)
        .SetFontStyle(engine::FontStyle::Bold);
    Kit::PrimaryButton(card, "Disabled", "Disabled", 500.0f, 30.0f).SetInteractable(false);
    GameObject& badge = Kit::Box(card, "Badge", 740.0f, 25.0f, 120.0f, 120.0f);
    // With the pivot in the middle the star grows evenly to all sides, and its position now means
    // its centre: 85 is the old top of 25 plus half of 120. At scale 1.15 it is 138 wide and
    // reaches from 820 to 889, just short of the count at 895.
    badge.GetRectTransform().SetPivot(Vector2::Half());
    badge.GetRectTransform().SetAnchoredPosition({820.0f, -85.0f});
    Kit::Paint(badge, Sprite::Star(), Palette::GOLD);
    // Starts at once and swings between the two sizes for good; no handle is kept to stop it.
    engine::tween::Scale(badge, 1.15f, 0.6f)
        .SetEase(engine::Ease::InOutQuad)
        .SetPingPong(engine::tween::PingPong::Forever);
    GameObject& count = Kit::Box(card, "BadgeCount", 895.0f, 55.0f, 90.0f, 60.0f);
    Kit::Label(count, "×3", 44, Palette::INK, TextAnchor::MiddleLeft);
    BuildToggle(card, "ToggleOn", "Sound", 30.0f, true);
    BuildToggle(card, "ToggleOff", "Music", 520.0f, false);
    BuildSlider(card);
    BuildShapes(card);
    BuildGroups(card);
}

void BuildList(GameObject& root) {
    GameObject& card = Kit::Card(root, "List", 1340.0f, 540.0f);
    constexpr float rowHeight = 90.0f;
    constexpr float spacing = 10.0f;
    Kit::ScrollList list = Kit::VerticalList(card, "ScrollView", 20.0f, spacing);
    // Height of all rows and the gaps between them, less the gap after the last one: ten rows
    // would need 10 × 100 - 10 = 990. The rows below take their height from the same constant, so
    // content and rows change together.
    list.content.GetRectTransform().SetSizeDelta(
        {0.0f, Gallery::ROW_COUNT * (rowHeight + spacing) - spacing});
    // Counts from 1 so that object names and labels agree; odd rows get the alternate colour.
    for (int i = 1; i <= Gallery::ROW_COUNT; ++i) {
        GameObject& row = list.content.CreateChild("Row" + std::to_string(i));
        row.GetRectTransform().SetSizeDelta({0.0f, rowHeight});
        Kit::Paint(row, Sprite::RoundedRectangle(20.0f),
                   i % 2 == 0 ? Palette::CELL : Palette::CELL_ALTERNATE);
        // No listener is attached, so pressing a row starts no action.
        row.AddComponent<engine::Button>();
        // The label spans the row, and the size delta of -60 makes it 60 units narrower, which
        // keeps the text off the edges.
        Kit::Label(row, "Row " + std::to_string(i), Kit::TEXT_SIZE, Palette::INK, TextAnchor::MiddleLeft,
                   0.0f)
            .GetRectTransform()
            .SetSizeDelta({-60.0f, 0.0f});
    }
}

}  // namespace

// Each call creates a new root with its own set of widgets, so the caller should build once and
// keep the reference.
GameObject& Gallery::Build() {
    GameObject& root = GameObject::Create("Gallery");
    Kit::Stretch(root);
    Kit::Paint(root, Sprite::Rectangle(), Palette::BACKGROUND);
    BuildTitle(root);
    BuildLanguages(root);
    BuildWidgets(root);
    BuildList(root);
    return root;
}
