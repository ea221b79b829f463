#pragma once

#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"

// "LOADING", then one, two, three dots and back down to none, one change every 0.35 s.
class LoadingTextAnimation : public engine::Component {
public:
    static constexpr int TotalDots = 3;
    static constexpr float DisplayDotInterval = 0.35f;

    explicit LoadingTextAnimation(engine::Text* loadingText) : loadingText(loadingText) {}

    // Activates the animation with the prefix looked up again; the dot count goes on from where it was.
    void Show();
    void Hide();

    int GetAnimationCount() const { return animationCount; }

protected:
    void Update() override;

private:
    engine::Ref<engine::Text> loadingText;
    float elapsedTime = 0.0f;
    int animationCount = 0;
    bool increasingDots = true;
    std::string loadingTextPrefix;
    // The prefix with 0..3 dots, made once per Show so the steps only pick one.
    std::array<std::string, TotalDots + 1> frames;
};
