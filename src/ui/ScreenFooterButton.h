#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

// One button of a footer bar; it slides up into place and down out of sight.
class ScreenFooterButton : public engine::Component {
public:
    static constexpr float HiddenY = -500.0f;
    static constexpr float SlideFromY = -300.0f;
    static constexpr float SlideDuration = 0.5f;

    // The rectangle that slides; where it stands now is its place in the bar, which the slides' heights
    // count from.
    void SetButtonRect(engine::GameObject* rect);

    void Show();
    virtual void Hide();
    bool IsVisible() const;
    virtual void PlayShowAnimation(float delay);
    virtual void PlayHideAnimation(float delay);
    engine::GameObject* GetButtonRect() const { return buttonRect.Get(); }

protected:
    virtual void OnShowComplete() {}

    engine::Ref<engine::GameObject> buttonRect;
    float restY = 0.0f;
};
