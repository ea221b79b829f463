/*
 * Builds the scrolling kanji table when the screen opens and clears it when the screen closes.
 * Show walks the symbols in enum order, opens a section whenever the category changes and hands
 * each kanji to the current section, which makes an item for it and grows by whole rows. The
 * section heights are summed along the way, so the scrolled content can be sized once the last
 * section is complete.
 */
#include "ui/KanjiTableScreen.h"

#include "ui/AccuracyShade.h"

#include <algorithm>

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
        // A kanji without a key gets an empty meaning, which also clears whatever text the label
        // held before.
        std::optional<std::string> key = kanjiProperty.GetLocalizationKey();
        meaningText->SetText(key ? LocalizationManager::GetText(*key) : std::string());
    }
    if (GetGameObject().GetParent() != &parent)
        GetGameObject().SetParent(&parent);
}

void KanjiTableScreenCategory::Init(const std::string& value, engine::GameObject& parent) {
    if (parts.title)
        parts.title->SetText(value);
    if (GetGameObject().GetParent() != &parent)
        GetGameObject().SetParent(&parent);
    // The section starts as tall as its heading; AddKanji sets the height anew with each kanji.
    GetRectTransform().SetSizeDeltaY(parts.headingHeight);
}

void KanjiTableScreenCategory::AddKanji(const KanjiProperty& kanjiProperty) {
    engine::GameObject* grid = parts.container.Get();
    if (grid == nullptr || !parts.kanjiTableItemTemplate)
        return;
    engine::GameObject& object = engine::GameObject::Instantiate(parts.kanjiTableItemTemplate, *grid);
    if (auto* item = object.GetComponent<KanjiTableScreenItem>())
        item->Init(kanjiProperty, *grid);
    AccuracyShade::Paint(object, GameMode::Kanji,
                         KanjiSymbolExtension::GetName(kanjiProperty.GetKanjiSymbol()));
    ++count;
    // A column count of zero or less is taken as one, so the division below cannot divide by zero.
    int columns = std::max(1, parts.columns);
    // Rounds up to whole rows: with 4 columns, 4 kanji give (4 + 3) / 4 = 1 row and a fifth gives
    // (5 + 3) / 4 = 2.
    int rows = (count + columns - 1) / columns;
    // The grid holds all its rows: a grid one row tall would vanish with every row on it once that first row
    // scrolled out of sight.
    grid->GetRectTransform().SetSizeDeltaY(static_cast<float>(rows) * parts.rowHeight);
    GetRectTransform().SetSizeDeltaY(parts.headingHeight + static_cast<float>(rows) * parts.rowHeight);
}

void KanjiTableScreen::Show(UIScreenParameterPtr parameters) {
    UIScreen::Show(std::move(parameters));
    if (parts.title)
        parts.title->SetText(TextCase::ToUpper(LocalizationManager::GetText("common.kanji")));
    engine::GameObject* sections = parts.container.Get();
    if (sections == nullptr || !parts.kanjiTableCategoryTemplate)
        return;
    KanjiCategory previous = KanjiCategory::Unknown;
    KanjiTableScreenCategory* section = nullptr;
    float height = 2.0f * parts.padding;
    int sectionCount = 0;
    for (int value = 0; value < KanjiSymbolExtension::SymbolCount; ++value) {
        const KanjiProperty* property = Kanji::GetKanji(static_cast<KanjiSymbol>(value));
        if (property == nullptr)
            continue;
        // A category that comes back after another opens a section of its own.
        if (section == nullptr || property->GetCategory() != previous) {
            // A section's height is final only when the next one opens, since AddKanji keeps
            // changing it. The finished section is added here and the last one after the loop.
            if (section != nullptr)
                height += section->GetRectTransform().GetSize().y;
            engine::GameObject& object =
                engine::GameObject::Instantiate(parts.kanjiTableCategoryTemplate, *sections);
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
    // Spacing lies only between sections: three sections add it twice, a single one not at all.
    if (sectionCount > 1)
        height += parts.sectionSpacing * static_cast<float>(sectionCount - 1);
    TableScreens::FitContent(*sections, height);
    // 1 is the top of the scroll range, so the table opens at its first section.
    if (parts.scrollRect)
        parts.scrollRect->SetVerticalNormalizedPosition(1.0f);
}

void KanjiTableScreen::Hide() {
    UIScreen::Hide();
    // Show only adds sections, so without this the next opening would put a second table under the
    // first.
    if (engine::GameObject* sections = parts.container.Get())
        TableScreens::DestroyChildren(*sections);
}

void KanjiTableScreen::OnBackButtonClick(bool deviceButton) {
    UIScreen::OnBackButtonClick(deviceButton);
    UIManager::BackToPreviousScreen();
}
