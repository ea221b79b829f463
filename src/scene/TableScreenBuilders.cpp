/*
 * Builds two symbol tables, one for kana and one for kanji, each a header over a scroll view that
 * fills the rest of the screen. The items are not created here: the screens receive functions that
 * build one item, one gap or one category, along with the container to put them in. Kana items go
 * straight into a single grid, while kanji are nested, with categories stacked vertically and a
 * grid inside each. Row heights, spacing and padding are given both to the layout components and
 * to the screens, so the two must come from the same constants.
 */
#include "scene/TableScreenBuilders.h"

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"
#include "scene/ScreenParts.h"
#include "ui/KanaTableScreen.h"
#include "ui/KanjiTableScreen.h"

using engine::Color;
using engine::GameObject;
using engine::Sprite;
using engine::Text;
using engine::TextAnchor;

namespace {

constexpr float ListLeft = 50.0f;
constexpr float ListWidth = 980.0f;
constexpr float ListTop = ScreenParts::ContentTop;
// The list takes all the height below the header except for a margin of 40 at the bottom.
constexpr float ListHeight = Kit::SCREEN_HEIGHT - ListTop - 40.0f;
constexpr float Padding = 10.0f;

constexpr int KanaColumns = 5;
constexpr float KanaCellWidth = 184.0f;
constexpr float KanaCellHeight = 200.0f;
constexpr float KanaSpacing = 12.0f;

constexpr int KanjiColumns = 2;
// Two cells and their gap, 2 * 474 + 12 = 960, fill the list width of 980 less the padding of 10
// on each side.
constexpr float KanjiCellWidth = 474.0f;
constexpr float KanjiCellHeight = 210.0f;
constexpr float KanjiSpacing = 12.0f;
constexpr float HeadingHeight = 100.0f;
constexpr float SectionSpacing = 30.0f;

// Template for one kana. The symbol takes 10 to 140 and the letters 140 to 190 of the height of
// 200, so the two boxes meet without overlapping. The click goes to the item component on the same
// object, so each copy answers for its own symbol.
GameObject& BuildKanaItem(GameObject& parent) {
    engine::Button& click = ScreenParts::PlainButton(parent, "KanaItem", 0.0f, 0.0f, KanaCellWidth,
                                                     KanaCellHeight, Palette::BACKGROUND_LIGHT);
    GameObject& object = click.GetGameObject();
    Text& symbol = ScreenParts::FitTextBox(object, "Symbol", 8.0f, 10.0f, KanaCellWidth - 16.0f, 130.0f, 100,
                                           Color::White(), TextAnchor::MiddleCenter, true);
    Text& letter = ScreenParts::FitTextBox(object, "Romaji", 8.0f, 140.0f, KanaCellWidth - 16.0f, 50.0f, 40,
                                           Palette::MUTED, TextAnchor::MiddleCenter);
    auto& item = object.AddComponent<KanaTableScreenItem>();
    item.SetTexts(&symbol, &letter);
    Kit::OnClick(click, item, &KanaTableScreenItem::OnClick);
    return object;
}

// Template for one kanji. Unlike a kana item it has no button, so there is nothing to press. The
// word keeps the left side up to 185, and the reading and meaning share a column from 210 that
// ends 15 before the right edge.
GameObject& BuildKanjiItem(GameObject& parent) {
    GameObject& object = Kit::Box(parent, "KanjiItem", 0.0f, 0.0f, KanjiCellWidth, KanjiCellHeight);
    Kit::Paint(object, Sprite::RoundedRectangle(Palette::RADIUS), Palette::BACKGROUND_LIGHT);
    // A word of two or three kanji stays on one line and shrinks to its box (飛行機, 御握り), clear of the
    // reading.
    Text& kanji = ScreenParts::FitTextBox(object, "Kanji", 15.0f, 15.0f, 170.0f, 180.0f, 120, Color::White(),
                                          TextAnchor::MiddleCenter, true);
    kanji.SetWrap(false);
    kanji.SetResizeTextMinSize(40);
    Text& reading = ScreenParts::FitTextBox(object, "Reading", 210.0f, 25.0f, KanjiCellWidth - 225.0f, 70.0f,
                                            44, Palette::GOLD, TextAnchor::MiddleLeft, true);
    // The kana reading is the same in every language and always fits: a fixed size spares the first opening
    // of the table a best-fit search over eighty items.
    reading.SetResizeTextForBestFit(false);
    // With best fit off this size is the one that counts, not the 44 passed above.
    reading.SetFontSize(40);
    // The meaning keeps best fit, because its length varies from word to word. It starts at the
    // top of its box, so short and long meanings begin at the same height.
    Text& meaning = ScreenParts::FitTextBox(object, "Meaning", 210.0f, 100.0f, KanjiCellWidth - 225.0f, 90.0f,
                                            40, Color::White(), TextAnchor::UpperLeft);
    object.AddComponent<KanjiTableScreenItem>().SetTexts(&kanji, &reading, &meaning);
    return object;
}

// Template for one category: a heading and, below it, an empty grid. The category component
// receives the grid and the item template to fill it with.
GameObject& BuildKanjiCategory(GameObject& parent) {
    GameObject& section = parent.CreateChild("Category");
    // This height covers the heading alone. The grid hangs below it, so the section has to grow
    // with its rows or the next one in the vertical layout would overlap them.
    section.GetRectTransform().SetSizeDelta({ListWidth - 2.0f * Padding, HeadingHeight});
    Text& title =
        ScreenParts::FitTextBox(section, "Title", 10.0f, 10.0f, ListWidth - 40.0f, HeadingHeight - 20.0f, 52,
                                Palette::GOLD, TextAnchor::MiddleLeft, true);
    GameObject& grid = section.CreateChild("Kanji");
    engine::RectTransform& rect = grid.GetRectTransform();
    // Anchored along the whole top edge of the section, so a width of zero in the size below means
    // "as wide as the section". The offset of -100 moves the grid down past the heading.
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetAnchoredPosition({0.0f, -HeadingHeight});
    rect.SetSizeDelta({0.0f, KanjiCellHeight});
    auto& layout = grid.AddComponent<engine::GridLayoutGroup>();
    layout.SetCellSize(KanjiCellWidth, KanjiCellHeight);
    layout.SetGridSpacing(KanjiSpacing, KanjiSpacing);
    layout.SetColumns(KanjiColumns);
    auto& category = section.AddComponent<KanjiTableScreenCategory>();
    // The row height is the step from one row to the next, 210 + 12 = 222, so the third row starts
    // 444 below the first. It includes a gap, which the last row does not need.
    category.parts = {.title = &title,
                      .container = &grid,
                      .kanjiTableItemTemplate = BuildKanjiItem,
                      .columns = KanjiColumns,
                      .headingHeight = HeadingHeight,
                      .rowHeight = KanjiCellHeight + KanjiSpacing};
    return section;
}

}  // namespace

