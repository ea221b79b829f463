/*
 * Chooses the language at start-up, loads its text file and the default language's into two
 * dictionaries, and answers lookups from them. Awake, SelectLanguage and RestoreDefaultLanguage
 * each pick an entry of supportedLanguages and pass it to LoadLanguageData, which replaces the
 * current language and both dictionaries together. The static GetText functions reach the instance
 * through the singleton, look the key up, and then fill in placeholders. Dictionaries hold the raw
 * text of the file; escapes are converted at each lookup.
 */
#include "localization/LocalizationManager.h"

#include "engine/Debug.h"
#include "engine/LaunchOptions.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "localization/DeviceCulture.h"
#include "localization/LanguageExtension.h"

LocalizationManager::LocalizationManager() : LocalizationManager(LocalizationSettings::Load()) {}

LocalizationManager::LocalizationManager(LocalizationSettings settings)
    : languageSource(settings.languageSource),
      defaultLanguage(settings.defaultLanguage),
      supportedLanguages(std::move(settings.supportedLanguages)) {}

void LocalizationManager::Awake() {
    // --language wins for this run only; the stored choice stays for the next.
    if (const LocalizationLanguage* launch = GetLaunchLanguage()) {
        LoadLanguageData(launch);
        return;
    }
    // A stored number that fits no supported language ends as nullptr and so loads the default
    // language, not the device's. The device is asked only when nothing is stored.
    if (engine::PlayerPrefs::HasKey(LocalizationLanguageKey)) {
        int stored = engine::PlayerPrefs::GetInt(LocalizationLanguageKey);
        LoadLanguageData(GetSupported(static_cast<Language>(stored)));
    } else {
        LoadLanguageData(GetDeviceLanguage());
    }
}

// The result points into supportedLanguages and currentLanguage keeps such a pointer, so the
// vector must not grow, shrink or be reassigned after loading.
const LocalizationLanguage* LocalizationManager::GetSupported(Language language) const {
    for (const LocalizationLanguage& supported : supportedLanguages) {
        if (supported.Match(language))
            return &supported;
    }
    return nullptr;
}

const LocalizationLanguage* LocalizationManager::GetLaunchLanguage() const {
    const auto& name = engine::LaunchOptions::GetLanguage();
    if (!name)
        return nullptr;
    auto language = LanguageExtension::FromUserName(*name);
    // A name nobody knows and a known language missing from the settings end the same way: a
    // warning, then nullptr, which sends Awake on to the stored choice or the device.
    const LocalizationLanguage* supported = language ? GetSupported(*language) : nullptr;
    if (supported == nullptr) {
        engine::Debug::LogWarning("[LocalizationManager]: {Awake} The language " + *name +
                                  " asked for at launch is not offered; the usual language is used.");
    }
    return supported;
}

const LocalizationLanguage* LocalizationManager::GetDeviceLanguage() const {
    std::optional<std::string> culture;
    switch (languageSource) {
        case LocalizationLanguageSource::CurrentUICulture:
            culture = DeviceCulture::GetCurrentUICultureName();
            break;
        case LocalizationLanguageSource::CurrentCulture:
            culture = DeviceCulture::GetCurrentCultureName();
            break;
        // These give a language name such as "Portuguese" instead of a tag such as "pt-BR". The
        // loop below handles both, since the culture lists contain both forms.
        case LocalizationLanguageSource::SystemLanguage:
        case LocalizationLanguageSource::None:
        default:
            culture = DeviceCulture::GetSystemLanguageName();
            break;
    }
    for (const LocalizationLanguage& supported : supportedLanguages) {
        if (supported.MatchCulture(culture))
            return &supported;
    }
    return nullptr;
}

