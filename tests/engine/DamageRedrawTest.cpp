#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Sprite;
using engine::Text;
using engine::Vector2;

constexpr Color BACKGROUND = Color::FromHex(0x1F2544);
constexpr Color CREAM = Color::FromHex(0xFFF3DC);
constexpr Color GOLD = Color::FromHex(0xF5C242);
constexpr Color INK = Color::FromHex(0x2B2D42);
constexpr Color ACCENT = Color::FromHex(0xE4572E);

// A screen with one of everything the renderer draws; each case changes one thing without telling the
// renderer, and the frame must then look exactly as if everything had been redrawn.
class DamageRedrawTest : public sorabi::test::UiTest {
protected:
    // Everything hangs under one backdrop, so any missed or surplus damage shows against other
    // content. Two frames run at the end so that a test starts from a picture already on the
    // surface instead of from the first draw.
    void SetUp() override {
        UiTest::SetUp();
        GameObject& background = Backdrop(BACKGROUND);
        card = &Box("Card", {540.0f, 1400.0f}, {900.0f, 500.0f}, &background);
        Paint(*card, Sprite::RoundedRectangle(28.0f), CREAM);
        star = &Box("Star", {300.0f, 300.0f}, {120.0f, 120.0f}, card);
        star->GetRectTransform().SetPivot(Vector2::Half());
        Paint(*star, Sprite::Star(), GOLD);
        GameObject& labelBox = Box("Label", {600.0f, 300.0f}, {400.0f, 100.0f}, card);
        label = &labelBox.AddComponent<Text>();
        label->SetText("Hiragana");
        label->SetFontSize(48);
        label->SetColor(INK);
        dial = &Box("Dial", {540.0f, 700.0f}, {200.0f, 200.0f}, &background);
        dialFill = &Paint(*dial, Sprite::Circle(), ACCENT);
        dialFill->SetFillMethod(Image::FillMethod::Radial360);
        dialFill->SetFillAmount(0.3f);
        faded = &Box("Faded", {300.0f, 700.0f}, {150.0f, 150.0f}, &background);
        // The fade sits on the group and not in the image colour, so a case can alter the group's
        // alpha alone and leave the image untouched.
        faded->AddComponent<engine::CanvasGroup>().SetAlpha(0.5f);
        Paint(*faded, Sprite::Rectangle(), GOLD);
        GameObject& viewport = Box("Viewport", {800.0f, 400.0f}, {300.0f, 300.0f}, &background);
        viewport.AddComponent<engine::RectMask2D>();
        content = &Box("Content", {150.0f, 150.0f}, {300.0f, 600.0f}, &viewport);
        // The rows take 6 * 100 = 600 units, the height of the content and twice that of the
        // viewport, so some of them are cut by the mask.
        for (int i = 0; i < 6; ++i) {
            GameObject& row =
                Box("Row", {150.0f, 50.0f + 100.0f * static_cast<float>(i)}, {280.0f, 90.0f}, content);
            // Neighbouring rows differ in colour, so a list scrolled to the wrong row cannot look
            // right by chance.
            Paint(row, Sprite::RoundedRectangle(20.0f), i % 2 == 0 ? CREAM : GOLD);
        }
        overlapA = &Box("A", {200.0f, 1000.0f}, {200.0f, 200.0f}, &background);
        Paint(*overlapA, Sprite::Rectangle(), ACCENT);
        // Same size as A and 60 further along both axes, so the two share a 140 by 140 area.
        // Swapping their order changes pixels there.
        overlapB = &Box("B", {260.0f, 1060.0f}, {200.0f, 200.0f}, &background);
        Paint(*overlapB, Sprite::Rectangle(), CREAM);
        backend->RunFrames(2);
    }

    // Adds a new Image on each call, so it is meant to be called once per object. The returned
    // reference lets the caller go on to set a fill.
    Image& Paint(GameObject& object, std::shared_ptr<Sprite> sprite, const Color& color) {
        auto& image = object.AddComponent<Image>();
        image.SetSprite(std::move(sprite));
        image.SetColor(color);
        return image;
    }

    // Copies the surface, so later frames cannot alter a result already taken. The length is pitch
    // times height, which includes any padding at the end of a row, and the cast makes the product
    // wide before it is used as a pointer offset.
    std::vector<std::uint8_t> Pixels() const {
        SDL_Surface* surface = backend->GetSurface();
        const auto* bytes = static_cast<const std::uint8_t*>(surface->pixels);
        return {bytes, bytes + static_cast<std::ptrdiff_t>(surface->pitch) * surface->h};
    }

