/*
 * Builds the object tree of the result screen and returns the GameOver component that drives it.
 * Build makes the title, stars, result card, notice and footer, collects pointers to them in
 * EndGame::Parts, and only then adds EndGame, which takes the filled parts. The result card holds
 * two panels over the same area, one for a time attack and one for learning. The card of missed
 * symbols comes after that, as it needs the unsaved notice, and GameOver comes last, as it needs
 * both EndGame and the missed symbols.
 */
#include "scene/GameOverScreenBuilder.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "ingame/EndGame.h"
#include "ingame/GameOver.h"
#include "ingame/LearningEndGame.h"
#include "ingame/LearningEndGameLetterInfo.h"
#include "ingame/MissedSymbols.h"
#include "ingame/Star.h"
#include "ingame/TimeAttackEndGame.h"
#include "scene/PlayParts.h"
#include "scene/kit/Kit.h"
#include "scene/kit/Palette.h"
#include "ui/FooterMenu.h"

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Sprite;
using engine::Text;
using engine::TextAnchor;

namespace {

constexpr float ScreenWidth = Kit::SCREEN_WIDTH;
constexpr float Margin = Kit::CARD_MARGIN;
// The star row ends at 530 and the result card runs from here to 1180. The strip from there to the
// footer at 1400 is shared by the unsaved notice and the missed symbols, so a taller card pushes
// both towards the footer.
constexpr float CardTop = 560.0f;
constexpr float CardHeight = 620.0f;
constexpr float LetterItemWidth = 190.0f;
constexpr float LetterItemHeight = 300.0f;

// Starts with an empty text, to be filled by the component that receives it. With the raycast
// target off, a tap on the label goes to the button or chip behind it instead of ending at the
// text.
Text& Fitted(GameObject& parent, int minimum, int maximum, const Color& color, TextAnchor anchor, bool bold) {
    Text& text = Kit::FitLabel(parent, "", minimum, maximum, color, anchor, bold);
    text.SetRaycastTarget(false);
    return text;
}

Star& MakeStar(GameObject& row, int index, float left, float top, float size) {
    return PlayParts::RatingStar(row, index, left, top, size, Palette::STAR_EMPTY, Palette::GOLD);
}

// Three stars in a centred row, the middle one larger. Their order in the vector is left to right
// and matches the index given to each star.
StarController& BuildStars(GameObject& panel) {
    GameObject& row = Kit::Box(panel, "Stars", 0.0f, 210.0f, ScreenWidth, 320.0f);
    constexpr float small = 220.0f;
    constexpr float large = 280.0f;
    constexpr float gap = 30.0f;
    // The row is 220 + 30 + 280 + 30 + 220 = 780 wide, and half of what is left of the screen goes
    // on each side. The stars then start 0, 250 and 560 from `left`.
    float left = (ScreenWidth - 2.0f * small - large - 2.0f * gap) / 2.0f;
    std::vector<Star*> stars;
    stars.push_back(&MakeStar(row, 0, left, 80.0f, small));
    // With a top of 10 and a size of 280 its centre lies at 150, 40 above the centres of the small
    // ones at 190, which gives the row its arch.
    stars.push_back(&MakeStar(row, 1, left + small + gap, 10.0f, large));
    stars.push_back(&MakeStar(row, 2, left + small + gap + large + gap, 80.0f, small));
    return row.AddComponent<StarController>(std::move(stars));
}

// Fills the parts first and adds the component at the end, because its constructor takes them. The
// panel stretches over the whole card, just as the learning panel does.
TimeAttackEndGame& BuildTimeAttackResult(GameObject& card) {
    GameObject& panel = card.CreateChild("TimeAttackResult");
    Kit::Stretch(panel);
    TimeAttackEndGame::Parts parts;
    // Both slide in to x = 0, so they span the card from its left edge and stand centred when they land.
    constexpr float width = ScreenWidth - 2.0f * Margin;
    GameObject& title = Kit::Box(panel, "ScoreTitle", 0.0f, 40.0f, width, 110.0f);
    parts.scoreLabel = &Fitted(title, 36, 64, Palette::INK, TextAnchor::MiddleCenter, true);
    parts.scoreTitle = &title;
    GameObject& valueBox = Kit::Box(panel, "ScoreValue", 0.0f, 170.0f, width, 240.0f);
    // The score is right-aligned in a box that ends at 560 and the maximum left-aligned from 610,
    // so the two grow away from each other and the gap between them stays the same.
    GameObject& scoreBox = Kit::Box(valueBox, "Score", 40.0f, 0.0f, 520.0f, 240.0f);
    parts.scoreText = &Fitted(scoreBox, 80, 200, Palette::ACCENT, TextAnchor::MiddleRight, true);
    // Half the maximum's size apart from the score, so "10 /10" keeps a gap however wide the score is.
    GameObject& maximumBox = Kit::Box(valueBox, "Maximum", 610.0f, 60.0f, 350.0f, 160.0f);
    parts.maxScoreText = &Fitted(maximumBox, 50, 96, Palette::INK, TextAnchor::MiddleLeft, true);
    parts.scoreValueContainer = &valueBox;
    // Build finds this button again by the name "LeaderboardButton", so the name must be the same
    // in both places.
    engine::Button& leaderboard = PlayParts::CaptionButton(panel, "LeaderboardButton", "common.leaderboard",
                                                           200.0f, 450.0f, 600.0f, 120.0f, Palette::INK, 48);
    parts.leaderboardButton = &leaderboard.GetGameObject();
    return panel.AddComponent<TimeAttackEndGame>(parts);
}

// Makes one letter's item in the given container. It is handed over as a function, not as a
// finished object, so each call gives a new item. Only the size is set here: the position is left
// to the container's layout group.
GameObject& LetterInfoTemplate(GameObject& container) {
    GameObject& item = container.CreateChild("LetterInfo");
    item.GetRectTransform().SetSizeDelta({LetterItemWidth, LetterItemHeight});
    Kit::Paint(item, Sprite::RoundedRectangle(Palette::RADIUS), Palette::INK).SetRaycastTarget(false);
    GameObject& letterBox = Kit::Box(item, "Letter", 10.0f, 20.0f, LetterItemWidth - 20.0f, 150.0f);
    Text& letter = Fitted(letterBox, 50, 120, Color::White(), TextAnchor::MiddleCenter, true);
    letter.SetWrap(false);
    // The rate's colour outlines a dark pill: the number reads against the dark, not against its own glow.
    GameObject& glow = Kit::Box(item, "RateGlow", 15.0f, 190.0f, LetterItemWidth - 30.0f, 84.0f);
    Image& outline =
        Kit::Paint(glow, Sprite::RoundedRectangle(42.0f), LearningEndGameLetterInfo::DEFAULT_OUTLINE_COLOR);
    outline.SetRaycastTarget(false);
    GameObject& pill = Kit::Box(glow, "Pill", 6.0f, 6.0f, LetterItemWidth - 42.0f, 72.0f);
    Kit::Paint(pill, Sprite::RoundedRectangle(36.0f), Palette::INK).SetRaycastTarget(false);
    // Same rectangle as the glow but created after it, so the number is drawn over the pill.
    GameObject& rateBox = Kit::Box(item, "Rate", 15.0f, 190.0f, LetterItemWidth - 30.0f, 84.0f);
    Text& rate = Fitted(rateBox, 30, 52, LearningEndGameLetterInfo::DEFAULT_FONT_COLOR,
                        TextAnchor::MiddleCenter, true);
    item.AddComponent<LearningEndGameLetterInfo>(letter, rate, &outline);
    return item;
}

// Puts the letters in a row that scrolls sideways: the viewport clips, the content inside it lays
// the items out, and the scroll rect on the viewport moves the content. LearningEndGame gets the
// content and the item function, with which it can fill the row.
LearningEndGame& BuildLearningResult(GameObject& card, GameObject& leaderboardPlaceholder) {
    GameObject& panel = card.CreateChild("LearningResult");
    Kit::Stretch(panel);
    LearningEndGame::Parts parts;
    GameObject& title = Kit::Box(panel, "ScoreTitle", 40.0f, 40.0f, 920.0f, 110.0f);
    parts.scoreLabel = &Fitted(title, 36, 64, Palette::INK, TextAnchor::MiddleCenter, true);

    GameObject& viewport = Kit::Box(panel, "Letters", 30.0f, 190.0f, 940.0f, LetterItemHeight + 40.0f);
    // Draws nothing, but the items and their texts are no raycast targets, so this clear image is
    // what a drag over the letters can land on.
    Kit::Paint(viewport, Sprite::Rectangle(), Color::Clear());
    viewport.AddComponent<engine::RectMask2D>();
    GameObject& content = Kit::Box(viewport, "Content", 0.0f, 0.0f, 940.0f, LetterItemHeight + 40.0f);
    auto& layout = content.AddComponent<engine::HorizontalLayoutGroup>();
    layout.SetPadding({10.0f, 10.0f, 0.0f, 0.0f});
    // Items are 190 wide, so four take 820 with their gaps and five take 1030: from the fifth
    // letter on the row is wider than the viewport's 940 and has to scroll.
    layout.SetSpacing(20.0f);
    auto& scroll = viewport.AddComponent<engine::ScrollRect>();
    scroll.SetViewport(&viewport);
    scroll.SetContent(&content);
    scroll.SetHorizontal(true);
    scroll.SetVertical(false);

    parts.lettersInfoContainer = &content;
    parts.letterInfoTemplate = LetterInfoTemplate;
    parts.lettersInfoScroll = &scroll;
    parts.leaderboardButton = &leaderboardPlaceholder;
    return panel.AddComponent<LearningEndGame>(std::move(parts));
}

// Between the result card and the footer, where the unsaved notice shows when it must.
MissedSymbols& BuildMissedSymbols(GameObject& panel, GameObject& unsavedNotice) {
    constexpr float width = ScreenWidth - 2.0f * Margin;
    GameObject& card = Kit::Card(panel, "Missed", Margin, CardTop + CardHeight + 15.0f, width, 195.0f);
    // Unlike the other builders, this one adds the component first and fills its parts in place,
    // because the clicks of the chips and of the practise button need it as their target.
    auto& missed = card.AddComponent<MissedSymbols>();
    MissedSymbols::Parts& parts = missed.parts;
    GameObject& titleBox = Kit::Box(card, "Title", 25.0f, 8.0f, 620.0f, 50.0f);
    parts.title = &Fitted(titleBox, 24, 36, Palette::INK, TextAnchor::MiddleLeft, true);
    constexpr float chipWidth = 104.0f;
    constexpr float chipGap = 12.0f;
    for (int i = 0; i < MissedSymbols::ChipCount; ++i) {
        // No caption key: the chip's texts are the two labels below, the asked one above the
        // picked one. Chips stand 116 apart, so the third starts at 20 + 2 * 116 = 252.
        engine::Button& chip = PlayParts::CaptionButton(card, "Chip" + std::to_string(i + 1), nullptr,
                                                        20.0f + static_cast<float>(i) * (chipWidth + chipGap),
                                                        62.0f, chipWidth, 118.0f, Palette::BACKGROUND, 20);
        GameObject& askedBox = Kit::Box(chip.GetGameObject(), "Asked", 0.0f, 4.0f, chipWidth, 70.0f);
        parts.askedTexts[static_cast<std::size_t>(i)] =
            &Fitted(askedBox, 30, 56, Color::White(), TextAnchor::MiddleCenter, true);
        GameObject& pickedBox = Kit::Box(chip.GetGameObject(), "Picked", 0.0f, 72.0f, chipWidth, 42.0f);
        parts.pickedTexts[static_cast<std::size_t>(i)] =
            &Fitted(pickedBox, 18, 30, Palette::WRONG_ON_BACKGROUND, TextAnchor::MiddleCenter, false);
        parts.chips[static_cast<std::size_t>(i)] = &chip;
        // The chip's index is bound to its click and is the same as its position in the three
        // arrays.
        Kit::OnClick(chip, missed, &MissedSymbols::OnChipClick, i);
    }
    // Starts at 20 + 5 * 116 - 4 = 596, just past the fifth chip, which ends at 588, and ends at
    // 656, just before the practise button at 660. The 5 is written out and not taken from
    // ChipCount, so a change to the number or width of the chips has to be carried over to both
    // places.
    GameObject& moreBox =
        Kit::Box(card, "More", 20.0f + 5.0f * (chipWidth + chipGap) - 4.0f, 62.0f, 60.0f, 118.0f);
    parts.more = &Fitted(moreBox, 20, 34, Palette::INK, TextAnchor::MiddleLeft, true);
    parts.practise = &PlayParts::CaptionButton(card, "PractiseButton", "endgame.practise-these", 660.0f,
                                               40.0f, width - 680.0f, 135.0f, Palette::ACCENT, 40);
    Kit::OnClick(*parts.practise.Get(), missed, &MissedSymbols::OnPractiseClick);
    // The notice occupies the same strip as this card, from 1200 to 1350 against 1195 to 1390, so
    // the component is given it to tell whether the place is taken.
    parts.unsavedNotice = &unsavedNotice;
    // Hidden from the start, so nothing empty shows before there are symbols to list.
    card.SetActive(false);
    return missed;
}

}  // namespace

