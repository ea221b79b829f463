#pragma once

#include "engine/Component.h"
#include "services/SocialMedia.h"

// Sits beside a button; the builder binds the button's click to OnClick.
class SocialMediaButton : public engine::Component {
public:
    explicit SocialMediaButton(SocialMedia socialMedia) : socialMedia(socialMedia) {}

    void OnClick();
    SocialMedia GetSocialMedia() const { return socialMedia; }

private:
    SocialMedia socialMedia;
};
