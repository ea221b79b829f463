/*
 * Drives the localization manager inside the engine harness and checks which language it picks,
 * what it loads and how it answers text lookups. Each test begins with the locale variables
 * cleared and three small language files in a temporary assets folder, then sets a locale
 * variable, a stored preference or a launch language and creates the manager. Those inputs have to
 * be in place before creation, because the choice is read straight afterwards. Lookups go through
 * the static GetText, which finds the manager by its global instance, so a test that needs a
 * second manager first removes the earlier one. Captured log messages are part of the checked
 * behaviour.
 */
#include "localization/LocalizationManager.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <map>
#include <optional>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LaunchOptions.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "localization/LanguageExtension.h"
#include "support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::PlayerPrefs;

// In POSIX locale lookup LC_ALL outranks the category variables and those outrank LANG, so one
// value left over from the desktop could hide the variable a test sets. That is why the whole
// group is cleared together.
const char* const LocaleVariables[] = {"LC_ALL", "LC_MESSAGES", "LC_NUMERIC", "LANG"};

// Sets the desktop locale for one test and puts the old one back.
class LocaleGuard {
public:
    // A variable that was not set gets no entry in the map, which is how the destructor tells
    // unset from set to an empty string. The value is copied into the map before unsetenv, since
    // the pointer from getenv may not survive a change to the environment.
    LocaleGuard() {
        for (const char* name : LocaleVariables) {
            if (const char* value = std::getenv(name))
                saved[name] = value;
            unsetenv(name);
        }
    }
    // Goes through the same list as the constructor. A name without a saved entry was unset
    // before, so it is removed again even when the test gave it a value.
    ~LocaleGuard() {
        for (const char* name : LocaleVariables) {
            if (auto it = saved.find(name); it != saved.end())
                setenv(name, it->second.c_str(), 1);
            else
                unsetenv(name);
        }
    }
    // The last argument makes setenv overwrite an existing value. Pass a name from
    // LocaleVariables: another one would not be put back and would leak into later tests.
    void Set(const char* name, const char* value) { setenv(name, value, 1); }

private:
    std::map<std::string, std::string> saved;
};

// The locale guard is a member, so the environment is already clean when SetUp runs and is
// restored after the test body, when the fixture is destroyed.
class LocalizationManagerTest : public sorabi::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        assets = std::make_unique<sorabi::test::TempDir>();
        fs::create_directories(assets->Path() / "Localization");
        engine::Resources::SetAssetsPath(assets->Path());
        // The three files differ on purpose: only.english exists in English alone, and Japanese
        // has a single key, so a lookup shows which file answered. The doubled backslash in
        // share.text puts a backslash and an n into the file, not a line break; turning that pair
        // into a newline is left to the code under test.
        Write("English",
              "common.stage-title=Stage {{stage}}\n"
              "menu.play=Play\n"
              "only.english=Only in English\n"
              "share.text=Learn {{mode}} with me!\\n{{link}}\n");
        Write("Portuguese",
              "common.stage-title=Fase {{stage}}\n"
              "menu.play=Jogar\n"
              "share.text=Aprenda {{mode}} comigo!\\n{{link}}\n");
        Write("Japanese", "menu.play=プレイ\n");
    }

    // Opening the stream truncates, so a test can call this again to replace a file from SetUp.
    // Binary mode keeps the bytes as given, and the temporary stream closes at the end of the
    // statement, so the file is complete before a manager loads it.
    void Write(const std::string& language, const std::string& text) {
        std::ofstream(assets->Path() / "Localization" / (language + ".txt"), std::ios::binary) << text;
    }

    // Resource paths carry no extension: English becomes "Localization/English", while Write
    // creates "Localization/English.txt". The names passed to Write therefore have to match what
    // LanguageExtension::GetName returns.
    static LocalizationSettings Settings(LocalizationLanguageSource source, Language defaultLanguage,
                                         std::vector<Language> supported) {
        LocalizationSettings settings;
        settings.languageSource = source;
        settings.defaultLanguage = defaultLanguage;
        for (Language language : supported)
            settings.supportedLanguages.emplace_back(language,
                                                     "Localization/" + LanguageExtension::GetName(language));
        return settings;
    }

    LocalizationManager& Create(LocalizationSettings settings) {
        auto& object = engine::GameObject::Create("LocalizationManager");
        return object.AddComponent<LocalizationManager>(std::move(settings));
    }

    LocalizationManager& CreateDefault(
        LocalizationLanguageSource source = LocalizationLanguageSource::SystemLanguage) {
        return Create(Settings(source, Language::English,
                               {Language::English, Language::Portuguese, Language::Japanese}));
    }

    // An empty optional compares unequal to every Language, so a manager without a current
    // language fails the comparison instead of dereferencing a null pointer.
    static std::optional<Language> Current(const LocalizationManager& manager) {
        if (const LocalizationLanguage* language = manager.GetCurrentLanguage())
            return language->GetLanguage();
        return std::nullopt;
    }

    LocaleGuard locale;
    std::unique_ptr<sorabi::test::TempDir> assets;
};

