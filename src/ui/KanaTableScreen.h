#pragma once

#include <string>

#include "alphabet/AlphabetSymbolState.h"
#include "alphabet/Kana.h"
#include "common/GameMode.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/GameScreens.h"
#include "game/KanaTableScreenParameter.h"
#include "uikit/UIScreen.h"

// One kana of the table with its romaji; touching it says it aloud.
class KanaTableScreenItem : public engine::Component {
public:
    // Used for every state other than Learned.
    static constexpr engine::Color DefaultSymbolColor{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Color LearnedSymbolColor{0.9623365f, 1.0f, 0.0235849f, 1.0f};

    void SetTexts(engine::Text* symbol, engine::Text* letter) {
        symbolText.Reset(symbol);
        letterText.Reset(letter);
    }
    void Init(const std::string& romanji, const std::string& kana, AlphabetSymbolState symbolState,
              engine::GameObject& parent);
    void OnClick();
    Kana GetKana() const { return kana; }

private:
    engine::Ref<engine::Text> symbolText;
    engine::Ref<engine::Text> letterText;
    // Unknown until Init has run, so a touch before that asks for no real syllable.
    Kana kana = Kana::Unknown;
};

// Every hiragana or katakana with its romaji, rebuilt in the current language each time it opens.
class KanaTableScreen : public Com::BriskoGameStudio::UI::Screens::UIScreen {
public:
    static constexpr ScreenName Name = GameScreens::KanaTable;
    using UIScreenParameterPtr = Com::BriskoGameStudio::UI::Screens::UIScreenParameterPtr;

    struct Parts {
        engine::Prefab kanaTableItemTemplate;
        // An empty cell of the grid, where a row of the syllabary has no kana (や _ ゆ _ よ).
        engine::Prefab gapTemplate;
        engine::Ref<engine::GameObject> symbolsContainer;
        engine::Ref<engine::Text> title;
        engine::Ref<engine::ScrollRect> scroll;
        // Rows of the grid, to size the scrolled content.
        int columns = 5;
        // Must include any gap between rows, as Show adds no spacing of its own.
        float rowHeight = 0.0f;
        // Counted twice in the content height, once for each end.
        float padding = 0.0f;
    };
    // Filled once by the builder.
    Parts parts;

    void Show(UIScreenParameterPtr parameters = nullptr) override;
    void Hide() override;
    void OnBackButtonClick(bool deviceButton = false) override;
    GameMode GetGameMode() const { return gameMode; }
    // The vowel column of a kana in the syllabary, 0 (a) to 4 (o); ん opens a row of its own at 0.
    static constexpr int VowelCount = 5;
    static int VowelColumn(const std::string& romaji);

private:
    GameMode gameMode = GameMode::Hiragana;
};
