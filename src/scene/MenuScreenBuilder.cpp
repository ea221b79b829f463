/*
 * Assembles the menu screen in code from boxes at fixed coordinates and wires its clicks. Build
 * adds the Menu component first, because each mode row stores a pointer to it, then creates the
 * mode rows, review row, footer and hint balloons from top to bottom. The helpers hand back
 * references to the widgets they made, and Build collects those in Menu's parts at the end. The
 * table of modes drives both the mode rows and the review row, so its order fixes their positions
 * and the slots Build reads.
 */
#include "scene/MenuScreenBuilder.h"

#include <array>

#include "alphabet/GameModeAlphabet.h"
#include "engine/ui/Sprite.h"
#include "scene/ScreenParts.h"
#include "ui/Menu.h"
#include "ui/ReviewMenuEntry.h"
#include "ui/StatisticsMenuEntry.h"

using engine::Color;
using engine::GameObject;
using engine::Sprite;
using engine::Text;
using engine::TextAnchor;

namespace {

constexpr float RowWidth = 940.0f;
constexpr float RowHeight = 280.0f;
constexpr float FirstRowTop = 350.0f;
// Leaves a gap of 70 between rows 280 high. The tops fall at 350, 700 and 1050, so the last row
// ends at 1330, 15 above the review row.
constexpr float RowStep = 350.0f;
// Below the mode rows and above the hint balloons: a review entry per mode, then the statistics.
constexpr float ReviewRowTop = 1345.0f;
// The row ends at 1345 + 95 = 1440, 10 above the balloons at 1450; a taller row would run into
// them.
constexpr float ReviewRowHeight = 95.0f;
constexpr float ReviewRowLeft = 40.0f;
// Column pitch: the width of 247 plus a gap of 15. The statistics button takes the fourth column,
// so a change here moves and resizes it too.
constexpr float ReviewStep = 262.0f;
constexpr float ReviewWidth = 247.0f;

// What differs between the mode rows; originX and delay go unchanged into the show animation's
// fields of GameModeMenuButton.
struct ModeDesign {
    const char* name;
    GameMode gameMode;
    float originX;
    float delay;
};
// The index matters: it sets a mode's row and review column, and Build reads 0 as hiragana, 1 as
// katakana and 2 as kanji. Reordering the entries means changing the assignments to Menu's parts
// as well.
constexpr std::array<ModeDesign, 3> Modes{{
    {"HiraganaButton", GameMode::Hiragana, -1200.0f, 0.0f},
    {"KatakanaButton", GameMode::Katakana, 1200.0f, 0.1f},
    {"KanjiButton", GameMode::Kanji, -1200.0f, 0.2f},
}};

// The label travels beside the button because GameModeMenuButton's parts do not hold it; Menu gets
// it instead.
struct ModeButton {
    GameModeMenuButton& button;
    Text& label;
};

// Gives the row two faces of the same size: the big button with icon, label and stars, and a strip
// offering the learning and time attack modes. The controller sits on the row above both, so
// hiding either face leaves it active.
ModeButton BuildModeButton(GameObject& screen, Menu& menu, const ModeDesign& design, float top) {
    GameObject& row = ScreenParts::CentredBox(screen, design.name, top, RowWidth, RowHeight);

    engine::Button& big =
        ScreenParts::PlainButton(row, "ButtonContainer", 0.0f, 0.0f, RowWidth, RowHeight, Palette::CARD);
    GameObject& container = big.GetGameObject();
    GameObject& text = container.CreateChild("Text");
    Kit::Stretch(text);
    GameObject& icon = Kit::Box(text, "Icon", 40.0f, 40.0f, 200.0f, 200.0f);
    // Decoration is kept out of raycasts, so a press on the circle reaches the big button beneath
    // it.
    Kit::Paint(icon, Sprite::Circle(), Palette::BACKGROUND).SetRaycastTarget(false);
    ScreenParts::FitText(icon, GameModeAlphabet::GetIcon(design.gameMode), 120, Color::White(),
                         TextAnchor::MiddleCenter, true, 20.0f);
    Text& label = ScreenParts::FitTextBox(text, "Label", 270.0f, 0.0f, 400.0f, RowHeight, 64, Palette::INK,
                                          TextAnchor::MiddleLeft, true);
    // Starts 20 past the label's right edge (270 + 400 = 670) and is centred in height: 90 above
    // and below its 100.
    GameObject& stars = Kit::Box(container, "Stars", 690.0f, 90.0f, 220.0f, 100.0f);
    GameObject& star = Kit::Box(stars, "Star", 0.0f, 10.0f, 80.0f, 80.0f);
    Kit::Paint(star, Sprite::Star(), Palette::GOLD_ON_CARD).SetRaycastTarget(false);
    Text& count = ScreenParts::FitTextBox(stars, "Count", 95.0f, 0.0f, 125.0f, 100.0f, 60, Palette::INK,
                                          TextAnchor::MiddleLeft, true);

    GameObject& choice = Kit::Box(row, "StageModeContainer", 0.0f, 0.0f, RowWidth, RowHeight);
    engine::Button& back =
        ScreenParts::PlainButton(choice, "Back", 0.0f, 0.0f, 90.0f, RowHeight, Palette::BACKGROUND_LIGHT);
    ScreenParts::FitText(back.GetGameObject(), ScreenParts::BackArrow, 56, Color::White(),
                         TextAnchor::MiddleCenter, true);
    // The strip fills the row exactly: back ends at 90, learning runs from 110 to 515 and time
    // attack from 535 to 940, with gaps of 20.
    auto [learning, learningText] = ScreenParts::TextButton(choice, "Learning", 110.0f, 0.0f, 405.0f,
                                                            RowHeight, Palette::ACCENT, 52, 20.0f);
    auto [timeAttack, timeAttackText] = ScreenParts::TextButton(choice, "TimeAttack", 535.0f, 0.0f, 405.0f,
                                                                RowHeight, Palette::ACCENT, 52, 20.0f);
    // The row starts on its big button; the controller receives both containers below.
    choice.SetActive(false);

    auto& button = row.AddComponent<GameModeMenuButton>();
    button.parts = {.gameMode = design.gameMode,
                    .menu = &menu,
                    .showAnimationOriginPositionX = design.originX,
                    .showAnimationDelay = design.delay,
                    .buttonContainer = &container,
                    .stageModeContainer = &choice,
                    .starsCountText = &count,
                    .stars = &stars,
                    .text = &text,
                    .learningText = &learningText,
                    .timeAttackText = &timeAttackText};
    Kit::OnClick(big, button, &GameModeMenuButton::OnClick);
    Kit::OnClick(back, button, &GameModeMenuButton::OnBackButtonClick);
    Kit::OnClick(learning, button, &GameModeMenuButton::OnLearningModeClick);
    Kit::OnClick(timeAttack, button, &GameModeMenuButton::OnTimeAttackModeClick);
    return {button, label};
}

struct Balloon {
    InfoBalloon& balloon;
    Text& text;
};

// Builds a hidden balloon with no text. It ends at 1550, 40 above the footer, and shares its width
// of 300 with the footer buttons, so passing a button's left edge puts it squarely above that
// button.
Balloon BuildBalloon(GameObject& screen, const char* name, float left) {
    GameObject& object = Kit::Box(screen, name, left, 1450.0f, 300.0f, 100.0f);
    Kit::Paint(object, Sprite::RoundedRectangle(Palette::RADIUS), Palette::GOLD).SetRaycastTarget(false);
    Text& text = ScreenParts::FitText(object, "", 40, Palette::INK, TextAnchor::MiddleCenter, true, 12.0f);
    auto& balloon = object.AddComponent<InfoBalloon>();
    object.SetActive(false);
    return {balloon, text};
}

// Leaves the click unwired and returns the button, so that the caller can bind it to the matching
// Menu handler.
engine::Button& BuildFooterButton(GameObject& screen, const char* name, float left, const char* key) {
    engine::Button& button =
        ScreenParts::PlainButton(screen, name, left, 1590.0f, 300.0f, 150.0f, Palette::BACKGROUND_LIGHT);
    ScreenParts::Caption(button.GetGameObject(), key, LocalizedText::Case::Upper, 40, Color::White(),
                         TextAnchor::MiddleCenter, true, 16.0f);
    return button;
}

// Below the mode rows, one per mode, in the footer's columns; the hint balloons stand below them.
void BuildReviewEntries(GameObject& screen) {
    for (std::size_t i = 0; i < Modes.size(); ++i) {
        // Lefts come out at 40, 302 and 564, so the third button ends at 811. The mode's name goes
        // into the object's name, which keeps the three distinct.
        engine::Button& button =
            ScreenParts::PlainButton(screen, GameModeExtension::GetName(Modes[i].gameMode) + "ReviewButton",
                                     ReviewRowLeft + ReviewStep * static_cast<float>(i), ReviewRowTop,
                                     ReviewWidth, ReviewRowHeight, Palette::ACCENT);
        // Created empty and passed to the entry along with its mode, so no text is chosen here.
        Text& caption = ScreenParts::FitText(button.GetGameObject(), "", 38, Color::White(),
                                             TextAnchor::MiddleCenter, true, 12.0f);
        auto& entry = button.GetGameObject().AddComponent<ReviewMenuEntry>(Modes[i].gameMode, caption);
        Kit::OnClick(button, entry, &ReviewMenuEntry::OnClick);
    }
}

// At the end of the review row, with a small bar chart drawn in it; after the mode buttons for the keys.
void BuildStatisticsEntry(GameObject& screen) {
    // The fourth column: 40 + 3 * 262 = 826. The width is whatever remains up to a margin of 40 at
    // the screen's right edge.
    constexpr float left = ReviewRowLeft + 3.0f * ReviewStep;
    engine::Button& button = ScreenParts::PlainButton(screen, "StatisticsButton", left, ReviewRowTop,
                                                      Kit::SCREEN_WIDTH - 40.0f - left, ReviewRowHeight,
                                                      Palette::BACKGROUND_LIGHT);
    constexpr float barWidth = 20.0f;
    constexpr float heights[] = {30.0f, 62.0f, 44.0f};
    // Centres the bars as a group: three of 20 and two gaps of 6 take 72, and half of the
    // remaining width goes on the left. The 12 here must stay twice the 6 used in the loop.
    const float first = (Kit::SCREEN_WIDTH - 40.0f - left - 3.0f * barWidth - 12.0f) / 2.0f;
    for (int i = 0; i < 3; ++i) {
        float height = heights[i];
        // Subtracting the height from 80 stands the bars on one baseline, 15 above the button's
        // bottom: their tops are at 50, 18 and 36.
        GameObject& bar =
            Kit::Box(button.GetGameObject(), "Bar" + std::to_string(i + 1),
                     first + static_cast<float>(i) * (barWidth + 6.0f), 80.0f - height, barWidth, height);
        Kit::Paint(bar, Sprite::Rectangle(), i == 1 ? Palette::GOLD : Color::White()).SetRaycastTarget(false);
    }
    auto& entry = button.GetGameObject().AddComponent<StatisticsMenuEntry>();
    Kit::OnClick(button, entry, &StatisticsMenuEntry::OnClick);
}

}  // namespace