    // Adds up the rectangles without merging them, so overlapping ones count twice and the sum is
    // an upper bound on the pixels touched. No damage gives 0.
    long long DamagedArea() const {
        long long area = 0;
        for (const SDL_Rect& rect : backend->GetRenderer().GetDamage())
            area += static_cast<long long>(rect.w) * rect.h;
        return area;
    }

    // Non-owning pointers into the scene built by SetUp. The engine frees the objects, so a
    // pointer is dead once its object was destroyed and the frame has ended.
    GameObject* card = nullptr;
    GameObject* star = nullptr;
    Text* label = nullptr;
    GameObject* dial = nullptr;
    Image* dialFill = nullptr;
    GameObject* faded = nullptr;
    GameObject* content = nullptr;
    GameObject* overlapA = nullptr;
    GameObject* overlapB = nullptr;
};

// Equal damage, raster count and pixels together show that nothing was done: the pixels alone
// would also match if the same picture had been painted again.
TEST_F(DamageRedrawTest, AFrameThatLooksLikeTheLastDrawsNothing) {
    int rasters = backend->GetRenderer().GetTextRasterCount();
    std::vector<std::uint8_t> before = Pixels();
    // Setters that leave things as they were count as no change.
    label->SetColor(INK);
    star->GetRectTransform().SetLocalScale(1.0f);
    backend->RunFrames(3);
    EXPECT_TRUE(backend->GetRenderer().GetDamage().empty());
    EXPECT_EQ(backend->GetRenderer().GetTextRasterCount(), rasters);
    EXPECT_TRUE(Pixels() == before);
}

// The damage must not be empty, must stay under half the screen, and must leave the same pixels as
// a full draw. The first catches a missed change, the second a renderer that repaints everything,
// the third a rectangle that is too small.
TEST_F(DamageRedrawTest, EachChangeRedrawsOnlyItsPlaceAndMatchesAFullRedraw) {
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    // Half of this is 1,036,800. The largest change is the 900 by 500 card: even with its old and
    // new place counted separately it comes to 900,000.
    const long long whole = 1080LL * 1920LL;
    // Later cases rely on earlier ones: the dial must be hidden before it can show again, and B is
    // reordered while A still exists. After A is destroyed no case may use overlapA.
    const std::vector<Case> cases{
        {"star pulses", [&] { star->GetRectTransform().SetLocalScale(1.137f); }},
        {"star moves a fraction of a pixel",
         [&] {
             // Both steps are under half a pixel, yet the star has to redraw, because its slanted
             // edges are not snapped to whole pixels.
             star->GetRectTransform().SetAnchoredPosition({300.4f, 300.3f});
         }},
        {"text says something else", [&] { label->SetText("Katakana"); }},
        {"text changes colour", [&] { label->SetColor(ACCENT); }},
        {"text gets shorter", [&] { label->SetText("Kan"); }},
        {"text empties", [&] { label->SetText(""); }},
        {"dial fills further", [&] { dialFill->SetFillAmount(0.55f); }},
        {"group fades", [&] { faded->GetComponent<engine::CanvasGroup>()->SetAlpha(0.2f); }},
        {"object hides", [&] { dial->SetActive(false); }},
        {"object shows again", [&] { dial->SetActive(true); }},
        {"list scrolls under its mask",
         [&] {
             // Scrolls by 80, which is not a multiple of the 100 between rows, so the visible rows
             // cannot land where others were.
             content->GetRectTransform().SetAnchoredPosition({150.0f, 230.0f});
         }},
        {"siblings swap order", [&] { overlapB->SetAsFirstSibling(); }},
        {"object is destroyed", [&] { GameObject::Destroy(*overlapA); }},
        {"object is made",
         [&] {
             // Made under the card, so the next case also checks that a child is carried along
             // when its parent moves.
             GameObject& dot = Box("Dot", {800.0f, 100.0f}, {80.0f, 80.0f}, card);
             Paint(dot, Sprite::Circle(), ACCENT);
         }},
        {"card moves",
         [&] {
             card->GetRectTransform().SetAnchoredPosition({560.0f, 1390.0f});
         }},
    };
    for (const Case& c : cases) {
        c.change();
        backend->RunFrames(1);
        EXPECT_FALSE(backend->GetRenderer().GetDamage().empty()) << c.name;
        EXPECT_LT(DamagedArea(), whole / 2) << c.name;
        std::vector<std::uint8_t> partial = Pixels();
        // Called outside the frame loop, this repaints the whole picture over the partial one. A
        // pixel the partial redraw left stale changes here.
        backend->GetRenderer().Draw();
        EXPECT_TRUE(Pixels() == partial) << c.name << ": the partial redraw differs from a full one";
        // A frame without changes, so that the damage read for the next case comes from that case
        // alone.
        backend->RunFrames(1);
    }
}

