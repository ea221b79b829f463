#pragma once

#include <string>

#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

// The look every switch of the game shares.
struct UIToggleConfig {
    float animationDuration = 0.15f;
    // Distance from the middle: 30 sends the knob to x 30 when on and -30 when off.
    float checkPositionOffset = 30.0f;
    engine::Color enabledLabelColor;
    engine::Color disabledLabelColor;
    engine::Color enabledCheckColor;
    engine::Color disabledCheckColor;
    engine::Color enabledCheckBorderColor;
    engine::Color disabledCheckBorderColor;
};

// An on/off switch with a label and a knob that slides to the side it is on.
class UIToggle : public engine::Toggle {
public:
    // Carries the state; Init and SetValue raise it even when the state stays the same.
    engine::Event<bool> ToggleValueChanged;

    struct Parts {
        UIToggleConfig toggleConfig;
        engine::Ref<engine::Text> labelText;
        engine::Ref<engine::Image> checkImage;
        engine::Ref<engine::Image> checkImageBorder;
    };
    // Filled once by the builder.
    Parts parts;

    void Init(const std::string& label, bool value, bool useLocalization);
    void SetValue(bool enabled);
    void OnToggleClick();
    void Show();

    void OnPointerClick(engine::PointerEventData& data) override;

private:
    void OnValueChanged();
    void Redraw();

    std::string label;
    bool useLocalization = false;
    // The border image's object, set by Show; until then Redraw only changes colours.
    engine::Ref<engine::GameObject> checkRect;
};
