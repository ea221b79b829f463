#include <gtest/gtest.h>

#include <string>

#include "UiTestSupport.h"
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
    // The two swap labels: the first drawn needs a new raster (the other still shows it), the second takes
    // over the first one's old raster.
    a.SetText("13");
    b.SetText("12");
    backend->RunFrames(1);
    EXPECT_EQ(Rasters(), afterFirst + 1);
    // Labels that went out of view and come back later cost nothing.
    a.SetText("40");
    b.SetText("41");
    backend->RunFrames(1);
    int afterNew = Rasters();
    EXPECT_EQ(afterNew, afterFirst + 3);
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
        label.SetText(shown);
        backend->RunFrames(1);
    }
    int before = Rasters();
    // The label finds its old raster in the pool; the clock's was not kept, so the clock is rastered anew.
    label.SetText("61.2s");
    backend->RunFrames(1);
    EXPECT_EQ(Rasters(), before);
    clock.SetText("61.2s");
    backend->RunFrames(1);
    EXPECT_EQ(Rasters(), before + 1);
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

}  // namespace