// Creates the screen from back to front and returns the top component. The parts must be complete
// before EndGame is added; BuildStars and the two result builders return components that are
// already finished.
GameOver& GameOverScreenBuilder::Build(GameObject& screen) {
    Kit::Paint(screen, Sprite::Rectangle(), Palette::BACKGROUND);
    GameObject& panel = screen.CreateChild("EndGame");
    Kit::Stretch(panel);
    EndGame::Parts parts;

    GameObject& titleBox = Kit::Box(panel, "Title", 180.0f, 50.0f, ScreenWidth - 360.0f, 130.0f);
    parts.title = &Fitted(titleBox, 40, 72, Palette::TEXT_ON_BACKGROUND, TextAnchor::MiddleCenter, true);

    GameObject& table = Kit::Box(panel, "TableButton", ScreenWidth - Margin - 130.0f, 50.0f, 130.0f, 130.0f);
    Image& tableImage = Kit::Paint(table, Sprite::Circle(), Palette::CARD);
    auto& tableButton = table.AddComponent<engine::Button>();
    tableButton.SetTargetGraphic(&tableImage);
    parts.kanaKanjiTableButton = &tableButton;
    parts.kanaKanjiTableIcon = &Fitted(table, 40, 72, Palette::INK, TextAnchor::MiddleCenter, true);

    parts.starController = &BuildStars(panel);

    GameObject& card = Kit::Card(panel, "Result", CardTop, CardHeight);
    parts.timeAttackEndGame = &BuildTimeAttackResult(card);
    // A learning result has no leaderboard; it hides this stand-in.
    GameObject& noLeaderboard = card.CreateChild("NoLeaderboard");
    noLeaderboard.SetActive(false);
    parts.learningEndGame = &BuildLearningResult(card, noLeaderboard);
    // The button belongs to the time attack panel, whose builder returns only the component, so it
    // is looked up by name. If the name is not found, parts.leaderboardButton stays unset.
    if (GameObject* leaderboard = parts.timeAttackEndGame->GetGameObject().Find("LeaderboardButton"))
        parts.leaderboardButton = leaderboard->GetComponent<engine::Button>();

    GameObject& noticeBox = Kit::Box(panel, "UnsavedNotice", Margin, CardTop + CardHeight + 20.0f,
                                     ScreenWidth - 2.0f * Margin, 150.0f);
    Text& notice = Fitted(noticeBox, 28, 40, Palette::WRONG_ON_BACKGROUND, TextAnchor::MiddleCenter, false);
    // Only the text is switched off, not its box, and this same object is later passed to
    // BuildMissedSymbols. Both sides must go on using the one object, or the missed symbols would
    // watch something that never changes.
    notice.GetGameObject().SetActive(false);
    parts.unsavedNotice = &notice;

    GameObject& footer = Kit::Box(panel, "Footer", Margin, 1400.0f, ScreenWidth - 2.0f * Margin, 460.0f);
    constexpr float width = ScreenWidth - 2.0f * Margin;
    // The next button has no fixed caption key; its label comes back through this pointer, and
    // EndGame receives it as nextButtonText to set the wording.
    Text* nextCaption = nullptr;
    parts.playButton = &PlayParts::CaptionButton(footer, "NextButton", nullptr, 0.0f, 40.0f, width, 160.0f,
                                                 Palette::ACCENT, 48, &nextCaption);
    parts.nextButtonText = nextCaption;
    constexpr float small = 300.0f;
    // What three buttons of 300 leave of the width is split into two gaps, so the first button
    // starts at 0 and the third, at 2 * (small + gap), ends exactly at the right edge.
    constexpr float gap = (width - 3.0f * small) / 2.0f;
    parts.menuButton = &PlayParts::CaptionButton(footer, "MenuButton", "ingame.menu", 0.0f, 260.0f, small,
                                                 130.0f, Palette::INK, 48);
    parts.stagesButton = &PlayParts::CaptionButton(footer, "StagesButton", "common.stages", small + gap,
                                                   260.0f, small, 130.0f, Palette::INK, 48);
    parts.retryButton = &PlayParts::CaptionButton(footer, "RetryButton", "ingame.retry", 2.0f * (small + gap),
                                                  260.0f, small, 130.0f, Palette::INK, 48);
    parts.footerMenu = &footer;
    // Needs the four buttons in the list, so it comes after them.
    engine::Ref<FooterMenu> footerMenu(&PlayParts::Footer(
        footer,
        {parts.playButton.Get(), parts.menuButton.Get(), parts.stagesButton.Get(), parts.retryButton.Get()},
        "gameover.next-stage"));
    // The lambda is copied into EndGame with the parts and may run much later. It holds a Ref and
    // not a plain reference, and asks for the menu on each call, so it does nothing once the Ref
    // gives null.
    parts.slideInFooter = [footerMenu] {
        if (FooterMenu* menu = footerMenu.Get())
            menu->Show();
    };

    // From here on the order is fixed: EndGame takes the finished parts, the missed symbols take
    // the notice, and GameOver takes EndGame and then the missed symbols.
    EndGame& endGame = panel.AddComponent<EndGame>(parts);
    MissedSymbols& missed = BuildMissedSymbols(panel, notice.GetGameObject());
    GameOver& gameOver = screen.AddComponent<GameOver>(endGame);
    gameOver.SetMissedSymbols(missed);
    return gameOver;
}
