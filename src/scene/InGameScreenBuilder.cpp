/*
 * Builds the object tree of the play screen in code and returns the InGameScreen component that
 * runs it. Build works from back to front, because later children draw over earlier ones, and
 * records what the game logic needs in one InGameScreen::Parts. The helpers each make one piece,
 * attach its component and return a reference; the objects themselves belong to the tree. Kit's
 * boxes are placed by distance from the top, while anchored positions count upwards, so code that
 * sets a position itself negates it. The parts are moved into the component near the end, so they
 * must be complete by then, and the right-answer reveal comes after that because its tap catcher
 * has to lie on top.
 */
#include "scene/InGameScreenBuilder.h"

#include <array>
#include <string>

#include "core/PowerUpType.h"
#include "core/TimeManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ingame/InGameLearning.h"
#include "ingame/InGameScreen.h"
#include "ingame/InGameTimeAttack.h"
#include "ingame/LearningBar.h"
#include "ingame/LetterBox.h"
#include "ingame/LetterBoxLine.h"
#include "ingame/PowerUpButton.h"
#include "ingame/RightAnswerReveal.h"
#include "scene/PlayParts.h"
#include "scene/ScreenParts.h"
#include "scene/kit/Kit.h"
#include "scene/kit/Palette.h"
#include "ui/FooterMenu.h"
#include "ui/LocalizedText.h"

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Sprite;
using engine::Text;
using engine::TextAnchor;

