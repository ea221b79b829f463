/*
 * Builds the about screen and the exit and rating popups as trees of child objects, then wires
 * them to their controllers. Each builder adds the controller component, creates the texts and
 * buttons, stores their addresses in the controller's parts and connects the clicks. Most texts
 * are created empty and left to the controller to fill, while the credits are written here because
 * they are the same in every language. The helpers fix the shared margins and text styles, so a
 * builder chooses little more than tops, heights and colours.
 */
#include "scene/MinorScreenBuilders.h"

#include "engine/ui/Sprite.h"
#include "scene/PopupParts.h"
#include "scene/ScreenParts.h"
#include "ui/AboutUsScreen.h"
#include "ui/ExitPopup.h"
#include "ui/LocalizedText.h"
#include "ui/RatePopup.h"

using engine::Color;
using engine::GameObject;
using engine::Text;
using engine::TextAnchor;

namespace {

// Left edge of the headings that stand directly on the screen. With Width it spans 80 to 1000, the
// same span the two support buttons cover together.
constexpr float Left = 80.0f;
constexpr float Width = 920.0f;

// A gold title directly on the screen background. It starts empty, and the caller keeps the
// reference so that the screen can fill it in.
Text& Heading(GameObject& screen, const char* name, float top) {
    return ScreenParts::FitTextBox(screen, name, Left, top, Width, 70.0f, 46, Palette::GOLD,
                                   TextAnchor::MiddleCenter, true);
}

// A title inside the credits card, measured from the card's own corner, so its left is 40 rather
// than Left.
Text& CreditTitle(GameObject& card, const char* name, float top) {
    return ScreenParts::FitTextBox(card, name, 40.0f, top, 920.0f, 70.0f, 46, Palette::ACCENT,
                                   TextAnchor::MiddleCenter, true);
}

// Unlike the title helpers this one takes its wording. FitTextBox always starts a text empty, so
// the value is set afterwards.
Text& Body(GameObject& parent, const char* name, float left, float top, float width, float height,
           std::string value, const Color& color, int size = 40) {
    Text& text = ScreenParts::FitTextBox(parent, name, left, top, width, height, size, color,
                                         TextAnchor::MiddleCenter, false);
    text.SetText(std::move(value));
    return text;
}

// The exit and rating popups: one panel width, texts across it and two choices under them.
constexpr float PopupWidth = 880.0f;

// Leaves 60 on each side of the panel: 880 - 120 gives a text 760 wide.
Text& PopupText(GameObject& panel, const char* name, float top, float height, int size, const Color& color,
                bool bold) {
    return ScreenParts::FitTextBox(panel, name, 60.0f, top, PopupWidth - 120.0f, height, size, color,
                                   TextAnchor::MiddleCenter, bold);
}

// Choices are inset by 90 on each side, so 880 - 180 makes them 700 wide. The height is always
// 150, which callers need when they space the tops.
ScreenParts::CaptionedButton PopupChoice(GameObject& panel, const char* name, float top, const Color& color) {
    return ScreenParts::TextButton(panel, name, 90.0f, top, PopupWidth - 180.0f, 150.0f, color, 50, 20.0f);
}

}  // namespace

