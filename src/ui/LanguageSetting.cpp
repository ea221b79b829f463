#include "ui/LanguageSetting.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>

#include "localization/DeviceCulture.h"
#include "localization/LanguageExtension.h"
#include "localization/LocalizationManager.h"
#include "localization/TextCase.h"

void LanguageSelectionButton::Init(LanguageSetting& owner, Language value) {
    languageSetting.Reset(&owner);
    language = value;
    if (languageNameText)
        languageNameText->SetText(LanguageExtension::GetLocalName(language));
}

void LanguageSelectionButton::ShowSelected() {
    if (languageNameText)
        languageNameText->SetColor(SelectedColor);
}

void LanguageSelectionButton::ShowUnselected() {
    if (languageNameText)
        languageNameText->SetColor(UnselectedColor);
}

void LanguageSelectionButton::OnClick() {
    if (languageSetting)
        languageSetting->SelectLanguage(language);
}

std::vector<Language> LanguageSetting::SortedLanguages(const std::string& culture) {
    std::vector<Language> languages;
    for (int i = 0; i < LanguageCount; ++i)
        languages.push_back(static_cast<Language>(i));
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(culture, status);
    if (U_FAILURE(status)) {
        status = U_ZERO_ERROR;
        locale = icu::Locale::getRoot();
    }
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(locale, status));
    if (U_FAILURE(status) || !collator)
        return languages;
    std::vector<icu::UnicodeString> names;
    for (Language language : languages)
        names.push_back(icu::UnicodeString::fromUTF8(LanguageExtension::GetLocalName(language)));
    std::stable_sort(languages.begin(), languages.end(), [&](Language a, Language b) {
        UErrorCode compareStatus = U_ZERO_ERROR;
        return collator->compare(names[static_cast<std::size_t>(a)], names[static_cast<std::size_t>(b)],
                                 compareStatus) == UCOL_LESS;
    });
    return languages;
}

void LanguageSetting::Init() {
    engine::GameObject* container = parts.languageButtonsContainer.Get();
    if (container == nullptr || !parts.languageSelectionButtonTemplate)
        return;
    std::string culture = DeviceCulture::GetCurrentUICultureName().value_or("en-US");
    for (Language language : SortedLanguages(culture)) {
        engine::GameObject& object =
            engine::GameObject::Instantiate(parts.languageSelectionButtonTemplate, *container);
        auto* button = object.GetComponent<LanguageSelectionButton>();
        if (button == nullptr)
            continue;
        button->Init(*this, language);
        languageButtons.emplace_back(button);
    }
    Recolour();
}

void LanguageSetting::Show() {
    if (parts.titleText)
        parts.titleText->SetText(TextCase::ToUpper(LocalizationManager::GetText("settings.language")));
}

void LanguageSetting::Recolour() {
    LocalizationManager* manager = LocalizationManager::GetInstance();
    for (const auto& button : languageButtons) {
        if (!button)
            continue;
        if (manager != nullptr && manager->IsSelected(button->GetLanguage()))
            button->ShowSelected();
        else
            button->ShowUnselected();
    }
}

void LanguageSetting::SelectLanguage(Language language) {
    if (LocalizationManager* manager = LocalizationManager::GetInstance())
        manager->SelectLanguage(language, true);
    Recolour();
    LanguageSelected.Invoke();
}

void LanguageSetting::RestoreDefault() {
    LocalizationManager* manager = LocalizationManager::GetInstance();
    if (manager == nullptr)
        return;
    manager->RestoreDefaultLanguage();
    if (const LocalizationLanguage* current = manager->GetCurrentLanguage())
        SelectLanguage(current->GetLanguage());
}
