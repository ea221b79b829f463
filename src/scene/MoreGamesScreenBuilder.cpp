/*
 * Builds the screen that presents other games and the social pages. Everything below the header
 * sits in one panel: three cards stacked from the top, then a row of four buttons. The screen
 * component receives the texts and the panel, but the play and social buttons do not report to it.
 * Each of those carries a component of its own that knows its game or page and handles the click,
 * so only the back button is wired to the screen.
 */
#include "scene/MoreGamesScreenBuilder.h"

#include "scene/ScreenParts.h"
#include "scene/kit/Kit.h"
#include "scene/kit/Palette.h"
#include "services/PlayGameButton.h"
#include "services/SocialMediaButton.h"
#include "ui/MoreGamesScreen.h"

using engine::Color;
using engine::GameObject;
using engine::Text;
using engine::TextAnchor;

namespace {

// The cards and the social row are laid out against this width and stacked by CardHeight and
// CardGap. PanelHeight is not derived from them: the social row ends at 1340 + 110 = 1450, inside
// 1560, and a fourth card would not fit.
constexpr float PanelWidth = 1000.0f;
constexpr float PanelHeight = 1560.0f;
constexpr float CardHeight = 400.0f;
constexpr float CardGap = 40.0f;
constexpr float CardPadding = 40.0f;

// References to the texts of one card, which outlive the building function because they refer to
// components and not to locals.
struct GameCard {
    Text& title;
    Text& description;
    Text& play;
};

// Rows inside a card are fixed: the title covers 30 to 110, the description 120 to 240 and the
// button 260 to 370 of the 400 available. The texts are 1000 - 80 = 920 wide.
GameCard BuildGameCard(GameObject& panel, const char* name, GameName gameName, float top) {
    GameObject& card = Kit::Card(panel, name, 0.0f, top, PanelWidth, CardHeight);
    const float inner = PanelWidth - 2 * CardPadding;
    Text& title = ScreenParts::FitTextBox(card, "Title", CardPadding, 30.0f, inner, 80.0f, 54, Palette::INK,
                                          TextAnchor::MiddleLeft, true);
    Text& description = ScreenParts::FitTextBox(card, "Description", CardPadding, 120.0f, inner, 120.0f, 40,
                                                Palette::INK, TextAnchor::UpperLeft);
    // Aligned to the right padding: 1000 - 40 - 360 puts the left edge at 600 and the right edge
    // at 960.
    auto [button, play] = ScreenParts::TextButton(card, "PlayButton", PanelWidth - CardPadding - 360.0f,
                                                  260.0f, 360.0f, 110.0f, Palette::ACCENT, 44, 16.0f);
    // The launcher lives on the button's own object and is told its game here, so one handler
    // serves all three cards.
    auto& launcher = button.GetGameObject().AddComponent<PlayGameButton>(gameName);
    Kit::OnClick(button, launcher, &PlayGameButton::OnClick);
    return {title, description, play};
}

// The caption is given here as fixed text, so unlike the card texts it is not passed on to the
// screen.
void BuildSocialButton(GameObject& panel, const char* name, const char* caption, SocialMedia socialMedia,
                       float left, float top, float width) {
    engine::Button& button =
        ScreenParts::PlainButton(panel, name, left, top, width, 110.0f, Palette::BACKGROUND_LIGHT);
    ScreenParts::FitText(button.GetGameObject(), caption, 36, Color::White(), TextAnchor::MiddleCenter, true,
                         12.0f);
    auto& link = button.GetGameObject().AddComponent<SocialMediaButton>(socialMedia);
    Kit::OnClick(button, link, &SocialMediaButton::OnClick);
}

}  // namespace

MoreGamesScreen& MoreGamesScreenBuilder::Build(GameObject& screenObject) {
    ScreenParts::Header header = ScreenParts::BackgroundAndHeader(screenObject, true);
    auto& screen = screenObject.AddComponent<MoreGamesScreen>();

    // Centred pivot, so the panel pops open from its middle.
    GameObject& panel = ScreenParts::CentredBox(screenObject, "Container", ScreenParts::ContentTop + 20.0f,
                                                PanelWidth, PanelHeight);
    engine::RectTransform& rect = panel.GetRectTransform();
    rect.SetPivot({0.5f, 0.5f});
    // CentredBox placed the panel by its top edge, and the position refers to the pivot. With the
    // pivot now in the middle, the position must go down by half the height: 230 + 20 + 780 =
    // 1030. Without this step the panel would stand 780 too high.
    rect.SetAnchoredPositionY(-(ScreenParts::ContentTop + 20.0f + PanelHeight / 2));

    GameCard a = BuildGameCard(panel, "GameA", GameName::GameA, 0.0f);
    GameCard b = BuildGameCard(panel, "GameB", GameName::GameB, CardHeight + CardGap);
    GameCard c = BuildGameCard(panel, "GameC", GameName::GameC, 2 * (CardHeight + CardGap));

    // Three cards with their gaps take 3 * 440 = 1320, and 20 more puts the row at 1340.
    const float socialTop = 3 * (CardHeight + CardGap) + 20.0f;
    constexpr float gap = 20.0f;
    // Four equal buttons share what three gaps leave: (1000 - 60) / 4 = 235. Their lefts are 0,
    // 255, 510 and 765, and the last one ends exactly at the panel's edge.
    const float width = (PanelWidth - 3 * gap) / 4;
    BuildSocialButton(panel, "AppStore", "App Store", SocialMedia::AppStore, 0.0f, socialTop, width);
    BuildSocialButton(panel, "GooglePlay", "Google Play", SocialMedia::GooglePlay, width + gap, socialTop,
                      width);
    BuildSocialButton(panel, "Instagram", "Instagram", SocialMedia::Instagram, 2 * (width + gap), socialTop,
                      width);
    BuildSocialButton(panel, "Twitter", "Twitter", SocialMedia::Twitter, 3 * (width + gap), socialTop, width);

    // The card texts are stored by address for the screen to fill in. The container is the panel
    // with the centred pivot set above.
    screen.parts = {.titleText = &header.title,
                    .gameaTitleText = &a.title,
                    .gameaDescriptionText = &a.description,
                    .gameaPlayButtonText = &a.play,
                    .gamebTitleText = &b.title,
                    .gamebDescriptionText = &b.description,
                    .gamebPlayButtonText = &b.play,
                    .gamecTitleText = &c.title,
                    .gamecDescriptionText = &c.description,
                    .gamecPlayButtonText = &c.play,
                    .container = &panel};
    Kit::OnClick(*header.back, screen, &MoreGamesScreen::OnBackButtonClick, false);
    return screen;
}
