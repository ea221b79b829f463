/*
 * Builds the leaderboard popup and supplies the function that makes its rows. Build lays out
 * title, column headings and a scrolling list, with loading, error and empty messages over the
 * same area, and hands them all to LeaderboardPopup. Rows are not made here but on demand: the
 * popup calls the template function, which runs BuildRow and then resizes the scrolled content.
 * Headings and rows take their positions from the same column constants, which keeps them aligned.
 */
#include "scene/LeaderboardPopupBuilder.h"

#include "engine/Ref.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"
#include "game/GameManager.h"
#include "ingame/Star.h"
#include "scene/PlayParts.h"
#include "scene/PopupParts.h"
#include "scene/ScreenParts.h"
#include "social/LeaderboardPopup.h"
#include "social/LeaderboardScreenItem.h"

using engine::Color;
using engine::GameObject;
using engine::Sprite;
using engine::Text;
using engine::TextAnchor;

namespace {

constexpr float Margin = 40.0f;
// Every column has to fit in this width; the last one ends at 745 + 135 = 880.
constexpr float Inner = LeaderboardPopupBuilder::Width - 2.0f * Margin;

// Columns of the header and of every row, left edges and widths inside the inner width.
struct Column {
    float left;
    float width;
};
// Gaps between neighbours are 15, 20, 5 and 10 units. Widening a column means shifting all those
// to its right.
constexpr Column RankColumn{0.0f, 110.0f};
constexpr Column NameColumn{125.0f, 300.0f};
constexpr Column StarsColumn{445.0f, 170.0f};
constexpr Column ScoreColumn{620.0f, 115.0f};
constexpr Column TimeColumn{745.0f, 135.0f};

// One text in a column, used for headings and row values alike. The column gives left edge and
// width; the text shrinks to fit, so a long name stays inside its 300 units.
Text& Cell(GameObject& parent, const char* name, Column column, float top, float height, int size,
           TextAnchor alignment, bool bold = false) {
    return ScreenParts::FitTextBox(parent, name, column.left, top, column.width, height, size, Palette::INK,
                                   alignment, bold);
}

}  // namespace

// Makes one empty row under the parent and returns it. Texts and stars get their values later
// through LeaderboardScreenItem; the row's position is left to the list.
GameObject& LeaderboardPopupBuilder::BuildRow(GameObject& parent) {
    GameObject& row = parent.CreateChild("LeaderboardItem");
    row.GetRectTransform().SetSizeDelta({Inner, RowHeight});
    engine::Image& background = Kit::Paint(row, Sprite::RoundedRectangle(22.0f), Palette::CARD);
    background.SetRaycastTarget(false);

    // The badge spans 10 to 110, the end of the rank column, with 10 units free above and below.
    // It starts in the row's own colour and so does not stand out; the item gets both images and
    // can colour them separately.
    GameObject& rankBox = Kit::Box(row, "Rank", 10.0f, 10.0f, RankColumn.width - 10.0f, RowHeight - 20.0f);
    engine::Image& rankBackground = Kit::Paint(rankBox, Sprite::RoundedRectangle(18.0f), Palette::CARD);
    rankBackground.SetRaycastTarget(false);
    Text& rank = ScreenParts::FitText(rankBox, "", 44, Palette::INK, TextAnchor::MiddleCenter, true, 6.0f);

    Text& name = Cell(row, "Name", NameColumn, 0.0f, RowHeight, 40, TextAnchor::MiddleLeft);
    GameObject& starsBox = Kit::Box(row, "Stars", StarsColumn.left, 0.0f, StarsColumn.width, RowHeight);
    constexpr float starSize = 50.0f;
    std::vector<Star*> stars;
    // Stars of 50 with gaps of 6 start at 4, 60 and 116. The last ends at 166, inside the column's
    // 170.
    for (int i = 0; i < 3; ++i)
        stars.push_back(&PlayParts::RatingStar(starsBox, i, 4.0f + i * (starSize + 6.0f),
                                               (RowHeight - starSize) / 2.0f, starSize,
                                               Palette::STAR_EMPTY_ON_CARD, Palette::GOLD_ON_CARD));
    auto& starController = starsBox.AddComponent<StarController>(std::move(stars));
    Text& score = Cell(row, "Score", ScoreColumn, 0.0f, RowHeight, 40, TextAnchor::MiddleRight, true);
    Text& time = Cell(row, "Time", TimeColumn, 0.0f, RowHeight, 40, TextAnchor::MiddleRight);

    // The callback below is kept by the item, so it holds a Ref and checks it instead of relying
    // on a reference to the controller.
    engine::Ref<StarController> starRef(starController);
    auto& item = row.AddComponent<LeaderboardScreenItem>();
    item.parts = {.rankingText = &rank,
                  .nameText = &name,
                  .scoreText = &score,
                  .timeText = &time,
                  .backgroundImage = &background,
                  .rankBackgroundImage = &rankBackground,
                  .showStars = [starRef](int amount) {
                      if (StarController* controller = starRef.Get()) {
                          // Clearing first makes the call repeatable: going from three stars to
                          // one leaves no old stars lit.
                          controller->HideStars();
                          controller->ShowStars(amount, false, false);
                      }
                  }};
    return row;
}

