#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

// The effects and voices volumes. A change is heard at once: the slider plays a sample at its new volume.
class AudioSetting : public engine::Component {
public:
    // Dragging plays at most one sample this often.
    static constexpr float PreviewInterval = 0.3f;

    struct Parts {
        engine::Ref<engine::Text> soundEffectsTitleText;
        engine::Ref<engine::Text> voicesTitleText;
        engine::Ref<engine::Slider> soundEffectsVolumeSlider;
        engine::Ref<engine::Slider> voicesVolumeSlider;
    };
    // Filled once by the builder.
    Parts parts;

    void Show();
    void OnSoundEffectsVolumeChange(float value);
    void OnVoicesVolumeChange(float value);
    void RestoreDefault();

private:
    bool PreviewDue(float& last);

    float lastEffectsPreview = -1.0f;
    float lastVoicesPreview = -1.0f;
};
