/*
 * Builds the popup with a play button, a leaderboard button and a close button on a panel of 840
 * by 700. The popup component is created first because the shared frame builder needs it; the
 * panel that comes back is the parent of everything else. The play button carries a padlock drawn
 * from plain shapes, and the popup receives the padlock, the button image and both button colours,
 * which is all it needs to switch between the locked and unlocked looks.
 */
#include "scene/StageOptionsPopupBuilder.h"

#include "engine/ui/Sprite.h"
#include "scene/PopupParts.h"
#include "scene/ScreenParts.h"
#include "ui/StageOptionsPopup.h"

using engine::Color;
using engine::GameObject;
using engine::Text;
using engine::TextAnchor;

// Returns the component added to screenObject. Both large buttons are inset 90 on each side, so
// they are 660 wide, and the 40 units between them come from 240 + 170 = 410 against a second top
// of 450.
StageOptionsPopup& StageOptionsPopupBuilder::Build(GameObject& screenObject) {
    constexpr float width = 840.0f;
    constexpr float height = 700.0f;
    auto& popup = screenObject.AddComponent<StageOptionsPopup>();
    PopupParts::Frame frame = PopupParts::Build(screenObject, popup, width, height);
    GameObject& panel = frame.panel;
    engine::Button& close = PopupParts::CloseButton(panel, width);
    Text& title = ScreenParts::FitTextBox(panel, "Title", 140.0f, 60.0f, width - 280.0f, 120.0f, 64,
                                          Palette::INK, TextAnchor::MiddleCenter, true);

    engine::Button& play =
        ScreenParts::PlainButton(panel, "PlayButton", 90.0f, 240.0f, width - 180.0f, 170.0f, Palette::ACCENT);
    // The caption keeps 130 free on both sides, 130 + 400 + 130 = 660, so it is centred on the
    // button and still clears the padlock, which ends at 40 + 70 = 110.
    Text& playText = ScreenParts::FitTextBox(play.GetGameObject(), "Caption", 130.0f, 0.0f, width - 440.0f,
                                             170.0f, 56, Color::White(), TextAnchor::MiddleCenter, true);
    GameObject& lockIcon = Kit::Box(play.GetGameObject(), "Lock", 40.0f, 45.0f, 70.0f, 80.0f);
    // The shackle's radius of 23 is half its width, which rounds its top into an arch. The hole is
    // inset by 10 on the left, right and top, which leaves a band 10 thick.
    GameObject& shackle = Kit::Box(lockIcon, "Shackle", 12.0f, 0.0f, 46.0f, 50.0f);
    Kit::Paint(shackle, engine::Sprite::RoundedRectangle(23.0f), Color::White()).SetRaycastTarget(false);
    GameObject& hole = Kit::Box(shackle, "Inside", 10.0f, 10.0f, 26.0f, 50.0f);
    // The hole is a filled shape, not a cut-out, so its colour must equal lockButtonColor below to
    // look like the button showing through. Raycasts are off on all the padlock's shapes, so they
    // don't take presses meant for the button.
    Kit::Paint(hole, engine::Sprite::RoundedRectangle(13.0f), Palette::LOCKED).SetRaycastTarget(false);
    // The body spans 30 to 80 and overlaps the foot of the shackle. The hole reaches down to 60,
    // past the shackle's end at 50, and finishes behind the body.
    GameObject& body = Kit::Box(lockIcon, "Body", 0.0f, 30.0f, 70.0f, 50.0f);
    Kit::Paint(body, engine::Sprite::RoundedRectangle(12.0f), Color::White()).SetRaycastTarget(false);

    auto [leaderboard, leaderboardText] = ScreenParts::TextButton(
        panel, "LeaderboardButton", 90.0f, 450.0f, width - 180.0f, 170.0f, Palette::BACKGROUND, 56, 30.0f);

    // The button is built in the unlocked colour while the padlock is left active, so the popup
    // has to set both to match the stage.
    popup.parts = {.title = &title,
                   .playButtonText = &playText,
                   .leaderboardButtonText = &leaderboardText,
                   .playButtonImage = play.GetGameObject().GetComponent<engine::Image>(),
                   .unlockButtonColor = Palette::ACCENT,
                   .lockButtonColor = Palette::LOCKED,
                   .lockIcon = &lockIcon};
    Kit::OnClick(close, popup, &StageOptionsPopup::OnCloseButtonClick);
    popup.SetMainAction(&play);
    Kit::OnClick(play, popup, &StageOptionsPopup::OnPlayButtonClick);
    Kit::OnClick(leaderboard, popup, &StageOptionsPopup::OnLeaderboardButtonClick);
    return popup;
}
