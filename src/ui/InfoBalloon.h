#pragma once

#include "engine/Component.h"

// A hint balloon that bobs up and down while shown.
class InfoBalloon : public engine::Component {
public:
    static constexpr float BobHeight = 15.0f;
    static constexpr float BobDuration = 0.35f;

    void Show();
    void Hide();
    float GetStartPositionY() const { return startPositionY; }

protected:
    void Awake() override;

private:
    float startPositionY = 0.0f;
    float endPositionY = 0.0f;
};
