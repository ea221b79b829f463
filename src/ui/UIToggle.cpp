/*
 * Gives the engine toggle its look, click sound and change event. Clicks that change the state,
 * Init and SetValue all end in OnValueChanged, which redraws first and then tells the listeners.
 * Wire has to come first for the parts to be coloured, and Show must have run with a border image
 * before the knob can slide.
 */
#include "ui/UIToggle.h"

#include "alphabet/SoundManager.h"
#include "engine/Tween.h"
#include "localization/LocalizationManager.h"
#include "localization/TextCase.h"

namespace tween = engine::tween;

void UIToggle::Wire(const Parts& parts) {
    toggleConfig = parts.toggleConfig;
    labelText.Reset(parts.labelText);
    checkImage.Reset(parts.checkImage);
    checkImageBorder.Reset(parts.checkImageBorder);
}

void UIToggle::Init(const std::string& value, bool enabled, bool localized) {
    label = value;
    useLocalization = localized;
    SetIsOnWithoutNotify(enabled);
    OnValueChanged();
}

void UIToggle::SetValue(bool enabled) {
    SetIsOnWithoutNotify(enabled);
    OnValueChanged();
}

void UIToggle::OnPointerClick(engine::PointerEventData& data) {
    bool before = GetIsOn();
    Toggle::OnPointerClick(data);
    // The base class may leave the state as it was; then there is neither a sound nor an event.
    if (GetIsOn() != before)
        OnToggleClick();
}

void UIToggle::OnToggleClick() {
    if (SoundManager* sound = SoundManager::GetInstance())
        sound->PlayClickSound();
    OnValueChanged();
}

void UIToggle::Show() {
    if (checkImageBorder)
        checkRect.Reset(&checkImageBorder->GetGameObject());
    // Looked up here and not in Init, so each Show asks for the localized text again.
    if (labelText)
        labelText->SetText(TextCase::ToUpper(useLocalization ? LocalizationManager::GetText(label) : label));
    Redraw();
}

void UIToggle::OnValueChanged() {
    Redraw();
    ToggleValueChanged.Invoke(GetIsOn());
}

void UIToggle::Redraw() {
    bool on = GetIsOn();
    if (labelText)
        labelText->SetColor(on ? toggleConfig.enabledLabelColor : toggleConfig.disabledLabelColor);
    if (checkImage)
        checkImage->SetColor(on ? toggleConfig.enabledCheckColor : toggleConfig.disabledCheckColor);
    if (checkImageBorder)
        checkImageBorder->SetColor(on ? toggleConfig.enabledCheckBorderColor
                                      : toggleConfig.disabledCheckBorderColor);
    engine::GameObject* knob = checkRect.Get();
    if (knob == nullptr)
        return;
    // A toggle within the animation time must stop the earlier slide, or two tweens would pull the
    // knob to opposite sides.
    tween::Cancel(*knob);
    float x = on ? toggleConfig.checkPositionOffset : -toggleConfig.checkPositionOffset;
    tween::MoveX(*knob, x, toggleConfig.animationDuration).SetEase(engine::Ease::OutQuad);
}
