/*
 * Uses the settings screen as a player would and checks that each change reaches the controllers,
 * the stored preferences and the labels without a confirmation step. The fixture opens the screen
 * from the menu and offers helpers that find switches, sliders and language buttons. A second
 * group of tests needs no scene and deals with the order of the language buttons: it compares the
 * order the game gives with the one a live ICU collator produces for many cultures. The last test
 * joins the two by reading the order from the screen itself.
 */
#include <gtest/gtest.h>
#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ScreensTestSupport.h"
#include "engine/PlayerPrefs.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "localization/DeviceCulture.h"
#include "localization/LanguageExtension.h"
#include "localization/LocalizationManager.h"
#include "settings/SettingsController.h"
#include "social/LeaderboardName.h"
#include "ui/LanguageSetting.h"
#include "ui/SettingsScreen.h"
#include "ui/UIToggle.h"

namespace {

using sorabi::test::ScriptedPlayer;

class SettingsScreenTest : public sorabi::test::ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        // Opened through the menu's button, which leaves the menu as the screen the back button
        // returns to.
        TapOn("Menu/SettingsButton");
        ASSERT_EQ(Current(), "Settings");
    }
    static LanguageSetting& Languages() {
        return *ScriptedPlayer::Find("UIManager/Settings/Sections")->GetComponent<LanguageSetting>();
    }
    // Skips empty entries and gives null when no button has the language. TapLanguage uses the
    // result unchecked, so it may only be given a language that has a button.
    static LanguageSelectionButton* ButtonOf(Language language) {
        for (const auto& button : Languages().GetLanguageButtons()) {
            if (button && button->GetLanguage() == language)
                return button.Get();
        }
        return nullptr;
    }
    void TapLanguage(Language language) {
        // Language buttons are found by their language and not by a path, so the tap is aimed at
        // the middle of the button's rectangle in world coordinates.
        engine::Rect rect = ButtonOf(language)->GetRectTransform().GetWorldRect();
        player->TapAt({rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f});
    }
    static engine::Slider& Slider(const char* name) {
        return *ScriptedPlayer::Find(std::string("UIManager/Settings/") + name)
                    ->GetComponent<engine::Slider>();
    }
    static bool IsOn(const char* toggle) {
        return ScriptedPlayer::Find(std::string("UIManager/Settings/") + toggle)
            ->GetComponent<UIToggle>()
            ->GetIsOn();
    }
};

TEST_F(SettingsScreenTest, ATouchedSwitchIsStoredAtOnce) {
    // The value is read first and the test expects its opposite, so it does not depend on the
    // default of this switch.
    bool before = SettingsController::IsPlayWithRomaji();
    EXPECT_EQ(IsOn("PlayWithRomaji"), before);
    TapOn("Settings/PlayWithRomaji");
    EXPECT_EQ(SettingsController::IsPlayWithRomaji(), !before);
    // The fallback of -1 is neither 0 nor 1, so a value that was never stored cannot pass as a
    // switch that is off.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SettingsController::PlayWithRomajiKey, -1), before ? 0 : 1);
    TapOn("Settings/ShowKanjiReading");
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SettingsController::ShowkanjiReadingEnabledKey, -1),
              SettingsController::IsShowKanjiReadingEnabled() ? 1 : 0);
    // Leaving needs no confirmation; the device back key does nothing here.
    player->PressBack();
    EXPECT_EQ(Current(), "Settings");
    TapOn("Settings/BackButton");
    EXPECT_EQ(Current(), "Menu");
}

// Off until the player turns it on, and not even stored until then; stored at once when touched.
TEST_F(SettingsScreenTest, TheRightAnswerAfterAMistakeIsOffUntilTurnedOn) {
    EXPECT_FALSE(IsOn("ShowRightAnswer"));
    // A switch that is off and a switch that was never stored look the same on screen; the missing
    // key tells them apart.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(SettingsController::ShowRightAnswerAfterMistakeKey));
    TapOn("Settings/ShowRightAnswer");
    EXPECT_TRUE(SettingsController::IsShowRightAnswerAfterMistake());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(SettingsController::ShowRightAnswerAfterMistakeKey, -1), 1);
    EXPECT_EQ(ScriptedPlayer::TextOf("UIManager/Settings/ShowRightAnswer/Label"),
              "SHOW THE RIGHT ANSWER AFTER A MISTAKE");
}