Menu& MenuScreenBuilder::Build(GameObject& screenObject) {
    ScreenParts::Header header = ScreenParts::BackgroundAndHeader(screenObject, false);
    auto& menu = screenObject.AddComponent<Menu>();

    // Filled in the order of the modes table, one slot per mode.
    std::array<GameModeMenuButton*, 3> buttons{};
    std::array<Text*, 3> labels{};
    for (std::size_t i = 0; i < Modes.size(); ++i) {
        ModeButton made =
            BuildModeButton(screenObject, menu, Modes[i], FirstRowTop + RowStep * static_cast<float>(i));
        buttons[i] = &made.button;
        labels[i] = &made.label;
    }
    BuildReviewEntries(screenObject);
    BuildStatisticsEntry(screenObject);
    Kit::OnClick(BuildFooterButton(screenObject, "SettingsButton", 60.0f, "settings.title"), menu,
                 &Menu::OnSettingsButtonClick);
    Kit::OnClick(BuildFooterButton(screenObject, "AboutUsButton", 390.0f, "common.about-us"), menu,
                 &Menu::OnAboutUsButtonClick);
    Kit::OnClick(BuildFooterButton(screenObject, "MoreGamesButton", 720.0f, "common.more-games"), menu,
                 &Menu::OnMoreGameButtonClick);
    // The lefts repeat those of the AboutUsButton and MoreGamesButton, so each pair has to move
    // together.
    Balloon aboutUs = BuildBalloon(screenObject, "AboutUsBalloon", 390.0f);
    Balloon moreGames = BuildBalloon(screenObject, "MoreGamesBalloon", 720.0f);

    // Filled last, once every widget it points to exists. The pointers refer to components in the
    // screen's own object tree, not to the local structs that carried the references.
    menu.parts = {.hiraganaButton = buttons[0],
                  .katakanaButton = buttons[1],
                  .kanjiButton = buttons[2],
                  .title = &header.title,
                  .hiraganaButtonText = labels[0],
                  .katakanaButtonText = labels[1],
                  .kanjiButtonText = labels[2],
                  .moreGamesBalloonText = &moreGames.text,
                  .aboutUsBalloonText = &aboutUs.text,
                  .moreGamesInfoBalloon = &moreGames.balloon,
                  .aboutUsInfoBalloon = &aboutUs.balloon};
    return menu;
}
