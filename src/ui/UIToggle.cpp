/*
 * Keeps a switch's value, colours, knob and listeners in step. Code sets the value through Init or
 * SetValue, the player through OnPointerClick, and both paths end in OnValueChanged, which redraws
 * first and then raises ToggleValueChanged. Show writes the label and binds the knob; until it has
 * run, Redraw changes colours only.
 */
#include "ui/UIToggle.h"

#include "alphabet/SoundManager.h"
#include "engine/Tween.h"
#include "localization/LocalizationManager.h"
#include "localization/TextCase.h"

namespace tween = engine::tween;

void UIToggle::Init(const std::string& value, bool enabled, bool localized) {
    label = value;
    useLocalization = localized;
    // Set silently, because OnValueChanged below raises this class's own event, even when the
    // value is the one it already had.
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
    // The base class decides whether the click flips the value; when it does not, there is neither
    // a sound nor an event.
    if (GetIsOn() != before)
        OnToggleClick();
}

void UIToggle::OnToggleClick() {
    if (SoundManager* sound = SoundManager::GetInstance())
        sound->PlayClickSound();
    OnValueChanged();
}

void UIToggle::Show() {
    if (parts.checkImageBorder)
        checkRect.Reset(&parts.checkImageBorder->GetGameObject());
    if (parts.labelText)
        parts.labelText->SetText(
            TextCase::ToUpper(useLocalization ? LocalizationManager::GetText(label) : label));
    Redraw();
}

void UIToggle::OnValueChanged() {
    Redraw();
    ToggleValueChanged.Invoke(GetIsOn());
}

void UIToggle::Redraw() {
    bool on = GetIsOn();
    if (parts.labelText)
        parts.labelText->SetColor(on ? parts.toggleConfig.enabledLabelColor
                                     : parts.toggleConfig.disabledLabelColor);
    if (parts.checkImage)
        parts.checkImage->SetColor(on ? parts.toggleConfig.enabledCheckColor
                                      : parts.toggleConfig.disabledCheckColor);
    if (parts.checkImageBorder)
        parts.checkImageBorder->SetColor(on ? parts.toggleConfig.enabledCheckBorderColor
                                            : parts.toggleConfig.disabledCheckBorderColor);
    engine::GameObject* knob = checkRect.Get();
    if (knob == nullptr)
        return;
    tween::Cancel(*knob);
    // The offset is measured from the centre: with 30, the knob goes to x = 30 when on and to -30
    // when off.
    float x = on ? parts.toggleConfig.checkPositionOffset : -parts.toggleConfig.checkPositionOffset;
    tween::MoveX(*knob, x, parts.toggleConfig.animationDuration).SetEase(engine::Ease::OutQuad);
}