// The leaderboard name is changed here and kept at once; a box emptied to nothing keeps the last name
// that was there, and the change alone is no yes to putting results online.
TEST_F(SettingsScreenTest, TheLeaderboardNameIsChangedHereAndKeptAtOnce) {
    // The name is written behind the open screen's back, so the screen is hidden and shown again
    // to make the field take it up.
    engine::PlayerPrefs::SetString(LeaderboardName::NameKey, "Hana");
    UIManager::Hide(SettingsScreen::Name);
    UIManager::Show(SettingsScreen::Name);
    const std::string path = "UIManager/Settings/LeaderboardName/Field";
    auto* field = ScriptedPlayer::Find(path)->GetComponent<engine::InputField>();
    EXPECT_EQ(field->GetValue(), "Hana");
    ASSERT_TRUE(player->Tap(path));
    // Takes the last letter of "Hana", which leaves "Han"; typing "ko" then makes "Hanko".
    player->PressKey(static_cast<int>(engine::KeyCode::Backspace));
    player->TypeText("ko");
    EXPECT_EQ(LeaderboardName::Get(), "Hanko");
    // Five deletions run through "Hank", "Han", "Ha" and "H" to an empty box. The first four are
    // stored as they come and the last is not, so "H" remains.
    for (int i = 0; i < 5; ++i)
        player->PressKey(static_cast<int>(engine::KeyCode::Backspace));
    EXPECT_EQ(field->GetValue(), "");
    // Each key was kept as it came; the empty box was not.
    EXPECT_EQ(LeaderboardName::Get(), "H");
    player->TypeText("  Mei  ");
    // The spaces around the name are cut before it is stored.
    EXPECT_EQ(LeaderboardName::Get(), "Mei");
    EXPECT_FALSE(LeaderboardName::IsConfirmed());
}

TEST_F(SettingsScreenTest, ALanguageRelabelsTheScreenAtOnceAndOnlyItsButtonIsYellow) {
    TapLanguage(Language::Japanese);
    EXPECT_EQ(ScriptedPlayer::TextOf("UIManager/Settings/Title"),
              LocalizationManager::GetText("settings.title"));
    // The check above would pass with whatever GetText returns, even an untranslated text; the
    // literal makes sure it is Japanese.
    EXPECT_EQ(ScriptedPlayer::TextOf("UIManager/Settings/Title"), "設定");
    EXPECT_EQ(ScriptedPlayer::TextOf("UIManager/Settings/RestoreDefaultButton"), "初期設定に戻す");
    for (const auto& button : Languages().GetLanguageButtons()) {
        // Exactly the button of the chosen language may have the selected colour, so the one
        // selected before must have lost it.
        bool chosen = button->GetLanguage() == Language::Japanese;
        EXPECT_EQ(button->GetLanguageNameText()->GetColor(),
                  chosen ? LanguageSelectionButton::SelectedColor : LanguageSelectionButton::UnselectedColor)
            << LanguageExtension::GetLocalName(button->GetLanguage());
    }
    EXPECT_EQ(engine::PlayerPrefs::GetInt(LocalizationManager::LocalizationLanguageKey, -1),
              static_cast<int>(Language::Japanese));
    // The menu shows it the next time it is shown.
    TapOn("Settings/BackButton");
    EXPECT_EQ(ScriptedPlayer::TextOf("UIManager/Menu/SettingsButton"), "設定");
}

