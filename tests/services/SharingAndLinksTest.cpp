/*
 * Checks sharing, the social media buttons and the opening of store links. The fixture replaces
 * the URL opener with one that records addresses, and UseClipboard installs a share sheet whose
 * copy function records the text, so nothing leaves the test. Tests trigger a share or a click,
 * then compare the recorded addresses, the toast, the log and the analytics events.
 */
#include <gtest/gtest.h>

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
#include "services/PlatformStoreManager.h"
#include "services/ShareManager.h"
#include "services/SocialMediaButton.h"

namespace {

class SharingAndLinksTest : public sorabi::test::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // Links loaded by one test would otherwise remain for the next, and one test below depends
        // on the Instagram address being unset. TearDown resets them again for the same reason.
        engine::Config::Reset();
        engine::PlayerPrefs::SetInt(LocalizationManager::LocalizationLanguageKey, 1);  // English
        engine::GameObject::Create("LocalizationManager")
            .AddComponent<LocalizationManager>(LocalizationSettings::AllLanguages());
        engine::Application::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        // A fatal failure in SetUp keeps the test body from running, so tests can count on the
        // cloud services being up.
        ASSERT_TRUE(StartCloudServices());
    }
    void TearDown() override {
        engine::Config::Reset();
        ServicesTest::TearDown();
    }

    // The text is recorded even when works is false, so a value in clipboard shows that a copy was
    // tried, not that it succeeded.
    void UseClipboard(bool works) {
        platform::Services::SetShareSheet(
            std::make_unique<platform::ClipboardShareSheet>([this, works](const std::string& text) {
                clipboard = text;
                return works;
            }));
    }

    std::vector<std::string> opened;
    std::optional<std::string> clipboard;
};

// Both links are built from values set here: the application identifier goes into the Google Play
// address and appStoreAppId into the App Store one. The positions show that the Play link comes
// first.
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
    ASSERT_NE(playPage, std::string::npos) << *clipboard;
    ASSERT_NE(appPage, std::string::npos) << *clipboard;
    EXPECT_LT(playPage, appPage);
    ASSERT_NE(engine::Toast::GetCurrent(), nullptr);
    EXPECT_EQ(engine::Toast::GetCurrent()->GetText(), "Copied to the clipboard: paste it anywhere to share.");
}

// A failed copy gives one warning and a toast that says nothing was copied, so the player is not
// left with the success message.
TEST_F(SharingAndLinksTest, AClipboardThatIsNotThereSaysSoAndLosesNothingElse) {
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
    const std::vector<Case> cases = {
        {SocialMedia::AppStore, "openAppStore", "https://apps.apple.com/developer/id42"},
        {SocialMedia::GooglePlay, "openGooglePlayStore", "https://play.google.com/store/apps/dev?id=42"},
        {SocialMedia::Instagram, "openInstagram", "https://instagram.example/studio"},
        {SocialMedia::Twitter, "openTwitter", "https://twitter.example/studio"},
    };
    // Each click adds one event and one address in the order of the table, so the loop below can
    // compare all three by index.
    for (const auto& c : cases)
        engine::GameObject::Create("Button").AddComponent<SocialMediaButton>(c.socialMedia).OnClick();
    const auto events = ReadAnalyticsEvents();
    ASSERT_EQ(events.size(), cases.size());
    ASSERT_EQ(opened.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(events[i]["name"], cases[i].event);
        EXPECT_EQ(opened[i], cases[i].url);
    }

    // A value the table does not know goes to the web site, unlogged, with a warning.
    engine::LogCapture log;
    // 9 stands for none of the mapped values. The click falls back to developerWebPage and the
    // number of events stays at four.
    engine::GameObject::Create("Button")
        .AddComponent<SocialMediaButton>(static_cast<SocialMedia>(9))
        .OnClick();
    EXPECT_EQ(opened.back(), "https://studio.example/");
    EXPECT_TRUE(
        log.Contains("[SocialMediaButton]: {OnClick} SocialMedia \"9\" não foi mapeada. Jogador será "
                     "redirecionado para o site."));
    EXPECT_EQ(ReadAnalyticsEvents().size(), cases.size());
}

// The log message names both the config key and the environment variable, so whoever runs the game
// can see what to set. No fallback page is opened here, unlike for an unknown button value.
TEST_F(SharingAndLinksTest, AnAddressTheDeploymentDidNotSetOpensNothingAndNamesTheSetting) {
    engine::LogCapture log;
    engine::GameObject::Create("Button").AddComponent<SocialMediaButton>(SocialMedia::Instagram).OnClick();
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(log.Contains("\"links.instagram\" (SORABI_LINKS_INSTAGRAM)"));
    // The event still counts: the player asked to go there.
    EXPECT_EQ(ReadAnalyticsEvents().size(), 1u);
}

TEST_F(SharingAndLinksTest, PhoneStoreLinksFallBackToTheirWebPage) {
    EXPECT_EQ(platform::DesktopLinks::WebPageFor("market://details?id=org.example.game"),
              "https://play.google.com/store/apps/details?id=org.example.game");
    EXPECT_EQ(platform::DesktopLinks::WebPageFor("https://example.org/"), std::nullopt);

    std::vector<std::string> tried;
    auto onlyWeb = [&](const std::string& url) {
        tried.push_back(url);
        return url.rfind("https://", 0) == 0;
    };
    // The link itself is tried first and its web page second, so the call succeeds on the second
    // attempt.
    EXPECT_TRUE(platform::DesktopLinks::Open("market://details?id=org.example.game", onlyWeb));
    EXPECT_EQ(tried,
              (std::vector<std::string>{"market://details?id=org.example.game",
                                        "https://play.google.com/store/apps/details?id=org.example.game"}));
    tried.clear();
    // A mailto: link has no web page to fall back to, so there is one attempt and the result is
    // false.
    EXPECT_FALSE(platform::DesktopLinks::Open("mailto:someone", onlyWeb));
    EXPECT_EQ(tried.size(), 1u);
}

}  // namespace
