/*
 * Drives the keyboard focus the way a player would: buttons are placed at chosen points, keys are
 * pressed, and the name of the focused object or the list of clicks is compared. A frame has to
 * run after the objects are made and before the first key, so that they are laid out. The first
 * key puts the ring on a button; later ones move it, press the button or adjust a slider. Pointer
 * input hides the ring again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Input.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

namespace {

using engine::Button;
using engine::FocusNavigator;
using engine::GameObject;
using engine::KeyCode;
using engine::Vector2;

class FocusNavigatorTest : public sorabi::test::UiTest {
protected:
    // A button with an image, counting its clicks under its name.
    Button& MakeButton(const char* name, Vector2 centre, GameObject* parent = nullptr) {
        GameObject& object = Box(name, centre, {200.0f, 120.0f}, parent);
        object.AddComponent<engine::Image>();
        auto& button = object.AddComponent<Button>();
        // Captures the name as a pointer, so it has to outlive the button; the tests pass string
        // literals.
        button.onClick.Add([this, name] { clicks.emplace_back(name); });
        return button;
    }
    // Runs until nothing is left to do, so a test sees the state after the effects of the key have
    // settled, not halfway.
    void Press(KeyCode key) {
        backend->PressKey(static_cast<int>(key));
        backend->RunUntilIdle();
    }
    // Gives an empty string when nothing has the focus, so a comparison fails instead of following
    // a null pointer.
    std::string FocusedName() const {
        auto* focused = FocusNavigator::GetFocused();
        return focused != nullptr ? focused->GetGameObject().GetName() : "";
    }

    std::vector<std::string> clicks;
};

// Three across the top, two below:  A B C / D . E
TEST_F(FocusNavigatorTest, ArrowsMoveToTheNearestButtonThatWayAndEnterPressesIt) {
    MakeButton("A", {200.0f, 1500.0f});
    MakeButton("B", {540.0f, 1500.0f});
    MakeButton("C", {880.0f, 1500.0f});
    MakeButton("D", {200.0f, 1100.0f});
    MakeButton("E", {880.0f, 1100.0f});
    backend->RunFrames(1);
    EXPECT_FALSE(FocusNavigator::IsRingVisible());

    // The first key only shows the ring, on the first button in reading order.
    Press(KeyCode::DownArrow);
    EXPECT_EQ(FocusedName(), "A");
    EXPECT_TRUE(FocusNavigator::IsRingVisible());

    struct Step {
        KeyCode key;
        const char* expected;
    };
    // B lies midway between D and E, 340 to the side and 400 above each, so Down from B is a tie
    // that must go to D. Right from C finds nothing and must leave the focus where it is, without
    // wrapping.
    const std::vector<Step> path{{KeyCode::RightArrow, "B"}, {KeyCode::DownArrow, "D"},
                                 {KeyCode::RightArrow, "E"}, {KeyCode::UpArrow, "C"},
                                 {KeyCode::RightArrow, "C"},  // nothing further right
                                 {KeyCode::LeftArrow, "B"}};
    for (const Step& step : path) {
        Press(step.key);
        EXPECT_EQ(FocusedName(), step.expected);
    }
    // Moving about must not press anything; the click comes from Return alone.
    EXPECT_TRUE(clicks.empty());
    Press(KeyCode::Return);
    EXPECT_EQ(clicks, std::vector<std::string>{"B"});
}

// The buttons are made in another order than they are read, so the walk has to come from their
// positions: upper row first, then left to right. Creation order would start at "Second".
TEST_F(FocusNavigatorTest, TabWalksTheReadingOrderAndWrapsShiftTabGoesBack) {
    MakeButton("Second", {880.0f, 1500.0f});
    MakeButton("Third", {540.0f, 1100.0f});
    MakeButton("First", {200.0f, 1500.0f});
    backend->RunFrames(1);
    Press(KeyCode::Tab);
    EXPECT_EQ(FocusedName(), "First");
    for (const char* expected : {"Second", "Third", "First"}) {
        Press(KeyCode::Tab);
        EXPECT_EQ(FocusedName(), expected);
    }
    // Shift stays held from here on, so the next Tab steps back from "First" and wraps round to
    // "Third".
    engine::Input::SetShiftHeld(true);
    Press(KeyCode::Tab);
    EXPECT_EQ(FocusedName(), "Third");
}

TEST_F(FocusNavigatorTest, ACoveringPanelKeepsTheFocusOnWhatIsInFront) {
    MakeButton("Behind", {540.0f, 1500.0f});
    backend->RunFrames(1);
    Press(KeyCode::Tab);
    ASSERT_EQ(FocusedName(), "Behind");

    // A popup: a full-screen dimming image with its own button.
    GameObject& popup = Box("Popup", {540.0f, 960.0f}, {1080.0f, 1920.0f});
    popup.AddComponent<engine::Image>();
    MakeButton("Close", {540.0f, 900.0f}, &popup);
    // No key is pressed here: one frame is enough for the focus to leave the covered button.
    backend->RunFrames(1);
    EXPECT_EQ(FocusedName(), "Close");
    // "Behind" lies 600 above "Close" and would be the natural target of Up if covered buttons
    // counted.
    Press(KeyCode::UpArrow);
    EXPECT_EQ(FocusedName(), "Close") << "the covered button must not be reachable";
    Press(KeyCode::Return);
    EXPECT_EQ(clicks, std::vector<std::string>{"Close"});
}

TEST_F(FocusNavigatorTest, ThePointerHidesTheRingAndTheRingFramesTheFocusedButton) {
    Button& a = MakeButton("A", {300.0f, 1000.0f});
    backend->RunFrames(1);
    Press(KeyCode::Tab);
    ASSERT_TRUE(FocusNavigator::IsRingVisible());
    // The ring is expected to stand out by RING_MARGIN; the left and top edges are compared.
    engine::Rect ring = FocusNavigator::GetRing()->GetRectTransform().GetWorldRect();
    engine::Rect button = a.GetRectTransform().GetWorldRect();
    EXPECT_FLOAT_EQ(ring.x, button.x - FocusNavigator::RING_MARGIN);
    EXPECT_FLOAT_EQ(ring.YMax(), button.YMax() + FocusNavigator::RING_MARGIN);

    // Lands well away from the button, so the ring goes because the pointer was used and not
    // because something was pressed.
    backend->Tap({900.0f, 300.0f});
    backend->RunUntilIdle();
    EXPECT_FALSE(FocusNavigator::IsRingVisible());

    // A click quicker than a frame, pressed and released before the frame looks.
    Press(KeyCode::Tab);
    ASSERT_TRUE(FocusNavigator::IsRingVisible());
    backend->PointerDown({900.0f, 300.0f});
    backend->PointerUp({900.0f, 300.0f});
    backend->RunUntilIdle();
    EXPECT_FALSE(FocusNavigator::IsRingVisible());
}

// "Off" is the nearest button to the right of "A", so the focus reaches "C" only if disabled
// buttons are left out of the search.
TEST_F(FocusNavigatorTest, DisabledButtonsAreSkipped) {
    MakeButton("A", {200.0f, 1500.0f});
    MakeButton("Off", {540.0f, 1500.0f}).SetInteractable(false);
    MakeButton("C", {880.0f, 1500.0f});
    backend->RunFrames(1);
    Press(KeyCode::Tab);
    Press(KeyCode::RightArrow);
    EXPECT_EQ(FocusedName(), "C");
}

TEST_F(FocusNavigatorTest, LeftAndRightMoveAFocusedSlider) {
    GameObject& object = Box("Volume", {540.0f, 960.0f}, {600.0f, 80.0f});
    object.AddComponent<engine::Image>();
    auto& slider = object.AddComponent<engine::Slider>();
    // Each arrow press moves the value by 0.1: from 0.5 to 0.6, then twice back to 0.4.
    slider.SetValueWithoutNotify(0.5f);
    backend->RunFrames(1);
    Press(KeyCode::Tab);
    Press(KeyCode::RightArrow);
    EXPECT_NEAR(slider.GetValue(), 0.6f, 1e-5f);
    Press(KeyCode::LeftArrow);
    Press(KeyCode::LeftArrow);
    EXPECT_NEAR(slider.GetValue(), 0.4f, 1e-5f);
}

// A list taller than its window: moving down past the last visible row scrolls the list and goes on.
TEST_F(FocusNavigatorTest, MovingPastTheVisibleRowsScrollsTheList) {
    GameObject& view = Box("View", {540.0f, 960.0f}, {400.0f, 400.0f});
    view.AddComponent<engine::Image>();
    view.AddComponent<engine::RectMask2D>();
    GameObject& content = view.CreateChild("Content");
    engine::RectTransform& rect = content.GetRectTransform();
    // Anchored to the view's top edge and stretched to its width, with the pivot at the top, so
    // the content hangs down and rows are placed with negative heights.
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetSizeDelta({0.0f, 1400.0f});
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.SetContent(&content);
    scroll.SetViewport(&view);
    for (int i = 0; i < 10; ++i) {
        std::string name = "Row" + std::to_string(i);
        GameObject& row = content.CreateChild(name);
        engine::RectTransform& r = row.GetRectTransform();
        r.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        r.SetPivot({0.5f, 1.0f});
        // Rows are 120 high and 140 apart after a gap of 10. Row2 spans 290 to 410 and is already
        // cut by the 400 high view; Row5 ends at 830, so the list must scroll 430 to show it
        // whole.
        r.SetAnchoredPosition({0.0f, -140.0f * static_cast<float>(i) - 10.0f});
        r.SetSizeDelta({300.0f, 120.0f});
        row.AddComponent<engine::Image>();
        row.AddComponent<Button>();
    }
    backend->RunFrames(1);
    Press(KeyCode::Tab);
    ASSERT_EQ(FocusedName(), "Row0");
    for (int i = 1; i < 6; ++i) {
        Press(KeyCode::DownArrow);
        // One more frame after each press, so that rows moved by the scroll are in place before
        // the next search.
        backend->RunFrames(1);
    }
    EXPECT_EQ(FocusedName(), "Row5");
    // 1 is the top of the list, so anything less means that it has scrolled down.
    EXPECT_LT(scroll.GetVerticalNormalizedPosition(), 1.0f);
}

}  // namespace
