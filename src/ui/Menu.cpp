/*
 * Drives the root menu. Init gathers the three game mode buttons into one array, which Show, Hide
 * and the click handler walk to treat them alike. Show looks the captions up on each opening, so
 * they follow a change of language, and then picks a hint balloon. The other handlers lead to
 * further screens through UIManager.
 */
#include "ui/Menu.h"

#include "engine/Random.h"
#include "localization/LocalizationManager.h"
#include "localization/TextCase.h"
#include "services/AnalyticsManager.h"
#include "ui/AboutUsScreen.h"
#include "ui/ExitPopup.h"
#include "ui/MoreGamesScreen.h"
#include "ui/SettingsScreen.h"
#include "uikit/UIManager.h"

using Com::BriskoGameStudio::UI::UIManager;

namespace {

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text)
        text->SetText(value);
}

std::string Upper(const char* key) {
    return TextCase::ToUpper(LocalizationManager::GetText(key));
}

std::string Lower(const char* key) {
    return TextCase::ToLower(LocalizationManager::GetText(key));
}

}  // namespace

void Menu::Init() {
    UIScreen::Init();
    // These are copies of the references in parts, so parts has to be filled before Init runs.
    gameModeButtons = {parts.hiraganaButton, parts.katakanaButton, parts.kanjiButton};
    for (const auto& button : gameModeButtons) {
        if (button)
            button->Init();
    }
}

void Menu::Show(UIScreenParameterPtr parameters) {
    UIScreen::Show(std::move(parameters));
    SetText(parts.title, Upper("common.single-player"));
    SetText(parts.hiraganaButtonText, Upper("common.hiragana"));
    SetText(parts.katakanaButtonText, Upper("common.katakana"));
    SetText(parts.kanjiButtonText, Upper("common.kanji"));
    SetText(parts.moreGamesBalloonText, Lower("common.more-games"));
    SetText(parts.aboutUsBalloonText, Lower("common.about-us"));
    for (const auto& button : gameModeButtons) {
        if (button)
            button->Show();
    }
    PickBalloon();
}

// Exactly one of the two hints shows, each half of the time.
void Menu::PickBalloon() {
    bool moreGames = engine::Random::Range(0.0f, 100.0f) <= 50.0f;
    InfoBalloon* shown = moreGames ? parts.moreGamesInfoBalloon.Get() : parts.aboutUsInfoBalloon.Get();
    InfoBalloon* hidden = moreGames ? parts.aboutUsInfoBalloon.Get() : parts.moreGamesInfoBalloon.Get();
    if (shown != nullptr)
        shown->Show();
    if (hidden != nullptr)
        hidden->Hide();
}

void Menu::Hide() {
    for (const auto& button : gameModeButtons) {
        if (button)
            button->Hide();
    }
    // Which balloon was picked is not stored, so both are hidden.
    if (parts.moreGamesInfoBalloon)
        parts.moreGamesInfoBalloon->Hide();
    if (parts.aboutUsInfoBalloon)
        parts.aboutUsInfoBalloon->Hide();
    // The base class comes last here and first in Show, so the buttons and balloons are dealt with
    // in between.
    UIScreen::Hide();
}

// Puts the other buttons back to their default look, so the selected one alone can stand out.
// Buttons are told apart by address.
void Menu::OnGameModeButtonClick(GameModeMenuButton& selectedGameModeButton) {
    for (const auto& button : gameModeButtons) {
        if (button && button.Get() != &selectedGameModeButton)
            button->ShowDefault();
    }
}

void Menu::OnBackButtonClick(bool) {
    ExitPopup* exitPopup = UIManager::GetScreen<ExitPopup>();
    // Pressing back again while the popup is visible does nothing. If GetScreen finds no popup,
    // Show is still called.
    if (exitPopup == nullptr || !exitPopup->IsVisible())
        UIManager::Show<ExitPopup>();
}

void Menu::OnMoreGameButtonClick() {
    AnalyticsManager::OnOpenMoreGames();
    UIManager::Show<MoreGamesScreen>();
}

void Menu::OnAboutUsButtonClick() {
    UIManager::Show<AboutUsScreen>();
}

void Menu::OnSettingsButtonClick() {
    UIManager::Show<SettingsScreen>();
}
