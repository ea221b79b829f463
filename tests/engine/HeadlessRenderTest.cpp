/*
 * Draws small scenes with the headless backend and compares pixels of its surface with the colours
 * expected there. A test places boxes on the canvas, gives them an image or text, runs a frame and
 * then reads the surface, so a later change needs another RunFrames before it can be checked.
 * Positions are canvas units with y up, which the fixture turns into pixels. The last test stands
 * apart: it starts the gallery program as its own process and samples the screenshot it leaves.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include "support/PngFiles.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>

#include "UiTestSupport.h"
#include "engine/Debug.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiResources.h"

namespace {

namespace fs = std::filesystem;
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Sprite;
using engine::Vector2;

constexpr Color BACKGROUND = Color::FromHex(0x1F2544);
constexpr Color CREAM = Color::FromHex(0xFFF3DC);

// Packs a colour as 0xRRGGBB so it compares directly with what At returns; alpha is dropped. The
// added half rounds to the nearest step: a channel stored as 30.9999 after scaling still becomes
// 31, where plain truncation would give 30 and fail an exact comparison.
std::uint32_t Rgb(const Color& c) {
    auto channel = [](float v) { return static_cast<std::uint32_t>(v * 255.0f + 0.5f); };
    return (channel(c.r) << 16) | (channel(c.g) << 8) | channel(c.b);
}

class HeadlessRenderTest : public sorabi::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Backdrop(BACKGROUND);
    }
    // The drawn colour at a canvas point (y up), as 0xRRGGBB.
    std::uint32_t At(float x, float y) const {
        // Assumes the fixture's backend draws one pixel per canvas unit on a 1080 x 1920 surface.
        // Rows count down from the top, so canvas (300, 300) is read at column 300, row 1620.
        // There is no bounds check: x must stay below 1080, and y must be above 0, as y = 0 would
        // give row 1920, one past the last.
        SDL_Surface* surface = backend->GetSurface();
        int px = static_cast<int>(x);
        int py = static_cast<int>(1920.0f - y);
        // Pitch counts bytes, not pixels, so the row is found on a byte pointer before the cast to
        // 32-bit pixels.
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                     py * surface->pitch);
        return row[px] & 0xFFFFFF;
    }
    // Returns the new image so a caller can go on setting it up, as the fill test does with
    // SetFillMethod.
    Image& Paint(GameObject& object, std::shared_ptr<Sprite> sprite, const Color& color) {
        auto& image = object.AddComponent<Image>();
        image.SetSprite(std::move(sprite));
        image.SetColor(color);
        return image;
    }
};

TEST_F(HeadlessRenderTest, ShapesFillTheirRectanglesWithRoundedCornersCut) {
    GameObject& card = Box("Card", {300.0f, 300.0f}, {200.0f, 200.0f});  // 200..400
    Paint(card, Sprite::RoundedRectangle(40.0f), CREAM);
    GameObject& dot = Box("Dot", {700.0f, 300.0f}, {200.0f, 200.0f});
    Paint(dot, Sprite::Circle(), CREAM);
    GameObject& star = Box("Star", {300.0f, 700.0f}, {200.0f, 200.0f});
    Paint(star, Sprite::Star(), CREAM);
    backend->RunFrames(1);
    EXPECT_EQ(At(300.0f, 300.0f), Rgb(CREAM));
    EXPECT_EQ(At(201.0f, 300.0f), Rgb(CREAM));       // the middle of an edge is filled
    // The corner's arc has its centre at (240, 360), 40 in from both edges. This point is 39 and
    // 38 away from it, about 54 in a straight line, so it lies outside the radius of 40.
    EXPECT_EQ(At(201.0f, 398.0f), Rgb(BACKGROUND));  // the corner is cut
    EXPECT_EQ(At(700.0f, 300.0f), Rgb(CREAM));
    // 90 across and 90 up from the centre is about 127, beyond the circle's radius of 100 though
    // still inside its box.
    EXPECT_EQ(At(610.0f, 390.0f), Rgb(BACKGROUND));
    EXPECT_EQ(At(300.0f, 700.0f), Rgb(CREAM));
    EXPECT_EQ(At(300.0f, 797.0f), Rgb(CREAM));       // the top point
    EXPECT_EQ(At(210.0f, 780.0f), Rgb(BACKGROUND));  // between two points
    // The edge of a rounded corner is smoothed: a pixel there is neither colour.
    std::set<std::uint32_t> edge;
    // Walks diagonally inwards from the card's top left corner at (200, 400). The distance to the
    // arc's centre is (40 - i) times the root of two, so the walk crosses the arc near i = 12:
    // background before it, cream after it.
    for (int i = 0; i < 40; ++i)
        edge.insert(At(200.0f + static_cast<float>(i), 400.0f - static_cast<float>(i)));
    // Two colours would mean a hard edge; a third has to be a blend.
    EXPECT_GT(edge.size(), 2u);
}

// A window that is not 9:16 puts the canvas between bars on a fraction of a pixel: every pixel of a row is
// then the background or the bars, none left unpainted at the seam.
TEST_F(HeadlessRenderTest, AWindowOfAnotherShapeLeavesNoUnpaintedSeamBesideTheCanvas) {
    constexpr Color BARS = Color::FromHex(0x804020);
    // Fitting 1080 x 1920 into 600 x 1000 scales it by 1000/1920, which makes it 562.5 wide with
    // bars of 18.75. A width of 601 moves the seam to 19.25, and 540 x 1001 puts bars of 20.5
    // above and below instead.
    for (auto [width, height] : {std::pair{600, 1000}, std::pair{601, 1000}, std::pair{540, 1001}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        // The old backend is destroyed before the next is built, so two never exist at once. The
        // scene from SetUp is not rebuilt, just the backend that draws it.
        backend.reset();
        backend = std::make_unique<engine::HeadlessBackend>(width, height);
        backend->GetRenderer().SetLetterboxColor(BARS);
        backend->RunFrames(1);
        SDL_Surface* surface = backend->GetSurface();
        for (int y : {0, height / 2, height - 1}) {
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                         y * surface->pitch);
            for (int x = 0; x < width; ++x) {
                std::uint32_t pixel = row[x] & 0xFFFFFF;
                // Blends of the two colours fail as well, so the seam has to be a hard step from
                // one to the other.
                ASSERT_TRUE(pixel == Rgb(BACKGROUND) || pixel == Rgb(BARS))
                    << "pixel " << x << "," << y << " is " << std::hex << pixel;
            }
        }
    }
}

TEST_F(HeadlessRenderTest, AnOpaqueCardMovingOverTheBackgroundLeavesNoTrail) {
    GameObject* background = GameObject::FindByPath("Background");
    GameObject& card = Box("Card", {300.0f, 300.0f}, {200.0f, 200.0f}, background);
    Paint(card, Sprite::RoundedRectangle(40.0f), CREAM);
    backend->RunFrames(1);
    EXPECT_EQ(At(300.0f, 300.0f), Rgb(CREAM));
    EXPECT_EQ(At(201.0f, 398.0f), Rgb(BACKGROUND));  // the background shows in the cut corner
    // The card goes from 200..400 to 600..800 across. The two places do not overlap, so the old
    // one can lose its cream only if the background is painted there again.
    card.GetRectTransform().SetAnchoredPosition({700.0f, 300.0f});
    backend->RunFrames(1);
    EXPECT_EQ(At(300.0f, 300.0f), Rgb(BACKGROUND));
    EXPECT_EQ(At(700.0f, 300.0f), Rgb(CREAM));
    card.GetComponent<Image>()->SetColor(CREAM.WithAlpha(0.5f));  // see-through now: painted under
    backend->RunFrames(1);
    // Half see-through cream must mix with what lies beneath. Pure cream would mean the alpha was
    // ignored, or that the card was drawn over its own earlier pixels.
    EXPECT_NE(At(700.0f, 300.0f), Rgb(CREAM));
    EXPECT_NE(At(700.0f, 300.0f), Rgb(BACKGROUND));
}

TEST_F(HeadlessRenderTest, GroupAlphaClippingScaleAndFillShapeWhatIsDrawn) {
    GameObject& faded = Box("Faded", {200.0f, 1500.0f}, {100.0f, 100.0f});
    Paint(faded, Sprite::Rectangle(), Color::White());
    faded.AddComponent<engine::CanvasGroup>().SetAlpha(0.5f);

    GameObject& viewport = Box("Viewport", {540.0f, 1500.0f}, {100.0f, 100.0f});  // 490..590
    viewport.AddComponent<engine::RectMask2D>();
    // Placed from the viewport's lower left corner, so its centre falls on canvas (540, 1500) and
    // it spans 340..740, well past the mask on both sides.
    GameObject& wide = Box("Wide", {50.0f, 50.0f}, {400.0f, 50.0f}, &viewport);
    Paint(wide, Sprite::Rectangle(), CREAM);

    GameObject& grown = Box("Grown", {900.0f, 1500.0f}, {50.0f, 50.0f});  // 875..925 before the scale
    Paint(grown, Sprite::Rectangle(), CREAM);
    // Three times 50 is 150, so the box now covers 825..975 across.
    grown.GetRectTransform().SetLocalScale(3.0f);

    GameObject& bar = Box("Bar", {540.0f, 1000.0f}, {400.0f, 50.0f});  // 340..740
    Paint(bar, Sprite::Rectangle(), CREAM).SetFillMethod(Image::FillMethod::Horizontal);
    // Half of 400 filled from the left covers 340..540, which puts the probe at 400 inside and the
    // one at 680 outside.
    bar.GetComponent<Image>()->SetFillAmount(0.5f);
    backend->RunFrames(1);

    std::uint32_t half = At(200.0f, 1500.0f);
    // The shift leaves the red channel. White at half alpha over red 0x1F gives (31 + 255) / 2 =
    // 143, and the margin of 2 allows for rounding in the blend.
    EXPECT_NEAR(static_cast<int>(half >> 16), (0x1F + 0xFF) / 2, 2);
    EXPECT_EQ(At(540.0f, 1500.0f), Rgb(CREAM));
    EXPECT_EQ(At(620.0f, 1500.0f), Rgb(BACKGROUND));  // the child reaches here, the viewport does not
    EXPECT_EQ(At(960.0f, 1500.0f), Rgb(CREAM));       // only the scaled box covers this
    EXPECT_EQ(At(400.0f, 1000.0f), Rgb(CREAM));
    EXPECT_EQ(At(680.0f, 1000.0f), Rgb(BACKGROUND));
}

TEST_F(HeadlessRenderTest, TextIsDrawnInItsColourAndGrowsWithItsScale) {
    GameObject& label = Box("Label", {540.0f, 960.0f}, {400.0f, 200.0f});
    auto& text = label.AddComponent<engine::Text>();
    text.SetText("WWW");
    text.SetFontSize(80);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    text.SetColor(CREAM);
    // Counts the samples that are not background, taking every second unit each way. The area
    // scanned, 140..940 by 760..1160, is the label's 400 x 200 box at double size, so the same
    // scan serves both scales. Cream must turn up unblended at least once, which shows the text
    // takes its own colour and not just some tint.
    auto inked = [&] {
        int count = 0;
        bool creamSeen = false;
        for (float y = 760.0f; y < 1160.0f; y += 2.0f) {
            for (float x = 140.0f; x < 940.0f; x += 2.0f) {
                std::uint32_t rgb = At(x, y);
                count += rgb != Rgb(BACKGROUND) ? 1 : 0;
                creamSeen = creamSeen || rgb == Rgb(CREAM);
            }
        }
        EXPECT_TRUE(creamSeen);
        return count;
    };
    backend->RunFrames(1);
    int plain = inked();
    EXPECT_GT(plain, 100);
    label.GetRectTransform().SetLocalScale(2.0f);
    backend->RunFrames(1);
    // Doubling the scale gives about four times the inked area. Smoothed edge pixels grow with the
    // outline's length instead, so the test asks for just over three times.
    EXPECT_GT(inked(), plain * 3);
}

TEST_F(HeadlessRenderTest, PngSpritesLoadAndBadOnesNameTheFileAndDrawNothing) {
    fs::path file = DataDir() / "red.png";
    SDL_Surface* red = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(red, nullptr, 0xFFFF0000u);
    ASSERT_TRUE(sorabi::test::SavePng(red, file));
    SDL_FreeSurface(red);
    auto sprite = Sprite::Load(file);
    EXPECT_EQ(sprite->GetWidth(), 4);
    // White as the image colour leaves the picture's own red unchanged, so the pixel read below
    // can be exact.
    Paint(Box("Picture", {300.0f, 300.0f}, {100.0f, 100.0f}), sprite, Color::White());

    fs::path broken = DataDir() / "broken.png";
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // opens the file.
    std::ofstream(broken) << "not a picture";
    engine::LogCapture log;
    auto empty = Sprite::Load(broken);
    EXPECT_TRUE(empty->IsEmpty());
    EXPECT_TRUE(log.Contains(broken.string()));
    EXPECT_TRUE(Sprite::Load(DataDir() / "missing.png")->IsEmpty());
    EXPECT_TRUE(log.Contains("missing.png"));
    // An image with an empty sprite must leave the background alone, not fall back to a plain
    // white box.
    Paint(Box("Nothing", {700.0f, 300.0f}, {100.0f, 100.0f}), empty, Color::White());
    backend->RunFrames(1);
    EXPECT_EQ(At(300.0f, 300.0f), 0xFF0000u);
    EXPECT_EQ(At(700.0f, 300.0f), Rgb(BACKGROUND));
}

// Widgets reach fonts and pictures only through what the render layer installs; without it a picture
// fails with its name in the log and text measures empty, rather than anything crashing.
TEST_F(HeadlessRenderTest, WithoutTheRenderLayerPicturesFailByNameAndTextMeasuresEmpty) {
    fs::path file = DataDir() / "white.png";
    SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(white, nullptr, 0xFFFFFFFFu);
    ASSERT_TRUE(sorabi::test::SavePng(white, file));
    SDL_FreeSurface(white);
    engine::IUiResources* installed = engine::IUiResources::Get();
    ASSERT_NE(installed, nullptr);
    // The installed resources are shared by the whole process, so they must be put back before the
    // test ends. The checks until then are EXPECT, which carries on after a failure; an ASSERT
    // would return early and leave later tests without fonts and pictures.
    engine::IUiResources::Install(nullptr);
    engine::LogCapture log;
    EXPECT_TRUE(Sprite::Load(file)->IsEmpty());
    EXPECT_TRUE(log.Contains(file.string()));
    // Starts as true so the check below proves that Measure writes the flag even when it has
    // nothing to measure with.
    bool broke = true;
    EXPECT_EQ(engine::Text::Measure("かな", 40, engine::FontStyle::Normal, 10.0f, &broke), Vector2::Zero());
    EXPECT_FALSE(broke);
    engine::IUiResources::Install(installed);
    // The same path failed a moment ago, so this also shows that the failure is not remembered.
    EXPECT_EQ(Sprite::Load(file)->GetWidth(), 2);
}

TEST_F(HeadlessRenderTest, TheScreenshotIsAPngOfTheFrame) {
    Paint(Box("Card", {540.0f, 960.0f}, {400.0f, 400.0f}), Sprite::RoundedRectangle(28.0f), CREAM);
    backend->RunFrames(1);
    fs::path file = DataDir() / "frame.png";
    ASSERT_TRUE(backend->SaveScreenshot(file));
    SDL_Surface* loaded = sorabi::test::LoadPng(file);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->w, 1080);
    EXPECT_EQ(loaded->h, 1920);
    SDL_FreeSurface(loaded);

    engine::LogCapture log;
    // The folders in this path do not exist. The failure must be returned and logged as exactly
    // one error.
    EXPECT_FALSE(backend->SaveScreenshot(DataDir() / "no" / "such" / "dir.png"));
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
}

// The program's own gallery, run as a player would run it headless.
TEST(GalleryScreenshotTest, TheHeadlessGalleryScreenshotShowsThePalette) {
    fs::path binary = fs::path(SORABI_TEST_BINARY_DIR).parent_path() / "sorabi";
    if (!fs::exists(binary))
        GTEST_SKIP() << "the sorabi program is not built";
    sorabi::test::TempDir dir;
    fs::path shot = dir.Path() / "gallery.png";
    // Taking both display variables out of the environment keeps the program from reaching a
    // desktop, and its data goes to a temporary folder instead of the user's own.
    std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY " + binary.string() +
                          " --headless --frames 120 --data-dir " + (dir.Path() / "data").string() +
                          " --screenshot " + shot.string() + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    SDL_Surface* image = sorabi::test::LoadPng(shot);
    ASSERT_NE(image, nullptr);
    // The loop below reads 32-bit pixels, so the picture is converted first, whatever layout the
    // loader chose.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(image);
    std::set<std::uint32_t> colours;
    int background = 0;
    for (int y = 0; y < argb->h; y += 4) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; x += 4) {
            std::uint32_t rgb = row[x] & 0xFFFFFF;
            colours.insert(rgb);
            background += rgb == Rgb(BACKGROUND) ? 1 : 0;
        }
    }
    SDL_FreeSurface(argb);
    EXPECT_GT(colours.size(), 50u);  // shapes, text edges, several palette colours
    EXPECT_TRUE(colours.count(Rgb(CREAM)) == 1);
    EXPECT_TRUE(colours.count(Rgb(Color::FromHex(0xC44420))) == 1);  // the accent
    EXPECT_GT(background, 1000);
}

}  // namespace
