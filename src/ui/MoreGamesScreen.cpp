/*
 * Fills in the captions and animates the panel as the screen opens and closes. Show scales the
 * panel up from nothing. Hide shrinks it and leaves the base class's Hide to the end of the tween,
 * so the screen stays up while the panel is still visible. Both cancel the panel's running tween
 * first, so an opening and a closing do not pull at the same scale.
 */
#include "ui/MoreGamesScreen.h"

#include "engine/Tween.h"
#include "localization/LocalizationManager.h"
#include "localization/TextCase.h"
#include "uikit/UIManager.h"

using Com::BriskoGameStudio::UI::UIManager;
namespace tween = engine::tween;

namespace {

void Set(const engine::Ref<engine::Text>& text, const char* key, bool upper) {
    if (!text)
        return;
    const std::string value = LocalizationManager::GetText(key);
    text->SetText(upper ? TextCase::ToUpper(value) : value);
}

}  // namespace

void MoreGamesScreen::Show(UIScreenParameterPtr parameters) {
    UIScreen::Show(std::move(parameters));
    Set(parts.titleText, "common.more-games", true);
    Set(parts.gameaTitleText, "more-games.gamea-title", false);
    Set(parts.gameaDescriptionText, "more-games.gamea-description", false);
    Set(parts.gamebTitleText, "more-games.gameb-title", false);
    Set(parts.gamebDescriptionText, "more-games.gameb-description", false);
    Set(parts.gamecTitleText, "more-games.gamec-title", false);
    Set(parts.gamecDescriptionText, "more-games.gamec-description", false);
    for (const auto* play :
         {&parts.gameaPlayButtonText, &parts.gamebPlayButtonText, &parts.gamecPlayButtonText})
        Set(*play, "common.play", true);
    engine::GameObject* panel = parts.container.Get();
    if (!panel)
        return;
    // Shown again mid-animation: start over from nothing.
    tween::Cancel(*panel);
    // Set at once, so the panel is not at its old size before the tween's first step.
    panel->GetRectTransform().SetLocalScale(0.0f);
    tween::Scale(*panel, 1.0f, ShowDuration)
        .SetFrom(engine::Vector2{0.0f, 0.0f})
        .SetEase(engine::Ease::OutBack);
}

void MoreGamesScreen::Hide() {
    engine::GameObject* panel = parts.container.Get();
    // With no panel there is no tween whose completion could close the screen, so it closes right
    // away.
    if (!panel) {
        UIScreen::Hide();
        return;
    }
    tween::Cancel(*panel);
    // The completion runs later, when the screen may be gone, so it holds a Ref and checks it
    // instead of capturing this.
    engine::Ref<MoreGamesScreen> self(this);
    tween::Scale(*panel, 0.0f, HideDuration)
        .SetFrom(engine::Vector2{1.0f, 1.0f})
        .SetEase(engine::Ease::InBack)
        .OnComplete([self] {
            if (MoreGamesScreen* screen = self.Get())
                screen->OnHideAnimationComplete();
        });
}

void MoreGamesScreen::OnHideAnimationComplete() {
    UIScreen::Hide();
}

void MoreGamesScreen::OnBackButtonClick(bool deviceButton) {
    UIScreen::OnBackButtonClick(deviceButton);
    UIManager::BackToPreviousScreen();
}
