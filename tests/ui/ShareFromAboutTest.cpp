/*
 * Drives the game from start-up to the about screen, taps share, then checks the text handed over
 * and the toast that follows. OpenAbout installs a share sheet whose callback stores the text in
 * the fixture and returns the success or failure the case asks for. Language and share sheet are
 * set before the scene loads, and the toast is read before time moves on, since it goes away by
 * itself.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/ui/Toast.h"
#include "localization/LocalizationManager.h"
#include "platform/Services.h"
#include "platform/ShareSheet.h"
#include "scene/MainScene.h"
#include "scene/Scenes.h"
#include "support/ScriptedPlayer.h"
#include "ui/AboutUsScreen.h"
#include "uikit/UIManager.h"

namespace {

class ShareFromAboutTest : public sorabi::test::PlayTest {
protected:
    void TearDown() override {
        // The share sheet's callback holds this fixture's pointer, so services are shut down while
        // the fixture still exists.
        platform::Services::Shutdown();
        PlayTest::TearDown();
    }

    void OpenAbout(int language, bool clipboardWorks) {
        engine::PlayerPrefs::SetInt(LocalizationManager::LocalizationLanguageKey, language);
        platform::Services::SetShareSheet(
            std::make_unique<platform::ClipboardShareSheet>([this, clipboardWorks](const std::string& text) {
                clipboard = text;
                return clipboardWorks;
            }));
        Scenes::Register();
        ASSERT_TRUE(engine::SceneManager::LoadScene(MainScene::Name));
        // Start-up ends on the menu; the about screen is opened from there.
        ASSERT_TRUE(player->Until([] { return sorabi::test::ScriptedPlayer::IsVisible("UIManager/Menu"); }));
        Com::BriskoGameStudio::UI::UIManager::Show(AboutUsScreen::Name);
        player->Seconds(1.0f);
    }

    // Stays empty until the callback runs, which tells a share that never happened from one with
    // empty text.
    std::optional<std::string> clipboard;
};

TEST_F(ShareFromAboutTest, TheShareButtonCopiesTheTextAndSaysSoBriefly) {
    struct Case {
        int language;
        const char* name;
        bool works;
    };
    for (Case c : {Case{1, "english", true}, Case{5, "japanese", true}, Case{8, "thai", false}}) {
        SCOPED_TRACE(c.name);
        // Without the reset, text left by the previous language would satisfy the has_value check
        // below.
        clipboard.reset();
        OpenAbout(c.language, c.works);
        ASSERT_TRUE(player->Tap("UIManager/AboutUs/ShareButton"));
        ASSERT_TRUE(clipboard.has_value());
        EXPECT_NE(clipboard->find("https://play.google.com/store/apps/details?id="), std::string::npos);
        engine::Toast* toast = engine::Toast::GetCurrent();
        ASSERT_NE(toast, nullptr);
        EXPECT_EQ(toast->GetText(),
                  LocalizationManager::GetText(c.works ? "share.copied" : "share.not-copied"));
        // Half a second here plus 3.5 below: the toast must be gone about 4 seconds after the tap.
        player->Seconds(0.5f);
        EXPECT_TRUE(sorabi::test::ScriptedPlayer::IsVisible("UIManager/AboutUs"));
        if (const char* dir = std::getenv("SORABI_SCREENSHOTS"))
            player->Screenshot(std::string(dir) + "/share-" + c.name + ".png");
        // Gone after a few seconds, so it never hides the screen for long.
        player->Seconds(3.5f);
        EXPECT_EQ(engine::Toast::GetCurrent(), nullptr);
    }
}

}  // namespace