// A scene whose first object paints nothing (the game's own: screens under a manager): what a move uncovers
// is cleared to the letterbox colour, as a full redraw clears it.
TEST_F(DamageRedrawTest, WithoutABackdropWhatAMoveUncoversIsClearedAsAFullRedrawWould) {
    backend->GetRenderer().SetLetterboxColor(Color::FromHex(0x123456));
    GameObject* backdrop = engine::Engine::GetActiveScene().GetRoot(0);
    GameObject& holder = GameObject::Create("Holder");
    holder.SetAsFirstSibling();
    backdrop->SetParent(&holder);
    GameObject& box = Box("Box", {540.0f, 400.0f}, {200.0f, 120.0f}, &holder);
    Paint(box, Sprite::RoundedRectangle(28.0f), GOLD);
    backdrop->SetActive(false);
    backend->RunFrames(2);
    box.GetRectTransform().SetAnchoredPosition({600.0f, 430.0f});
    backend->RunFrames(1);
    ASSERT_FALSE(backend->GetRenderer().GetDamage().empty());
    ASSERT_LT(DamagedArea(), 1080LL * 1920LL / 2);
    std::vector<std::uint8_t> partial = Pixels();
    backend->GetRenderer().Draw();
    EXPECT_TRUE(Pixels() == partial) << "the partial redraw differs from a full one";
}

// Rectangles, rounded ones and unscaled text are drawn on whole pixels: moving them by a fraction of a
// pixel that leaves every edge in place is no change, and a move that shifts an edge is.
TEST_F(DamageRedrawTest, AMoveOfLessThanAPixelRedrawsOnlyWhenAnEdgeShifts) {
    struct Case {
        const char* name;
        GameObject* object;
        Vector2 by;
        bool redraws;
    };
    GameObject* labelObject = &label->GetGameObject();
    // This row lies inside the masked list, so snapping is tested under a clip as well.
    GameObject* row = content->GetChild(1);
    // Positions and sizes here start on whole pixels. The rectangle's right edge, for instance,
    // goes from 300 to 300.3 and still rounds to 300, while 300.6 rounds to 301 and must redraw.
    const std::vector<Case> cases{
        {"rectangle a third of a pixel right", overlapA, {0.3f, 0.0f}, false},
        {"faded rectangle a third of a pixel down", faded, {0.0f, -0.3f}, false},
        {"rounded row a quarter of a pixel", row, {0.25f, 0.25f}, false},
        {"text a third of a pixel", labelObject, {0.3f, -0.3f}, false},
        {"rectangle past half a pixel", overlapA, {0.6f, 0.0f}, true},
        {"rounded row past half a pixel", row, {0.0f, 0.7f}, true},
        {"text past half a pixel", labelObject, {0.0f, 0.8f}, true},
        {"star a third of a pixel", star, {0.3f, 0.0f}, true},
    };
    for (const Case& c : cases) {
        engine::RectTransform& rect = c.object->GetRectTransform();
        // Kept by value and put back at the end, so each case starts from whole pixels although
        // some objects appear twice.
        Vector2 was = rect.GetAnchoredPosition();
        rect.SetAnchoredPosition({was.x + c.by.x, was.y + c.by.y});
        backend->RunFrames(1);
        EXPECT_EQ(!backend->GetRenderer().GetDamage().empty(), c.redraws) << c.name;
        std::vector<std::uint8_t> partial = Pixels();
        backend->GetRenderer().Draw();
        // For the cases that must not redraw, this proves that skipping was right: a full draw at
        // the shifted position gives the same picture.
        EXPECT_TRUE(Pixels() == partial) << c.name << ": what is shown differs from a full redraw";
        rect.SetAnchoredPosition(was);
        backend->RunFrames(1);
    }
}

