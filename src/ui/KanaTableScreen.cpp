/*
 * Fills a scrolling grid with the kana of one syllabary, adding blank cells where needed to keep
 * the vowels in line. Show creates the cells and Hide destroys them, so two Shows without a Hide
 * between them would leave double cells. Each cell remembers its kana from Init and plays its
 * sound when clicked.
 */
#include "ui/KanaTableScreen.h"

#include <algorithm>
#include <string_view>

#include "alphabet/Hiragana.h"
#include "alphabet/KanaAudioManager.h"
#include "alphabet/KanaExtension.h"
#include "alphabet/KanaHelper.h"
#include "alphabet/Katakana.h"
#include "localization/GameModeName.h"
#include "localization/LocalizationManager.h"
#include "localization/TextCase.h"
#include "ui/AccuracyShade.h"
#include "ui/TableScreens.h"
#include "uikit/UIManager.h"

using Com::BriskoGameStudio::UI::UIManager;

void KanaTableScreenItem::Init(const std::string& romanji, const std::string& symbol,
                               AlphabetSymbolState symbolState, engine::GameObject& parent) {
    kana = KanaHelper::FromRomaji(romanji);
    if (letterText)
        letterText->SetText(romanji);
    if (symbolText) {
        symbolText->SetText(symbol);
        symbolText->SetColor(symbolState == AlphabetSymbolState::Learned ? LearnedSymbolColor
                                                                         : DefaultSymbolColor);
    }
    // A cell created directly under the container already has this parent and is not attached
    // again.
    if (GetGameObject().GetParent() != &parent)
        GetGameObject().SetParent(&parent);
}

void KanaTableScreenItem::OnClick() {
    if (KanaAudioManager* audio = KanaAudioManager::GetInstance())
        audio->Play(kana);
}

void KanaTableScreen::Show(UIScreenParameterPtr parameters) {
    UIScreen::Show(parameters);
    // Without a parameter the mode of the previous showing stays.
    if (const auto* parameter = GetParametersAs<KanaTableScreenParameter>())
        gameMode = parameter->GetGameMode();
    if (parts.title) {
        parts.title->SetText(TextCase::ToUpper(GameModeName::GetText(gameMode)));
    }
    engine::GameObject* container = parts.symbolsContainer.Get();
    if (container == nullptr || !parts.kanaTableItemTemplate)
        return;
    // Cells of the grid, gaps included: in five columns each kana stands under its vowel, as in the
    // syllabary a learner knows.
    int columns = std::max(1, parts.columns);
    // Gaps make sense only when the columns match the vowels and there is a template for them;
    // otherwise the cells follow each other closely.
    const bool syllabary = columns == VowelCount && parts.gapTemplate;
    int count = 0;
    for (int value = 0; value < KanaExtension::SyllableCount; ++value) {
        auto kana = static_cast<Kana>(value);
        if (kana == Kana::Unknown)
            continue;
        // Every mode other than Hiragana takes its symbols from Katakana.
        const KanaProperty* property =
            gameMode == GameMode::Hiragana ? Hiragana::GetKana(kana) : Katakana::GetKana(kana);
        std::optional<std::string> romaji = KanaExtension::GetName(kana);
        if (property == nullptr || !romaji)
            continue;
        // Adds gaps until the next free cell lies in the vowel's column. If yu follows ya in
        // column 0, the next cell is column 1 but yu belongs in 2, so one gap goes in. Gaps count
        // as cells, which keeps the row arithmetic right.
        for (int column = VowelColumn(*romaji); syllabary && count % columns != column; ++count)
            engine::GameObject::Instantiate(parts.gapTemplate, *container);
        engine::GameObject& object = engine::GameObject::Instantiate(parts.kanaTableItemTemplate, *container);
        if (auto* item = object.GetComponent<KanaTableScreenItem>())
            item->Init(*romaji, property->GetSymbol(), AlphabetSymbolState::Known, *container);
        AccuracyShade::Paint(object, gameMode, *romaji);
        ++count;
    }
    // Rounds up so that a partly filled row gets its full height: 46 cells in 5 columns give 50 /
    // 5 = 10 rows.
    int rows = (count + columns - 1) / columns;
    TableScreens::FitContent(*container, static_cast<float>(rows) * parts.rowHeight + 2.0f * parts.padding);
    // Comes after the height is set, because a normalized position is relative to the size of the
    // content.
    if (parts.scroll)
        parts.scroll->SetVerticalNormalizedPosition(1.0f);
}

// The last letter decides: "ka" gives 0, "shi" 1 and "tsu" 2. A romaji without a final vowel, such
// as "n", or an empty one gives 0 and so starts a row.
int KanaTableScreen::VowelColumn(const std::string& romaji) {
    static constexpr std::string_view Vowels = "aiueo";
    std::size_t column = romaji.empty() ? std::string_view::npos : Vowels.find(romaji.back());
    return column == std::string_view::npos ? 0 : static_cast<int>(column);
}

void KanaTableScreen::Hide() {
    UIScreen::Hide();
    // Show always adds new cells, so the old ones have to go here.
    if (engine::GameObject* container = parts.symbolsContainer.Get())
        TableScreens::DestroyChildren(*container);
}

void KanaTableScreen::OnBackButtonClick(bool deviceButton) {
    UIScreen::OnBackButtonClick(deviceButton);
    UIManager::BackToPreviousScreen();
}