TEST_F(SettingsScreenTest, MovingAVolumeSliderIsHeardAndStored) {
    engine::Slider& effects = Slider("SoundEffectsSlider");
    EXPECT_FLOAT_EQ(effects.GetValue(), SoundManager::GetInstance()->GetSoundEffectsVolume());
    engine::Rect rect = effects.GetRectTransform().GetWorldRect();
    // A touch a quarter of the way along the slider should give a volume of about 0.25; the
    // tolerance leaves room for the exact geometry of the track.
    player->TapAt({rect.x + rect.width * 0.25f, rect.y + rect.height / 2.0f});
    float volume = SoundManager::GetInstance()->GetSoundEffectsVolume();
    EXPECT_NEAR(volume, 0.25f, 0.05f);
    // The stored number is compared with the volume actually in use, not with 0.25, so the two
    // cannot drift apart.
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(SoundManager::SoundEffectVolumePreferenceKey, -1.0f),
                    volume);
    bool sounding = false;
    // The sample may play on whichever of the effect sources was picked, so one that sounds is
    // enough; empty entries are passed over.
    for (engine::AudioSource* source : SoundManager::GetInstance()->GetSoundEffectAudioSources())
        sounding = sounding || (source != nullptr && source->IsPlaying());
    EXPECT_TRUE(sounding) << "a change of the effects volume plays a sample at the new volume";

    engine::Slider& voices = Slider("VoicesSlider");
    rect = voices.GetRectTransform().GetWorldRect();
    player->TapAt({rect.x + rect.width * 0.5f, rect.y + rect.height / 2.0f});
    EXPECT_NEAR(KanaAudioManager::GetInstance()->GetVolume(), 0.5f, 0.05f);
}

TEST_F(SettingsScreenTest, RestoreDefaultsPutsSwitchesVolumesAndTheDeviceLanguageBack) {
    // The switches, the language and both volumes are moved first, so that restoring has something
    // to undo.
    TapOn("Settings/PlayWithRomaji");
    TapOn("Settings/SingleOption");
    TapOn("Settings/ShowRightAnswer");
    TapLanguage(Language::Korean);
    Slider("SoundEffectsSlider").SetValue(0.1f);
    Slider("VoicesSlider").SetValue(0.2f);
    const char* previous = std::getenv("LANG");
    // The value is copied because the pointer from getenv may no longer be valid once setenv has
    // changed the variable.
    std::string saved = previous != nullptr ? previous : "";
    setenv("LANG", "fr_FR.UTF-8", 1);
    // LC_ALL and LC_MESSAGES come before LANG when a locale is looked up, so they are removed for
    // the French setting to count.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    TapOn("Settings/RestoreDefaultButton");
    setenv("LANG", saved.c_str(), 1);

    EXPECT_FALSE(SettingsController::IsPlayWithRomaji());
    EXPECT_TRUE(SettingsController::IsShowKanjiReadingEnabled());
    EXPECT_TRUE(SettingsController::IsShowSingleOptionWhileSymbolIsNotLearned());
    // The stored settings and the switches on screen are checked separately: restoring has to move
    // the switches too, not only the values behind them.
    EXPECT_FALSE(IsOn("PlayWithRomaji"));
    EXPECT_TRUE(IsOn("SingleOption"));
    EXPECT_FALSE(SettingsController::IsShowRightAnswerAfterMistake());
    EXPECT_FALSE(IsOn("ShowRightAnswer"));
    EXPECT_FLOAT_EQ(SoundManager::GetInstance()->GetSoundEffectsVolume(),
                    SettingsController::GetSoundEffectsDefaultVolume());
    EXPECT_FLOAT_EQ(Slider("SoundEffectsSlider").GetValue(),
                    SettingsController::GetSoundEffectsDefaultVolume());
    EXPECT_FLOAT_EQ(Slider("VoicesSlider").GetValue(), SettingsController::GetKanaAudioDefaultVolume());
    // The language goes back to that of the device, here French, and not to a fixed default. It is
    // also stored as the player's language.
    EXPECT_TRUE(LocalizationManager::GetInstance()->IsSelected(Language::French));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(LocalizationManager::LocalizationLanguageKey, -1),
              static_cast<int>(Language::French));
    EXPECT_EQ(ScriptedPlayer::TextOf("UIManager/Settings/Title"), "PARAMÈTRES");
}

TEST(LanguageOrderTest, LanguagesSortByTheirOwnNamesInTheDevicesCollation) {
    std::vector<std::string> names;
    for (Language language : LanguageSetting::SortedLanguages("en-US"))
        names.push_back(LanguageExtension::GetLocalName(language));
    ASSERT_EQ(names.size(), 11u);
    const std::vector<std::string> latin{"English",   "Español", "Français",  "Indonesia",
                                         "Português", "Tagalog", "Tiếng Việt"};
    // Only the first seven of the eleven names are compared, those in Latin letters. Accents do
    // not push a name to the end: "Español" follows "English" because s comes after n.
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 7), latin);
    // A culture ICU cannot read sorts by the root order, which also puts Latin first.
    std::vector<Language> root = LanguageSetting::SortedLanguages("no such culture!");
    EXPECT_EQ(LanguageExtension::GetLocalName(root.front()), "English");
}

