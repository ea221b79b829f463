/*
 * Builds the statistics screen as an empty frame: tabs, a summary line, a grid of symbol cells, a
 * card of confused pairs, a plot with one bar and one dot per day, and a streak line. No
 * statistics are read here. Each widget is stored in the screen's parts at the index it was
 * created with, so the screen can later fill it by the same index. The loops take their counts
 * from the screen and symbol classes, but the space given to each section is fixed here.
 */
#include "scene/StatisticsScreenBuilder.h"

#include <string>

#include "alphabet/GameModeAlphabet.h"
#include "scene/ScreenParts.h"
#include "scene/kit/Kit.h"
#include "scene/kit/Palette.h"
#include "ui/StatisticsScreen.h"

using engine::Color;
using engine::GameObject;
using engine::Sprite;
using engine::Text;
using engine::TextAnchor;

namespace {

constexpr float Margin = Kit::CARD_MARGIN;
constexpr float Width = Kit::SCREEN_WIDTH - 2.0f * Margin;
// The sections are stacked by hand with little room between them. The grid, for example, ends at
// 395 + 8 * 78 = 1019 before the card at 1060, which is 5 * 50 + 70 = 320 high and ends at 1380,
// just above the plot title at 1395.
constexpr float TabsTop = 225.0f;
constexpr float SummaryTop = 330.0f;
constexpr float GridTop = 395.0f;
constexpr int Columns = 10;
constexpr float CellGap = 6.0f;
// Ten cells and the nine gaps between them fill the width, so the last cell ends flush with the
// right margin.
constexpr float CellWidth = (Width - (Columns - 1) * CellGap) / Columns;
constexpr float CellHeight = 72.0f;
constexpr float ConfusedTop = 1060.0f;
constexpr float ConfusionRowHeight = 50.0f;
constexpr float PlotTop = 1455.0f;
constexpr float PlotHeight = 240.0f;
constexpr float StreakTop = 1760.0f;

// A child whose bottom-left corner sits left along the parent's floor, growing up.
GameObject& FloorBox(GameObject& parent, std::string name, float left, float width, float height) {
    GameObject& object = parent.CreateChild(std::move(name));
    engine::RectTransform& rect = object.GetRectTransform();
    // Anchors and pivot all lie in the bottom-left corner, so a later change of height alone moves
    // the top edge and leaves the foot on the floor.
    rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect.SetPivot({0.0f, 0.0f});
    rect.SetAnchoredPosition({left, 0.0f});
    rect.SetSizeDelta({width, height});
    return object;
}

}  // namespace

