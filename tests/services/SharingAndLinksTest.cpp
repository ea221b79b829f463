/*
 * Checks the ways out of the game: the share text, the social buttons, the store pages and the
 * phone-store links. The browser and the clipboard are replaced by functions that record what they
 * are given in opened and clipboard, and the tests compare those with the toast, the log and the
 * analytics events. The addresses come from the configuration, which is shared by the whole
 * process, so it is reset around each test and loaded before anything is pressed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ServicesTest.h"
#include "engine/Application.h"
#include "engine/Config.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/ui/Toast.h"
#include "localization/LocalizationManager.h"
#include "localization/LocalizationSettings.h"
#include "platform/DesktopLinks.h"
#include "platform/Services.h"
#include "platform/ShareSheet.h"
#include "services/MoreGamesManager.h"
#include "services/PlatformStoreManager.h"
#include "services/RateManager.h"
#include "services/ShareManager.h"
#include "services/SocialMediaButton.h"

namespace {

class SharingAndLinksTest : public sorabi::test::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        engine::Config::Reset();
        engine::PlayerPrefs::SetInt(LocalizationManager::LocalizationLanguageKey, 1);  // English
        engine::GameObject::Create("LocalizationManager")
            .AddComponent<LocalizationManager>(LocalizationSettings::AllLanguages());
        // Returning true reports the page as opened, so no failure toast appears unless a test
        // installs another opener.
        engine::Application::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        // A fatal failure in SetUp keeps the test body from running, so no test goes on to count
        // events without the services.
        ASSERT_TRUE(StartCloudServices());
    }
    void TearDown() override {
        engine::Config::Reset();
        ServicesTest::TearDown();
    }

    // The text is recorded even when the copy is to fail, so works decides only the answer the
    // share sheet gets.
    void UseClipboard(bool works) {
        platform::Services::SetShareSheet(
            std::make_unique<platform::ClipboardShareSheet>([this, works](const std::string& text) {
                clipboard = text;
                return works;
            }));
    }

    std::vector<std::string> opened;
    // Empty until the share sheet is used, which tells "never called" apart from an empty text.
    std::optional<std::string> clipboard;
};

TEST_F(SharingAndLinksTest, TheShareTextCarriesThisBuildsStorePagesAndIsCopiedWithANotice) {
    engine::Application::SetIdentifier("org.example.sorabi.nightly");
    auto& stores = engine::GameObject::Create("PlatformStoreManager").AddComponent<PlatformStoreManager>();
    stores.appStoreAppId = "123456789";
    UseClipboard(true);
    ShareManager::Share();
    ASSERT_TRUE(clipboard.has_value());
    const auto playPage =
        clipboard->find("https://play.google.com/store/apps/details?id=org.example.sorabi.nightly");
    const auto appPage = clipboard->find("https://apps.apple.com/app/id123456789");
    // Both positions are checked before they are compared: npos is the largest value, so a missing
    // App Store link would otherwise pass as coming after the Google Play one.
    ASSERT_NE(playPage, std::string::npos) << *clipboard;
    ASSERT_NE(appPage, std::string::npos) << *clipboard;
    EXPECT_LT(playPage, appPage);
    ASSERT_NE(engine::Toast::GetCurrent(), nullptr);
    EXPECT_EQ(engine::Toast::GetCurrent()->GetText(), "Copied to the clipboard: paste it anywhere to share.");
}

// No App Store id in the scene or the configuration: the text carries the Google Play page alone, never a
// link that ends in "/app/id", and one warning says which setting is missing.
TEST_F(SharingAndLinksTest, WithoutAnAppStoreIdTheShareTextLeavesThatLinkOut) {
    engine::Application::SetIdentifier("org.example.sorabi");
    engine::GameObject::Create("PlatformStoreManager").AddComponent<PlatformStoreManager>();
    UseClipboard(true);
    engine::LogCapture log;
    ShareManager::Share();
    ASSERT_TRUE(clipboard.has_value());
    // The whole text is compared, so a leftover separator or half a link at the end would show.
    EXPECT_EQ(*clipboard,
              "I'm learning hiragana, katakana and kanji with Sorabi! Get it on Google Play: "
              "https://play.google.com/store/apps/details?id=org.example.sorabi");
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
    EXPECT_TRUE(log.Contains("\"links.appStoreAppId\" (SORABI_LINKS_APPSTOREAPPID)"));
}

TEST_F(SharingAndLinksTest, AClipboardThatIsNotThereSaysSoAndLosesNothingElse) {
    std::string error;
    // The id comes from the configuration this time, with no store manager in the scene. Without
    // it the missing setting would add its own warning, and the count of one below would fail.
    ASSERT_TRUE(engine::Config::LoadText(R"({"links": {"appStoreAppId": "123456789"}})", "test", error))
        << error;
    UseClipboard(false);
    engine::LogCapture log;
    ShareManager::Share();
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
    EXPECT_TRUE(log.Contains("The clipboard is not available"));
    ASSERT_NE(engine::Toast::GetCurrent(), nullptr);
    EXPECT_EQ(engine::Toast::GetCurrent()->GetText(),
              "The clipboard is not available, so nothing was copied.");
}

TEST_F(SharingAndLinksTest, SocialButtonsLogTheirEventThenOpenTheConfiguredPage) {
    std::string error;
    ASSERT_TRUE(engine::Config::LoadText(R"({"links": {
        "developerWebPage": "https://studio.example/",
        "googlePlayDeveloperPage": "https://play.google.com/store/apps/dev?id=42",
        "appStoreDeveloperPage": "https://apps.apple.com/developer/id42",
        "instagram": "https://instagram.example/studio",
        "twitter": "https://twitter.example/studio"}})",
                                         "test", error))
        << error;
    struct Case {
        SocialMedia socialMedia;
        const char* event;
        const char* url;
    };
    // No two pages are alike, so a button wired to the wrong setting shows up as a wrong address.
    const std::vector<Case> cases = {
        {SocialMedia::AppStore, "openAppStore", "https://apps.apple.com/developer/id42"},
        {SocialMedia::GooglePlay, "openGooglePlayStore", "https://play.google.com/store/apps/dev?id=42"},
        {SocialMedia::Instagram, "openInstagram", "https://instagram.example/studio"},
        {SocialMedia::Twitter, "openTwitter", "https://twitter.example/studio"},
    };
    for (const auto& c : cases)
        engine::GameObject::Create("Button").AddComponent<SocialMediaButton>(c.socialMedia).OnClick();
    const auto events = ReadAnalyticsEvents();
    // The loop below indexes both lists by the case number, so the sizes must match first. Each
    // press adds one event and one address, in the order of the cases.
    ASSERT_EQ(events.size(), cases.size());
    ASSERT_EQ(opened.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(events[i]["name"], cases[i].event);
        EXPECT_EQ(opened[i], cases[i].url);
    }

    // A value the table does not know goes to the web site, unlogged, with a warning.
    engine::LogCapture log;
    // The enumeration value 9 lies outside the four cases above and stands for a button set up
    // with an unmapped value.
    engine::GameObject::Create("Button")
        .AddComponent<SocialMediaButton>(static_cast<SocialMedia>(9))
        .OnClick();
    EXPECT_EQ(opened.back(), "https://studio.example/");
    EXPECT_TRUE(
        log.Contains("[SocialMediaButton]: {OnClick} SocialMedia \"9\" não foi mapeada. Jogador será "
                     "redirecionado para o site."));
    // Still four events, although a fifth page was opened.
    EXPECT_EQ(ReadAnalyticsEvents().size(), cases.size());
}

TEST_F(SharingAndLinksTest, AnAddressTheDeploymentDidNotSetOpensNothingAndNamesTheSetting) {
    engine::LogCapture log;
    // No configuration was loaded, so the Instagram address is unset. The warning gives the
    // setting in both spellings, the dotted key and the upper-case name.
    engine::GameObject::Create("Button").AddComponent<SocialMediaButton>(SocialMedia::Instagram).OnClick();
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(log.Contains("\"links.instagram\" (SORABI_LINKS_INSTAGRAM)"));
    // The event still counts: the player asked to go there.
    EXPECT_EQ(ReadAnalyticsEvents().size(), 1u);
}

TEST_F(SharingAndLinksTest, PhoneStoreLinksOpenAsTheirWebPage) {
    EXPECT_EQ(platform::DesktopLinks::WebPageFor("market://details?id=org.example.game"),
              "https://play.google.com/store/apps/details?id=org.example.game");
    // No value means there is nothing to translate; the address is then used as it stands.
    EXPECT_EQ(platform::DesktopLinks::WebPageFor("https://example.org/"), std::nullopt);

    std::vector<std::string> tried;
    auto onlyWeb = [&](const std::string& url) {
        tried.push_back(url);
        // With a start position of 0, rfind can match only at the beginning, which makes this a
        // prefix test.
        return url.rfind("https://", 0) == 0;
    };
    // The phone form is never handed to the desktop, where a handler for it could only mislead.
    EXPECT_TRUE(platform::DesktopLinks::Open("market://details?id=org.example.game", onlyWeb));
    EXPECT_EQ(tried,
              (std::vector<std::string>{"https://play.google.com/store/apps/details?id=org.example.game"}));
    tried.clear();
    // An address without a web form is tried once as it is, and the opener's refusal comes back as
    // false.
    EXPECT_FALSE(platform::DesktopLinks::Open("mailto:someone", onlyWeb));
    EXPECT_EQ(tried.size(), 1u);
}

// A desktop without xdg-open has nothing to start a browser with: that is a failure, not a silent success.
TEST_F(SharingAndLinksTest, WithoutALauncherOnThePathNothingCountsAsOpened) {
    const char* was = std::getenv("PATH");
    // Copied into a string, because the pointer from getenv may no longer be valid once setenv
    // changes the variable.
    const std::string saved = was != nullptr ? was : "";
    ::setenv("PATH", DataDir().c_str(), 1);
    bool opened = platform::DesktopLinks::OpenWithSdl("https://example.org/");
    ::setenv("PATH", saved.c_str(), 1);
    EXPECT_FALSE(opened);
}

// Every way out of the game tells the player when no browser could be started, instead of nothing.
TEST_F(SharingAndLinksTest, WhenNoBrowserCanBeStartedEveryLinkSaysSo) {
    // Replaces the recording opener of SetUp with one that refuses every address, as a desktop
    // without a browser would.
    engine::Application::SetUrlOpener([](const std::string&) { return false; });
    std::string error;
    // The page is configured so that the social button gets as far as the browser; otherwise it
    // would stop at the missing setting.
    ASSERT_TRUE(
        engine::Config::LoadText(R"({"links": {"twitter": "https://social.example/sorabi"}})", "test", error))
        << error;
    struct Case {
        const char* what;
        std::function<void()> press;
    };
    const Case cases[] = {
        {"the store page for rating",
         [] {
             engine::GameObject::Create("RateManager").AddComponent<RateManager>().RequestReviewFallback();
         }},
        {"a game of the more-games screen",
         [] {
             engine::GameObject::Create("MoreGamesManager")
                 .AddComponent<MoreGamesManager>(
                     std::vector<GameProperty>{{GameName::GameB, "org.example.other", ""}})
                 .OpenGameStoreByName(GameName::GameB);
         }},
        {"a social button",
         [] {
             engine::GameObject::Create("Button")
                 .AddComponent<SocialMediaButton>(SocialMedia::Twitter)
                 .OnClick();
         }},
    };
    for (const Case& c : cases) {
        // All three cases expect the same message, so a toast left from the case before would
        // satisfy the check. The marker text replaces it, and only a toast shown by this press can
        // pass.
        engine::Toast::Show("before");
        c.press();
        // Stops the test on null, as the next line dereferences the toast.
        ASSERT_NE(engine::Toast::GetCurrent(), nullptr) << c.what;
        EXPECT_EQ(engine::Toast::GetCurrent()->GetText(),
                  "No web browser could be started, so the page did not open.")
            << c.what;
    }
}

}  // namespace
