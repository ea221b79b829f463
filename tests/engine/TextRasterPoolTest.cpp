#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/Engine.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

namespace {

using engine::Text;

class TextRasterPoolTest : public sorabi::test::UiTest {
protected:
    Text& MakeText(const char* name, engine::Vector2 centre) {
        auto& text = Box(name, centre, {300.0f, 120.0f}).AddComponent<Text>();
        text.SetFontSize(60);
        return text;
    }
    int Rasters() const { return backend->GetRenderer().GetTextRasterCount(); }
};

// A list that re-labels its rows as it scrolls shows the same few strings again and again.
TEST_F(TextRasterPoolTest, ATextShowingWhatAnotherShowedBeforeIsNotRasterizedAgain) {
    Text& a = MakeText("A", {300.0f, 1000.0f});
    Text& b = MakeText("B", {700.0f, 1000.0f});
    a.SetText("12");
    b.SetText("13");
    backend->RunFrames(1);
    int afterFirst = Rasters();
    EXPECT_EQ(afterFirst, 2);
    // The two swap labels: each shares the raster the other showed, although the first drawn takes it
    // while the other still shows it (letter boxes passing a letter on).
    a.SetText("13");
    b.SetText("12");
    backend->RunFrames(1);
    EXPECT_EQ(Rasters(), afterFirst);
    // Labels that went out of view and come back later cost nothing.
    a.SetText("40");
    b.SetText("41");
    backend->RunFrames(1);
    int afterNew = Rasters();
    EXPECT_EQ(afterNew, afterFirst + 2);
    a.SetText("12");
    b.SetText("13");
    backend->RunFrames(1);
    EXPECT_EQ(Rasters(), afterNew);
}

// A stage clock shows each tenth once: its old rasters are freed at once, so the next takes the same
// memory instead of the pool growing by one raster a tenth of a second.
TEST_F(TextRasterPoolTest, ACounterKeepsNoneOfTheTextsItShowedBefore) {
    Text& clock = MakeText("Clock", {300.0f, 1000.0f});
    clock.SetCounter(true);
    Text& label = MakeText("Label", {700.0f, 1000.0f});
    for (const char* shown : {"61.2s", "61.1s"}) {
        clock.SetText(shown);
        label.SetText(std::string("best ") + shown);
        backend->RunFrames(1);
    }
    int before = Rasters();
    // The label finds its old raster in the pool; the clock's was not kept, so the clock is rastered anew.
    label.SetText("best 61.2s");
    backend->RunFrames(1);
    EXPECT_EQ(Rasters(), before);
    clock.SetText("61.2s");
    backend->RunFrames(1);
    EXPECT_EQ(Rasters(), before + 1);
    // What another text shows at the moment the clock shares, at no cost.
    label.SetText("61.0s");
    backend->RunFrames(1);
    clock.SetText("61.0s");
    backend->RunFrames(1);
    EXPECT_EQ(Rasters(), before + 2);
}

TEST_F(TextRasterPoolTest, AKeptRasterIsOnlyReusedAtTheSameSizeAndStyle) {
    Text& a = MakeText("A", {540.0f, 1000.0f});
    a.SetText("7");
    backend->RunFrames(1);
    a.SetText("8");
    backend->RunFrames(1);
    int before = Rasters();
    a.SetFontStyle(engine::FontStyle::Bold);
    a.SetText("7");
    backend->RunFrames(1);
    EXPECT_EQ(Rasters(), before + 1) << "the regular 7 must not stand in for a bold one";
}

// A long list opened: only the rows in its window are fitted and rasterized; the rest wait until they
// scroll into view.
TEST_F(TextRasterPoolTest, ATextOutsideTheClipWaitsUntilItComesIntoView) {
    engine::GameObject& view = Box("View", {540.0f, 960.0f}, {600.0f, 300.0f});
    view.AddComponent<engine::RectMask2D>();
    engine::GameObject& row = Box("Row", {300.0f, -600.0f}, {300.0f, 120.0f}, &view);
    auto& text = row.AddComponent<Text>();
    text.SetFontSize(60);
    text.SetText("far below");
    backend->RunFrames(1);
    EXPECT_EQ(Rasters(), 0);
    row.GetRectTransform().SetAnchoredPosition({300.0f, 150.0f});
    backend->RunFrames(1);
    EXPECT_EQ(Rasters(), 1);
}

// A stage's letters are made while its screen opens, one a frame while the text is drawn, each at the size
// it would be drawn at; what is made already costs no frame, and showing one later rasterizes nothing.
TEST_F(TextRasterPoolTest, ATextsUpcomingStringsAreMadeAheadOneAFrame) {
    Text& letter = MakeText("Letter", {300.0f, 1000.0f});
    letter.SetText("7");
    letter.PrepareTexts({"8", "9", "7"});
    Text& fitted = MakeText("Fitted", {700.0f, 1000.0f});
    fitted.SetResizeTextForBestFit(true);
    fitted.SetResizeTextMinSize(10);
    fitted.SetResizeTextMaxSize(60);
    fitted.SetWrap(false);
    fitted.SetText("W");
    fitted.PrepareTexts({"WWWWWWWWWWWW"});
    backend->RunFrames(1);
    EXPECT_EQ(Rasters(), 3) << "the two shown and one made ahead: the 7 shown already was passed over";
    EXPECT_EQ(engine::Engine::SecondsUntilWork(), 0.0) << "more to make: the next frame comes at once";
    for (int frame = 0; frame < 3; ++frame)
        backend->RunFrames(1);
    EXPECT_EQ(Rasters(), 5);
    EXPECT_TRUE(letter.TextsToPrepare().empty());
    EXPECT_TRUE(fitted.TextsToPrepare().empty());
    ASSERT_LT(fitted.GetFontSizeUsedForBestFit("WWWWWWWWWWWW"), 60);
    for (const char* shown : {"9", "8", "7"}) {
        letter.SetText(shown);
        backend->RunFrames(1);
    }
    fitted.SetText("WWWWWWWWWWWW");
    backend->RunFrames(1);
    EXPECT_EQ(Rasters(), 5);
}

// Made ahead only while the kept rasters hold less than a budget: a long list of large texts is cut
// short, and the rest are made when they are shown.
TEST_F(TextRasterPoolTest, TextsMadeAheadStopAtTheirMemoryBudget) {
    auto& big = Box("Big", {540.0f, 960.0f}, {1000.0f, 600.0f}).AddComponent<Text>();
    big.SetFontSize(300);
    big.SetText("W");
    std::vector<std::string> many;
    for (int i = 0; i < 100; ++i)
        many.push_back("WW" + std::to_string(i));
    big.PrepareTexts(many);
    backend->RunFrames(120);
    EXPECT_TRUE(big.TextsToPrepare().empty());
    int made = Rasters();
    // A raster of these is over a megabyte: a few fit the budget, not a hundred.
    EXPECT_GT(made, 2);
    EXPECT_LT(made, 10);
    big.SetText(many.front());
    backend->RunFrames(1);
    EXPECT_EQ(Rasters(), made + 1) << "the rest are made as they are shown";
}

}  // namespace