TEST_F(LocalizationManagerTest, DeviceLanguageFollowsTheLanguageSource) {
    struct Case {
        LocalizationLanguageSource source;
        const char* variable;
        const char* locale;
        Language expected;
    };
    // The last two rows end in the default for different reasons: German is a language missing
    // from the supported list, while "C" names no language. The None source still follows the
    // device locale.
    const Case cases[] = {
        {LocalizationLanguageSource::CurrentCulture, "LANG", "pt_BR.UTF-8", Language::Portuguese},
        {LocalizationLanguageSource::CurrentUICulture, "LC_MESSAGES", "pt_BR.UTF-8", Language::Portuguese},
        {LocalizationLanguageSource::SystemLanguage, "LANG", "pt_PT.UTF-8", Language::Portuguese},
        {LocalizationLanguageSource::None, "LC_ALL", "ja_JP.UTF-8", Language::Japanese},
        {LocalizationLanguageSource::SystemLanguage, "LANG", "de_DE.UTF-8", Language::English},
        {LocalizationLanguageSource::CurrentCulture, "LANG", "C", Language::English},
    };
    for (const Case& c : cases) {
        // This second guard undoes the previous row's variable before the next row starts, so each
        // row sees exactly one. Without it, LANG from the first row would still be set while the
        // second row tests LC_MESSAGES.
        LocaleGuard scoped;
        scoped.Set(c.variable, c.locale);
        auto& object = engine::GameObject::Create("LocalizationManager");
        auto& manager = object.AddComponent<LocalizationManager>(Settings(
            c.source, Language::English, {Language::English, Language::Portuguese, Language::Japanese}));
        EXPECT_EQ(Current(manager), c.expected) << c.locale;
        // The manager has to be gone before the next row creates its own, and the check below
        // confirms that destroying the object also clears the global instance.
        engine::GameObject::DestroyImmediate(object);
        EXPECT_EQ(LocalizationManager::GetInstance(), nullptr);
    }
}

TEST_F(LocalizationManagerTest, UnmatchedDeviceLanguageLoadsTheDefaultIntoBothDictionaries) {
    locale.Set("LANG", "ko_KR.UTF-8");
    LogCapture log;
    auto& manager = CreateDefault();
    EXPECT_EQ(Current(manager), Language::English);
    EXPECT_EQ(LocalizationManager::GetText("menu.play"), "Play");
    // Falling back because the device language is not offered is a normal start, so it logs no
    // warning.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0);
}

TEST_F(LocalizationManagerTest, StoredPreferenceWinsAndAnUnsupportedOneLoadsTheDefault) {
    locale.Set("LANG", "ja_JP.UTF-8");
    // The preference is stored as the integer value of the enum. Here it beats the Japanese device
    // locale, which is supported too and would otherwise be chosen.
    PlayerPrefs::SetInt(LocalizationManager::LocalizationLanguageKey, static_cast<int>(Language::Portuguese));
    EXPECT_EQ(Current(CreateDefault()), Language::Portuguese);
    engine::Engine::Reset();

    // Thai is not in the supported list. The result is the default English, not the Japanese of
    // the device: an unusable preference does not send the choice back to the locale.
    PlayerPrefs::SetInt(LocalizationManager::LocalizationLanguageKey, static_cast<int>(Language::Thai));
    auto& manager = CreateDefault();
    EXPECT_EQ(Current(manager), Language::English);
    EXPECT_EQ(LocalizationManager::GetText("menu.play"), "Play");
}

