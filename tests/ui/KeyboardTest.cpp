#include <gtest/gtest.h>

#include <string>

#include "ScreensTestSupport.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Input.h"
#include "engine/ui/Selectable.h"

namespace {

using engine::FocusNavigator;
using engine::KeyCode;

// The game's own screens played with the keyboard alone, through the real scene.
class KeyboardTest : public sorabi::test::ScreensTest {
protected:
    void Key(KeyCode key) {
        player->PressKey(static_cast<int>(key));
        player->Seconds(0.4f);
    }
    static std::string Focused() {
        engine::Selectable* focused = FocusNavigator::GetFocused();
        return focused != nullptr ? focused->GetGameObject().GetPath() : "";
    }
};

TEST_F(KeyboardTest, FromTheMenuToAStageListAndBackWithoutAPointer) {
    Key(KeyCode::Tab);
    EXPECT_EQ(Focused(), "UIManager/Menu/HiraganaButton/ButtonContainer");
    EXPECT_TRUE(FocusNavigator::IsRingVisible());
    Key(KeyCode::DownArrow);
    EXPECT_EQ(Focused(), "UIManager/Menu/KatakanaButton/ButtonContainer");
    Key(KeyCode::Return);
    // The button folded away; the focus moves to what took its place.
    EXPECT_EQ(Focused().rfind("UIManager/Menu/KatakanaButton/StageModeContainer/", 0), 0u) << Focused();
    while (Focused() != "UIManager/Menu/KatakanaButton/StageModeContainer/Learning") {
        std::string before = Focused();
        Key(KeyCode::RightArrow);
        ASSERT_NE(Focused(), before) << "stuck at " << before;
    }
    Key(KeyCode::Return);
    EXPECT_EQ(Current(), "Stages");
    EXPECT_EQ(StageManager::GetInstance()->GetGameMode(), GameMode::Katakana);
    // On the new screen the ring is on its first button.
    EXPECT_TRUE(FocusNavigator::IsRingVisible());
    EXPECT_EQ(Focused().rfind("UIManager/Stages/", 0), 0u) << Focused();
    Key(KeyCode::Escape);
    EXPECT_EQ(Current(), "Menu");
}

TEST_F(KeyboardTest, TheExitPopupTakesTheFocusAndEnterKeepsPlaying) {
    Key(KeyCode::Tab);
    Key(KeyCode::Escape);
    ASSERT_TRUE(Visible("ExitPopup"));
    EXPECT_EQ(Focused(), "UIManager/ExitPopup/Panel/KeepPlayingButton");
    // The buttons under the popup cannot be reached.
    Key(KeyCode::UpArrow);
    EXPECT_EQ(Focused().rfind("UIManager/ExitPopup/", 0), 0u) << Focused();
    Key(KeyCode::Tab);
    Key(KeyCode::Tab);
    EXPECT_EQ(Focused().rfind("UIManager/ExitPopup/", 0), 0u) << Focused();
    while (Focused() != "UIManager/ExitPopup/Panel/KeepPlayingButton")
        Key(KeyCode::Tab);
    Key(KeyCode::Return);
    EXPECT_FALSE(Visible("ExitPopup"));
    EXPECT_EQ(Current(), "Menu");
}

}  // namespace
