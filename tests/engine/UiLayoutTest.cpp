/*
 * Checks UI geometry in canvas units: how anchors, pivot, size delta and scale become a world
 * rectangle, how the canvas fits the screen, and how layout groups place children. A rectangle is
 * its lower-left corner and its size, with y growing upwards on a 1080 x 1920 canvas. The tests
 * start from a shared parent and child, change them, and compare the result with numbers worked
 * out by hand. The layout tests run the pass themselves through LayoutAll before they measure.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "UiTestSupport.h"
#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Axis;
using engine::Canvas;
using engine::GameObject;
using engine::Rect;
using engine::Vector2;

// The tolerance is absolute: floats near 1000 are about 6e-5 apart, so 1e-3 absorbs rounding but
// not a real shift. The checks are EXPECT, so one wrong side does not hide the others.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

class UiLayoutTest : public sorabi::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::UiFrame::Reset();
        parent = &GameObject::Create("Parent");
        auto& rect = parent->GetRectTransform();
        // The offset counts from the canvas centre, (540, 960): 540 - 140 = 400 and 960 + 60 =
        // 1020. The expected rectangles below rest on this.
        rect.SetAnchoredPosition({-140.0f, 60.0f});  // centre at (400, 1020)
        rect.SetSizeDelta({400.0f, 200.0f});         // so x 200..600, y 920..1120
        child = &parent->CreateChild("Child");
    }

    GameObject* parent = nullptr;
    GameObject* child = nullptr;
};

TEST_F(UiLayoutTest, AnchorsPivotAndStretchPlaceTheChildInItsParent) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Rect expected;
    };
    // In "stretched with a margin" the anchors span the parent's 400 x 200 and the size delta adds
    // to that, giving 380 x 160 about (400, 1020). In "top-left corner" the anchor is (200, 1120),
    // the pivot lands on (205, 1115), and the rect hangs 30 down from there, to y 1085.
    const Case cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10.0f, -20.0f},
         {100.0f, 50.0f},
         {360.0f, 975.0f, 100.0f, 50.0f}},
        {"stretched with a margin",
         {0.0f, 0.0f},
         {1.0f, 1.0f},
         {0.5f, 0.5f},
         {0.0f, 0.0f},
         {-20.0f, -40.0f},
         {210.0f, 940.0f, 380.0f, 160.0f}},
        {"top-left corner",
         {0.0f, 1.0f},
         {0.0f, 1.0f},
         {0.0f, 1.0f},
         {5.0f, -5.0f},
         {50.0f, 30.0f},
         {205.0f, 1085.0f, 50.0f, 30.0f}},
        {"bottom strip",
         {0.0f, 0.0f},
         {1.0f, 0.0f},
         {0.5f, 0.0f},
         {0.0f, 10.0f},
         {0.0f, 40.0f},
         {200.0f, 930.0f, 400.0f, 40.0f}},
        {"right half",
         {0.5f, 0.0f},
         {1.0f, 1.0f},
         {1.0f, 0.5f},
         {0.0f, 0.0f},
         {0.0f, 0.0f},
         {400.0f, 920.0f, 200.0f, 200.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same child serves every case, so each one sets all four properties and nothing
        // carries over from the case before.
        auto& rect = child->GetRectTransform();
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetAnchoredPosition(c.position);
        rect.SetSizeDelta(c.sizeDelta);
        ExpectRect(rect.GetWorldRect(), c.expected);
    }
}

TEST_F(UiLayoutTest, ScaleGrowsAboutThePivotAndCarriesToChildren) {
    auto& rect = child->GetRectTransform();
    rect.SetSizeDelta({100.0f, 100.0f});  // centred in the parent: 350..450, 970..1070
    rect.SetLocalScale(2.0f);
    // The pivot, at the centre (400, 1020), stays put while 100 becomes 200, so each side moves
    // out by 50.
    ExpectRect(rect.GetWorldRect(), {300.0f, 920.0f, 200.0f, 200.0f});

    // With the pivot at the lower-left corner the rect starts at the anchor and grows up and right.
    rect.SetPivot({0.0f, 0.0f});
    ExpectRect(rect.GetWorldRect(), {400.0f, 1020.0f, 200.0f, 200.0f});

    // A grandchild filling the child doubles with it.
    GameObject& inner = child->CreateChild("Inner");
    inner.GetRectTransform().SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    inner.GetRectTransform().SetSizeDelta({0.0f, 0.0f});
    ExpectRect(inner.GetRectTransform().GetWorldRect(), {400.0f, 1020.0f, 200.0f, 200.0f});
    // The parent's own scale applies too, about the parent's pivot (its centre, 400, 1020).
    parent->GetRectTransform().SetLocalScale(0.5f);
    // The child's pivot lies on the parent's, so halving the parent leaves that corner in place
    // and only the size drops: 100 x 2 x 0.5 = 100.
    ExpectRect(inner.GetRectTransform().GetWorldRect(), {400.0f, 1020.0f, 100.0f, 100.0f});
    // Moving the parent carries everything: its pivot and the child's anchor are both at x 300 now.
    parent->GetRectTransform().SetAnchoredPositionX(-240.0f);
    ExpectRect(inner.GetRectTransform().GetWorldRect(), {300.0f, 1020.0f, 100.0f, 100.0f});
}

TEST_F(UiLayoutTest, SetSizeWithCurrentAnchorsGivesThatSizeWhateverTheAnchors) {
    auto& rect = child->GetRectTransform();
    rect.SetAnchors({0.25f, 0.0f}, {0.75f, 1.0f});  // spans 200 x 200 before the size delta
    // The size delta has to make up the difference from the anchored span: 320 - 200 = 120 across,
    // and 50 - 200 = -150 down.
    rect.SetSizeWithCurrentAnchors(Axis::Horizontal, 320.0f);
    rect.SetSizeWithCurrentAnchors(Axis::Vertical, 50.0f);
    // The size must come from the size delta, with the anchors left alone.
    EXPECT_EQ(rect.GetAnchorMin(), (Vector2{0.25f, 0.0f}));
    EXPECT_FLOAT_EQ(rect.GetSize().x, 320.0f);
    EXPECT_FLOAT_EQ(rect.GetSize().y, 50.0f);
}

TEST_F(UiLayoutTest, TheCanvasKeepsItsAspectAndLetterboxes) {
    Canvas::SetScreenSize(540, 1200);  // taller than 9:16: bars above and below
    // The smaller ratio wins: 540 / 1080 = 0.5 against 1200 / 1920 = 0.625. The canvas then takes
    // 540 x 960, and the 240 left over splits into two bars of 120.
    EXPECT_FLOAT_EQ(Canvas::GetScaleFactor(), 0.5f);
    ExpectRect(Canvas::GetScreenRect(), {0.0f, 120.0f, 540.0f, 960.0f});
    // Screen y grows downwards, so the top of the canvas, y 1920, falls just under the upper bar.
    Vector2 topLeft = Canvas::CanvasToScreen(Vector2{0.0f, 1920.0f});
    EXPECT_FLOAT_EQ(topLeft.x, 0.0f);
    EXPECT_FLOAT_EQ(topLeft.y, 120.0f);
    Vector2 back = Canvas::ScreenToCanvas(Canvas::CanvasToScreen(Vector2{300.0f, 700.0f}));
    EXPECT_NEAR(back.x, 300.0f, 1e-3f);
    EXPECT_NEAR(back.y, 700.0f, 1e-3f);

    Canvas::SetScreenSize(2000, 1920);  // wider: bars left and right
    EXPECT_FLOAT_EQ(Canvas::GetScaleFactor(), 1.0f);
    // At scale 1 the canvas is 1080 wide, which leaves (2000 - 1080) / 2 = 460 on each side.
    EXPECT_FLOAT_EQ(Canvas::GetScreenRect().x, 460.0f);
}

TEST_F(UiLayoutTest, LayoutGroupsPlaceActiveChildrenInSiblingOrder) {
    parent->GetRectTransform().SetAnchoredPosition({0.0f, 0.0f});  // x 340..740, y 860..1060
    auto& row = parent->AddComponent<engine::HorizontalLayoutGroup>();
    row.SetPadding({20.0f, 0.0f, 0.0f, 0.0f});
    row.SetSpacing(10.0f);
    child->GetRectTransform().SetSizeDelta({50.0f, 40.0f});
    GameObject& hidden = parent->CreateChild("Hidden");
    hidden.SetActive(false);
    GameObject& second = parent->CreateChild("Second");
    second.GetRectTransform().SetSizeDelta({70.0f, 60.0f});
    engine::LayoutGroup::LayoutAll();
    // The row starts at 340 + 20 = 360 and centres each child on the parent's middle, y 960. The
    // second follows at 360 + 50 + 10 = 420: the inactive child between them takes neither room
    // nor spacing.
    ExpectRect(child->GetRectTransform().GetWorldRect(), {360.0f, 940.0f, 50.0f, 40.0f});
    ExpectRect(second.GetRectTransform().GetWorldRect(), {420.0f, 930.0f, 70.0f, 60.0f});

    // One group at a time: two enabled on the same parent would both place these children.
    parent->GetComponent<engine::HorizontalLayoutGroup>()->SetEnabled(false);
    auto& column = parent->AddComponent<engine::VerticalLayoutGroup>();
    column.SetPadding({10.0f, 10.0f, 5.0f, 0.0f});
    column.SetSpacing(4.0f);
    column.SetChildForceExpandWidth(true);
    engine::LayoutGroup::LayoutAll();
    // The column fills downwards from the top edge, 1060: less 5 of padding and 40 of height gives
    // 1015, then less 4 of spacing and 60 gives 951. Forced width is 400 - 10 - 10 = 380.
    ExpectRect(child->GetRectTransform().GetWorldRect(), {350.0f, 1015.0f, 380.0f, 40.0f});
    ExpectRect(second.GetRectTransform().GetWorldRect(), {350.0f, 951.0f, 380.0f, 60.0f});

    column.SetEnabled(false);
    auto& grid = parent->AddComponent<engine::GridLayoutGroup>();
    grid.SetCellSize(100.0f, 50.0f);
    grid.SetGridSpacing(10.0f, 20.0f);
    grid.SetColumns(1);
    engine::LayoutGroup::LayoutAll();
    // The grid replaces the children's own sizes with the cell size. With one column the second
    // cell goes below the first: 1010 - 20 - 50 = 940.
    ExpectRect(child->GetRectTransform().GetWorldRect(), {340.0f, 1010.0f, 100.0f, 50.0f});
    ExpectRect(second.GetRectTransform().GetWorldRect(), {340.0f, 940.0f, 100.0f, 50.0f});
}

TEST_F(UiLayoutTest, AChildDestroyedThisFrameLeavesNoGap) {
    parent->GetRectTransform().SetAnchoredPosition({0.0f, 0.0f});  // x 340..740, y 860..1060
    auto& row = parent->AddComponent<engine::HorizontalLayoutGroup>();
    child->GetRectTransform().SetSizeDelta({50.0f, 40.0f});
    GameObject& doomed = parent->CreateChild("Doomed");
    doomed.GetRectTransform().SetSizeDelta({30.0f, 40.0f});
    GameObject& last = parent->CreateChild("Last");
    last.GetRectTransform().SetSizeDelta({70.0f, 40.0f});
    // Destroyed but not yet swept: the draw already skips it, so the layout must too.
    GameObject::Destroy(doomed);
    engine::LayoutGroup::LayoutAll();
    // Straight after the first child, 340 + 50 = 390. Counting the destroyed one would give 420.
    ExpectRect(last.GetRectTransform().GetWorldRect(), {390.0f, 940.0f, 70.0f, 40.0f});

    row.SetEnabled(false);
    auto& grid = parent->AddComponent<engine::GridLayoutGroup>();
    grid.SetCellSize(100.0f, 50.0f);
    grid.SetColumns(2);
    engine::LayoutGroup::LayoutAll();
    // The second cell of the first row. Were the destroyed child still counted, this one would
    // wrap to the second row at x 340.
    ExpectRect(last.GetRectTransform().GetWorldRect(), {440.0f, 1010.0f, 100.0f, 50.0f});
}

// Groups are counted as they come and go, so a frame without one skips the search: each way of going and
// coming back still leaves a group that lays out, and one that is gone lays out nothing.
TEST_F(UiLayoutTest, AGroupThatComesBackLaysOutAgain) {
    struct Case {
        const char* name;
        // Each pair must undo itself, since the fixture's parent is reused by the next case.
        std::function<void(GameObject& holder, engine::LayoutGroup& group)> away;
        std::function<void(GameObject& holder, engine::LayoutGroup& group)> back;
    };
    const std::vector<Case> cases{
        {"its object off and on", [](GameObject& o, engine::LayoutGroup&) { o.SetActive(false); },
         [](GameObject& o, engine::LayoutGroup&) { o.SetActive(true); }},
        {"disabled and enabled", [](GameObject&, engine::LayoutGroup& g) { g.SetEnabled(false); },
         [](GameObject&, engine::LayoutGroup& g) { g.SetEnabled(true); }},
        {"its parent off and on",
         [](GameObject& o, engine::LayoutGroup&) { o.GetParent()->SetActive(false); },
         [](GameObject& o, engine::LayoutGroup&) { o.GetParent()->SetActive(true); }},
    };
    for (const Case& c : cases) {
        GameObject& holder = parent->CreateChild(c.name);
        auto& group = holder.AddComponent<engine::HorizontalLayoutGroup>();
        group.SetPadding({20.0f, 0.0f, 0.0f, 0.0f});
        GameObject& item = holder.CreateChild("Item");
        item.GetRectTransform().SetSizeDelta({100.0f, 40.0f});
        // Another group that goes for good while this one is away.
        GameObject& other = GameObject::Create("Other");
        other.AddComponent<engine::VerticalLayoutGroup>();
        engine::Engine::RunFrames(1);
        c.away(holder, group);
        GameObject::Destroy(other);
        // Destroying is deferred, so this frame lets the other group really go while the tested
        // one is still away.
        engine::Engine::RunFrames(1);
        // A marker no layout here would produce: a pass that reaches the group overwrites it, and
        // one that skips it leaves exactly 500.
        item.GetRectTransform().SetAnchoredPosition({500.0f, 500.0f});
        engine::LayoutGroup::LayoutAll();
        EXPECT_EQ(item.GetRectTransform().GetAnchoredPosition().x, 500.0f)
            << c.name << ": away, yet laid out";
        c.back(holder, group);
        engine::LayoutGroup::LayoutAll();
        // Padding of 20 plus half the item's width of 100, as the position is that of its centred
        // pivot.
        EXPECT_EQ(item.GetRectTransform().GetAnchoredPosition().x, 20.0f + 50.0f) << c.name;
        GameObject::Destroy(holder);
        // Sweeps the holder, so its group is not there to be counted in the next case.
        engine::Engine::RunFrames(1);
    }
}

}  // namespace