TEST_F(LocalizationManagerTest, TheLaunchLanguageWinsForThisRunAndLeavesTheStoredChoiceAlone) {
    locale.Set("LANG", "en_US.UTF-8");
    PlayerPrefs::SetInt(LocalizationManager::LocalizationLanguageKey, static_cast<int>(Language::Portuguese));
    struct Case {
        const char* asked;
        Language expected;
    };
    // Names as people type them; a language the game knows but this build does not offer falls back.
    for (auto [asked, expected] : {Case{"Japanese", Language::Japanese}, Case{"ja", Language::Japanese},
                                   Case{"日本語", Language::Japanese}, Case{"ENGLISH", Language::English},
                                   Case{"Thai", Language::Portuguese}}) {
        engine::LaunchOptions::SetLanguage(asked);
        LogCapture log;
        auto& manager = CreateDefault();
        EXPECT_EQ(Current(manager), expected) << asked;
        // Portuguese is expected in just one row, the refused "Thai", so the expected language
        // also tells whether a warning is due.
        EXPECT_EQ(log.Count(engine::LogType::Warning), expected == Language::Portuguese ? 1 : 0) << asked;
        EXPECT_EQ(PlayerPrefs::GetInt(LocalizationManager::LocalizationLanguageKey),
                  static_cast<int>(Language::Portuguese));
        // Removes the manager so the next row starts afresh. The preference is written once,
        // before the loop, so the later rows rely on it surviving the reset.
        engine::Engine::Reset();
    }
}

TEST_F(LocalizationManagerTest, MissingKeyFallsBackToTheDefaultFileAfterAWarning) {
    PlayerPrefs::SetInt(LocalizationManager::LocalizationLanguageKey, static_cast<int>(Language::Portuguese));
    CreateDefault();
    // The capture starts after the manager exists, so messages from loading cannot disturb the
    // counts below.
    LogCapture log;
    EXPECT_EQ(LocalizationManager::GetText("menu.play"), "Jogar");
    EXPECT_TRUE(log.Entries().empty());

    EXPECT_EQ(LocalizationManager::GetText("only.english"), "Only in English");
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].type, engine::LogType::Warning);
    EXPECT_EQ(log.Entries()[0].message,
              "[LocalizationManager]: {GetTextByKey} Não foi possível identificar tradução a partir da chave "
              "\"only.english\". Idioma: Portuguese");

    // A key that neither the current nor the default file holds is returned as its own text.
    EXPECT_EQ(LocalizationManager::GetText("nowhere.at-all"), "nowhere.at-all");
}

TEST_F(LocalizationManagerTest, PlaceholdersTakeTheArgumentsInOrder) {
    PlayerPrefs::SetInt(LocalizationManager::LocalizationLanguageKey, static_cast<int>(Language::Portuguese));
    CreateDefault();
    EXPECT_EQ(LocalizationManager::GetText("common.stage-title", "12"), "Fase 12");
    // This result depends on unescaping before replacing. A placeholder match is greedy within a
    // line, so on the raw text, where the backslash and n are still two characters, one match
    // would run from {{mode}} to the end of {{link}} and swallow both. With a real newline between
    // them each takes its own argument.
    EXPECT_EQ(
        LocalizationManager::GetText("share.text", std::vector<std::string>{"Kanji", "https://s.example/x"}),
        "Aprenda Kanji comigo!\nhttps://s.example/x");
}

TEST_F(LocalizationManagerTest, WithoutAManagerTheKeyComesBackUnchanged) {
    // A manager left over from another test would answer the lookups, so its absence is checked
    // first.
    ASSERT_EQ(LocalizationManager::GetInstance(), nullptr);
    EXPECT_EQ(LocalizationManager::GetText("common.stage-title"), "common.stage-title");
    EXPECT_EQ(LocalizationManager::GetText("common.stage-title", "3"), "common.stage-title");
    EXPECT_EQ(LocalizationManager::GetText("share.text", std::vector<std::string>{"a", "b"}), "share.text");
}

TEST_F(LocalizationManagerTest, SelectingStoresThePreferenceAndRestoreDoesNot) {
    locale.Set("LANG", "ja_JP.UTF-8");
    auto& manager = CreateDefault();
    EXPECT_TRUE(manager.IsSelected(Language::Japanese));

    // The second argument decides whether the choice is stored; the call with false further down
    // changes the texts but leaves Portuguese as the preference.
    manager.SelectLanguage(Language::Portuguese, true);
    EXPECT_TRUE(manager.IsSelected(Language::Portuguese));
    EXPECT_FALSE(manager.IsSelected(Language::Japanese));
    EXPECT_FALSE(manager.IsSelected(Language::Thai));  // not supported
    // Language ids start at 0, so a fallback of -1 cannot be mistaken for a stored language.
    EXPECT_EQ(PlayerPrefs::GetInt(LocalizationManager::LocalizationLanguageKey, -1),
              static_cast<int>(Language::Portuguese));

    manager.SelectLanguage(Language::English, false);
    EXPECT_EQ(LocalizationManager::GetText("menu.play"), "Play");
    EXPECT_EQ(PlayerPrefs::GetInt(LocalizationManager::LocalizationLanguageKey, -1),
              static_cast<int>(Language::Portuguese));

    // Goes back to the device language, Japanese, rather than to the default English in the
    // settings or the stored Portuguese, and leaves the preference as it was.
    manager.RestoreDefaultLanguage();
    EXPECT_EQ(Current(manager), Language::Japanese);
    EXPECT_EQ(LocalizationManager::GetText("menu.play"), "プレイ");
    EXPECT_EQ(PlayerPrefs::GetInt(LocalizationManager::LocalizationLanguageKey, -1),
              static_cast<int>(Language::Portuguese));
}

