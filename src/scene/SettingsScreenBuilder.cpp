/*
 * Builds the settings screen: a column of toggles, a leaderboard name field, two volume sliders, a
 * grid for language buttons and a restore button, placed at fixed coordinates from top to bottom.
 * Each group follows one pattern: create the widgets, hand their pointers to a settings component
 * through its parts, then connect the events. The three settings components sit together on one
 * child object, while the widgets they point to are children of the screen object itself. The
 * screen component comes last in the chain, because its parts point to the three settings
 * components and the header.
 */
#include "scene/SettingsScreenBuilder.h"

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Sprite.h"
#include "scene/ScreenParts.h"
#include "ui/SettingsScreen.h"

using engine::Color;
using engine::GameObject;
using engine::Sprite;
using engine::Text;
using engine::TextAnchor;

namespace {

// The column is 960 wide with 60 left of it, which centres it on a screen 1080 wide.
constexpr float Left = 60.0f;
constexpr float Width = 960.0f;
constexpr float ToggleHeight = 95.0f;
constexpr float TrackWidth = 160.0f;
constexpr float TrackHeight = 80.0f;
constexpr float KnobSize = 64.0f;

// The offset comes to (160 - 64) / 2 - 8 = 40. A knob moved 40 from the track's middle has its
// edge at 40 + 32 = 72, which leaves 8 units to the track's end at 80. Change the track or knob
// size and the offset follows.
UIToggleConfig ToggleLook() {
    return {.animationDuration = 0.15f,
            .checkPositionOffset = (TrackWidth - KnobSize) / 2.0f - 8.0f,
            .enabledLabelColor = Color::White(),
            .disabledLabelColor = Palette::MUTED,
            .enabledCheckColor = Palette::RIGHT,
            .disabledCheckColor = Palette::LOCKED,
            .enabledCheckBorderColor = Color::White(),
            .disabledCheckBorderColor = Palette::CARD};
}

// The label gets 960 - 160 - 30 = 770 units, so 30 stay free before the track, which starts at
// 800. The track is centred in the row with 7.5 units above and below. The caller chooses only the
// object name and the top edge.
UIToggle& BuildToggle(GameObject& screen, const char* name, float top) {
    GameObject& row = Kit::Box(screen, name, Left, top, Width, ToggleHeight);
    // The fill is invisible but, unlike the knob's, its raycast target is left on.
    Kit::Paint(row, Sprite::Rectangle(), Color::Clear());
    Text& label = ScreenParts::FitTextBox(row, "Label", 0.0f, 0.0f, Width - TrackWidth - 30.0f, ToggleHeight,
                                          40, Color::White(), TextAnchor::MiddleLeft, true);
    GameObject& track = Kit::Box(row, "Check", Width - TrackWidth, (ToggleHeight - TrackHeight) / 2.0f,
                                 TrackWidth, TrackHeight);
    // A corner radius of half the height turns the track into a pill. LOCKED here and CARD on the
    // knob are the disabled colours from ToggleLook, so a new row starts out looking switched off.
    engine::Image& trackImage =
        Kit::Paint(track, Sprite::RoundedRectangle(TrackHeight / 2.0f), Palette::LOCKED);
    GameObject& knob = track.CreateChild("Knob");
    knob.GetRectTransform().SetSizeDelta({KnobSize, KnobSize});
    engine::Image& knobImage = Kit::Paint(knob, Sprite::Circle(), Palette::CARD);
    knobImage.SetRaycastTarget(false);
    auto& toggle = row.AddComponent<UIToggle>();
    toggle.SetTargetGraphic(&trackImage);
    // The track plays the part of the check image and the knob that of its border, so the "check"
    // colours in ToggleLook belong to the track and the "check border" colours to the knob.
    toggle.parts = {.toggleConfig = ToggleLook(),
                    .labelText = &label,
                    .checkImage = &trackImage,
                    .checkImageBorder = &knobImage};
    return toggle;
}

// Build hands this function itself to LanguageSetting as a template and does not call it. The
// position is zero because the parent is a grid with its own cell size.
GameObject& BuildLanguageButton(GameObject& parent) {
    auto [click, name] = ScreenParts::TextButton(parent, "LanguageButton", 0.0f, 0.0f, 300.0f, 100.0f,
                                                 Palette::BACKGROUND_LIGHT, 42, 12.0f);
    auto& button = click.GetGameObject().AddComponent<LanguageSelectionButton>();
    button.SetLanguageNameText(&name);
    Kit::OnClick(click, button, &LanguageSelectionButton::OnClick);
    return click.GetGameObject();
}

// A title is 70 high, so a control placed 70 below the title's top touches it without overlap: the
// first toggle is at 300 under a title at 230, and the sliders at 888 and 1045 follow titles at
// 818 and 975.
Text& SectionTitle(GameObject& screen, const char* name, float top) {
    return ScreenParts::FitTextBox(screen, name, Left, top, Width, 70.0f, 46, Palette::GOLD,
                                   TextAnchor::MiddleLeft, true);
}

}  // namespace

