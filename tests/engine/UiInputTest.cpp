/*
 * Sends taps, drags, wheel turns and key presses through the test backend and checks which widget
 * reacts and what it reports. Input is queued first and takes effect when frames run, so results
 * are read after RunUntilIdle or RunFrames. Buttons made by the fixture write their names into one
 * shared list, whose order shows who was clicked and in which sequence. Coordinates have their
 * origin at the bottom left, so a larger y lies higher on the screen.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace {

using engine::Button;
using engine::GameObject;
using engine::Image;
using engine::Vector2;

class UiInputTest : public sorabi::test::UiTest {
protected:
    // Adds an Image so that the button has something for the pointer to hit. The listener keeps
    // the name as a bare pointer, so the string must outlive the button; literals do, and the
    // scroll list keeps its names in a member.
    Button& MakeButton(const char* name, Vector2 centre, Vector2 size, GameObject* parent = nullptr) {
        GameObject& object = Box(name, centre, size, parent);
        object.AddComponent<Image>();
        auto& button = object.AddComponent<Button>();
        button.onClick.Add([this, name] { clicks.push_back(name); });
        return button;
    }

    std::vector<std::string> clicks;
};

TEST_F(UiInputTest, TheTopmostActiveTargetUnderThePointerGetsTheClick) {
    MakeButton("Back", {500.0f, 500.0f}, {200.0f, 200.0f});
    Button& front = MakeButton("Front", {550.0f, 550.0f}, {200.0f, 200.0f});
    // Back covers 400 to 600 on both axes and Front 450 to 650, so this point lies in both and the
    // one created later wins.
    backend->Tap({550.0f, 550.0f});
    backend->Tap({420.0f, 420.0f});  // only the back one is there
    backend->RunUntilIdle();
    EXPECT_EQ(clicks, (std::vector<std::string>{"Front", "Back"}));

    clicks.clear();
    // An inactive object is no longer in the way, and the same point now reaches Back.
    front.GetGameObject().SetActive(false);
    backend->Tap({550.0f, 550.0f});
    backend->RunUntilIdle();
    EXPECT_EQ(clicks, (std::vector<std::string>{"Back"}));

    // A graphic that takes no pointers on top is looked through; one that does blocks.
    clicks.clear();
    // Created last, so it lies on top of Back and covers all of it.
    GameObject& label = Box("Label", {500.0f, 500.0f}, {300.0f, 300.0f});
    label.AddComponent<Image>().SetRaycastTarget(false);
    backend->Tap({500.0f, 500.0f});
    backend->RunUntilIdle();
    label.GetComponent<Image>()->SetRaycastTarget(true);
    backend->Tap({500.0f, 500.0f});
    backend->RunUntilIdle();
    // One entry for two taps: the first went through the label, the second was stopped by it
    // although the label has no click handler.
    EXPECT_EQ(clicks, (std::vector<std::string>{"Back"}));
}

TEST_F(UiInputTest, TextOnAButtonPassesTheTapToTheButton) {
    Button& button = MakeButton("Play", {540.0f, 960.0f}, {300.0f, 120.0f});
    GameObject& caption = button.GetGameObject().CreateChild("Caption");
    // Stretched over the whole button with no size difference, so the caption is what the pointer
    // meets first and the click has to travel up to the parent.
    caption.GetRectTransform().SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    caption.GetRectTransform().SetSizeDelta(Vector2::Zero());
    caption.AddComponent<engine::Text>().SetText("Play");
    backend->Tap({540.0f, 960.0f});
    // A link drawn as text alone is tappable too.
    GameObject& link = Box("Link", {540.0f, 400.0f}, {300.0f, 80.0f});
    link.AddComponent<engine::Text>().SetText("Restore");
    // There is no Image on this object: the Text itself is the graphic that gets hit.
    link.AddComponent<Button>().onClick.Add([this] { clicks.push_back("Link"); });
    backend->Tap({540.0f, 400.0f});
    backend->RunUntilIdle();
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play", "Link"}));
}

TEST_F(UiInputTest, APopupPanelBlocksWhatLiesUnderIt) {
    MakeButton("Menu", {540.0f, 960.0f}, {300.0f, 120.0f});
    // Covers the whole 1080 by 1920 screen. Its half-transparent image still takes pointers, so
    // the menu below is out of reach, while the close button, as a child, is drawn above it.
    GameObject& popup = Box("Popup", {540.0f, 960.0f}, {1080.0f, 1920.0f});
    popup.AddComponent<Image>().SetColor({0.0f, 0.0f, 0.0f, 0.5f});
    MakeButton("Close", {540.0f, 300.0f}, {200.0f, 100.0f}, &popup);
    backend->Tap({540.0f, 960.0f});
    backend->Tap({540.0f, 300.0f});
    backend->RunUntilIdle();
    EXPECT_EQ(clicks, (std::vector<std::string>{"Close"}));

    // A group fader that lets pointers through opens the way again; a non-interactable one keeps its
    // buttons from clicking.
    clicks.clear();
    auto& group = popup.AddComponent<engine::CanvasGroup>();
    // Close no longer clicks, and the tap does not fall through to anything else either, as the
    // group still blocks pointers.
    group.SetInteractable(false);
    backend->Tap({540.0f, 300.0f});
    backend->RunUntilIdle();
    EXPECT_TRUE(clicks.empty());
    group.SetBlocksRaycasts(false);
    backend->Tap({540.0f, 960.0f});
    backend->RunUntilIdle();
    // Menu is not a child of the popup, so the group's non-interactable state does not apply to
    // it.
    EXPECT_EQ(clicks, (std::vector<std::string>{"Menu"}));
}

TEST_F(UiInputTest, AClickNeedsPressAndReleaseOnTheSameInteractableTarget) {
    Button& left = MakeButton("Left", {300.0f, 960.0f}, {200.0f, 200.0f});
    MakeButton("Right", {700.0f, 960.0f}, {200.0f, 200.0f});
    backend->PointerDown({300.0f, 960.0f});
    // A frame between press and release lets the press be handled on its own before the pointer
    // comes up elsewhere.
    backend->NextFrame();
    backend->PointerUp({700.0f, 960.0f});
    backend->RunUntilIdle();
    EXPECT_TRUE(clicks.empty());
    // The release happened over the other button, but the pressed state of the first one must end
    // with it.
    EXPECT_FALSE(left.IsPressed());

    left.SetInteractable(false);
    backend->Tap({300.0f, 960.0f});
    backend->RunUntilIdle();
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UiInputTest, ButtonDestroyingItsScreenFromItsClickFinishesTheClick) {
    GameObject& screen = Box("Screen", {540.0f, 960.0f}, {1080.0f, 1920.0f});
    Button& close = MakeButton("Close", {540.0f, 960.0f}, {200.0f, 100.0f}, &screen);
    // Destroys the button's own parent in the middle of the click; the event still has to finish
    // and the screen must be gone afterwards.
    close.onClick.Add([&screen] { GameObject::Destroy(screen); });
    backend->Tap({540.0f, 960.0f});
    backend->RunUntilIdle();
    EXPECT_EQ(clicks, (std::vector<std::string>{"Close"}));
    EXPECT_EQ(GameObject::FindByPath("Screen"), nullptr);
}

TEST_F(UiInputTest, SliderFollowsPressAndDragAndSetsSilentlyFromCode) {
    GameObject& object = Box("Slider", {540.0f, 960.0f}, {1000.0f, 80.0f});  // x 40..1040
    object.AddComponent<Image>();
    auto& slider = object.AddComponent<engine::Slider>();
    GameObject& fill = object.CreateChild("Fill");
    slider.SetFillRect(&fill);
    std::vector<float> values;
    slider.onValueChanged.Add([&values](float v) { values.push_back(v); });

    // Setting silently still moves the fill, whose right anchor follows the value, but raises no
    // event.
    slider.SetValueWithoutNotify(0.25f);
    EXPECT_FLOAT_EQ(slider.GetValue(), 0.25f);
    EXPECT_FLOAT_EQ(fill.GetRectTransform().GetAnchorMax().x, 0.25f);
    EXPECT_TRUE(values.empty());

    backend->Drag({540.0f, 960.0f}, {1200.0f, 960.0f}, 4);  // past the end: clamped
    backend->RunUntilIdle();
    ASSERT_FALSE(values.empty());
    // The press alone already sets the value, before any dragging: (540 - 40) / 1000 = 0.5.
    EXPECT_FLOAT_EQ(values.front(), 0.5f);
    EXPECT_FLOAT_EQ(values.back(), 1.0f);
    EXPECT_FLOAT_EQ(fill.GetRectTransform().GetAnchorMax().x, 1.0f);

    values.clear();
    slider.SetMinValue(0.0f);
    slider.SetMaxValue(10.0f);
    // The value is 1 at this point, which is whole and inside 0 to 10, so neither the new limits
    // nor this switch may add an event to the list checked below.
    slider.SetWholeNumbers(true);
    slider.SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider.GetValue(), 3.0f);
    slider.SetValue(3.2f);  // the same whole number: no event
    EXPECT_EQ(values, (std::vector<float>{3.0f}));
}

TEST_F(UiInputTest, ToggleFlipsOnClickThenRaisesTheNewState) {
    GameObject& object = Box("Toggle", {540.0f, 960.0f}, {200.0f, 100.0f});
    object.AddComponent<Image>();
    auto& toggle = object.AddComponent<engine::Toggle>();
    GameObject& mark = object.CreateChild("Checkmark");
    toggle.SetCheckmark(&mark);
    std::vector<bool> seen;
    // The state has flipped by the time listeners hear of it.
    toggle.onValueChanged.Add([&](bool on) {
        EXPECT_EQ(on, toggle.GetIsOn());
        seen.push_back(on);
    });
    // Handing over the mark is enough to hide it, since the toggle starts off.
    EXPECT_FALSE(mark.IsActiveSelf());

    backend->Tap({540.0f, 960.0f});
    backend->RunUntilIdle();
    EXPECT_TRUE(toggle.GetIsOn());
    EXPECT_TRUE(mark.IsActiveSelf());
    backend->Tap({540.0f, 960.0f});
    backend->RunUntilIdle();
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));

    // The mark follows the new state, while the listener hears nothing and its list stays at two
    // entries.
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(mark.IsActiveSelf());
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(UiInputTest, AWidgetOutlivesTheObjectsItPointsAt) {
    // Each widget refers to objects of its own; those are destroyed, then the widget is used as usual.
    struct Case {
        const char* name;
        // Adds the widget component and points it at the other object or at a child of it.
        std::function<void(GameObject& widget, GameObject& other)> wire;
    };
    const Case cases[] = {
        {"button face",
         [](GameObject& widget, GameObject& other) {
             widget.AddComponent<Button>().SetTargetGraphic(&other.AddComponent<Image>());
         }},
        {"slider fill and handle",
         [](GameObject& widget, GameObject& other) {
             auto& slider = widget.AddComponent<engine::Slider>();
             slider.SetFillRect(&other);
             // The handle is a child of the fill, so destroying one object takes away both.
             slider.SetHandleRect(&other.CreateChild("Handle"));
         }},
        {"toggle mark",
         [](GameObject& widget, GameObject& other) {
             widget.AddComponent<engine::Toggle>().SetCheckmark(&other);
         }},
        {"scroll content and viewport",
         [](GameObject& widget, GameObject& other) {
             auto& scroll = widget.AddComponent<engine::ScrollRect>();
             scroll.SetViewport(&other);
             scroll.SetContent(&other.CreateChild("Content"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& widget = Box("Widget", {540.0f, 960.0f}, {600.0f, 200.0f});
        widget.AddComponent<Image>();
        GameObject& other = Box("Other", {540.0f, 400.0f}, {600.0f, 200.0f});
        c.wire(widget, other);
        // A frame with everything in place comes first, so that the widget has already worked with
        // its objects when they vanish.
        sorabi::test::StepFrames(1);
        GameObject::Destroy(other);
        sorabi::test::StepFrames(2);

        // Tap, drag and wheel take different paths into the widget, and each may touch the lost
        // reference.
        backend->Tap({540.0f, 960.0f});
        backend->Drag({400.0f, 960.0f}, {700.0f, 1000.0f}, 4);
        backend->Scroll({540.0f, 960.0f}, {0.0f, -1.0f});
        backend->RunUntilIdle();
        // Every case has just one of the four components, so only its own block below runs. The
        // setters are called from code as well because they update the fill, mark or content that
        // no longer exists.
        if (auto* button = widget.GetComponent<Button>()) {
            // The getter must report null and not the address of the destroyed graphic.
            EXPECT_EQ(button->GetTargetGraphic(), nullptr);
            button->SetInteractable(false);
        }
        if (auto* scroll = widget.GetComponent<engine::ScrollRect>()) {
            EXPECT_EQ(scroll->GetContent(), nullptr);
            scroll->SetVerticalNormalizedPosition(0.5f);
        }
        if (auto* toggle = widget.GetComponent<engine::Toggle>())
            toggle->SetIsOn(!toggle->GetIsOn());
        if (auto* slider = widget.GetComponent<engine::Slider>())
            slider->SetValue(0.75f);
        sorabi::test::StepFrames(2);
        GameObject::Destroy(widget);
        sorabi::test::StepFrames(1);
    }
}

// Builds a scrolling list whose numbers the tests rely on: the content is 2000 tall in a window of
// 600, which leaves 1400 to scroll, and position 1 is the top.
class ScrollListTest : public UiInputTest {
protected:
    void SetUp() override {
        UiInputTest::SetUp();
        // A 600-tall viewport over 20 rows of 100: 2000 tall.
        GameObject& view = Box("List", {540.0f, 960.0f}, {800.0f, 600.0f});  // y 660..1260
        view.AddComponent<Image>();
        scroll = &view.AddComponent<engine::ScrollRect>();
        GameObject& viewport = view.CreateChild("Viewport");
        viewport.GetRectTransform().SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        viewport.GetRectTransform().SetSizeDelta(Vector2::Zero());
        // Clips the rows to the viewport, both when drawing and when taps look for a target.
        viewport.AddComponent<engine::RectMask2D>();
        content = &viewport.CreateChild("Content");
        auto& rect = content->GetRectTransform();
        // Stretched across the width but fixed to the top edge, with the pivot there too. The size
        // delta's y is then the full height, and an anchored y of 0 shows the top of the list.
        rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        rect.SetPivot({0.5f, 1.0f});
        rect.SetSizeDelta({0.0f, 2000.0f});
        // The click handlers hold pointers into these strings. Reserving all 20 keeps the vector
        // from reallocating and moving short names that are stored inside the string objects.
        rows.reserve(20);
        for (int i = 0; i < 20; ++i) {
            std::string name = "Row" + std::to_string(i);
            rows.push_back(name);
            // Rows are placed from the bottom of the content, so row 0 has its centre at 1950, at
            // the very top, and row 19 at 50.
            MakeButton(rows.back().c_str(), {400.0f, 2000.0f - 50.0f - 100.0f * static_cast<float>(i)},
                       {800.0f, 100.0f}, content);
        }
        scroll->SetContent(content);
        scroll->SetViewport(&viewport);
        scroll->onValueChanged.Add([this](Vector2 p) { positions.push_back(p.y); });
    }

    engine::ScrollRect* scroll = nullptr;
    GameObject* content = nullptr;
    std::vector<std::string> rows;  // names outlive the click handlers
    std::vector<float> positions;
};

TEST_F(ScrollListTest, DraggingScrollsWithoutClickingTheRowUnderThePointer) {
    EXPECT_FLOAT_EQ(scroll->GetVerticalNormalizedPosition(), 1.0f);  // the top
    backend->Drag({540.0f, 700.0f}, {540.0f, 1050.0f}, 5);           // pull up by 350 of the 1400 spare
    backend->RunUntilIdle();
    EXPECT_TRUE(clicks.empty());
    // 350 of 1400 is a quarter of the way down: 1 - 0.25 = 0.75. The press began on a row, but
    // once it turned into a drag it no longer counts as a click.
    EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 0.75f, 1e-3f);
    ASSERT_FALSE(positions.empty());
    EXPECT_NEAR(positions.back(), 0.75f, 1e-3f);

    // Row 0 has scrolled out of sight above the viewport: a tap there cannot reach it.
    backend->Tap({540.0f, 1300.0f});
    backend->Tap({540.0f, 1230.0f});  // rows moved up 350: row 3 now spans 1210..1310
    backend->RunUntilIdle();
    // The tap at 1300 also lies within row 3's rectangle, but above the viewport's upper edge at
    // 1260, so only the tap at 1230 may click. A second Row3 would mean that clipping is ignored.
    EXPECT_EQ(clicks, (std::vector<std::string>{"Row3"}));
}

TEST_F(ScrollListTest, WheelAndCodeMoveWithinBounds) {
    // A negative y moves towards the end of the list, by WHEEL_STEP pixels per notch; dividing by
    // the spare 1400 turns that into a normalized position.
    backend->Scroll({540.0f, 960.0f}, {0.0f, -2.0f});  // two notches down
    backend->RunUntilIdle();
    EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(),
                1.0f - 2.0f * engine::ScrollRect::WHEEL_STEP / 1400.0f, 1e-3f);
    backend->Scroll({540.0f, 960.0f}, {0.0f, 10.0f});  // far up: stops at the top
    backend->RunUntilIdle();
    EXPECT_FLOAT_EQ(scroll->GetVerticalNormalizedPosition(), 1.0f);

    positions.clear();
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 0.0f, 1e-4f);
    EXPECT_NEAR(content->GetRectTransform().GetWorldRect().y, 660.0f, 1e-3f);  // bottom on the bottom
    // Moving the list from code raises the event exactly once, just like user input.
    EXPECT_EQ(positions.size(), 1u);
    scroll->SetVerticalNormalizedPosition(-3.0f);  // clamped, and no change: no event
    EXPECT_EQ(positions.size(), 1u);
}

TEST_F(UiInputTest, AHorizontalScrollViewMovesSidewaysOnly) {
    GameObject& view = Box("Strip", {540.0f, 960.0f}, {400.0f, 200.0f});  // x 340..740
    view.AddComponent<Image>();
    // No viewport is set, so the view's own 400 wide rectangle is the window that the content
    // moves in.
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    GameObject& content = view.CreateChild("Content");
    auto& rect = content.GetRectTransform();
    // Tied to the left edge, with the pivot there as well, so position 0 shows the start of the
    // strip and 800 is left to scroll.
    rect.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    rect.SetPivot({0.0f, 0.5f});
    rect.SetSizeDelta({1200.0f, 0.0f});
    scroll.SetContent(&content);
    scroll.SetHorizontal(true);
    scroll.SetVertical(false);
    EXPECT_FLOAT_EQ(scroll.GetHorizontalNormalizedPosition(), 0.0f);
    // The pointer also rises by 140, which must have no effect because vertical scrolling is off.
    backend->Drag({700.0f, 960.0f}, {300.0f, 1100.0f}, 4);  // left by 400 of the 800 spare
    backend->RunUntilIdle();
    EXPECT_NEAR(scroll.GetHorizontalNormalizedPosition(), 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(rect.GetAnchoredPosition().y, 0.0f);
    scroll.SetHorizontalNormalizedPosition(1.0f);
    // At position 1 the right end of the content meets the right edge of the view.
    EXPECT_NEAR(rect.GetWorldRect().XMax(), 740.0f, 1e-3f);
}

// Records what the frame saw of the keys.
class KeyWatcher : public engine::Component {
public:
    std::vector<int> backFrames;

protected:
    // GetKeyDown is asked once per frame, so a key reported as newly pressed for longer than one
    // frame would leave several entries.
    void Update() override {
        if (engine::Input::GetKeyDown(engine::KeyCode::Escape))
            backFrames.push_back(engine::Time::GetFrameCount());
    }
};

TEST_F(UiInputTest, EscapeIsTheBackKeyForOneFrame) {
    auto& watcher = GameObject::Create("Watcher").AddComponent<KeyWatcher>();
    // Lets the watcher take part in a frame before the key arrives.
    backend->RunFrames(1);
    backend->PressKey(27);
    // Three frames, of which only one may see the key go down.
    backend->RunFrames(3);
    ASSERT_EQ(watcher.backFrames.size(), 1u);
    EXPECT_EQ(static_cast<int>(engine::KeyCode::Escape), 27);
}

}  // namespace
