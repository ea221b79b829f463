/*
 * Turns the settings asset into a LocalizationSettings value, or builds one covering all languages
 * when the asset cannot be loaded. Load is the entry point; from_json does the conversion for the
 * JSON library and reports bad values by throwing.
 */
#include "localization/LocalizationSettings.h"

#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "engine/Resources.h"
#include "localization/LanguageExtension.h"

namespace {

// Takes either the integer value or the exact member name: 6 and "Portuguese" give the same
// language. 11, "portuguese" and other JSON types drop through to the throw.
Language LanguageFromJson(const nlohmann::json& json) {
    if (json.is_number_integer()) {
        int id = json.get<int>();
        if (id >= 0 && id < LanguageCount)
            return static_cast<Language>(id);
    } else if (json.is_string()) {
        if (auto language = LanguageExtension::FromName(json.get<std::string>()))
            return *language;
    }
    throw nlohmann::json::other_error::create(501, "unknown language " + engine::Resources::Describe(json), &json);
}

LocalizationLanguageSource SourceFromJson(const nlohmann::json& json) {
    static const std::pair<const char*, LocalizationLanguageSource> names[] = {
        {"None", LocalizationLanguageSource::None},
        {"SystemLanguage", LocalizationLanguageSource::SystemLanguage},
        {"CurrentCulture", LocalizationLanguageSource::CurrentCulture},
        {"CurrentUICulture", LocalizationLanguageSource::CurrentUICulture},
    };
    // A JSON value that is not a string equals none of the names, so the integer 2 is refused
    // here, unlike in LanguageFromJson.
    for (const auto& [name, source] : names) {
        if (json == name)
            return source;
    }
    throw nlohmann::json::other_error::create(501, "unknown language source " + engine::Resources::Describe(json), &json);
}

}  // namespace

// All three keys are required, since at() throws on a missing one. The fields are filled in order,
// so a throw can leave settings partly changed.
void from_json(const nlohmann::json& json, LocalizationSettings& settings) {
    settings.languageSource = SourceFromJson(json.at("languageSource"));
    settings.defaultLanguage = LanguageFromJson(json.at("defaultLanguage"));
    // The target may already hold entries; without this the new ones would be added behind them.
    settings.supportedLanguages.clear();
    for (const auto& entry : json.at("supportedLanguages")) {
        settings.supportedLanguages.emplace_back(LanguageFromJson(entry.at("language")),
                                                 entry.at("localizationFile").get<std::string>());
    }
}

LocalizationSettings LocalizationSettings::AllLanguages() {
    LocalizationSettings settings;
    // Gives paths such as "Localization/English", so the text files must be named after the
    // enumeration members. The source and the default language keep their initial values from the
    // struct.
    for (int id = 0; id < LanguageCount; ++id) {
        auto language = static_cast<Language>(id);
        settings.supportedLanguages.emplace_back(language,
                                                 "Localization/" + LanguageExtension::GetName(language));
    }
    return settings;
}

LocalizationSettings LocalizationSettings::Load() {
    if (auto settings = engine::Resources::Load<LocalizationSettings>(AssetPath))
        return std::move(*settings);
    engine::Debug::LogWarning(
        "[LocalizationSettings]: {Load} Não foi possível carregar as configurações de localização no "
        "caminho: " +
        std::string(AssetPath) + ". Todos os idiomas serão utilizados, com English como padrão.");
    return AllLanguages();
}
