/*
 * Builds the stage list screen and, separately, the template for one stage button. The screen
 * holds a scroll view driven by a recycling list, which reuses a fixed number of buttons, and
 * below it a button that leads to the symbol table. The list's numbers and the template's size
 * come from the same constants in the header, so that the places the list works out match the
 * buttons put there. Build does not create any stage button itself.
 */
#include "scene/StageScreenBuilder.h"

#include <vector>

#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"
#include "ingame/Star.h"
#include "scene/PlayParts.h"
#include "scene/ScreenParts.h"
#include "ui/StageScreen.h"

using engine::Color;
using engine::GameObject;
using engine::Sprite;
using engine::Text;
using engine::TextAnchor;

namespace {

constexpr float ListTop = ScreenParts::ContentTop;
constexpr float ListHeight = 1400.0f;
// Three buttons and the two gaps between them: 3 * 280 + 2 * 60 = 960.
constexpr float ListWidth = StageScreenBuilder::Columns * StageScreenBuilder::ButtonWidth +
                            (StageScreenBuilder::Columns - 1) * StageScreenBuilder::SpacingX;

// A padlock out of plain shapes: a ring for the shackle over a rounded body.
GameObject& BuildLock(GameObject& parent, const Color& ink, const Color& hole) {
    // Centred across the button, (280 - 130) / 2 = 75 from each side. The lock covers the same
    // area as the number, which starts at 20 and is 170 high.
    GameObject& lock =
        Kit::Box(parent, "Lock", (StageScreenBuilder::ButtonWidth - 130.0f) / 2.0f, 70.0f, 130.0f, 160.0f);
    GameObject& shackle = Kit::Box(lock, "Shackle", 20.0f, 0.0f, 90.0f, 100.0f);
    Kit::Paint(shackle, Sprite::RoundedRectangle(45.0f), ink).SetRaycastTarget(false);
    // Inset by 18 on three sides and open at the foot, since 18 + 82 = 100 is the shackle's full
    // height. It is painted, not cut out, so the caller must pass the colour that lies behind the
    // lock.
    GameObject& inside = Kit::Box(shackle, "Inside", 18.0f, 18.0f, 54.0f, 82.0f);
    Kit::Paint(inside, Sprite::RoundedRectangle(27.0f), hole).SetRaycastTarget(false);
    // The body starts at 60 and so covers the lower 40 units of the shackle and its hole.
    GameObject& body = Kit::Box(lock, "Body", 0.0f, 60.0f, 130.0f, 100.0f);
    Kit::Paint(body, Sprite::RoundedRectangle(20.0f), ink).SetRaycastTarget(false);
    return lock;
}

}  // namespace

// Makes one complete button with its click already connected to its own StageButton. The position
// is zero because placing it is left to the code that uses it.
GameObject& StageScreenBuilder::BuildStageButton(GameObject& parent) {
    engine::Button& click =
        ScreenParts::PlainButton(parent, "StageButton", 0.0f, 0.0f, ButtonWidth, ButtonHeight, Palette::CARD);
    GameObject& object = click.GetGameObject();
    auto* image = object.GetComponent<engine::Image>();
    Text& number = ScreenParts::FitTextBox(object, "Number", 10.0f, 20.0f, ButtonWidth - 20.0f, 170.0f, 110,
                                           Palette::INK, TextAnchor::MiddleCenter, true);
    GameObject& lock = BuildLock(object, Palette::BACKGROUND, Palette::LOCKED);
    // A fresh button starts unlocked: card colour and no padlock. StageButton gets the padlock and
    // both colours to change that.
    lock.SetActive(false);
    GameObject& starsObject = Kit::Box(object, "Stars", 25.0f, 200.0f, ButtonWidth - 50.0f, 70.0f);
    // The end of stage's stars, smaller: they pop in the same way when a stage first comes into view.
    std::vector<Star*> starList;
    // Stars of 70 at a step of 80 take 2 * 80 + 70 = 230, exactly the width of the box. They must
    // exist before the controller, which takes the list over; starList is not to be used after the
    // move.
    for (int i = 0; i < 3; ++i)
        starList.push_back(&PlayParts::RatingStar(starsObject, i, static_cast<float>(i) * 80.0f, 0.0f, 70.0f,
                                                  Palette::STAR_EMPTY_ON_CARD, Palette::GOLD_ON_CARD));
    auto& stars = starsObject.AddComponent<StarController>(std::move(starList));
    auto& button = object.AddComponent<StageButton>();
    // Both states share one sprite, so a locked button differs by colour and padlock, not by
    // shape. Here image is the graphic that PlainButton put on the same object.
    button.parts = {.image = image,
                    .numberText = &number,
                    .defaultImage = image->GetSprite(),
                    .lockedImage = image->GetSprite(),
                    .defaultColor = Palette::CARD,
                    .lockedColor = Palette::LOCKED,
                    .lockImage = &lock,
                    .starController = &stars};
    Kit::OnClick(click, button, &StageButton::OnClick);
    return object;
}

