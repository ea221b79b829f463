/*
 * Fills the language setting with one button per language and keeps the chosen one highlighted.
 * Init takes the order that suits the device's culture and creates the buttons in it. A touch goes
 * from the button to its owner's SelectLanguage, which passes the choice to the localization
 * manager, recolours the buttons and raises LanguageSelected. RestoreDefault ends in the same
 * method, so listeners hear of that change too.
 */
#include "ui/LanguageSetting.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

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

namespace {

using enum Language;

// The eleven names sorted by their own names with ICU's collation of a culture, worked out once so the game
// carries neither a collator nor its data; the settings screen's tests hold every culture of every language
// against a live collator. A culture missing here sorts the names as the root order does.
struct NameOrder {
    // The culture's language subtag; "zh-Hant" for the Chinese written in traditional characters.
    std::string_view culture;
    // A new language has to be added to each order by hand: a list that is too short still
    // compiles, and its end is filled with the enum's zero value.
    std::array<Language, LanguageCount> languages;
};

constexpr std::array<Language, LanguageCount> rootOrder{
    English, Spanish, French, Indonesian, Portuguese, Tagalog, Vietnamese, Thai, Korean, Chinese, Japanese};
constexpr std::array nameOrders{
    NameOrder{"zh",
              {Japanese, Chinese, English, Spanish, French, Indonesian, Portuguese, Tagalog, Vietnamese, Thai,
               Korean}},
    NameOrder{"zh-Hant",
              {Chinese, Japanese, English, Spanish, French, Indonesian, Portuguese, Tagalog, Vietnamese, Thai,
               Korean}},
    NameOrder{"ja",
              {English, Spanish, French, Indonesian, Portuguese, Tagalog, Vietnamese, Chinese, Japanese, Thai,
               Korean}},
    NameOrder{"ko",
              {Japanese, Chinese, Korean, English, Spanish, French, Indonesian, Portuguese, Tagalog,
               Vietnamese, Thai}},
    NameOrder{"th",
              {Thai, English, Spanish, French, Indonesian, Portuguese, Tagalog, Vietnamese, Korean, Chinese,
               Japanese}},
};

// Reduces a culture to the key used in nameOrders: "ja-JP" and "JA_jp" both become "ja". A name
// without a separator is taken whole.
std::string OrderCultureOf(const std::string& culture) {
    std::string language = culture.substr(0, culture.find_first_of("-_"));
    // The cast to unsigned char matters because std::tolower is undefined for negative values,
    // which a plain char can hold.
    for (char& c : language)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The language subtag alone does not tell the two Chinese orders apart, so the whole culture
    // name is examined here.
    if (language == "zh" && DeviceCulture::SystemLanguageFromCulture(culture) == "ChineseTraditional")
        return "zh-Hant";
    return language;
}

}  // namespace

std::vector<Language> LanguageSetting::SortedLanguages(const std::string& culture) {
    std::string key = OrderCultureOf(culture);
    for (const NameOrder& order : nameOrders) {
        if (order.culture == key)
            return {order.languages.begin(), order.languages.end()};
    }
    // Reached by a culture without an entry, such as "en-US" with the key "en", and by an empty
    // name.
    return {rootOrder.begin(), rootOrder.end()};
}

void LanguageSetting::Init() {
    engine::GameObject* container = parts.languageButtonsContainer.Get();
    if (container == nullptr || !parts.languageSelectionButtonTemplate)
        return;
    // The order follows the device's culture, not the language chosen in the game, so the buttons
    // keep their places when the player picks another one.
    std::string culture = DeviceCulture::GetCurrentUICultureName().value_or("en-US");
    for (Language language : SortedLanguages(culture)) {
        engine::GameObject& object =
            engine::GameObject::Instantiate(parts.languageSelectionButtonTemplate, *container);
        auto* button = object.GetComponent<LanguageSelectionButton>();
        if (button == nullptr)
            continue;
        button->Init(*this, language);
        // Buttons are appended and the list is not cleared, so Init is to be called once.
        languageButtons.emplace_back(button);
    }
    Recolour();
}

// Only the title is looked up again; the buttons carry each language's own name, which does not
// depend on the current language.
void LanguageSetting::Show() {
    if (parts.titleText)
        parts.titleText->SetText(TextCase::ToUpper(LocalizationManager::GetText("settings.language")));
}

void LanguageSetting::Recolour() {
    LocalizationManager* manager = LocalizationManager::GetInstance();
    for (const auto& button : languageButtons) {
        if (!button)
            continue;
        // Without a manager no button counts as selected.
        if (manager != nullptr && manager->IsSelected(button->GetLanguage()))
            button->ShowSelected();
        else
            button->ShowUnselected();
    }
}

void LanguageSetting::SelectLanguage(Language language) {
    if (LocalizationManager* manager = LocalizationManager::GetInstance())
        manager->SelectLanguage(language, true);
    // Comes after the manager has been told, because Recolour asks it which language is selected.
    // The event goes last, so listeners find the buttons already recoloured.
    Recolour();
    LanguageSelected.Invoke();
}

void LanguageSetting::RestoreDefault() {
    LocalizationManager* manager = LocalizationManager::GetInstance();
    if (manager == nullptr)
        return;
    manager->RestoreDefaultLanguage();
    // The manager decides what the default is; its answer is read back and sent through
    // SelectLanguage to update the buttons and raise the event.
    if (const LocalizationLanguage* current = manager->GetCurrentLanguage())
        SelectLanguage(current->GetLanguage());
}