// Adds the components to screenObject and its children and returns the screen component that lives
// there. The tops are written out by hand, so a taller row means moving everything below it.
SettingsScreen& SettingsScreenBuilder::Build(GameObject& screenObject) {
    ScreenParts::Header header = ScreenParts::BackgroundAndHeader(screenObject, true);
    auto& screen = screenObject.AddComponent<SettingsScreen>();

    GameObject& sections = screenObject.CreateChild("Sections");
    Kit::Stretch(sections);
    auto& general = sections.AddComponent<GeneralSetting>();
    Text& generalTitle = SectionTitle(screenObject, "GeneralTitle", 230.0f);
    // The four toggles step by 102, which is the row height of 95 and a gap of 7. The name row at
    // 708 continues the same step.
    UIToggle& kanjiReading = BuildToggle(screenObject, "ShowKanjiReading", 300.0f);
    UIToggle& romaji = BuildToggle(screenObject, "PlayWithRomaji", 402.0f);
    UIToggle& singleOption = BuildToggle(screenObject, "SingleOption", 504.0f);
    UIToggle& rightAnswer = BuildToggle(screenObject, "ShowRightAnswer", 606.0f);
    GameObject& nameRow = Kit::Box(screenObject, "LeaderboardName", Left, 708.0f, Width, ToggleHeight);
    Text& nameTitle = ScreenParts::FitTextBox(nameRow, "Label", 0.0f, 0.0f, 420.0f, ToggleHeight, 44,
                                              Palette::TEXT_ON_BACKGROUND, TextAnchor::MiddleLeft, true);
    // The field fills the row from 440 to its right edge and is 10 lower in height than the row,
    // with 5 units above and below. It is wired to the screen further down, not to the general
    // settings.
    engine::InputField& nameField =
        ScreenParts::TextField(nameRow, "Field", 440.0f, 5.0f, Width - 440.0f, ToggleHeight - 10.0f, 44);
    general.parts = {.generalSectionTitle = &generalTitle,
                     .showKanjiReading = &kanjiReading,
                     .playWithRomajiToggle = &romaji,
                     .showSingleOptionForNewKanaKanji = &singleOption,
                     .showRightAnswerAfterMistake = &rightAnswer};

    auto& audio = sections.AddComponent<AudioSetting>();
    Text& effectsTitle = SectionTitle(screenObject, "SoundEffectsTitle", 818.0f);
    engine::Slider& effects =
        Kit::Slider(screenObject, "SoundEffectsSlider", Left + 20.0f, 888.0f, Width - 40.0f, 80.0f);
    Text& voicesTitle = SectionTitle(screenObject, "VoicesTitle", 975.0f);
    engine::Slider& voices =
        Kit::Slider(screenObject, "VoicesSlider", Left + 20.0f, 1045.0f, Width - 40.0f, 80.0f);
    audio.parts = {.soundEffectsTitleText = &effectsTitle,
                   .voicesTitleText = &voicesTitle,
                   .soundEffectsVolumeSlider = &effects,
                   .voicesVolumeSlider = &voices};
    // Each slider reports to its own handler, connected once audio.parts already holds both
    // sliders.
    Kit::OnValueChanged(effects, audio, &AudioSetting::OnSoundEffectsVolumeChange);
    Kit::OnValueChanged(voices, audio, &AudioSetting::OnVoicesVolumeChange);

    auto& language = sections.AddComponent<LanguageSetting>();
    Text& languageTitle = SectionTitle(screenObject, "LanguageTitle", 1135.0f);
    // Three cells of 300 with two gaps of 30 fill the width of 960 exactly. The height fits four
    // rows, 4 * 90 + 3 * 16 = 408, so twelve buttons; more would run past the box towards the
    // restore button at 1660.
    GameObject& buttons = Kit::Box(screenObject, "LanguageButtons", Left, 1210.0f, Width, 408.0f);
    auto& grid = buttons.AddComponent<engine::GridLayoutGroup>();
    grid.SetCellSize(300.0f, 90.0f);
    grid.SetGridSpacing(30.0f, 16.0f);
    grid.SetColumns(3);
    language.parts = {.titleText = &languageTitle,
                      .languageSelectionButtonTemplate = BuildLanguageButton,
                      .languageButtonsContainer = &buttons};

    auto [restore, restoreText] = ScreenParts::TextButton(
        screenObject, "RestoreDefaultButton", 190.0f, 1660.0f, 700.0f, 150.0f, Palette::ACCENT, 48, 24.0f);

    // The screen gets the components rather than their widgets, so toggles and sliders are reached
    // through the general and audio settings. The name field is the exception and is held
    // directly.
    screen.parts = {.titleText = &header.title,
                    .restoreDefaultButtonText = &restoreText,
                    .generalSetting = &general,
                    .audioSetting = &audio,
                    .languageSetting = &language,
                    .leaderboardNameTitle = &nameTitle,
                    .leaderboardName = &nameField};
    Kit::OnValueChanged(nameField, screen, &SettingsScreen::OnLeaderboardNameChanged);
    Kit::OnClick(restore, screen, &SettingsScreen::OnRestoreDefaultButtonClick);
    Kit::OnClick(*header.back, screen, &SettingsScreen::OnBackButtonClick);
    return screen;
}