// Call once per screen object. The popup component comes first because the frame is built around
// it, and its parts are filled in only when every piece exists.
LeaderboardPopup& LeaderboardPopupBuilder::Build(GameObject& screenObject) {
    auto& popup = screenObject.AddComponent<LeaderboardPopup>();
    PopupParts::Frame frame = PopupParts::Build(screenObject, popup, Width, Height);
    GameObject& panel = frame.panel;
    engine::Button& close = PopupParts::CloseButton(panel, Width);
    // 140 units stay free on both sides, not just by the close button, so the title is centred on
    // the panel.
    Text& title = ScreenParts::FitTextBox(panel, "Title", 140.0f, 40.0f, Width - 280.0f, 120.0f, 64,
                                          Palette::INK, TextAnchor::MiddleCenter, true);

    GameObject& header = Kit::Box(panel, "Header", Margin, 190.0f, Inner, 80.0f);
    // The ranking header keeps the text it is given here.
    Text& rankingHeader =
        Cell(header, "RankingHeader", RankColumn, 0.0f, 80.0f, 40, TextAnchor::MiddleCenter, true);
    rankingHeader.SetText("#");
    Text& nameHeader = Cell(header, "NameHeader", NameColumn, 0.0f, 80.0f, 40, TextAnchor::MiddleLeft, true);
    // The score's heading also takes the room above the stars (which have none) and keeps clear of the
    // time's, so "PUNTUACIÓN" stays whole and "SKOR" and "WAKTU" read as two headings.
    constexpr float HeadingGap = 20.0f;
    // Starts at the stars' left edge, 445, and is 620 + 115 - 20 - 445 = 270 wide. It therefore
    // ends at 715, 30 before the time heading begins at 745.
    constexpr Column ScoreHeading{StarsColumn.left,
                                  ScoreColumn.left + ScoreColumn.width - HeadingGap - StarsColumn.left};
    Text& scoreHeader =
        Cell(header, "ScoreHeader", ScoreHeading, 0.0f, 80.0f, 40, TextAnchor::MiddleRight, true);
    Text& timeHeader = Cell(header, "TimeHeader", TimeColumn, 0.0f, 80.0f, 40, TextAnchor::MiddleRight, true);

    constexpr float listTop = 290.0f;
    // The list takes what is left of the panel below the headings, less the bottom margin.
    GameObject& listArea = Kit::Box(panel, "List", Margin, listTop, Inner, Height - listTop - Margin);
    Kit::ScrollList list = Kit::VerticalList(listArea, "Rows", 0.0f, RowSpacing);

    // The messages are children of the list area, not of the scrolled content, so they stay put
    // while scrolling and are not counted as rows when the content's height is worked out.
    Text& loading = ScreenParts::FitTextBox(listArea, "Loading", 0.0f, 200.0f, Inner, 120.0f, 48,
                                            Palette::INK, TextAnchor::MiddleCenter, true);
    GameObject& error = Kit::Box(listArea, "Error", 0.0f, 160.0f, Inner, 430.0f);
    Text& errorText = ScreenParts::FitTextBox(error, "Message", 20.0f, 0.0f, Inner - 40.0f, 280.0f, 46,
                                              Palette::ACCENT, TextAnchor::MiddleCenter, true);
    constexpr float retryWidth = 400.0f;
    // Centred by halving the width left over beside the button. As a child of the error box it
    // appears and disappears with the message.
    engine::Button& retry = ScreenParts::PlainButton(error, "RetryButton", (Inner - retryWidth) / 2.0f,
                                                     310.0f, retryWidth, 120.0f, Palette::ACCENT);
    ScreenParts::Caption(retry.GetGameObject(), "leaderboard.retry", LocalizedText::Case::Upper, 48,
                         engine::Color::White(), TextAnchor::MiddleCenter, true, 16.0f);
    GameObject& empty = Kit::Box(listArea, "Empty", 0.0f, 160.0f, Inner, 400.0f);
    Text& emptyTitle = ScreenParts::FitTextBox(empty, "Title", 0.0f, 0.0f, Inner, 120.0f, 56, Palette::INK,
                                               TextAnchor::MiddleCenter, true);
    Text& emptyDescription = ScreenParts::FitTextBox(empty, "Description", 20.0f, 140.0f, Inner - 40.0f,
                                                     220.0f, 44, Palette::INK, TextAnchor::UpperCenter);
    // Of the three messages only the loading one starts visible, since no result has arrived when
    // the popup is built.
    error.SetActive(false);
    empty.SetActive(false);

    // The content grows with its rows, so the list scrolls over all of them.
    engine::Ref<GameObject> content(list.content);
    // Called once for each row. The content is held through a Ref because the function lives on in
    // the popup after Build has returned.
    popup.parts = {.leaderboardItemTemplate = [content](GameObject& parent) -> GameObject& {
                       GameObject& row = BuildRow(parent);
                       if (GameObject* rows = content.Get()) {
                           // BuildRow has already attached the new row, so the count includes it:
                           // the third row gives 3 * (RowHeight + RowSpacing). Working from the
                           // count rather than adding to the old height keeps the result right
                           // when the list is filled again.
                           float height =
                               static_cast<float>(rows->GetChildCount()) * (RowHeight + RowSpacing);
                           // Only the height is set; an x of 0 adds nothing to the width that the
                           // anchors give.
                           rows->GetRectTransform().SetSizeDelta({0.0f, height});
                       }
                       return row;
                   },
                   .leaderboardItemsContainer = &list.content,
                   .title = &title,
                   .rankingHeaderText = &rankingHeader,
                   .nameHeaderText = &nameHeader,
                   .scoreHeaderText = &scoreHeader,
                   .timeHeaderText = &timeHeader,
                   .loadingMessage = &loading,
                   .errorMessageText = &errorText,
                   .errorMessage = &error,
                   .emptyLeaderboardTitleText = &emptyTitle,
                   .emptyLeaderboardDescriptionText = &emptyDescription,
                   .emptyLeaderboardMessage = &empty,
                   .retryButton = &retry.GetGameObject(),
                   .gameMode =
                       [] {
                           // Asked anew on each call instead of being stored, so the popup follows
                           // a change of mode. Without a GameManager it falls back to Hiragana.
                           GameManager* manager = GameManager::GetInstance();
                           return manager != nullptr ? manager->GetGameMode() : GameMode::Hiragana;
                       }};
    Kit::OnClick(close, popup, &LeaderboardPopup::OnCloseButtonClick);
    Kit::OnClick(retry, popup, &LeaderboardPopup::OnRetryButtonClick);
    return popup;
}
