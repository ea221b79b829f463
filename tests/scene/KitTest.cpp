/*
 * Builds small screens out of the kit's pieces, runs a few frames and checks where the pieces land
 * and how they react to taps and scrolling. The fixture gives each test a painted root named
 * Screen, which is why the object paths used for lookups and taps start with that name. Positions
 * are handed to the kit as distances from the top-left and compared with world rects on a 1080 by
 * 1920 screen whose y grows upwards. Frames are run between building and checking, so the rects
 * and taps see a screen the engine has already processed.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "scene/kit/Kit.h"
#include "support/ScriptedPlayer.h"

namespace {

using engine::GameObject;
using engine::Rect;
using engine::Vector2;

class KitTest : public sorabi::test::PlayTest {
protected:
    // Overriding SetUp replaces the base version, so it has to be called explicitly before the
    // root is made.
    void SetUp() override {
        PlayTest::SetUp();
        root = &GameObject::Create("Screen");
        Kit::Stretch(*root);
        Kit::Paint(*root, engine::Sprite::Rectangle(), Palette::BACKGROUND);
    }

    // Not owned by the fixture; gtest builds a new fixture for each test, so SetUp fills it
    // afresh.
    GameObject* root = nullptr;
};

// Builders measure from the top-left, y down; the engine lays out from the lower-left, y up.
TEST_F(KitTest, PiecesSitWhereADesignerMeasuresThem) {
    // With only a top and a height the card takes the default sides: x 40 and width 1000. Its
    // lower edge is 1920 - 230 - 330 = 1360.
    GameObject& card = Kit::Card(*root, "Card", 230.0f, 330.0f);
    GameObject& box = Kit::Box(card, "Box", 30.0f, 20.0f, 220.0f, 110.0f);
    GameObject& inner = box.CreateChild("Inner");
    // The inset applies on all four sides, so the 220 by 110 box leaves 200 by 90 for the inner
    // object.
    Kit::Stretch(inner, 10.0f);
    GameObject& popup = Kit::Card(*root, "Popup", 140.0f, 600.0f, 800.0f, 500.0f);
    engine::Text& label =
        Kit::Label(popup, "Hi", Kit::TEXT_SIZE, Palette::INK, engine::TextAnchor::MiddleCenter, 25.0f);
    player->Frames(1);

    struct Case {
        const GameObject* object;
        Rect expected;
    };
    const Case cases[] = {
        {&card, {40.0f, 1920.0f - 230.0f - 330.0f, 1000.0f, 330.0f}},
        {&box, {70.0f, 1920.0f - 230.0f - 20.0f - 110.0f, 220.0f, 110.0f}},
        {&inner, {80.0f, 1920.0f - 230.0f - 20.0f - 100.0f, 200.0f, 90.0f}},
        {&popup, {140.0f, 1920.0f - 600.0f - 500.0f, 800.0f, 500.0f}},
        {&label.GetGameObject(), {165.0f, 1920.0f - 600.0f - 475.0f, 750.0f, 450.0f}},
    };
    for (const Case& c : cases) {
        Rect rect = c.object->GetRectTransform().GetWorldRect();
        EXPECT_EQ(rect, c.expected) << c.object->GetName() << ": " << rect.x << ", " << rect.y << ", "
                                    << rect.width << " x " << rect.height;
    }
}

// The caption over a button, the caption beside a check box and the slider's painted parts must not
// swallow the tap meant for the control.
TEST_F(KitTest, ControlsTakeATapAnywhereOnThem) {
    GameObject& card = Kit::Card(*root, "Card", 100.0f, 800.0f);
    engine::Button& button = Kit::PrimaryButton(card, "Go", "Go", 30.0f, 30.0f);
    int clicks = 0;
    button.onClick.Add([&clicks] { ++clicks; });
    Kit::PrimaryButton(card, "Off", "Off", 300.0f, 30.0f).SetInteractable(false);
    Kit::LabelledToggle sound = Kit::CheckBox(card, "Sound", "Sound", 30.0f, 200.0f, 500.0f);
    engine::Slider& volume = Kit::Slider(card, "Volume", 30.0f, 350.0f, 600.0f, 80.0f);
    player->Frames(2);
    // The lookup has to find the checkmark while it is still inactive, because the toggle starts
    // off.
    GameObject* checkmark = sorabi::test::ScriptedPlayer::Find("Screen/Card/Sound/Box/Checkmark");
    ASSERT_NE(checkmark, nullptr);
    EXPECT_FALSE(checkmark->IsActiveInHierarchy());

    ASSERT_TRUE(player->Tap("Screen/Card/Go/Label"));
    ASSERT_TRUE(player->Tap("Screen/Card/Off"));
    EXPECT_EQ(clicks, 1);

    ASSERT_TRUE(player->Tap("Screen/Card/Sound/Caption"));
    EXPECT_TRUE(sound.toggle.GetIsOn());
    EXPECT_TRUE(checkmark->IsActiveInHierarchy());
    EXPECT_EQ(sound.caption.GetText(), "Sound");
    // Between the box and its caption is still the toggle.
    const Rect row = sound.toggle.GetRectTransform().GetWorldRect();
    // The second tap on the same row turns the toggle off again, and the checkmark has to follow
    // it both ways.
    player->TapAt({row.x + 90.0f, row.y + row.height * 0.5f});
    EXPECT_FALSE(sound.toggle.GetIsOn());
    EXPECT_FALSE(checkmark->IsActiveInHierarchy());

    const Rect track = volume.GetRectTransform().GetWorldRect();
    // Three quarters along the track should read as 0.75; the tolerance of 0.01 is about 6 units
    // on a slider 600 wide.
    player->TapAt({track.x + track.width * 0.75f, track.y + track.height * 0.5f});
    EXPECT_NEAR(volume.GetValue(), 0.75f, 0.01f);
}

TEST_F(KitTest, ListRowsStackFromTheTopAtFullWidthAndScroll) {
    GameObject& card = Kit::Card(*root, "Card", 100.0f, 600.0f);
    Kit::ScrollList list = Kit::VerticalList(card, "List", 20.0f, 10.0f);
    constexpr int rows = 30;
    // Thirty rows of 90 with 29 gaps of 10 make 2990, which is 30 * 100 with the gap after the
    // last row taken off.
    list.content.GetRectTransform().SetSizeDelta({0.0f, rows * 100.0f - 10.0f});
    for (int i = 0; i < rows; ++i) {
        GameObject& row = list.content.CreateChild("Row" + std::to_string(i));
        row.GetRectTransform().SetSizeDelta({0.0f, 90.0f});
        Kit::Paint(row, engine::Sprite::Rectangle(), Palette::CELL);
    }
    player->Frames(2);
    const Rect view = list.view.GetRectTransform().GetWorldRect();
    const Rect first = list.content.GetChild(0)->GetRectTransform().GetWorldRect();
    const Rect second = list.content.GetChild(1)->GetRectTransform().GetWorldRect();
    // The margin of 20 is taken off each side of the card: x is 40 + 20 and the height is 600 - 40
    // = 560.
    EXPECT_EQ(view, (Rect{60.0f, 1920.0f - 100.0f - 580.0f, 960.0f, 560.0f}));
    EXPECT_FLOAT_EQ(first.YMax(), view.YMax());
    EXPECT_FLOAT_EQ(first.width, view.width);
    EXPECT_FLOAT_EQ(second.YMax(), first.y - 10.0f);

    // A negative wheel step moves the content up, so the first row's top ends above the view's top
    // edge.
    player->Backend().Scroll(view.Center(), {0.0f, -3.0f});
    player->Frames(3);
    EXPECT_GT(list.content.GetChild(0)->GetRectTransform().GetWorldRect().YMax(), view.YMax());
}

}  // namespace
