#include "scene/MinorScreenBuilders.h"

#include "engine/ui/Sprite.h"
#include "scene/PopupParts.h"
#include "scene/ScreenParts.h"
#include "ui/AboutUsScreen.h"
#include "ui/ExitPopup.h"
#include "ui/LocalizedText.h"
#include "ui/RatePopup.h"
#include "ui/ScreenColors.h"

using engine::Color;
using engine::GameObject;
using engine::Text;
using engine::TextAnchor;

namespace {

constexpr float Left = 80.0f;
constexpr float Width = 920.0f;

Text& Heading(GameObject& screen, const char* name, float top) {
    return ScreenParts::FitTextBox(screen, name, Left, top, Width, 70.0f, 46, Palette::GOLD,
                                   TextAnchor::MiddleCenter, true);
}

Text& Body(GameObject& parent, const char* name, float left, float top, float width, float height,
           std::string value, const Color& color, int size = 40) {
    Text& text = ScreenParts::FitTextBox(parent, name, left, top, width, height, size, color,
                                         TextAnchor::MiddleCenter, false);
    text.SetText(std::move(value));
    return text;
}

}  // namespace

Com::BriskoGameStudio::UI::Screens::UIScreen& MinorScreenBuilders::BuildAboutUs(GameObject& screenObject) {
    ScreenParts::Header header = ScreenParts::BackgroundAndHeader(screenObject, true);
    auto& screen = screenObject.AddComponent<AboutUsScreen>();

    GameObject& card = Kit::Card(screenObject, "Credits", ScreenParts::ContentTop, 1120.0f);
    Text& design = ScreenParts::FitTextBox(card, "GameDesignTitle", 40.0f, 40.0f, 920.0f, 70.0f, 46,
                                           Palette::ACCENT, TextAnchor::MiddleCenter, true);
    Body(card, "GameDesign", 40.0f, 110.0f, 920.0f, 70.0f, Studio, Palette::INK);
    Text& development = ScreenParts::FitTextBox(card, "GameDevelopmentTitle", 40.0f, 220.0f, 920.0f, 70.0f,
                                                46, Palette::ACCENT, TextAnchor::MiddleCenter, true);
    Body(card, "GameDevelopment", 40.0f, 290.0f, 920.0f, 70.0f, Studio, Palette::INK);
    Body(card, "Fonts", 40.0f, 380.0f, 920.0f, 150.0f, FontCredit, Palette::INK, 36);
    Text& voices = ScreenParts::FitTextBox(card, "VoicesTitle", 40.0f, 580.0f, 920.0f, 70.0f, 46,
                                           Palette::ACCENT, TextAnchor::MiddleCenter, true);
    Body(card, "Voices", 40.0f, 650.0f, 920.0f, 150.0f, VoiceCredit, Palette::INK, 36);
    Body(card, "Licences", 40.0f, 850.0f, 920.0f, 220.0f, "", ScreenColors::Locked, 32)
        .GetGameObject()
        .AddComponent<LocalizedText>("about-us.licences", LocalizedText::Case::AsWritten);

    Text& support = Heading(screenObject, "SupportUsTitle", 1410.0f);
    auto [review, reviewText] = ScreenParts::TextButton(screenObject, "ReviewButton", 80.0f, 1510.0f, 440.0f,
                                                        150.0f, Palette::ACCENT, 44, 20.0f);
    auto [share, shareText] = ScreenParts::TextButton(screenObject, "ShareButton", 560.0f, 1510.0f, 440.0f,
                                                      150.0f, ScreenColors::BackgroundLight, 44, 20.0f);

    screen.Wire({.titleText = &header.title,
                 .gameDesignTitleText = &design,
                 .gameDevelopmentTitleText = &development,
                 .gameVoicesTitleText = &voices,
                 .supportUsTitleText = &support,
                 .reviewButtonText = &reviewText,
                 .shareButtonText = &shareText});
    Kit::OnClick(review, screen, &AboutUsScreen::OnReviewButtonClick);
    Kit::OnClick(share, screen, &AboutUsScreen::OnShareButtonClick);
    Kit::OnClick(*header.back, screen, &AboutUsScreen::OnBackButtonClick);
    return screen;
}