TEST_F(LocalizationManagerTest, MissingFileGivesTheWarningAndAnEmptyDictionary) {
    // French is supported but SetUp writes no file for it. The English fallback file does load,
    // which is why one warning is expected and menu.play still has an answer.
    PlayerPrefs::SetInt(LocalizationManager::LocalizationLanguageKey, static_cast<int>(Language::French));
    LogCapture log;
    Create(Settings(LocalizationLanguageSource::SystemLanguage, Language::English,
                    {Language::English, Language::French}));
    EXPECT_EQ(
        log.Count("[LocalizationManager]: {LoadLanguage} Não foi possível carregar arquivo de localização "
                  "para o idioma "),
        1);
    EXPECT_EQ(LocalizationManager::GetText("menu.play"), "Play");
}

TEST_F(LocalizationManagerTest, DefaultLanguageMissingFromTheListIsReported) {
    // Neither the Korean device language nor the English default is in the list, so there is
    // nothing to select and the manager stays without a language.
    locale.Set("LANG", "ko_KR.UTF-8");
    LogCapture log;
    auto& manager =
        Create(Settings(LocalizationLanguageSource::SystemLanguage, Language::English, {Language::Japanese}));
    EXPECT_EQ(manager.GetCurrentLanguage(), nullptr);
    EXPECT_TRUE(
        log.Contains("[LocalizationManager]: {Init} Idioma padrão (English) não foi configurado. "
                     "Localização não funcionará corretamente."));
    EXPECT_TRUE(manager.IsSelected(Language::Thai));
    // Drops the message from startup, so the next check sees just what the lookup logs.
    log.Clear();
    EXPECT_EQ(LocalizationManager::GetText("menu.play"), "menu.play");
    EXPECT_TRUE(log.Contains("\"menu.play\". Idioma não identificado."));
}

TEST_F(LocalizationManagerTest, BrokenFileLinesAreReportedOnceAndTheRestLoads) {
    Write("English", "menu.play=Play\nmenu.play=Again\nbad.escape=50\\%\\d off\n");
    LogCapture log;
    CreateDefault();
    EXPECT_EQ(LocalizationManager::GetText("menu.play"), "Play");
    EXPECT_EQ(LocalizationManager::GetText("bad.escape"), "50\\%\\d off");
    // Two loads (current and fallback), one warning per faulty line each.
    EXPECT_EQ(log.Count("Localization/English, linha 2"), 2);
    EXPECT_EQ(log.Count("Localization/English, linha 3"), 2);
}

TEST_F(LocalizationManagerTest, SettingsAssetListsEveryLanguageWithEnglishAsDefault) {
    // SetUp pointed the resources at the temporary folder; this switches to the game's own assets,
    // since the real settings are what is tested.
    engine::Resources::SetAssetsPath(engine::Resources::ResolveAssetsPath());
    LogCapture log;
    LocalizationSettings settings = LocalizationSettings::Load();
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(settings.defaultLanguage, Language::English);
    EXPECT_EQ(settings.languageSource, LocalizationLanguageSource::SystemLanguage);
    ASSERT_EQ(settings.supportedLanguages.size(), static_cast<std::size_t>(LanguageCount));
    // The list has to follow the order of the enum: entry number id holds the language with that
    // value.
    for (int id = 0; id < LanguageCount; ++id) {
        const LocalizationLanguage& entry = settings.supportedLanguages[static_cast<std::size_t>(id)];
        EXPECT_EQ(static_cast<int>(entry.GetLanguage()), id);
        EXPECT_EQ(entry.GetLocalizationFile(), "Localization/" + entry.GetName());
    }
}

}  // namespace