// Accepts nullptr, meaning that no wanted language was found, and puts the default in its place.
// If the default is not supported either, currentLanguage stays null, both dictionaries are empty
// and lookups return their keys.
void LocalizationManager::LoadLanguageData(const LocalizationLanguage* language) {
    currentLanguage = language;
    if (currentLanguage == nullptr) {
        currentLanguage = GetSupported(defaultLanguage);
        if (currentLanguage == nullptr) {
            engine::Debug::LogWarning("[LocalizationManager]: {Init} Idioma padrão (" +
                                      LanguageExtension::GetName(defaultLanguage) +
                                      ") não foi configurado. Localização não funcionará corretamente.");
        }
    }
    textSource = LoadLanguage(currentLanguage);
    // Parsed again even when it is the current language: the two dictionaries stay independent.
    textFallbackSource = LoadLanguage(GetSupported(defaultLanguage));
}

TextDictionary LocalizationManager::LoadLanguage(const LocalizationLanguage* language) {
    std::optional<std::string> text;
    if (language != nullptr)
        text = engine::Resources::LoadText(language->GetLocalizationFile());
    // Reached both for a null language and for a file that could not be read. Returning here also
    // protects the use of language further down: text can hold a value only if language was not
    // null.
    if (!text) {
        engine::Debug::LogWarning(
            "[LocalizationManager]: {LoadLanguage} Não foi possível carregar arquivo de localização para o "
            "idioma ");
        return {};
    }
    std::vector<std::string> warnings;
    TextDictionary dictionary = LocalizationText::Parse(*text, language->GetLocalizationFile(), warnings);
    for (const std::string& warning : warnings)
        engine::Debug::LogWarning(warning);
    return dictionary;
}

// Tries the current language, then the default one, then gives back the key. The warning is logged
// before the fallback is tried, so a key missing from the current language is reported even when
// the default language has it.
std::string LocalizationManager::GetTextByKey(const std::string& key) const {
    if (auto found = textSource.find(key); found != textSource.end())
        return LocalizationText::UnescapeOrRaw(found->second);
    std::string warning =
        "[LocalizationManager]: {GetTextByKey} Não foi possível identificar tradução a partir da chave \"" +
        key + "\"";
    if (currentLanguage != nullptr)
        warning += ". Idioma: " + currentLanguage->GetName();
    else
        warning += ". Idioma não identificado.";
    engine::Debug::LogWarning(warning);
    if (auto found = textFallbackSource.find(key); found != textFallbackSource.end())
        return LocalizationText::UnescapeOrRaw(found->second);
    return key;
}

std::string LocalizationManager::GetText(const std::string& key) {
    LocalizationManager* instance = GetInstance();
    if (instance == nullptr)
        return key;
    return instance->GetTextByKey(key);
}

std::string LocalizationManager::GetText(const std::string& key, const std::string& replace) {
    return GetText(key, std::span<const std::string>(&replace, 1));
}

std::string LocalizationManager::GetText(const std::string& key, std::span<const std::string> replaces) {
    LocalizationManager* instance = GetInstance();
    if (instance == nullptr)
        return key;
    // Escapes are converted before the placeholders are filled, so a backslash inside a
    // replacement is shown as it is. With no instance the key is returned above and the
    // replacements are not used.
    std::string text = instance->GetTextByKey(key);
    LocalizationText::ReplacePlaceholders(text, replaces);
    return text;
}

// Comparing addresses is enough because both pointers lead into supportedLanguages.
bool LocalizationManager::IsSelected(Language language) const {
    return GetSupported(language) == currentLanguage;
}

// An unsupported language is not saved, even when saving is asked for, but it still causes a load,
// which then falls back to the default language.
void LocalizationManager::SelectLanguage(Language language, bool saveAsPreferred) {
    const LocalizationLanguage* supported = GetSupported(language);
    if (saveAsPreferred && supported != nullptr)
        engine::PlayerPrefs::SetInt(LocalizationLanguageKey,
                                    LanguageExtension::GetId(supported->GetLanguage()));
    LoadLanguageData(supported);
}

void LocalizationManager::RestoreDefaultLanguage() {
    LoadLanguageData(GetDeviceLanguage());
}