// Fills the parts as it goes and returns the screen component that lives on screenObject.
StatisticsScreen& StatisticsScreenBuilder::Build(GameObject& screenObject) {
    ScreenParts::Header header = ScreenParts::BackgroundAndHeader(screenObject, true);
    auto& screen = screenObject.AddComponent<StatisticsScreen>();
    // A reference, so that every assignment below lands in the screen itself and not in a copy.
    StatisticsScreen::Parts& parts = screen.parts;
    parts.title = &header.title;

    // The width is worked out for three tabs with two gaps of 30. It does not follow ModeCount, so
    // a change in the number of modes needs a change here too.
    constexpr float tabWidth = (Width - 2.0f * 30.0f) / 3.0f;
    for (int i = 0; i < HistorySymbols::ModeCount; ++i) {
        GameMode mode = HistorySymbols::ModeAt(i);
        engine::Button& tab = ScreenParts::PlainButton(screenObject, GameModeExtension::GetName(mode) + "Tab",
                                                       Margin + static_cast<float>(i) * (tabWidth + 30.0f),
                                                       TabsTop, tabWidth, 90.0f, Palette::ACCENT);
        ScreenParts::FitText(tab.GetGameObject(), GameModeAlphabet::GetIcon(mode), 56, Color::White(),
                             TextAnchor::MiddleCenter, true, 8.0f);
        parts.tabs[static_cast<std::size_t>(i)] = &tab;
        // The tab's index goes along with the click, so one handler serves all tabs and can find
        // the mode and the entry in parts.tabs from it.
        Kit::OnClick(tab, screen, &StatisticsScreen::OnTabClick, i);
    }
    parts.summary = &ScreenParts::FitTextBox(screenObject, "Summary", Margin, SummaryTop, Width, 55.0f, 38,
                                             Palette::TEXT_ON_BACKGROUND, TextAnchor::MiddleCenter, true);

    // Room for eight rows of ten cells. More than 80 cells would run out of the box towards the
    // card below.
    GameObject& grid =
        Kit::Box(screenObject, "Symbols", Margin, GridTop, Width, 8.0f * (CellHeight + CellGap));
    for (int i = 0; i < StatisticsScreen::CellCount; ++i) {
        // Cells fill row by row. Index 23 gives column 3 and row 2, so its top is 2 * 78 = 156,
        // and its name is "Cell24" because names count from one.
        float left = static_cast<float>(i % Columns) * (CellWidth + CellGap);
        float top = static_cast<float>(i / Columns) * (CellHeight + CellGap);
        GameObject& cell = Kit::Box(grid, "Cell" + std::to_string(i + 1), left, top, CellWidth, CellHeight);
        auto& cellParts = parts.cells[static_cast<std::size_t>(i)];
        engine::Image& background = Kit::Paint(cell, Sprite::RoundedRectangle(12.0f), Palette::CELL);
        background.SetRaycastTarget(false);
        cellParts.background = &background;
        Text& symbol = Kit::FitLabel(cell, "", 18, 44, Color::White(), TextAnchor::MiddleCenter, true, 4.0f);
        symbol.SetRaycastTarget(false);
        // Without wrapping, a symbol of several characters stays on one line instead of breaking
        // inside the small cell.
        symbol.SetWrap(false);
        cellParts.symbol = &symbol;
        // A dot of 14 in the top right corner, 6 units from both edges. It is left active, so the
        // screen has to hide it for symbols that don't earn it.
        GameObject& mark = Kit::Box(cell, "Learned", CellWidth - 20.0f, 6.0f, 14.0f, 14.0f);
        Kit::Paint(mark, Sprite::Circle(), Palette::GOLD).SetRaycastTarget(false);
        cellParts.learnedMark = &mark;
    }

    GameObject& confused =
        Kit::Card(screenObject, "Confused", ConfusedTop, 5.0f * ConfusionRowHeight + 70.0f);
    parts.confusedTitle = &ScreenParts::FitTextBox(confused, "Title", 30.0f, 10.0f, Width - 60.0f, 50.0f, 36,
                                                   Palette::INK, TextAnchor::MiddleLeft, true);
    for (int i = 0; i < StatisticsScreen::ConfusionCount; ++i) {
        // Pairs fill column by column, five to a column. Index 7 lands in the second column, third
        // row, at a top of 62 + 2 * 50 = 162. The card has room for two columns, so ten pairs.
        float left = 30.0f + static_cast<float>(i / 5) * (Width / 2.0f);
        float top = 62.0f + static_cast<float>(i % 5) * ConfusionRowHeight;
        parts.confusions[static_cast<std::size_t>(i)] = &ScreenParts::FitTextBox(
            confused, "Pair" + std::to_string(i + 1), left, top, Width / 2.0f - 60.0f, ConfusionRowHeight, 36,
            Palette::INK, TextAnchor::MiddleLeft, false);
    }

    parts.plotTitle =
        &ScreenParts::FitTextBox(screenObject, "PlotTitle", Margin, PlotTop - 60.0f, Width, 55.0f, 34,
                                 Palette::TEXT_ON_BACKGROUND, TextAnchor::MiddleLeft, true);
    GameObject& plot = Kit::Card(screenObject, "Plot", PlotTop, PlotHeight + 40.0f);
    GameObject& area = Kit::Box(plot, "Days", 20.0f, 20.0f, Width - 40.0f, PlotHeight);
    // The screen is told the same height as the "Days" box, so a bar of that height reaches
    // exactly to the top of the plot area.
    parts.plotHeight = PlotHeight;
    constexpr float slot = (Width - 40.0f) / StatisticsScreen::DayCount;
    for (int i = 0; i < StatisticsScreen::DayCount; ++i) {
        // Each bar is inset 3 in its slot, which leaves 6 between neighbours, and starts with no
        // height until the screen sets one.
        GameObject& bar = FloorBox(area, "Bar" + std::to_string(i + 1), static_cast<float>(i) * slot + 3.0f,
                                   slot - 6.0f, 0.0f);
        engine::Image& barImage = Kit::Paint(bar, Sprite::Rectangle(), Palette::TRACK);
        barImage.SetRaycastTarget(false);
        parts.bars[static_cast<std::size_t>(i)] = &barImage;
        GameObject& dot = FloorBox(area, "Dot" + std::to_string(i + 1),
                                   static_cast<float>(i) * slot + slot / 2.0f, 18.0f, 18.0f);
        // FloorBox puts the pivot in the corner. Moving it to the middle makes the anchored
        // position mean the dot's centre, so the dot sits on the middle of its day's slot and a
        // height can be set without allowing for its size.
        dot.GetRectTransform().SetPivot({0.5f, 0.5f});
        engine::Image& dotImage = Kit::Paint(dot, Sprite::Circle(), Palette::ACCENT);
        dotImage.SetRaycastTarget(false);
        parts.dots[static_cast<std::size_t>(i)] = &dotImage;
    }

    parts.streak = &ScreenParts::FitTextBox(screenObject, "Streak", Margin, StreakTop, Width, 80.0f, 48,
                                            Palette::GOLD, TextAnchor::MiddleCenter, true);
    if (header.back != nullptr)
        Kit::OnClick(*header.back, screen, &StatisticsScreen::OnBackButtonClick, false);
    return screen;
}
