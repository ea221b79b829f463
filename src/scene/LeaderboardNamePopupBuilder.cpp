/*
 * Lays out the popup that asks which name to show on the leaderboard, and connects its two answers
 * to LeaderboardNamePopup. The component is added first because the shared popup frame is built
 * around it; the contents then go into the frame's panel from top to bottom, and the handlers are
 * attached last.
 */
#include "scene/LeaderboardNamePopupBuilder.h"

#include "scene/PopupParts.h"
#include "scene/ScreenParts.h"
#include "social/LeaderboardNamePopup.h"

using engine::GameObject;
using engine::TextAnchor;

namespace {

constexpr float Margin = 60.0f;
// 900 - 2 * 60 = 780, the width of the captions and the name field.
constexpr float Inner = LeaderboardNamePopupBuilder::Width - 2.0f * Margin;

// The bold flag decides two things: bold captions are also upper case, the others keep their text
// as written.
void Caption(GameObject& panel, const char* name, const char* key, float top, float height, int size,
             bool bold) {
    GameObject& box = Kit::Box(panel, name, Margin, top, Inner, height);
    ScreenParts::Caption(box, key, bold ? LocalizedText::Case::Upper : LocalizedText::Case::AsWritten, size,
                         Palette::INK, TextAnchor::MiddleCenter, bold);
}

}  // namespace

LeaderboardNamePopup& LeaderboardNamePopupBuilder::Build(GameObject& screenObject) {
    auto& popup = screenObject.AddComponent<LeaderboardNamePopup>();
    PopupParts::Frame frame = PopupParts::Build(screenObject, popup, Width, Height);
    GameObject& panel = frame.panel;
    Caption(panel, "Title", "leaderboard.name-title", 60.0f, 120.0f, 58, true);
    Caption(panel, "Description", "leaderboard.name-public", 200.0f, 250.0f, 42, false);
    engine::InputField& field = ScreenParts::TextField(panel, "NameField", Margin, 480.0f, Inner, 130.0f, 52);
    // The buttons are inset 30 more than the field, so they are 720 wide. They span 670 to 820 and
    // 850 to 1000, leaving 60 of the panel's 1060 below.
    auto [show, showText] = ScreenParts::TextButton(panel, "ShowButton", Margin + 30.0f, 670.0f,
                                                    Inner - 60.0f, 150.0f, Palette::ACCENT, 50, 20.0f);
    showText.GetGameObject().AddComponent<LocalizedText>("leaderboard.name-show", LocalizedText::Case::Upper);
    auto [later, laterText] = ScreenParts::TextButton(panel, "NotNowButton", Margin + 30.0f, 850.0f,
                                                      Inner - 60.0f, 150.0f, Palette::BACKGROUND, 50, 20.0f);
    laterText.GetGameObject().AddComponent<LocalizedText>("leaderboard.name-not-now",
                                                          LocalizedText::Case::Upper);
    popup.parts = {.nameField = &field};
    // Showing the name is the popup's main action; declining needs its own button.
    popup.SetMainAction(&show);
    Kit::OnClick(show, popup, &LeaderboardNamePopup::OnShowButtonClick);
    Kit::OnClick(later, popup, &LeaderboardNamePopup::OnNotNowButtonClick);
    return popup;
}