// Returns the screen component on screenObject, with the grid placed on the scroll view's content
// so that the symbols scroll together.
KanaTableScreen& TableScreenBuilders::BuildKanaTable(GameObject& screenObject) {
    ScreenParts::Header header = ScreenParts::BackgroundAndHeader(screenObject, true);
    auto& screen = screenObject.AddComponent<KanaTableScreen>();
    Kit::ScrollArea list =
        Kit::ScrollView(screenObject, "ScrollView", ListLeft, ListTop, ListWidth, ListHeight);
    auto& grid = list.content.AddComponent<engine::GridLayoutGroup>();
    grid.SetPadding({Padding, Padding, Padding, Padding});
    grid.SetCellSize(KanaCellWidth, KanaCellHeight);
    grid.SetGridSpacing(KanaSpacing, KanaSpacing);
    grid.SetColumns(KanaColumns);
    screen.parts = {.kanaTableItemTemplate = BuildKanaItem,
                    .gapTemplate = [](GameObject& parent) -> GameObject& {
                        // A gap is a box of cell size without paint or click. It takes up a place
                        // in the grid, so the symbols after it keep to their own columns.
                        return Kit::Box(parent, "Gap", 0.0f, 0.0f, KanaCellWidth, KanaCellHeight);
                    },
                    .symbolsContainer = &list.content,
                    .title = &header.title,
                    .scroll = &list.view,
                    .columns = KanaColumns,
                    .rowHeight = KanaCellHeight + KanaSpacing,
                    .padding = Padding};
    Kit::OnClick(*header.back, screen, &KanaTableScreen::OnBackButtonClick, false);
    return screen;
}

// Differs from the kana table in its layout: the content is a vertical stack of categories, since
// these vary in height and a single grid has only one cell size.
KanjiTableScreen& TableScreenBuilders::BuildKanjiTable(GameObject& screenObject) {
    ScreenParts::Header header = ScreenParts::BackgroundAndHeader(screenObject, true);
    auto& screen = screenObject.AddComponent<KanjiTableScreen>();
    Kit::ScrollArea list =
        Kit::ScrollView(screenObject, "ScrollView", ListLeft, ListTop, ListWidth, ListHeight);
    auto& layout = list.content.AddComponent<engine::VerticalLayoutGroup>();
    layout.SetPadding({Padding, Padding, Padding, Padding});
    layout.SetSpacing(SectionSpacing);
    // Sections are stretched to the width inside the padding, and their grids follow through their
    // anchors.
    layout.SetChildForceExpandWidth(true);
    // The spacing and padding match the layout above and have to be changed with it.
    screen.parts = {.kanjiTableCategoryTemplate = BuildKanjiCategory,
                    .container = &list.content,
                    .title = &header.title,
                    .scrollRect = &list.view,
                    .sectionSpacing = SectionSpacing,
                    .padding = Padding};
    Kit::OnClick(*header.back, screen, &KanjiTableScreen::OnBackButtonClick, false);
    return screen;
}
