#pragma once

#include <string>

#include "alphabet/KanjiProperty.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/GameScreens.h"
#include "uikit/UIScreen.h"

// One kanji with its reading and its meaning in the interface language. It does not react to touches.
class KanjiTableScreenItem : public engine::Component {
public:
    void SetTexts(engine::Text* kanji, engine::Text* reading, engine::Text* meaning) {
        kanjiText.Reset(kanji);
        readingText.Reset(reading);
        meaningText.Reset(meaning);
    }
    void Init(const KanjiProperty& kanjiProperty, engine::GameObject& parent);

private:
    engine::Ref<engine::Text> kanjiText;
    engine::Ref<engine::Text> readingText;
    engine::Ref<engine::Text> meaningText;
};

// A heading and the kanji of one category under it. It grows with every kanji added.
class KanjiTableScreenCategory : public engine::Component {
public:
    struct Parts {
        engine::Ref<engine::Text> title;
        engine::Ref<engine::GameObject> container;
        engine::Prefab kanjiTableItemTemplate;
        int columns = 4;
        float headingHeight = 0.0f;
        float rowHeight = 0.0f;
    };
    // Filled once by the builder.
    Parts parts;

    void Init(const std::string& title, engine::GameObject& parent);
    void AddKanji(const KanjiProperty& kanjiProperty);
    int GetKanjiCount() const { return count; }

private:
    int count = 0;
};

// Every kanji grouped under its category, rebuilt in the current language each time it opens.
class KanjiTableScreen : public Com::BriskoGameStudio::UI::Screens::UIScreen {
public:
    static constexpr ScreenName Name = GameScreens::KanjiTable;
    using UIScreenParameterPtr = Com::BriskoGameStudio::UI::Screens::UIScreenParameterPtr;

    struct Parts {
        engine::Prefab kanjiTableCategoryTemplate;
        engine::Ref<engine::GameObject> container;
        engine::Ref<engine::Text> title;
        engine::Ref<engine::ScrollRect> scrollRect;
        float sectionSpacing = 0.0f;
        float padding = 0.0f;
    };
    // Filled once by the builder.
    Parts parts;

    void Show(UIScreenParameterPtr parameters = nullptr) override;
    void Hide() override;
    void OnBackButtonClick(bool deviceButton = false) override;
};
