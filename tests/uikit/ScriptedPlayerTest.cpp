/*
 * Checks the scripted player that other UI tests rely on: its taps, its failure messages and its
 * key presses. The fixture builds one free button and one hidden under a cover, and both count
 * their clicks into the fixture. Tests then compare those counts with what the player reports,
 * since a delivered tap and a click are different things.
 */
#include "support/ScriptedPlayer.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "scene/kit/Kit.h"

namespace {

class ScriptedPlayerTest : public sorabi::test::PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        engine::GameObject& root = engine::GameObject::Create("Root");
        Kit::Stretch(root);
        button = &Kit::PrimaryButton(root, "Play", "Play", 100.0f, 300.0f, 400.0f, 150.0f);
        button->onClick.Add([this] { ++clicks; });
        // The cover spans y 1000 to 1920 over the full width, so it hides the button at y 1200 and
        // leaves the one at 300 to 450 free.
        engine::GameObject& cover = Kit::Box(root, "Cover", 0.0f, 1000.0f, 1080.0f, 920.0f);
        Kit::Paint(cover, engine::Sprite::Rectangle(), Palette::BACKGROUND);
        lower = &Kit::PrimaryButton(root, "Under", "Under", 100.0f, 1200.0f);
        lower->onClick.Add([this] { ++lowerClicks; });
        // Drawn on top of the lower button, as a popup's dimming would be.
        cover.SetAsLastSibling();
        player->Frames(1);
    }

    // The scene owns both buttons; these pointers are only for reaching them.
    engine::Button* button = nullptr;
    engine::Button* lower = nullptr;
    int clicks = 0;
    int lowerClicks = 0;
};

TEST_F(ScriptedPlayerTest, TapsReachButtonsThroughTheEventRouter) {
    EXPECT_TRUE(player->Tap("Root/Play"));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(player->TextOf("Root/Play"), "Play");
}

TEST_F(ScriptedPlayerTest, ACoveredButtonIsNotClickedAsARealFingerWouldNotReachIt) {
    // Tap returns true although nothing is clicked: the result says the object was found and
    // visible, so the click count has to be checked separately.
    EXPECT_TRUE(player->Tap("Root/Under"));
    EXPECT_EQ(lowerClicks, 0);
}

TEST_F(ScriptedPlayerTest, MissingOrHiddenObjectsFailTheTestByName) {
    // The macro wants exactly one non-fatal failure containing this text. The inner EXPECT_FALSE
    // must itself pass, or it would add a second failure.
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(player->Tap("Root/Nowhere")), "Root/Nowhere: no such object");
    // The object still exists but is inactive, which must give a different message from a missing
    // one.
    engine::GameObject::FindByPath("Root/Play")->SetActive(false);
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(player->Tap("Root/Play")), "Root/Play: not visible");
    EXPECT_EQ(clicks, 0);
    EXPECT_NONFATAL_FAILURE(player->TextOf("Root/Cover"), "no text at Root/Cover");
    EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(player->LoadScene("Nowhere")), "no scene named Nowhere");
}

TEST_F(ScriptedPlayerTest, AKeyIsSeenByExactlyOneFrame) {
    int seen = 0;
    struct Listener : engine::Component {
        int* seen = nullptr;
        void Update() override {
            if (engine::Input::GetKeyDown(engine::KeyCode::Escape))
                ++*seen;
        }
    };
    engine::GameObject::Create("Ears").AddComponent<Listener>().seen = &seen;
    player->Frames(1);
    player->PressBack();
    // The extra frames would raise the count above 1 if the key were still reported as newly
    // pressed after its first frame.
    player->Frames(3);
    EXPECT_EQ(seen, 1);
}

}  // namespace
