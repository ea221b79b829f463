/*
 * Puts a mistake's right symbol, romaji and sound on screen and holds the round while they are
 * there. Show fills the texts, activates the tap catcher and asks the game to hold the round. A
 * continue click, or the keys polled in Update, leads to OnContinueClick, which hides the panel
 * and then ends the pause. The object's own active flag is the only record of whether the answer
 * is showing.
 */
#include "ingame/RightAnswerReveal.h"

#include "alphabet/SymbolSound.h"
#include "core/HistorySymbols.h"
#include "engine/ui/Input.h"
#include "game/GameManager.h"
#include "localization/LocalizationManager.h"

void RightAnswerReveal::Show(GameMode gameMode, const std::string& rightRomaji,
                             const std::string& pickedRomaji) {
    int rightIndex = HistorySymbols::IndexOf(gameMode, rightRomaji);
    int pickedIndex = HistorySymbols::IndexOf(gameMode, pickedRomaji);
    // Without a known right symbol there is nothing to show, so the round is not held either.
    if (rightIndex < 0)
        return;
    GetGameObject().SetActive(true);
    if (engine::Text* text = parts.right.Get())
        text->SetText(HistorySymbols::SymbolAt(gameMode, rightIndex) + "  " + rightRomaji);
    // An unknown pick clears the text, or the pick from an earlier mistake would stay there.
    if (engine::Text* text = parts.picked.Get())
        text->SetText(pickedIndex < 0
                          ? std::string()
                          : LocalizationManager::GetText(
                                "drill.you-picked",
                                HistorySymbols::SymbolAt(gameMode, pickedIndex) + " " + pickedRomaji));
    if (engine::Button* catcher = parts.continueCatcher.Get())
        catcher->GetGameObject().SetActive(true);
    SymbolSound::Play(gameMode, rightRomaji);
    if (GameManager* manager = GameManager::GetInstance())
        manager->GetGame().HoldRound(RevealSeconds);
}

void RightAnswerReveal::Hide() {
    if (engine::Button* catcher = parts.continueCatcher.Get())
        catcher->GetGameObject().SetActive(false);
    GetGameObject().SetActive(false);
}

bool RightAnswerReveal::IsShowing() const {
    return GetGameObject().IsActiveSelf();
}

void RightAnswerReveal::OnContinueClick() {
    // A key and a tap can both arrive for one answer; the second finds the panel hidden and does
    // not end the pause again.
    if (!IsShowing())
        return;
    Hide();
    if (GameManager* manager = GameManager::GetInstance())
        manager->GetGame().EndRoundPause();
}

void RightAnswerReveal::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Return) ||
        engine::Input::GetKeyDown(engine::KeyCode::Space))
        OnContinueClick();
}
