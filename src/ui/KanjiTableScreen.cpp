#include "ui/KanjiTableScreen.h"

#include "alphabet/Kanji.h"
#include "alphabet/KanjiCategoryExtension.h"
#include "alphabet/KanjiSymbolExtension.h"
#include "localization/LocalizationManager.h"
#include "localization/TextCase.h"
#include "ui/TableScreens.h"
#include "uikit/UIManager.h"

using Com::BriskoGameStudio::UI::UIManager;

void KanjiTableScreenItem::Init(const KanjiProperty& kanjiProperty, engine::GameObject& parent) {
    if (kanjiText)
        kanjiText->SetText(kanjiProperty.GetSymbol());
    if (readingText)
        readingText->SetText(kanjiProperty.GetReading());
    if (meaningText) {
        std::optional<std::string> key = kanjiProperty.GetLocalizationKey();
        meaningText->SetText(key ? LocalizationManager::GetText(*key) : std::string());
    }
    if (GetGameObject().GetParent() != &parent)
        GetGameObject().SetParent(&parent);
}

void KanjiTableScreenCategory::Wire(Parts parts) {
    title.Reset(parts.title);
    container.Reset(parts.container);
    kanjiTableItemTemplate = std::move(parts.kanjiTableItemTemplate);
    columns = parts.columns < 1 ? 1 : parts.columns;
    headingHeight = parts.headingHeight;
    rowHeight = parts.rowHeight;
}

void KanjiTableScreenCategory::Init(const std::string& value, engine::GameObject& parent) {
    if (title)
        title->SetText(value);
    if (GetGameObject().GetParent() != &parent)
        GetGameObject().SetParent(&parent);
    GetRectTransform().SetSizeDeltaY(headingHeight);
}

void KanjiTableScreenCategory::AddKanji(const KanjiProperty& kanjiProperty) {
    engine::GameObject* grid = container.Get();
    if (grid == nullptr || !kanjiTableItemTemplate)
        return;
    engine::GameObject& object = engine::GameObject::Instantiate(kanjiTableItemTemplate, *grid);
    if (auto* item = object.GetComponent<KanjiTableScreenItem>())
        item->Init(kanjiProperty, *grid);
    ++count;
    int rows = (count + columns - 1) / columns;
    // The grid holds all its rows: a grid one row tall would vanish with every row on it once that first row
    // scrolled out of sight.
    grid->GetRectTransform().SetSizeDeltaY(static_cast<float>(rows) * rowHeight);
    GetRectTransform().SetSizeDeltaY(headingHeight + static_cast<float>(rows) * rowHeight);
}

void KanjiTableScreen::Wire(Parts parts) {
    kanjiTableCategoryTemplate = std::move(parts.kanjiTableCategoryTemplate);
    container.Reset(parts.container);
    title.Reset(parts.title);
    scrollRect.Reset(parts.scrollRect);
    sectionSpacing = parts.sectionSpacing;
    padding = parts.padding;
}

void KanjiTableScreen::Show(UIScreenParameterPtr parameters) {
    UIScreen::Show(std::move(parameters));
    if (title)
        title->SetText(TextCase::ToUpper(LocalizationManager::GetText("common.kanji")));
    engine::GameObject* sections = container.Get();
    if (sections == nullptr || !kanjiTableCategoryTemplate)
        return;
    KanjiCategory previous = KanjiCategory::Unknown;
    KanjiTableScreenCategory* section = nullptr;
    float height = 2.0f * padding;
    int sectionCount = 0;
    for (int value = 0; value < KanjiSymbolExtension::SymbolCount; ++value) {
        const KanjiProperty* property = Kanji::GetKanji(static_cast<KanjiSymbol>(value));
        if (property == nullptr)
            continue;
        // A category that comes back after another opens a section of its own.
        if (section == nullptr || property->GetCategory() != previous) {
            if (section != nullptr)
                height += section->GetRectTransform().GetSize().y;
            engine::GameObject& object =
                engine::GameObject::Instantiate(kanjiTableCategoryTemplate, *sections);
            section = object.GetComponent<KanjiTableScreenCategory>();
            if (section == nullptr)
                continue;
            section->Init(LocalizationManager::GetText(
                              KanjiCategoryExtension::GetLocalizationKey(property->GetCategory())),
                          *sections);
            ++sectionCount;
        }
        section->AddKanji(*property);
        previous = property->GetCategory();
    }
    if (section != nullptr)
        height += section->GetRectTransform().GetSize().y;
    if (sectionCount > 1)
        height += sectionSpacing * static_cast<float>(sectionCount - 1);
    TableScreens::FitContent(*sections, height);
    if (scrollRect)
        scrollRect->SetVerticalNormalizedPosition(1.0f);
}

void KanjiTableScreen::Hide() {
    UIScreen::Hide();
    if (engine::GameObject* sections = container.Get())
        TableScreens::DestroyChildren(*sections);
}

void KanjiTableScreen::OnBackButtonClick(bool deviceButton) {
    UIScreen::OnBackButtonClick(deviceButton);
    UIManager::BackToPreviousScreen();
}