namespace {

constexpr float ScreenWidth = Kit::SCREEN_WIDTH;
constexpr float Margin = Kit::CARD_MARGIN;
constexpr int SymbolSize = 150;
constexpr int QuestionSize = 220;
constexpr int KeyHintSize = 32;
// Shared by the timer and the learning bar. Half of it, 18, is the corner radius of track and
// fill, which gives both fully round ends.
constexpr float BarHeight = 36.0f;
// The most steps a learning stage asks of one letter, so the most markers the bar needs, less one.
constexpr int MaximumMarkers = 9;

// Takes the value by copy and moves it on, so callers may pass a literal or a temporary. Bold is
// set after Kit::Label has made the text.
Text& BoldLabel(GameObject& parent, std::string value, int size, const Color& color, TextAnchor anchor,
                float inset = 0.0f) {
    Text& text = Kit::Label(parent, std::move(value), size, color, anchor, inset);
    text.SetFontStyle(engine::FontStyle::Bold);
    return text;
}

// A little key cap in a corner, telling the keyboard player which key does the same as a tap.
Text& KeyCap(GameObject& parent, const char* key, float left, float top) {
    // The cap is a fixed 56 by 56; callers that place it against an edge, as MakePowerUpButton
    // does, count on that size.
    GameObject& cap = Kit::Box(parent, "KeyCap", left, top, 56.0f, 56.0f);
    // Cap and letter both ignore raycasts, so a tap on them reaches the button they decorate.
    Kit::Paint(cap, Sprite::RoundedRectangle(12.0f), Palette::TRACK).SetRaycastTarget(false);
    Text& text = BoldLabel(cap, key, KeyHintSize, Palette::INK, TextAnchor::MiddleCenter);
    text.SetRaycastTarget(false);
    return text;
}

// A bar that shows a value and takes no input: the slider of the timer and of the learning progress.
engine::Slider& Bar(GameObject& parent, std::string name, float left, float top, float width,
                    const Color& fillColor, GameObject** fillOut = nullptr) {
    // The fill must be a child of the slider's object, and the slider learns of it through
    // SetFillRect. The range and the value are left to the component that owns the bar.
    GameObject& object = Kit::Box(parent, std::move(name), left, top, width, BarHeight);
    Kit::Paint(object, Sprite::RoundedRectangle(BarHeight / 2.0f), Palette::TRACK).SetRaycastTarget(false);
    GameObject& fill = object.CreateChild("Fill");
    // A size delta of zero adds nothing to the area the anchors span, so the fill's length follows
    // the slider's value exactly.
    fill.GetRectTransform().SetSizeDelta(engine::Vector2::Zero());
    Kit::Paint(fill, Sprite::RoundedRectangle(BarHeight / 2.0f), fillColor).SetRaycastTarget(false);
    auto& slider = object.AddComponent<engine::Slider>();
    slider.SetInteractable(false);
    // A bar shows a value; it must not look like a switched-off control.
    slider.SetDisabledColor(Color::White());
    slider.SetFillRect(&fill);
    // Only the timer asks for the fill, to reorder it and hand it to TimeManager; the learning bar
    // leaves this null.
    if (fillOut != nullptr)
        *fillOut = &fill;
    return slider;
}

// Makes one answer box: painted background, symbol, key hint, button and the LetterBox that
// controls them. The index only goes into the object's name. The position is left unset, since the
// line places its boxes.
LetterBox& MakeLetterBox(GameObject& line, int index) {
    GameObject& object = line.CreateChild("LetterBox" + std::to_string(index));
    object.GetRectTransform().SetSizeDelta({InGameScreenBuilder::BoxSize, InGameScreenBuilder::BoxSize});
    Image& background =
        Kit::Paint(object, Sprite::RoundedRectangle(Palette::RADIUS), LetterBox::DEFAULT_COLOR);
    GameObject& symbol = object.CreateChild("Symbol");
    // Inset by 12 on each side, the symbol has 216 of the box's 240 units to fit into.
    Kit::Stretch(symbol, 12.0f);
    auto& field = symbol.AddComponent<Text>();
    field.SetFontSize(SymbolSize);
    field.SetFontStyle(engine::FontStyle::Bold);
    field.SetColor(Palette::INK_ON_LETTER_BOX);
    field.SetAlignment(TextAnchor::MiddleCenter);
    // Best fit picks a size from 60 to 150, so a single character shows large and a longer answer
    // shrinks. With wrapping off it shrinks on one line rather than breaking into two.
    field.SetResizeTextForBestFit(true);
    field.SetResizeTextMinSize(60);
    field.SetResizeTextMaxSize(SymbolSize);
    field.SetWrap(false);
    field.SetRaycastTarget(false);
    GameObject& hint = Kit::Box(object, "KeyHint", 14.0f, 8.0f, 60.0f, 50.0f);
    auto& keyHint = hint.AddComponent<Text>();
    keyHint.SetFontSize(KeyHintSize);
    keyHint.SetFontStyle(engine::FontStyle::Bold);
    keyHint.SetColor(Palette::ACCENT);
    keyHint.SetAlignment(TextAnchor::UpperLeft);
    keyHint.SetRaycastTarget(false);
    // The hint starts hidden, and LetterBox gets a pointer to its text so that it can fill it and
    // show it later.
    hint.SetActive(false);
    auto& button = object.AddComponent<engine::Button>();
    // The button tints the same background that LetterBox::DEFAULT_COLOR painted, so button tint
    // and answer colour meet on one image.
    button.SetTargetGraphic(&background);
    // The answer colours must read as they are while the boxes wait for the next question.
    button.SetDisabledColor(Color::White());
    return object.AddComponent<LetterBox>(field, &keyHint);
}

// Makes one line of three boxes and attaches the given line component. The new boxes are written
// into the caller's array, which Build needs for the combinations; first is the index of the
// line's leftmost box.
template <class Line>
Line& MakeLine(GameObject& container, const char* name, float y, std::array<LetterBox*, 3>& boxes,
               int first) {
    GameObject& object = container.CreateChild(name);
    engine::RectTransform& rect = object.GetRectTransform();
    // Anchors and pivot sit at the top centre, so y is the distance of the line's top edge from
    // the container's top, negative downwards, and the line stays centred sideways.
    rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetAnchoredPosition({0.0f, y});
    rect.SetSizeDelta({ScreenWidth - 2.0f * Margin, InGameScreenBuilder::LineHeight});
    // The array is always filled from 0 while the names go on counting: with first = 3, boxes[0]
    // is "LetterBox3" and boxes[2] is "LetterBox5".
    for (int i = 0; i < 3; ++i)
        boxes[static_cast<std::size_t>(i)] = &MakeLetterBox(object, first + i);
    return object.AddComponent<Line>();
}

// Carries the results of BuildTimeAttackView back to Build. The power-up buttons sit inside the
// view, but InGameScreen needs them directly, so they travel beside it. The pointers own nothing.
struct TimeAttackParts {
    InGameTimeAttack* view = nullptr;
    PowerUpButton* timeBonus = nullptr;
    PowerUpButton* skip = nullptr;
};

// Makes a gold button with a recharge shade, a translated caption and a key cap. PowerUpButton
// gets the type it stands for and the shade image it fills.
PowerUpButton& MakePowerUpButton(GameObject& parent, const char* name, PowerUpType type,
                                 const std::string& key, const char* keyCap, float left, float top) {
    constexpr float width = 300.0f;
    constexpr float height = 120.0f;
    GameObject& object = Kit::Box(parent, name, left, top, width, height);
    Image& background = Kit::Paint(object, Sprite::RoundedRectangle(Palette::RADIUS), Palette::GOLD);
    // The shade is created before the caption and the key cap, so it darkens the button but draws
    // beneath both.
    GameObject& cooldown = object.CreateChild("Cooldown");
    Kit::Stretch(cooldown);
    // Light enough that the caption still reads at 4.5:1 over the part still recharging.
    Image& fill =
        Kit::Paint(cooldown, Sprite::RoundedRectangle(Palette::RADIUS), Color{0.0f, 0.0f, 0.0f, 0.2f});
    // Horizontal filling lets the shade cover just a share of the button's width, which is how the
    // rest of the recharge can be shown.
    fill.SetFillMethod(Image::FillMethod::Horizontal);
    fill.SetRaycastTarget(false);
    // The caption runs from 20 to 220 and the cap from 224 to 280, so they never overlap and 20
    // units stay free on either side. The cap's top is (120 - 56) / 2 = 32, its vertical middle.
    GameObject& caption = Kit::Box(object, "Caption", 20.0f, 0.0f, width - 100.0f, height);
    Text& captionText = Kit::FitLabel(caption, "", 28, 44, Palette::INK, TextAnchor::MiddleCenter, true);
    captionText.SetRaycastTarget(false);
    // The label is created empty; LocalizedText supplies the words for the key.
    captionText.GetGameObject().AddComponent<LocalizedText>(key, LocalizedText::Case::AsWritten);
    KeyCap(object, keyCap, width - 76.0f, (height - 56.0f) / 2.0f);
    auto& button = object.AddComponent<engine::Button>();
    button.SetTargetGraphic(&background);
    return object.AddComponent<PowerUpButton>(type, &fill);
}

// Builds everything that belongs to timed stages under one stretched object, so the whole mode can
// be shown or hidden at once. Progress and time stand above the question card, the power-up
// buttons below the board.
TimeAttackParts BuildTimeAttackView(GameObject& screen) {
    GameObject& view = screen.CreateChild("TimeAttack");
    Kit::Stretch(view);

    // Label (0 to 250) and count (280 to 440) fill this box exactly, so widening one means moving
    // the other.
    GameObject& progress = Kit::Box(view, "Progress", Margin, 170.0f, 440.0f, 80.0f);
    GameObject& labelBox = Kit::Box(progress, "ProgressLabel", 0.0f, 0.0f, 250.0f, 80.0f);
    Text& label = Kit::FitLabel(labelBox, "", 28, 44, Palette::TEXT_ON_BACKGROUND, TextAnchor::MiddleLeft);
    // A word space of the label's size at least between a long label ("Progression") and the count.
    GameObject& valueBox = Kit::Box(progress, "ProgressValue", 280.0f, 0.0f, 160.0f, 80.0f);
    Text& value = BoldLabel(valueBox, "", 48, Palette::GOLD, TextAnchor::MiddleLeft);

    // The box ends at the right margin and its text is right-aligned, so the number lines up with
    // the end of the time bar below.
    GameObject& numberBox =
        Kit::Box(view, "TimerNumber", ScreenWidth - Margin - 300.0f, 170.0f, 300.0f, 80.0f);
    Text& number = BoldLabel(numberBox, "", 48, Palette::TEXT_ON_BACKGROUND, TextAnchor::MiddleRight);

    GameObject* fill = nullptr;
    engine::Slider& bar =
        Bar(view, "TimeBar", Margin, 270.0f, ScreenWidth - 2.0f * Margin, Palette::RIGHT, &fill);
    // Bar has already made the fill as child 0, so the overlay becomes child 1. Moving the fill to
    // index 1 pushes the overlay down to 0 and thereby beneath it.
    GameObject& overlay = bar.GetGameObject().CreateChild("Penalty");
    Kit::Paint(overlay, Sprite::RoundedRectangle(BarHeight / 2.0f), Palette::WRONG).SetRaycastTarget(false);
    overlay.GetRectTransform().SetSizeDelta(engine::Vector2::Zero());
    // The fill draws above the penalty overlay, which shows only where time was lost.
    fill->SetSiblingIndex(1);

    TimeAttackParts parts;
    // 900 + 580 + 20 = 1500. The buttons are 120 high and end at 1620, which leaves 100 units
    // before the footer at 1720.
    float buttonsTop = InGameScreenBuilder::BoardTop + InGameScreenBuilder::BoardHeight + 20.0f;
    parts.timeBonus = &MakePowerUpButton(view, "TimeBonusButton", PowerUpType::TimeBonus, "ingame.time-bonus",
                                         "T", Margin + 60.0f, buttonsTop);
    // Mirrors the time bonus button: 60 units in from the right margin. The 300 repeats the width
    // inside MakePowerUpButton and has to change with it.
    parts.skip = &MakePowerUpButton(view, "SkipButton", PowerUpType::Skip, "ingame.skip", "S",
                                    ScreenWidth - Margin - 60.0f - 300.0f, buttonsTop);

    // TimeManager sits on the view's own object and gets the bar, the rectangles of fill and
    // penalty, and the number, so one component keeps all four showing the same time.
    view.AddComponent<TimeManager>(
        TimeManager::Parts{&bar, &fill->GetRectTransform(), &overlay.GetRectTransform(), &number});
    parts.view = &view.AddComponent<InGameTimeAttack>(&value, &label);
    return parts;
}

// Builds the progress display of learning stages: a bar with step markers and a star at its end.
// Like the time attack view it hangs under one stretched object.
InGameLearning& BuildLearningView(GameObject& screen) {
    GameObject& view = screen.CreateChild("Learning");
    Kit::Stretch(view);
    constexpr float barLeft = Margin + 40.0f;
    // The 160 units taken off are 40 on the left, 100 for the star and 20 to spare on the right.
    constexpr float barWidth = ScreenWidth - 2.0f * Margin - 160.0f;
    GameObject& barObject = Kit::Box(view, "LearningBar", barLeft, 230.0f, barWidth + 100.0f, 120.0f);
    // The bar pops in and out around its middle, overshooting a tenth as it goes, and its star grows half
    // again on a right answer: both keep clear of the screen's edges.
    barObject.GetRectTransform().SetPivot({0.5f, 0.5f});
    // With the pivot moved to the middle, the position must name the middle too: 230 + 120 / 2 =
    // 290 below the top. The box stays where Kit::Box put it and only the point it scales about
    // changes.
    barObject.GetRectTransform().SetAnchoredPosition({barLeft + (barWidth + 100.0f) / 2.0f, -290.0f});
    // 42 is (120 - 36) / 2, which centres the bar in its box. The markers use the same rectangle,
    // so they lie exactly over it.
    engine::Slider& slider = Bar(barObject, "LetterProgress", 0.0f, 42.0f, barWidth, Palette::GOLD);
    GameObject& markers = Kit::Box(barObject, "Markers", 0.0f, 42.0f, barWidth, BarHeight);
    auto& layout = markers.AddComponent<engine::HorizontalLayoutGroup>();
    LearningBar::Parts parts;
    parts.letterProgress = &slider;
    parts.markersContainer = &markers;
    parts.markersHorizontalLayoutGroup = &layout;
    // All markers are made up front and passed on together with their container and layout group,
    // so LearningBar can adapt them to a stage without creating objects. Painted in the background
    // colour, they look like cuts in the bar.
    for (int i = 0; i < MaximumMarkers; ++i) {
        GameObject& marker = markers.CreateChild("Marker" + std::to_string(i));
        marker.GetRectTransform().SetSizeDelta({6.0f, BarHeight});
        Kit::Paint(marker, Sprite::Rectangle(), Palette::BACKGROUND).SetRaycastTarget(false);
        parts.markers.push_back(&marker);
    }
    GameObject& star = Kit::Box(barObject, "Star", barWidth + 10.0f, 10.0f, 100.0f, 100.0f);
    star.GetRectTransform().SetPivot({0.5f, 0.5f});
    // Again the centre after a pivot change: barWidth + 10 + 50 across and 10 + 50 down, so the
    // star grows in place.
    star.GetRectTransform().SetAnchoredPosition({barWidth + 60.0f, -60.0f});
    Kit::Paint(star, Sprite::Star(), Palette::GOLD).SetRaycastTarget(false);
    parts.starIcon = &star;
    LearningBar& bar = barObject.AddComponent<LearningBar>(parts);
    return view.AddComponent<InGameLearning>(&bar);
}

// Over the board, which has dropped out of view by then; last, with its catcher over the whole screen.
RightAnswerReveal& BuildRightAnswerReveal(GameObject& screen) {
    // Matches the inner width of the card, from which the two text boxes take 40 on each side.
    constexpr float width = ScreenWidth - 2.0f * Margin;
    // The card covers 960 to 1380, inside the board's 900 to 1480. The right answer takes 40 to
    // 270 of it and the picked one 290 to 390.
    GameObject& card = Kit::Card(screen, "RightAnswer", InGameScreenBuilder::BoardTop + 60.0f, 420.0f);
    Text& right = Kit::FitLabel(Kit::Box(card, "Right", 40.0f, 40.0f, width - 80.0f, 230.0f), "", 60, 160,
                                Palette::RIGHT_ON_CARD, TextAnchor::MiddleCenter, true);
    right.SetRaycastTarget(false);
    Text& picked = Kit::FitLabel(Kit::Box(card, "Picked", 40.0f, 290.0f, width - 80.0f, 100.0f), "", 30, 56,
                                 Palette::WRONG_ON_CARD, TextAnchor::MiddleCenter, true);
    picked.SetRaycastTarget(false);
    auto& reveal = card.AddComponent<RightAnswerReveal>();
    // The catcher is made after the card and on the screen itself, so it lies above the card. That
    // is why both texts ignore raycasts: a tap anywhere means continue.
    engine::Button& catcher = ScreenParts::TapCatcher(screen);
    Kit::OnClick(catcher, reveal, &RightAnswerReveal::OnContinueClick);
    reveal.parts = {.right = &right, .picked = &picked, .continueCatcher = &catcher};
    // Hidden only after the component and its parts are in place; the card waits like this until
    // an answer has to be revealed.
    card.SetActive(false);
    return reveal;
}

}  // namespace

