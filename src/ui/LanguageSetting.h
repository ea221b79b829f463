#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"
#include "localization/Language.h"

class LanguageSetting;

// One language, labelled in itself; the chosen one is yellow.
class LanguageSelectionButton : public engine::Component {
public:
    static constexpr engine::Color SelectedColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    static constexpr engine::Color UnselectedColor{1.0f, 1.0f, 1.0f, 1.0f};

    void SetLanguageNameText(engine::Text* text) { languageNameText.Reset(text); }
    void Init(LanguageSetting& languageSetting, Language language);
    void ShowSelected();
    void ShowUnselected();
    void OnClick();
    Language GetLanguage() const { return language; }
    engine::Text* GetLanguageNameText() const { return languageNameText.Get(); }

private:
    engine::Ref<engine::Text> languageNameText;
    engine::Ref<LanguageSetting> languageSetting;
    Language language = Language::English;
};

// One button per interface language, in the order the device's culture sorts their names.
class LanguageSetting : public engine::Component {
public:
    engine::Event<> LanguageSelected;

    struct Parts {
        engine::Ref<engine::Text> titleText;
        engine::Prefab languageSelectionButtonTemplate;
        engine::Ref<engine::GameObject> languageButtonsContainer;
    };
    // Filled once by the builder.
    Parts parts;

    void Init();
    void Show();
    void SelectLanguage(Language language);
    void RestoreDefault();
    const std::vector<engine::Ref<LanguageSelectionButton>>& GetLanguageButtons() const {
        return languageButtons;
    }

    // Every language, sorted by its own name in the collation of the culture ("en-US"), from a table made
    // beforehand; any other culture, or one that is no culture, sorts by the root collation.
    static std::vector<Language> SortedLanguages(const std::string& culture);

private:
    void Recolour();

    std::vector<engine::Ref<LanguageSelectionButton>> languageButtons;
};
