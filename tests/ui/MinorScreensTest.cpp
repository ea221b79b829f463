/*
 * Checks the smaller screens reached from the menu: the exit popup, the about screen and the
 * rating popup. The fixture starts the real main scene and then swaps the review handler for one
 * that counts, so a test can tap a review button and read how often the platform would have been
 * asked. The remaining effects are read from the quit request, the stored preferences and the
 * screen texts.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ScreensTestSupport.h"
#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "localization/LocalizationManager.h"
#include "services/RateManager.h"
#include "ui/AboutUsScreen.h"
#include "ui/ExitPopup.h"
#include "ui/RatePopup.h"

namespace {

using sorabi::test::ScriptedPlayer;

// The platform's review flow is a phone service: counted here instead.
class CountingReviewHandler : public IReviewHandler {
public:
    // Keeps a reference to the caller's counter, since the handler itself is handed over to the
    // rate manager and is out of the test's reach afterwards. The counter has to outlive the
    // handler's use.
    explicit CountingReviewHandler(int& fallbacks) : fallbacks(fallbacks) {}
    void RequestReview(IReviewObserver*, bool) override {}
    void RequestReviewFallback() override { ++fallbacks; }
    bool IsFallbackEnabled() const override { return true; }

private:
    int& fallbacks;
};

class MinorScreensTest : public sorabi::test::ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        // A rate manager is created only when the started scene has none, so there are not two of
        // them; the counting handler is set in both cases.
        if (RateManager::GetInstance() == nullptr)
            engine::GameObject::Create("RateManager").AddComponent<RateManager>();
        RateManager::GetInstance()->SetReviewHandler(std::make_unique<CountingReviewHandler>(fallbacks));
    }
    int fallbacks = 0;
};

TEST_F(MinorScreensTest, TakingABreakAsksTheProgramToEnd) {
    player->PressBack();
    ASSERT_TRUE(Visible("ExitPopup"));
    EXPECT_EQ(ScriptedPlayer::TextOf("UIManager/ExitPopup/Panel/Title"), "Leaving already?");
    // Opening the popup alone must not end the program; only the tap below may request it.
    EXPECT_FALSE(engine::Application::IsQuitRequested());
    TapOn("ExitPopup/Panel/TakeBreakButton");
    EXPECT_TRUE(engine::Application::IsQuitRequested());
}

TEST_F(MinorScreensTest, TheAboutReviewButtonAsksForTheFallbackEveryTime) {
    TapOn("Menu/AboutUsButton");
    ASSERT_EQ(Current(), "AboutUs");
    EXPECT_EQ(ScriptedPlayer::TextOf("UIManager/AboutUs/Title"), "ABOUT US");
    TapOn("AboutUs/ReviewButton");
    TapOn("AboutUs/ReviewButton");
    // The first tap stores the game as rated, yet the second still reaches the handler: this
    // button does not look at that mark.
    EXPECT_EQ(fallbacks, 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(RateManager::GameRatedKey, 0), 1);
    // Only the on-screen back button leaves.
    player->PressBack();
    EXPECT_EQ(Current(), "AboutUs");
    TapOn("AboutUs/BackButton");
    EXPECT_EQ(Current(), "Menu");
}

// Every line of the about screen follows the interface language, the note on the licence texts too.
TEST_F(MinorScreensTest, TheAboutScreensLicenceNoteIsInTheInterfaceLanguage) {
    struct Case {
        Language language;
        const char* expected;
    };
    for (Case c : {Case{Language::Japanese, "ライセンスの全文は assets/Licenses にあります。"},
                   Case{Language::Thai, "ข้อความสัญญาอนุญาตฉบับเต็มมาพร้อมกับเกมใน assets/Licenses"},
                   Case{Language::English, "The licence texts ship with the game in assets/Licenses."}}) {
        // The language changes while the menu is up and the about screen is opened after it. Each
        // pass ends at the menu again, because the next one starts by tapping a menu button.
        LocalizationManager::GetInstance()->SelectLanguage(c.language, false);
        TapOn("Menu/AboutUsButton");
        ASSERT_EQ(Current(), "AboutUs");
        EXPECT_EQ(ScriptedPlayer::TextOf("UIManager/AboutUs/Credits/Licences"), c.expected);
        TapOn("AboutUs/BackButton");
        ASSERT_EQ(Current(), "Menu");
    }
}

TEST_F(MinorScreensTest, TheRatingPopupRatesOrWaits) {
    UIManager::Show(RatePopup::Name);
    player->Seconds(0.5f);
    EXPECT_EQ(ScriptedPlayer::TextOf("UIManager/RatePopup/Panel/ReviewButton"), "Rate now");
    TapOn("RatePopup/Panel/ReviewButton");
    EXPECT_EQ(fallbacks, 1);
    EXPECT_FALSE(Visible("RatePopup"));
    UIManager::Show(RatePopup::Name);
    player->Seconds(0.5f);
    TapOn("RatePopup/Panel/ReviewLaterButton");
    EXPECT_FALSE(Visible("RatePopup"));
    // Still 1 from the first popup: choosing later closes the popup without asking for a review.
    EXPECT_EQ(fallbacks, 1);
    // The menu beneath still answers its back key.
    player->PressBack();
    EXPECT_TRUE(Visible("ExitPopup"));
}

}  // namespace