// Call once per screen object: each call adds a full set of children and an InGameScreen. The
// order of the blocks below is also the drawing order.
InGameScreen& InGameScreenBuilder::Build(GameObject& screen) {
    Kit::Paint(screen, Sprite::Rectangle(), Palette::BACKGROUND);
    InGameScreen::Parts parts;

    GameObject& titleBox = Kit::Box(screen, "Title", Margin, 40.0f, ScreenWidth - 2.0f * Margin, 110.0f);
    parts.title =
        &Kit::FitLabel(titleBox, "", 40, 64, Palette::TEXT_ON_BACKGROUND, TextAnchor::MiddleCenter, true);

    TimeAttackParts timeAttack = BuildTimeAttackView(screen);
    parts.timeAttackUI = timeAttack.view;
    parts.timeBonusButton = timeAttack.timeBonus;
    parts.skipButton = timeAttack.skip;
    parts.learningUI = &BuildLearningView(screen);

    // The question card; a tap on it says the question aloud.
    GameObject& card = Kit::Card(screen, "Question", QuestionCardTop, QuestionCardHeight);
    auto& cardButton = card.AddComponent<engine::Button>();
    // The press tint goes to the image that Kit::Card gave the card, so the whole card reacts.
    cardButton.SetTargetGraphic(card.GetComponent<Image>());
    parts.currentRomajiButton = &cardButton;
    // The question takes 20 to 300 of the card's height and the kanji details start at 300, so the
    // two areas meet without overlapping.
    GameObject& letterBox = Kit::Box(card, "CurrentLetter", 40.0f, 20.0f, 920.0f, 280.0f);
    Text& question =
        Kit::FitLabel(letterBox, "", 90, QuestionSize, Palette::INK, TextAnchor::MiddleCenter, true);
    // The question stays on one line and shrinks from 220 down to 90 at the least when it is long.
    question.SetWrap(false);
    question.SetRaycastTarget(false);
    parts.currentLetterField = &question;
    parts.questionArea = &letterBox;

    // Only an icon, not a button: nothing in it takes raycasts, so a tap here lands on the card's
    // button. It spans 850 to 970 of a card counted as 1000 wide, and note and key fill it from 8
    // to 112.
    GameObject& audio = Kit::Box(card, "PlayAudio", 1000.0f - 150.0f, 24.0f, 120.0f, 64.0f);
    Kit::Paint(audio, Sprite::RoundedRectangle(18.0f), Palette::ACCENT).SetRaycastTarget(false);
    GameObject& speaker = Kit::Box(audio, "Note", 8.0f, 0.0f, 52.0f, 64.0f);
    BoldLabel(speaker, "\u266A", 40, Color::White(), TextAnchor::MiddleCenter).SetRaycastTarget(false);
    GameObject& audioKey = Kit::Box(audio, "Key", 60.0f, 0.0f, 52.0f, 64.0f);
    BoldLabel(audioKey, "A", KeyHintSize, Color::White(), TextAnchor::MiddleCenter).SetRaycastTarget(false);
    parts.playAudioIcon = &audio;

    // Meaning and reading share one parent so that both can be switched with a single call.
    // Together they use 160 of its 170 units.
    GameObject& kanjiInfo = Kit::Box(card, "KanjiInfo", 40.0f, 300.0f, 920.0f, 170.0f);
    GameObject& meaningBox = Kit::Box(kanjiInfo, "Meaning", 0.0f, 0.0f, 920.0f, 90.0f);
    Text& meaning = Kit::FitLabel(meaningBox, "", 32, 56, Palette::INK, TextAnchor::MiddleCenter, true);
    meaning.SetRaycastTarget(false);
    GameObject& readingBox = Kit::Box(kanjiInfo, "Reading", 0.0f, 90.0f, 920.0f, 70.0f);
    Text& reading = Kit::FitLabel(readingBox, "", 30, 46, Palette::ACCENT, TextAnchor::MiddleCenter);
    reading.SetRaycastTarget(false);
    parts.kanjiInfoGroup = &kanjiInfo;
    parts.kanjiMeaning = &meaning;
    parts.kanjiReading = &reading;

    // The board: two lines of three boxes; each line centres the boxes on show.
    GameObject& container =
        Kit::Box(screen, "Board", Margin, BoardTop, ScreenWidth - 2.0f * Margin, BoardHeight);
    // Filled by the two MakeLine calls below, which must run before the box lists and combinations
    // are put together.
    std::array<LetterBox*, 3> top{};
    std::array<LetterBox*, 3> bottom{};
    // The second line sits one LineHeight lower. That is 260 for boxes of 240, so 20 units
    // separate the lines, and both together take 520 of the board's 580.
    parts.topLine = &MakeLine<LetterBoxTopLine>(container, "TopLine", LetterBoxTopLine::TopPositionY, top, 0);
    parts.bottomLine = &MakeLine<LetterBoxBottomLine>(container, "BottomLine",
                                                      LetterBoxTopLine::TopPositionY - LineHeight, bottom, 3);
    // Scale about the board's centre.
    engine::RectTransform& containerRect = container.GetRectTransform();
    containerRect.SetPivot({0.5f, 0.5f});
    // The middle of the board is 900 + 580 / 2 = 1190 below the top, and with equal margins its
    // horizontal middle is that of the screen.
    containerRect.SetAnchoredPosition({ScreenWidth / 2.0f, -(BoardTop + BoardHeight / 2.0f)});
    parts.letterContainer = &container;
    // Reading order, top line first, so position i in this list is the object named "LetterBox" +
    // i.
    parts.letterBoxes = {top[0], top[1], top[2], bottom[0], bottom[1], bottom[2]};
    // Layouts for 2, 3, 4 and 6 answers. Four answers use two boxes in each line rather than three
    // and one, so the lines stay balanced once each has centred its own.
    parts.letterBoxCombinations = {
        LetterBoxCombination({top[0], top[1]}),
        LetterBoxCombination({top[0], top[1], top[2]}),
        LetterBoxCombination({top[0], top[1], bottom[0], bottom[1]}),
        LetterBoxCombination({top[0], top[1], top[2], bottom[0], bottom[1], bottom[2]}),
    };
    // A letter met for the first time is shown in the middle box of the top line, by itself.
    parts.firstTimeLearningLetterCombination = LetterBoxCombination({top[1]});

    GameObject& footer = Kit::Box(screen, "Footer", Margin, 1720.0f, ScreenWidth - 2.0f * Margin, 140.0f);
    constexpr float footerButtonWidth = 300.0f;
    // Three buttons and two gaps fill the footer. For an inner width of 1000 a gap is (1000 - 900)
    // / 2 = 50, so the buttons start at 0, 350 and 700 and the last ends at 1000.
    constexpr float footerGap = (ScreenWidth - 2.0f * Margin - 3.0f * footerButtonWidth) / 2.0f;
    parts.menuButton = &PlayParts::CaptionButton(footer, "MenuButton", "ingame.menu", 0.0f, 10.0f,
                                                 footerButtonWidth, 120.0f, Palette::INK, 44);
    parts.stagesButton =
        &PlayParts::CaptionButton(footer, "StagesButton", "common.stages", footerButtonWidth + footerGap,
                                  10.0f, footerButtonWidth, 120.0f, Palette::INK, 44);
    parts.retryButton = &PlayParts::CaptionButton(footer, "RetryButton", "ingame.retry",
                                                  2.0f * (footerButtonWidth + footerGap), 10.0f,
                                                  footerButtonWidth, 120.0f, Palette::ACCENT, 44);
    parts.footerMenu = &footer;
    // The three buttons are read back out of parts here, so this has to happen before parts is
    // moved from.
    engine::Ref<FooterMenu> footerMenu(&PlayParts::Footer(
        footer, {parts.menuButton.Get(), parts.stagesButton.Get(), parts.retryButton.Get()}));
    // The callback outlives this function, so it holds a Ref rather than a raw pointer and does
    // nothing once the footer menu is gone.
    parts.slideInFooter = [footerMenu] {
        if (FooterMenu* menu = footerMenu.Get())
            menu->Show();
    };

    // From here on parts is moved from and must not be read.
    InGameScreen& inGame = screen.AddComponent<InGameScreen>(std::move(parts));
    // Handed over through a setter because the reveal is built after the component, as the
    // screen's last child.
    inGame.SetRightAnswerReveal(BuildRightAnswerReveal(screen));
    return inGame;
}
