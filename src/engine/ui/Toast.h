#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"

namespace engine {

class CanvasGroup;

// A short notice over everything else: it fades in, stays a few seconds, fades out and removes itself.
// Taps pass through it to what lies below. It lives with the objects that survive scene loads, so a
// notice raised while a scene changes is still read to the end. One at a time: a new one replaces the
// one showing.
class Toast : public Component {
public:
    static constexpr float DEFAULT_SECONDS = 4.0f;
    static constexpr float FADE_SECONDS = 0.3f;

    static Toast& Show(std::string text, float seconds = DEFAULT_SECONDS);
    // The notice on screen, or nullptr.
    static Toast* GetCurrent();

    const std::string& GetText() const;
    float GetAlpha() const;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Build(std::string text, float seconds);

    CanvasGroup* group = nullptr;  // on this object
    Ref<Text> label;
    float shownFor = 0.0f;
    float duration = DEFAULT_SECONDS;
    int shownInFrame = -1;
};

}  // namespace engine
