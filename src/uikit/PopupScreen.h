#pragma once

#include "engine/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "uikit/UIScreen.h"

// The game's animated popup: the panel springs in from a slightly larger size while the dimming image fades
// in; on hide the panel slides down and fades while the dimming fades out, and only then is the popup
// deactivated. It stays visible (and IsHidding) during that slide, and takes no input meanwhile: neither a
// tap or key on its panel nor the back key reaches it, so a second tap cannot repeat what the first began.
class PopupScreen : public Com::BriskoGameStudio::UI::Screens::UIScreen {
public:
    using UIScreenParameterPtr = Com::BriskoGameStudio::UI::Screens::UIScreenParameterPtr;

    static constexpr float ShowScaleFrom = 1.15f;
    static constexpr float ShowDuration = 0.35f;
    static constexpr float FadeDuration = 0.15f;
    static constexpr float HideDuration = 0.2f;
    static constexpr float HideDrop = 150.0f;
    static constexpr float HideContainerAlpha = 0.5f;

    PopupScreen() { SetIsPopup(true); }

    void Init() override;
    void Show(UIScreenParameterPtr parameters = nullptr) override;
    void Hide() override;
    virtual void OnShowAnimationComplete() {}

    // Designer references, each optional: the panel, a group fader over it, the full-screen dimming.
    void SetContainer(engine::GameObject* value) { container.Reset(value); }
    void SetContainerFader(engine::CanvasGroup* value) { containerFader.Reset(value); }
    void SetFade(engine::Image* value) { fade.Reset(value); }
    engine::GameObject* GetContainer() const { return container.Get(); }

protected:
    bool IsHidding() const { return hidding; }
    bool TakesInput() const override { return !hidding; }

private:
    void OnHideComplete();
    void SetPanelInteractable(bool value);

    engine::Ref<engine::GameObject> container;
    engine::Ref<engine::CanvasGroup> containerFader;
    engine::Ref<engine::Image> fade;
    float defaultContainerPositionY = 0.0f;
    float fadeDefaultAlphaValue = 1.0f;
    bool hidding = false;
};