// A power-up's recharge bar grows by a tenth of a second's worth at a time, often less than a pixel: it is
// drawn again only when its edge reaches the next pixel, and then only the strip it grew by.
TEST_F(DamageRedrawTest, ABarThatFillsByLessThanAPixelRedrawsOnlyWhenItsEdgeShifts) {
    // 1000 pixels wide from x = 40: a thousandth of fill is a pixel.
    GameObject& bar = Box("Bar", {540.0f, 1800.0f}, {1000.0f, 40.0f});
    Image& fill = Paint(bar, Sprite::Rectangle(), GOLD);
    fill.SetFillMethod(Image::FillMethod::Horizontal);
    fill.SetFillAmount(0.5004f);
    backend->RunFrames(2);
    struct Case {
        float amount;
        bool redraws;
    };
    // Edges at 541, 541, 542, 542, 543, 543, 540.
    for (auto [amount, redraws] : {Case{0.5008f, false}, Case{0.5012f, true}, Case{0.5019f, false},
                                   Case{0.5021f, true}, Case{0.5025f, false}, Case{0.4995f, true}}) {
        fill.SetFillAmount(amount);
        backend->RunFrames(1);
        EXPECT_EQ(!backend->GetRenderer().GetDamage().empty(), redraws) << amount;
        // The strip it grew or shrank by, with the rims' margin: a few pixels of the bar's height.
        EXPECT_LE(DamagedArea(), 12LL * 44LL) << amount;
        std::vector<std::uint8_t> partial = Pixels();
        backend->GetRenderer().Draw();
        EXPECT_TRUE(Pixels() == partial) << amount << ": what is shown differs from a full redraw";
        backend->RunFrames(1);
    }
}

// A stage's time bar is as wide as the time left: its right edge moves a pixel most tenths of a second,
// and only the strip the edge moved by, its rounded corners with it, is drawn again.
TEST_F(DamageRedrawTest, ABarThatNarrowsRedrawsOnlyTheStripItsEdgeMoved) {
    GameObject& bar = Box("TimeBar", {40.0f, 1800.0f}, {1000.0f, 40.0f});
    bar.GetRectTransform().SetPivot({0.0f, 0.5f});
    Paint(bar, Sprite::RoundedRectangle(16.0f), GOLD);
    backend->RunFrames(2);
    float was = 1000.0f;
    for (float width : {999.0f, 997.4f, 996.4f, 640.0f, 641.0f}) {
        bar.GetRectTransform().SetSizeDelta({width, 40.0f});
        backend->RunFrames(1);
        EXPECT_FALSE(backend->GetRenderer().GetDamage().empty()) << width;
        // What the edge moved by, the corner's 16 pixels and the rims' margin, the bar's height.
        auto strip = static_cast<long long>(std::ceil(std::fabs(width - was))) + 16 + 12;
        EXPECT_LE(DamagedArea(), strip * 44) << width;
        was = width;
        std::vector<std::uint8_t> partial = Pixels();
        backend->GetRenderer().Draw();
        EXPECT_TRUE(Pixels() == partial) << width << ": what is shown differs from a full redraw";
        backend->RunFrames(1);
    }
}

// A balloon bobbing slowly: its text moves in the same whole-pixel steps as its box, so each pixel of
// travel is one redraw, never one for the box and another for the text. Of two heights one leaves an odd
// gap around the text, where rounding the two apart would step them half a pixel apart.
TEST_F(DamageRedrawTest, ATextMovesWithItsBoxInTheSameSteps) {
    for (float height : {100.0f, 101.0f}) {
        GameObject& balloon = Box("Balloon", {540.0f, 1700.0f}, {300.0f, height});
        Paint(balloon, Sprite::RoundedRectangle(28.0f), GOLD);
        GameObject& caption = Box("Caption", {150.0f, height * 0.5f}, {300.0f, height}, &balloon);
        auto& text = caption.AddComponent<Text>();
        text.SetText("about us");
        text.SetFontSize(40);
        text.SetAlignment(engine::TextAnchor::MiddleCenter);
        text.SetColor(INK);
        // Draws the new balloon before counting starts, or its first appearance would be taken for
        // a step.
        backend->RunFrames(1);
        int redraws = 0;
        // Steps of a tenth of a pixel, one frame each, so every crossing of a rounding border
        // falls in a frame of its own. With the 100 high box the edges start on whole pixels and
        // cross near 0.5 and 1.5.
        for (int step = 1; step <= 20; ++step) {
            balloon.GetRectTransform().SetAnchoredPosition(
                {540.0f, 1700.0f + 0.1f * static_cast<float>(step)});
            backend->RunFrames(1);
            redraws += backend->GetRenderer().GetDamage().empty() ? 0 : 1;
        }
        EXPECT_EQ(redraws, 2) << "box " << height << " high, moved 2 pixels";
        // The extra frame removes the balloon and repaints its place, so the next height starts
        // without leftover damage.
        GameObject::Destroy(balloon);
        backend->RunFrames(1);
    }
}

// A new size makes the earlier picture useless, so the damage has to be a single rectangle
// covering 1080 by 1800, not a list of changed places.
TEST_F(DamageRedrawTest, AWindowOfAnotherSizeIsRedrawnWhole) {
    engine::Canvas::SetScreenSize(1080, 1800);
    backend->RunFrames(1);
    ASSERT_EQ(backend->GetRenderer().GetDamage().size(), 1u);
    EXPECT_EQ(DamagedArea(), 1080LL * 1800LL);
}