AboutUsScreen& MinorScreenBuilders::BuildAboutUs(GameObject& screenObject) {
    ScreenParts::Header header = ScreenParts::BackgroundAndHeader(screenObject, true);
    auto& screen = screenObject.AddComponent<AboutUsScreen>();

    // Tops inside the card are fixed by hand. The last box ends at 850 + 220 = 1070, within the
    // 1120 given here, so a taller credit means moving everything below it and the support section
    // too.
    GameObject& card = Kit::Card(screenObject, "Credits", ScreenParts::ContentTop, 1120.0f);
    Text& design = CreditTitle(card, "GameDesignTitle", 40.0f);
    Body(card, "GameDesign", 40.0f, 110.0f, 920.0f, 70.0f, Studio, Palette::INK);
    Text& development = CreditTitle(card, "GameDevelopmentTitle", 220.0f);
    Body(card, "GameDevelopment", 40.0f, 290.0f, 920.0f, 70.0f, Studio, Palette::INK);
    Body(card, "Fonts", 40.0f, 380.0f, 920.0f, 150.0f, FontCredit, Palette::INK, 36);
    Text& voices = CreditTitle(card, "VoicesTitle", 580.0f);
    Body(card, "Voices", 40.0f, 650.0f, 920.0f, 150.0f, VoiceCredit, Palette::INK, 36);
    // Left empty because the LocalizedText on the same object supplies the wording from its key.
    // That is why this text is not handed to the screen.
    Body(card, "Licences", 40.0f, 850.0f, 920.0f, 220.0f, "", Palette::INK_MUTED, 32)
        .GetGameObject()
        .AddComponent<LocalizedText>("about-us.licences", LocalizedText::Case::AsWritten);

    Text& support = Heading(screenObject, "SupportUsTitle", 1410.0f);
    // CaptionedButton holds references, so these names stand for the button and caption components
    // themselves, and taking their address below does not point at a local. The two buttons cover
    // 80 to 520 and 560 to 1000, with a gap of 40.
    auto [review, reviewText] = ScreenParts::TextButton(screenObject, "ReviewButton", 80.0f, 1510.0f, 440.0f,
                                                        150.0f, Palette::ACCENT, 44, 20.0f);
    auto [share, shareText] = ScreenParts::TextButton(screenObject, "ShareButton", 560.0f, 1510.0f, 440.0f,
                                                      150.0f, Palette::BACKGROUND_LIGHT, 44, 20.0f);

    // Only the texts whose wording the screen must set are handed over. The studio name and the
    // credits stay out because they are already final.
    screen.parts = {.titleText = &header.title,
                    .gameDesignTitleText = &design,
                    .gameDevelopmentTitleText = &development,
                    .gameVoicesTitleText = &voices,
                    .supportUsTitleText = &support,
                    .reviewButtonText = &reviewText,
                    .shareButtonText = &shareText};
    Kit::OnClick(review, screen, &AboutUsScreen::OnReviewButtonClick);
    Kit::OnClick(share, screen, &AboutUsScreen::OnShareButtonClick);
    // header.back is set only because the header was asked for with a back button. With false
    // above, it would be nullptr and could not be dereferenced.
    Kit::OnClick(*header.back, screen, &AboutUsScreen::OnBackButtonClick);
    return screen;
}

ExitPopup& MinorScreenBuilders::BuildExitPopup(GameObject& screenObject) {
    // The popup component has to exist before the frame, because PopupParts::Build hands it the
    // fade, the panel and the fader.
    auto& popup = screenObject.AddComponent<ExitPopup>();
    PopupParts::Frame frame = PopupParts::Build(screenObject, popup, PopupWidth, 820.0f);
    GameObject& panel = frame.panel;
    Text& title = PopupText(panel, "Title", 60.0f, 110.0f, 60, Palette::INK, true);
    Text& description = PopupText(panel, "Description", 190.0f, 200.0f, 44, Palette::INK, false);
    // The choices cover 420 to 570 and 600 to 750, leaving 70 free at the bottom of the 820 panel.
    auto [keep, keepText] = PopupChoice(panel, "KeepPlayingButton", 420.0f, Palette::ACCENT);
    auto [leave, leaveText] = PopupChoice(panel, "TakeBreakButton", 600.0f, Palette::BACKGROUND);
    popup.parts = {.titleText = &title,
                   .descriptionText = &description,
                   .keepPlayingButtonText = &keepText,
                   .takeBreakButtonText = &leaveText};
    // Staying in the game is the main action, and its button runs the popup's close handler. Only
    // the other choice goes to the confirm handler.
    popup.SetMainAction(&keep);
    Kit::OnClick(keep, popup, &ExitPopup::OnCloseButtonClick);
    Kit::OnClick(leave, popup, &ExitPopup::OnConfirmButtonClick);
    return popup;
}

RatePopup& MinorScreenBuilders::BuildRatePopup(GameObject& screenObject) {
    auto& popup = screenObject.AddComponent<RatePopup>();
    // The height follows the last choice: it starts at 840, is 150 high and ends at 990, which
    // leaves the same 70 below it as in the exit popup.
    PopupParts::Frame frame = PopupParts::Build(screenObject, popup, PopupWidth, 1060.0f);
    GameObject& panel = frame.panel;
    Text& title = PopupText(panel, "Title", 60.0f, 110.0f, 60, Palette::INK, true);
    Text& subtitle = PopupText(panel, "Subtitle", 180.0f, 80.0f, 44, Palette::ACCENT, true);
    Text& description = PopupText(panel, "Description", 280.0f, 330.0f, 42, Palette::INK, false);
    auto [rate, rateText] = PopupChoice(panel, "ReviewButton", 650.0f, Palette::ACCENT);
    auto [later, laterText] = PopupChoice(panel, "ReviewLaterButton", 840.0f, Palette::BACKGROUND);
    popup.parts = {.titleText = &title,
                   .subtitleText = &subtitle,
                   .descriptionText = &description,
                   .reviewButtonText = &rateText,
                   .reviewLaterButtonText = &laterText};
    popup.SetMainAction(&rate);
    Kit::OnClick(rate, popup, &RatePopup::OnRateButtonClick);
    Kit::OnClick(later, popup, &RatePopup::OnRateLaterButtonClick);
    return popup;
}
