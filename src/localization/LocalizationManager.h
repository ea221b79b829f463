#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/SceneSingleton.h"
#include "localization/Language.h"
#include "localization/LocalizationLanguage.h"
#include "localization/LocalizationLanguageSource.h"
#include "localization/LocalizationSettings.h"
#include "localization/LocalizationText.h"

// Looks every user-visible text up by key in the selected language, falling back to the default
// language's file and finally to the key itself. One per application, created with the main scene.
// The language: the one asked for with --language (this run only), else the stored choice, else the
// device's.
class LocalizationManager : public engine::SceneSingleton<LocalizationManager> {
public:
    static constexpr const char* LocalizationLanguageKey = "localization.prefered-language-key";
    // The placeholder pattern the texts use; the lookup matches it by hand for speed.
    static constexpr const char* TokenRegex = "{{.+}}";

    // The designer values from assets/Settings/LocalizationSettings.json.
    LocalizationManager();
    explicit LocalizationManager(LocalizationSettings settings);

    // The key itself when there is no manager yet or no file has it.
    static std::string GetText(const std::string& key);
    static std::string GetText(const std::string& key, const std::string& replace);
    static std::string GetText(const std::string& key, std::span<const std::string> replaces);
    static std::string GetText(const std::string& key, const std::vector<std::string>& replaces) {
        return GetText(key, std::span<const std::string>(replaces));
    }

    // A language file's dictionary; the warnings name the file and line of each repeated key or broken
    // escape. The game logs them; the asset checks read them.
    static TextDictionary ParseLanguageFile(std::string_view text, std::string_view fileName,
                                            std::vector<std::string>& warnings) {
        return LocalizationText::Parse(text, fileName, warnings);
    }

    // Nullptr only when the default language is not among the supported ones.
    const LocalizationLanguage* GetCurrentLanguage() const { return currentLanguage; }
    bool IsSelected(Language language) const;
    void SelectLanguage(Language language, bool saveAsPreferred);
    // Back to the device language; the stored preference is left to the caller.
    void RestoreDefaultLanguage();

    LocalizationLanguageSource GetLanguageSource() const { return languageSource; }
    Language GetDefaultLanguage() const { return defaultLanguage; }
    const std::vector<LocalizationLanguage>& GetSupportedLanguages() const { return supportedLanguages; }

protected:
    void Awake() override;

private:
    const LocalizationLanguage* GetSupported(Language language) const;
    const LocalizationLanguage* GetDeviceLanguage() const;
    const LocalizationLanguage* GetLaunchLanguage() const;
    void LoadLanguageData(const LocalizationLanguage* language);
    static TextDictionary LoadLanguage(const LocalizationLanguage* language);
    std::string GetTextByKey(const std::string& key) const;

    LocalizationLanguageSource languageSource;
    Language defaultLanguage;
    std::vector<LocalizationLanguage> supportedLanguages;
    const LocalizationLanguage* currentLanguage = nullptr;
    TextDictionary textSource;
    TextDictionary textFallbackSource;
};
