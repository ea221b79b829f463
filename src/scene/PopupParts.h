#pragma once

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "uikit/PopupScreen.h"

// What every popup is made of: a dimming image over the whole screen and a cream panel in the middle that
// springs in and slides away.
class PopupParts {
public:
    static constexpr float FadeAlpha = 0.65f;

    struct Frame {
        engine::Image& fade;
        engine::GameObject& panel;
        engine::CanvasGroup& panelFader;
    };
    // Builds the frame under the popup's object and hands its parts to the popup base.
    static Frame Build(engine::GameObject& screen, PopupScreen& popup, float width, float height);
    // A round close button at the panel's top right.
    static engine::Button& CloseButton(engine::GameObject& panel, float panelWidth);
};
