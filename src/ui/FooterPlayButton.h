#pragma once

#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "ui/InfoBalloon.h"
#include "ui/ScreenFooterButton.h"

// The footer's play button: its balloon invites to the next stage once the button has slid in, but only
// while the button can be pressed.
class FooterPlayButton : public ScreenFooterButton {
public:
    void SetNextStageBalloon(InfoBalloon* balloon) { nextStageBalloon.Reset(balloon); }
    void SetButton(engine::Button* value) { button.Reset(value); }

    void Hide() override;
    void PlayShowAnimation(float delay) override;
    void PlayHideAnimation(float delay) override;
    void EnableClick();
    void DisableClick();

protected:
    void OnShowComplete() override;

private:
    void ShowBalloon();
    void HideBalloon();

    engine::Ref<InfoBalloon> nextStageBalloon;
    engine::Ref<engine::Button> button;
};