// Wires the list to its scroll view before handing it to the screen, and returns the screen
// component that lives on screenObject.
StageScreen& StageScreenBuilder::Build(GameObject& screenObject) {
    ScreenParts::Header header = ScreenParts::BackgroundAndHeader(screenObject, true);
    auto& screen = screenObject.AddComponent<StageScreen>();

    Kit::ScrollArea scroll = Kit::ScrollView(
        screenObject, "ScrollView", (Kit::SCREEN_WIDTH - ListWidth) / 2.0f, ListTop, ListWidth, ListHeight);
    auto& list = scroll.view.GetGameObject().AddComponent<RecyclerList>();
    // Rows repeat every 300 + 40 = 340 units, so a window of 1400 touches at most five rows, or
    // fifteen buttons. Eighteen buttons make six rows, which leaves one row to spare. Raise
    // PooledButtons if the list gets taller or the rows lower.
    list.parts = {.container = &scroll.content,
                  .viewport = &scroll.viewport,
                  .scrollRect = &scroll.view,
                  .buttonTemplateSize = {ButtonWidth, ButtonHeight},
                  .spacing = {SpacingX, SpacingY},
                  .amountToInstantiate = PooledButtons,
                  .columns = Columns};
    // Scrolling is reported to the list, which is how it learns that rows have moved in or out of
    // the window.
    Kit::OnValueChanged(scroll.view, list, &RecyclerList::OnScrollChange);

    engine::Button& table = ScreenParts::PlainButton(
        screenObject, "TableButton", 190.0f, ListTop + ListHeight + 50.0f, 700.0f, 150.0f, Palette::ACCENT);
    // The circle is centred in the height of 150 with 15 above and below. The name starts at 160,
    // 20 past the circle's edge, and ends 20 before the button's right side.
    GameObject& icon = Kit::Box(table.GetGameObject(), "Icon", 20.0f, 15.0f, 120.0f, 120.0f);
    Kit::Paint(icon, Sprite::Circle(), Palette::CARD).SetRaycastTarget(false);
    Text& iconText = ScreenParts::FitText(icon, "", 72, Palette::INK, TextAnchor::MiddleCenter, true, 12.0f);
    Text& name = ScreenParts::FitTextBox(table.GetGameObject(), "Name", 160.0f, 0.0f, 520.0f, 150.0f, 48,
                                         Color::White(), TextAnchor::MiddleCenter, true);
    // This component only receives the two texts to fill in, both empty of real content here; the
    // press itself goes to the screen.
    auto& tableButton = table.GetGameObject().AddComponent<KanaKanjiTableButton>();
    tableButton.SetIconText(&iconText);
    tableButton.SetKanaKanjiNameText(&name);

    screen.parts = {.title = &header.title, .kanaKanjiTableButton = &tableButton, .recyclerList = &list};
    Kit::OnClick(table, screen, &StageScreen::OnTableButtonClick);
    Kit::OnClick(*header.back, screen, &StageScreen::OnBackButtonClick, false);
    return screen;
}