// The order a live collator gives, as the game once sorted at run time: a culture ICU cannot read sorts
// by the root collation.
std::vector<Language> CollatedByIcu(const std::string& culture) {
    // ICU reports errors through this status and its functions do nothing when it already holds a
    // failure. That is why it is set back before the root locale is used to create the collator.
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(culture, status);
    if (U_FAILURE(status)) {
        status = U_ZERO_ERROR;
        locale = icu::Locale::getRoot();
    }
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(locale, status));
    EXPECT_TRUE(U_SUCCESS(status) && collator) << culture;
    std::vector<Language> languages;
    // Starts from the order of the enumeration, which requires its values to run from 0 to
    // LanguageCount - 1 without gaps.
    for (int i = 0; i < LanguageCount; ++i)
        languages.push_back(static_cast<Language>(i));
    // The failure has been recorded above; the unsorted list is returned so that the test can go
    // on to the next culture without using a null collator.
    if (!collator)
        return languages;
    // A stable sort keeps names the collator finds equal in the order of the enumeration, so the
    // result is the same on each run.
    std::stable_sort(languages.begin(), languages.end(), [&](Language a, Language b) {
        // Each comparison has a status of its own, so an error in one does not stop the ones after
        // it.
        UErrorCode compareStatus = U_ZERO_ERROR;
        return collator->compare(icu::UnicodeString::fromUTF8(LanguageExtension::GetLocalName(a)),
                                 icu::UnicodeString::fromUTF8(LanguageExtension::GetLocalName(b)),
                                 compareStatus) == UCOL_LESS;
    });
    return languages;
}

// Joins the names to one line such as "English, French", so a failed comparison shows readable
// orders and not bare numbers.
std::string NamesOf(const std::vector<Language>& languages) {
    std::string text;
    for (Language language : languages)
        text += (text.empty() ? "" : ", ") + LanguageExtension::GetName(language);
    return text;
}

TEST(LanguageOrderTest, TheTableSortsAsTheCollatorOfEveryCultureOfEveryLanguage) {
    // Cultures picked by hand, among them script subtags and a tag that asks for a special
    // collation; the loop below adds those the game lists for its own languages. A culture may
    // appear twice, which only repeats the check.
    std::vector<std::string> cultures{"de-DE", "sv-SE",           "ru-RU",      "ar-EG",
                                      "hi-IN", "zh-Hant-TW",      "zh-Hans-CN", "ja-JP-u-co-unihan",
                                      "",      "no such culture!"};
    for (int i = 0; i < LanguageCount; ++i) {
        for (std::string_view culture : LanguageExtension::GetCultures(static_cast<Language>(i)))
            cultures.emplace_back(culture);
    }
    for (const std::string& culture : cultures) {
        // Both sides are sorted for the same culture and compared as text. The game's order must
        // therefore be changed along with ICU's when an update of that library moves a language.
        EXPECT_EQ(NamesOf(LanguageSetting::SortedLanguages(culture)), NamesOf(CollatedByIcu(culture)))
            << "the order of \"" << culture << "\" in src/ui/LanguageSetting.cpp is not ICU's";
    }
}

TEST_F(SettingsScreenTest, TheButtonsStandInTheOrderOfTheDevicesCulture) {
    // Asks for the device's culture at run time, with en-US when there is none, so the test holds
    // on machines with different locales.
    std::vector<Language> expected =
        LanguageSetting::SortedLanguages(DeviceCulture::GetCurrentUICultureName().value_or("en-US"));
    std::vector<Language> shown;
    for (const auto& button : Languages().GetLanguageButtons())
        shown.push_back(button->GetLanguage());
    // Compares the whole list in order, so a missing or doubled button fails as well as a
    // misplaced one.
    EXPECT_EQ(shown, expected);
}

}  // namespace
