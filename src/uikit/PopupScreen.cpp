/*
 * Animates a popup's entrance and exit around the plain show and hide of UIScreen. Init records
 * the panel's resting height and the dimming's full alpha, and the animations start from or return
 * to these two values, so it has to run before the first Show. Hide only starts the exit;
 * OnHideComplete does the real hiding and puts the parts back for the next Show.
 */
#include "uikit/PopupScreen.h"

#include "engine/Tween.h"

namespace tween = engine::tween;

void PopupScreen::Init() {
    UIScreen::Init();
    hidding = false;
    if (engine::GameObject* panel = container.Get())
        defaultContainerPositionY = panel->GetRectTransform().GetAnchoredPosition().y;
    if (engine::Image* dimming = fade.Get())
        fadeDefaultAlphaValue = dimming->GetColor().a;
}

void PopupScreen::Show(UIScreenParameterPtr parameters) {
    hidding = false;
    SetPanelInteractable(true);
    // The tween outlives this call, so its callback holds a Ref and does nothing if the popup is
    // gone by then.
    engine::Ref<PopupScreen> self(this);
    if (engine::GameObject* panel = container.Get()) {
        // A slide-out left running would end in OnHideComplete and deactivate the popup that has
        // just been shown again.
        tween::Cancel(*panel);
        // Shown again in the middle of its slide-out: start from where the panel rests.
        panel->GetRectTransform().SetAnchoredPositionY(defaultContainerPositionY);
        panel->GetRectTransform().SetLocalScale(ShowScaleFrom);
        tween::Scale(*panel, 1.0f, ShowDuration)
            .SetFrom(engine::Vector2{ShowScaleFrom, ShowScaleFrom})
            .SetEase(engine::Ease::OutBack)
            .OnComplete([self] {
                if (PopupScreen* popup = self.Get())
                    popup->OnShowAnimationComplete();
            });
    }
    if (engine::CanvasGroup* group = containerFader.Get())
        group->SetAlpha(1.0f);
    if (engine::Image* dimming = fade.Get()) {
        // A hide fade still running would fight this one.
        tween::Cancel(dimming->GetGameObject());
        dimming->SetAlpha(0.0f);
        tween::Alpha(*dimming, dimming->GetGameObject(), fadeDefaultAlphaValue, FadeDuration).SetFrom(0.0f);
    }
    UIScreen::Show(std::move(parameters));
}

void PopupScreen::Hide() {
    hidding = true;
    SetPanelInteractable(false);
    if (engine::Image* dimming = fade.Get()) {
        tween::Cancel(dimming->GetGameObject());
        tween::Alpha(*dimming, dimming->GetGameObject(), 0.0f, FadeDuration).SetFrom(fadeDefaultAlphaValue);
    }
    engine::GameObject* panel = container.Get();
    // With no panel there is no slide whose end could finish the job, so the popup hides at once
    // and the dimming fade just started is cancelled there.
    if (panel == nullptr) {
        OnHideComplete();
        return;
    }
    tween::Cancel(*panel);
    engine::Ref<PopupScreen> self(this);
    // The target is counted from the resting height, not from where the panel is now: a panel
    // resting at 40 slides to -110.
    tween::MoveY(*panel, defaultContainerPositionY - HideDrop, HideDuration)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([self] {
            if (PopupScreen* popup = self.Get())
                popup->OnHideComplete();
        });
    if (engine::CanvasGroup* group = containerFader.Get()) {
        group->SetAlpha(1.0f);
        tween::Alpha(*group, group->GetGameObject(), HideContainerAlpha, HideDuration).SetFrom(1.0f);
    }
}

void PopupScreen::OnHideComplete() {
    // The base hide comes first, so the panel is put back in place and the dimming returned to
    // full alpha only once the popup is hidden.
    UIScreen::Hide();
    hidding = false;
    SetPanelInteractable(true);
    if (engine::GameObject* panel = container.Get()) {
        tween::Cancel(*panel);
        panel->GetRectTransform().SetAnchoredPositionY(defaultContainerPositionY);
        panel->GetRectTransform().SetLocalScale(1.0f);
    }
    if (engine::CanvasGroup* group = containerFader.Get())
        group->SetAlpha(1.0f);
    if (engine::Image* dimming = fade.Get()) {
        tween::Cancel(dimming->GetGameObject());
        dimming->SetAlpha(fadeDefaultAlphaValue);
    }
}

// The panel's group fader shuts every widget on the panel at once, pointer and keyboard alike.
void PopupScreen::SetPanelInteractable(bool value) {
    if (engine::CanvasGroup* group = containerFader.Get())
        group->SetInteractable(value);
}
