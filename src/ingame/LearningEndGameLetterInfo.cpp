/*
 * Fills one item of the learning result: the romaji is turned into the current mode's symbol, and
 * the success rate is printed as a percentage whose text and outline colours depend on its range.
 */
#include "ingame/LearningEndGameLetterInfo.h"

#include "alphabet/GameModeAlphabet.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"

namespace {

// Assumes hiragana when there is no game manager, and returns the romaji itself when the mode's
// alphabet has no entry for it, so the item still names its letter.
std::string SymbolOf(const std::string& romaji) {
    GameManager* manager = GameManager::GetInstance();
    GameMode mode = manager != nullptr ? manager->GetGameMode() : GameMode::Hiragana;
    const IAlphabetProperty* property = GameModeAlphabet::Find(mode, romaji);
    return property != nullptr ? property->GetSymbol() : romaji;
}

}  // namespace

LearningEndGameLetterInfo::LearningEndGameLetterInfo(engine::Text& letterText, engine::Text& successRateText,
                                                     engine::Graphic* successRateTextOutline)
    : letterText(letterText),
      successRateText(successRateText),
      successRateTextOutline(successRateTextOutline) {}

void LearningEndGameLetterInfo::Show(const std::string& letter, int successRate) {
    if (engine::Text* text = letterText.Get())
        text->SetText(SymbolOf(letter));
    engine::Color font = DEFAULT_FONT_COLOR;
    engine::Color outline = DEFAULT_OUTLINE_COLOR;
    // Both thresholds belong to the coloured ranges: 30 is still low, 31 to 59 keep the default
    // colours, and 60 is already high.
    if (successRate <= LOW_PERFORMANCE_THRESHOLD) {
        font = LOW_PERFORMANCE_FONT_COLOR;
        outline = LOW_PERFORMANCE_OUTLINE_COLOR;
    } else if (successRate >= HIGH_PERFORMANCE_THRESHOLD) {
        font = HIGH_PERFORMANCE_FONT_COLOR;
        outline = HIGH_PERFORMANCE_OUTLINE_COLOR;
    }
    if (engine::Text* text = successRateText.Get()) {
        text->SetText(std::to_string(successRate) + "%");
        text->SetColor(font);
    }
    if (engine::Graphic* graphic = successRateTextOutline.Get())
        graphic->SetColor(outline);
}

void LearningEndGameLetterInfo::DestroySelf() {
    // Removes the whole item with its texts, not just this component.
    engine::GameObject::Destroy(GetGameObject());
}
