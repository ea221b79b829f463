/*
 * Builds the object tree of the drill screen and wires it to one DrillScreen component. The
 * component is added early, because the click handlers need it as their target, and its `parts`
 * are then filled through a reference as the elements are made. Options, finish panel and reveal
 * card sit at fixed offsets, the last two hidden at first. The order of creation matters, since
 * later children lie over earlier ones.
 */
#include "scene/DrillScreenBuilder.h"

#include "scene/ScreenParts.h"
#include "scene/kit/Kit.h"
#include "scene/kit/Palette.h"
#include "ui/DrillScreen.h"

using engine::Color;
using engine::GameObject;
using engine::Sprite;
using engine::Text;
using engine::TextAnchor;

namespace {

constexpr float Margin = Kit::CARD_MARGIN;
constexpr float Width = Kit::SCREEN_WIDTH - 2.0f * Margin;
// The heights depend on each other: the question card ends at 820, the options run from 870
// through two rows of 250 with a gap of 40 to 1410, and the reveal card starts 30 below that.
constexpr float QuestionTop = 340.0f;
constexpr float QuestionHeight = 480.0f;
constexpr float OptionsTop = 870.0f;
// Two columns with 40 between them fill the width.
constexpr float OptionWidth = (Width - 40.0f) / 2.0f;
constexpr float OptionHeight = 250.0f;
constexpr float RevealTop = 1440.0f;

}  // namespace

DrillScreen& DrillScreenBuilder::Build(GameObject& screenObject) {
    ScreenParts::Header header = ScreenParts::BackgroundAndHeader(screenObject, true);
    auto& screen = screenObject.AddComponent<DrillScreen>();
    DrillScreen::Parts& parts = screen.parts;
    // The option buttons are built with the same Palette::CARD below, so the two must change
    // together.
    parts.optionColor = Palette::CARD;
    parts.rightColor = Palette::RIGHT;
    parts.wrongColor = Palette::WRONG_PICK;
    parts.title = &header.title;
    parts.progress =
        &ScreenParts::FitTextBox(screenObject, "Progress", Margin, ScreenParts::ContentTop, Width, 90.0f, 44,
                                 Palette::TEXT_ON_BACKGROUND, TextAnchor::MiddleCenter, true);

    GameObject& card = Kit::Card(screenObject, "Question", QuestionTop, QuestionHeight);
    // The same 140 on the left and right keeps the question centred on the card although the sound
    // button takes only the right corner.
    parts.question =
        &ScreenParts::FitTextBox(card, "Text", 140.0f, 40.0f, Width - 280.0f, QuestionHeight - 80.0f, 200,
                                 Palette::INK, TextAnchor::MiddleCenter, true);
    engine::Button& sound =
        ScreenParts::PlainButton(card, "SoundButton", Width - 150.0f, 30.0f, 120.0f, 120.0f, Palette::ACCENT);
    ScreenParts::FitText(sound.GetGameObject(), "♪", 64, Color::White(), TextAnchor::MiddleCenter, true);
    Kit::OnClick(sound, screen, &DrillScreen::OnQuestionSoundClick);

    GameObject& group =
        Kit::Box(screenObject, "Options", Margin, OptionsTop, Width, 2.0f * OptionHeight + 40.0f);
    parts.optionsGroup = &group;
    for (int i = 0; i < DrillScreen::OptionCount; ++i) {
        // Fills the grid row by row: i = 3 is column 1 of row 1, so left is OptionWidth + 40 and
        // top is 290.
        float left = (i % 2) * (OptionWidth + 40.0f);
        float top = static_cast<float>(i / 2) * (OptionHeight + 40.0f);
        engine::Button& option = ScreenParts::PlainButton(group, "Option" + std::to_string(i + 1), left, top,
                                                          OptionWidth, OptionHeight, Palette::CARD);
        // As the letter boxes: the answer colours read as they are while the next question waits.
        option.SetDisabledColor(Color::White());
        parts.options[static_cast<std::size_t>(i)] = &option;
        parts.optionTexts[static_cast<std::size_t>(i)] = &ScreenParts::FitText(
            option.GetGameObject(), "", 120, Palette::INK, TextAnchor::MiddleCenter, true, 20.0f);
        // The index is bound to the click, so one handler serves all the options; it is also the
        // position in parts.options and parts.optionTexts.
        Kit::OnClick(option, screen, &DrillScreen::OnOptionClick, i);
    }

    // Same corner, width and height as the options group (2 * 250 + 40 = 540), so it can stand in
    // the group's place.
    GameObject& done = Kit::Box(screenObject, "Done", Margin, OptionsTop, Width, 540.0f);
    parts.done = &done;
    parts.doneText = &ScreenParts::FitTextBox(done, "Text", 0.0f, 0.0f, Width, 280.0f, 56,
                                              Palette::TEXT_ON_BACKGROUND, TextAnchor::MiddleCenter, true);
    engine::Button& back = ScreenParts::PlainButton(done, "BackButton", (Width - 600.0f) / 2.0f, 330.0f,
                                                    600.0f, 150.0f, Palette::ACCENT);
    ScreenParts::Caption(back.GetGameObject(), "drill.finish", LocalizedText::Case::Upper, 52, Color::White(),
                         TextAnchor::MiddleCenter, true, 20.0f);
    Kit::OnClick(back, screen, &DrillScreen::OnDoneClick);
    done.SetActive(false);

    GameObject& reveal = Kit::Card(screenObject, "RightAnswer", RevealTop, 300.0f);
    parts.reveal = &reveal;
    // The two texts stack without a gap, 20 to 190 and 190 to 280, inside the card's 300.
    parts.revealRight = &ScreenParts::FitTextBox(reveal, "Right", 40.0f, 20.0f, Width - 80.0f, 170.0f, 110,
                                                 Palette::RIGHT_ON_CARD, TextAnchor::MiddleCenter, true);
    parts.revealPicked = &ScreenParts::FitTextBox(reveal, "Picked", 40.0f, 190.0f, Width - 80.0f, 90.0f, 44,
                                                  Palette::WRONG_ON_CARD, TextAnchor::MiddleCenter, true);
    reveal.SetActive(false);

    // Last, so it lies over everything while the right answer shows.
    engine::Button& catcher = ScreenParts::TapCatcher(screenObject);
    parts.continueCatcher = &catcher;
    Kit::OnClick(catcher, screen, &DrillScreen::OnContinueClick);

    // The header may come without a back button, and then there is nothing to wire.
    if (header.back != nullptr)
        Kit::OnClick(*header.back, screen, &DrillScreen::OnBackButtonClick, false);
    return screen;
}