// Every property a widget is drawn with, changed in turn with nothing told to the renderer: each change
// shows, is redrawn where it happened, and leaves the frame exactly as a full redraw would. A property the
// painting reads but the comparison missed would leave the old picture on screen here.
TEST_F(DamageRedrawTest, EveryDrawnPropertyIsRedrawnAsAFullRedrawWouldDrawIt) {
    GameObject& tileObject = Box("Tile", {300.0f, 1700.0f}, {200.0f, 120.0f});
    Image& tile = Paint(tileObject, Sprite::RoundedRectangle(28.0f), CREAM);
    GameObject& barObject = Box("Bar", {700.0f, 1700.0f}, {300.0f, 60.0f});
    Image& bar = Paint(barObject, Sprite::Rectangle(), GOLD);
    bar.SetFillMethod(Image::FillMethod::Horizontal);
    bar.SetFillAmount(0.5f);
    GameObject& noteObject = Box("Note", {540.0f, 1850.0f}, {500.0f, 100.0f});
    auto& note = noteObject.AddComponent<Text>();
    note.SetText("Learning letters");
    note.SetFontSize(40);
    note.SetColor(GOLD);
    backend->RunFrames(2);

    engine::RectTransform& tileRect = tileObject.GetRectTransform();
    engine::RectTransform& noteRect = noteObject.GetRectTransform();
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const std::vector<Case> cases{
        {"image colour", [&] { tile.SetColor(ACCENT); }},
        {"image tint", [&] { tile.SetTint(Color(0.5f, 0.5f, 0.5f, 1.0f)); }},
        {"image alpha", [&] { tile.SetAlpha(0.4f); }},
        {"image corner radius", [&] { tile.SetSprite(Sprite::RoundedRectangle(44.0f)); }},
        {"image shape: circle", [&] { tile.SetSprite(Sprite::Circle()); }},
        {"image shape: star", [&] { tile.SetSprite(Sprite::Star()); }},
        {"image shape: rectangle", [&] { tile.SetSprite(Sprite::Rectangle()); }},
        {"image fill amount", [&] { bar.SetFillAmount(0.8f); }},
        {"image fill method", [&] { bar.SetFillMethod(Image::FillMethod::Radial360); }},
        {"image switched off", [&] { tile.SetEnabled(false); }},
        {"image switched on", [&] { tile.SetEnabled(true); }},
        {"position",
         [&] {
             tileRect.SetAnchoredPosition({320.0f, 1690.0f});
         }},
        {"size",
         [&] {
             tileRect.SetSizeDelta({240.0f, 100.0f});
         }},
        {"scale", [&] { tileRect.SetLocalScale(0.8f); }},
        {"pivot",
         [&] {
             tileRect.SetPivot({0.2f, 0.8f});
         }},
        {"text", [&] { note.SetText("Time attack"); }},
        {"text colour", [&] { note.SetColor(CREAM); }},
        {"text tint", [&] { note.SetTint(Color(1.0f, 0.5f, 0.5f, 1.0f)); }},
        {"text font size", [&] { note.SetFontSize(52); }},
        {"text bold", [&] { note.SetFontStyle(engine::FontStyle::Bold); }},
        {"text alignment", [&] { note.SetAlignment(engine::TextAnchor::LowerRight); }},
        {"text wrapped",
         [&] {
             note.SetText("Learning letters one after another");
             note.SetWrap(true);
         }},
        {"text best fit",
         [&] {
             note.SetResizeTextMaxSize(52);
             note.SetResizeTextMinSize(20);
             note.SetResizeTextForBestFit(true);
         }},
        {"text position",
         [&] {
             noteRect.SetAnchoredPosition({560.0f, 1840.0f});
         }},
        {"text scale", [&] { noteRect.SetLocalScale(1.2f); }},
        {"text switched off", [&] { note.SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> before = Pixels();
        c.change();
        backend->RunFrames(1);
        EXPECT_FALSE(Pixels() == before) << c.name << ": the change does not show";
        EXPECT_FALSE(backend->GetRenderer().GetDamage().empty()) << c.name << ": not redrawn";
        std::vector<std::uint8_t> partial = Pixels();
        backend->GetRenderer().Draw();
        EXPECT_TRUE(Pixels() == partial) << c.name << ": the partial redraw differs from a full one";
        backend->RunFrames(1);
    }
}

}  // namespace