Com::BriskoGameStudio::UI::Screens::UIScreen& MinorScreenBuilders::BuildExitPopup(GameObject& screenObject) {
    constexpr float width = 880.0f;
    constexpr float height = 820.0f;
    PopupParts::Frame frame = PopupParts::Build(screenObject, width, height);
    auto& popup = screenObject.AddComponent<ExitPopup>();
    PopupParts::Wire(popup, frame);
    GameObject& panel = frame.panel;
    Text& title = ScreenParts::FitTextBox(panel, "Title", 60.0f, 60.0f, width - 120.0f, 110.0f, 60,
                                          Palette::INK, TextAnchor::MiddleCenter, true);
    Text& description = ScreenParts::FitTextBox(panel, "Description", 60.0f, 190.0f, width - 120.0f, 200.0f,
                                                44, Palette::INK, TextAnchor::MiddleCenter);
    auto [keep, keepText] = ScreenParts::TextButton(panel, "KeepPlayingButton", 90.0f, 420.0f, width - 180.0f,
                                                    150.0f, Palette::ACCENT, 50, 20.0f);
    auto [leave, leaveText] = ScreenParts::TextButton(panel, "TakeBreakButton", 90.0f, 600.0f, width - 180.0f,
                                                      150.0f, Palette::BACKGROUND, 50, 20.0f);
    popup.Wire({.titleText = &title,
                .descriptionText = &description,
                .keepPlayingButtonText = &keepText,
                .takeBreakButtonText = &leaveText});
    Kit::OnClick(keep, popup, &ExitPopup::OnCloseButtonClick);
    Kit::OnClick(leave, popup, &ExitPopup::OnConfirmButtonClick);
    return popup;
}

Com::BriskoGameStudio::UI::Screens::UIScreen& MinorScreenBuilders::BuildRatePopup(GameObject& screenObject) {
    constexpr float width = 880.0f;
    constexpr float height = 1060.0f;
    PopupParts::Frame frame = PopupParts::Build(screenObject, width, height);
    auto& popup = screenObject.AddComponent<RatePopup>();
    PopupParts::Wire(popup, frame);
    GameObject& panel = frame.panel;
    Text& title = ScreenParts::FitTextBox(panel, "Title", 60.0f, 60.0f, width - 120.0f, 110.0f, 60,
                                          Palette::INK, TextAnchor::MiddleCenter, true);
    Text& subtitle = ScreenParts::FitTextBox(panel, "Subtitle", 60.0f, 180.0f, width - 120.0f, 80.0f, 44,
                                             Palette::ACCENT, TextAnchor::MiddleCenter, true);
    Text& description = ScreenParts::FitTextBox(panel, "Description", 60.0f, 280.0f, width - 120.0f, 330.0f,
                                                42, Palette::INK, TextAnchor::MiddleCenter);
    auto [rate, rateText] = ScreenParts::TextButton(panel, "ReviewButton", 90.0f, 650.0f, width - 180.0f,
                                                    150.0f, Palette::ACCENT, 50, 20.0f);
    auto [later, laterText] = ScreenParts::TextButton(panel, "ReviewLaterButton", 90.0f, 840.0f,
                                                      width - 180.0f, 150.0f, Palette::BACKGROUND, 50, 20.0f);
    popup.Wire({.titleText = &title,
                .subtitleText = &subtitle,
                .descriptionText = &description,
                .reviewButtonText = &rateText,
                .reviewLaterButtonText = &laterText});
    Kit::OnClick(rate, popup, &RatePopup::OnRateButtonClick);
    Kit::OnClick(later, popup, &RatePopup::OnRateLaterButtonClick);
    return popup;
}
