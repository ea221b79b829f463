/*
 * Looks its key up again on each Refresh, applies the chosen letter case and writes the result
 * into the Text component of the same object, or does nothing if that object has none.
 */
#include "ui/LocalizedText.h"

#include "engine/GameObject.h"
#include "localization/LocalizationManager.h"
#include "localization/TextCase.h"

void LocalizedText::Refresh() {
    auto* text = GetGameObject().GetComponent<engine::Text>();
    if (text == nullptr)
        return;
    std::string value = LocalizationManager::GetText(key);
    if (textCase == Case::Upper)
        value = TextCase::ToUpper(value);
    else if (textCase == Case::Lower)
        value = TextCase::ToLower(value);
    text->SetText(std::move(value));
}
