#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "DummyVideoDriver.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/ui/Input.h"
#include "engine/ui/UiFrame.h"
#include "support/TestEnvironment.h"

namespace {

using engine::KeyCode;
using engine::SdlBackend;

// What a desktop player expects of the window, on SDL's dummy video driver.
class DesktopWindowTest : public sorabi::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::UiFrame::Reset();
        engine::Application::SetDataPath(DataDir());
    }
    std::unique_ptr<SdlBackend> Open() {
        auto backend = std::make_unique<SdlBackend>();
        std::string error;
        EXPECT_TRUE(backend->Open(error)) << error;
        return backend;
    }
    // Queues a press without a release; SDL copies the event, so the local may go out of scope.
    static void Key(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = sym;
        event.key.keysym.mod = mod;
        SDL_PushEvent(&event);
    }
    std::filesystem::path WindowFile() const { return DataDir() / "window.txt"; }

    // A member, so the dummy driver is chosen before SetUp and the old one returns after the
    // test's own backends are gone.
    sorabi::test::DummyVideoDriver driver;
};

// Pages of the mapping that hold memory now.
std::size_t ResidentPages(void* mapping, std::size_t bytes) {
    auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> resident((bytes + page - 1) / page);
    EXPECT_EQ(mincore(mapping, bytes, resident.data()), 0) << std::strerror(errno);
    std::size_t count = 0;
    for (unsigned char flag : resident)
        count += flag & 1;
    return count;
}

// The first frame's surface gets its memory before the frame draws, pixels left as they were, wherever
// in its first page the pixels start; a surface without pixels is left alone.
TEST(WindowSurfaceMemoryTest, ThePixelsHoldTheirMemoryBeforeTheFirstFrameDraws) {
    constexpr int WIDTH = 540;
    constexpr int HEIGHT = 960;
    auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    for (std::size_t offset : {std::size_t{0}, std::size_t{100}}) {
        SCOPED_TRACE("pixels start " + std::to_string(offset) + " bytes into their page");
        std::size_t bytes = offset + std::size_t{WIDTH} * HEIGHT * 4 + page;
        void* mapping = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        ASSERT_NE(mapping, MAP_FAILED);
        auto* pixels = static_cast<unsigned char*>(mapping) + offset;
        ASSERT_EQ(ResidentPages(mapping, bytes), 0u);
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, WIDTH, HEIGHT, 32, WIDTH * 4,
                                                                  SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr) << SDL_GetError();
        SdlBackend::FaultInPixels(surface);
        std::size_t spanned = (offset + std::size_t{WIDTH} * HEIGHT * 4 + page - 1) / page;
        EXPECT_GE(ResidentPages(mapping, bytes), spanned);
        EXPECT_EQ(pixels[0], 0);
        EXPECT_EQ(pixels[std::size_t{WIDTH} * HEIGHT * 4 - 1], 0);
        SDL_FreeSurface(surface);
        munmap(mapping, bytes);
    }
    SdlBackend::FaultInPixels(nullptr);
}

// Reading the icon would hold up the first picture: it is read once that picture is on screen, once.
TEST_F(DesktopWindowTest, TheIconIsReadOnceTheFirstFrameIsOnScreen) {
    std::vector<std::string> warnings;
    int sink = engine::Debug::AddSink([&warnings](engine::LogType type, std::string_view message) {
        if (type == engine::LogType::Warning)
            warnings.emplace_back(message);
    });
    auto backend = Open();
    backend->SetIcon(DataDir() / "no-icon.png");
    EXPECT_TRUE(warnings.empty());
    backend->Run(1);
    ASSERT_EQ(backend->GetPresentCount(), 1);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("no-icon.png"), std::string::npos) << warnings[0];
    backend->Run(2);
    EXPECT_EQ(warnings.size(), 1u);
    // Once the window is up, an icon is read at once; the real one reads without a word.
    backend->SetIcon(SORABI_ICON_SOURCE_FILE);
    backend->SetIcon(DataDir() / "no-icon-either.png");
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[1].find("no-icon-either.png"), std::string::npos) << warnings[1];
    engine::Debug::RemoveSink(sink);
}

// The smallest size is the window manager's business too, and setting it asks the display: it is set with
// the first picture, and from then on the window cannot be made smaller.
TEST_F(DesktopWindowTest, TheSmallestSizeIsSetOnceTheFirstFrameIsOnScreen) {
    auto backend = Open();
    int width = -1;
    int height = -1;
    SDL_GetWindowMinimumSize(backend->GetWindow(), &width, &height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    backend->Run(1);
    SDL_GetWindowMinimumSize(backend->GetWindow(), &width, &height);
    EXPECT_EQ(width, SdlBackend::MIN_WIDTH);
    EXPECT_EQ(height, SdlBackend::MIN_HEIGHT);
    SDL_SetWindowSize(backend->GetWindow(), 100, 100);
    SDL_GetWindowSize(backend->GetWindow(), &width, &height);
    EXPECT_EQ(width, SdlBackend::MIN_WIDTH);
    EXPECT_EQ(height, SdlBackend::MIN_HEIGHT);
}

// The inner block destroys the first backend, and by then the size must be stored for the second
// to read.
TEST_F(DesktopWindowTest, TheWindowOpensAtTheSizeItWasLeftAt) {
    {
        auto backend = Open();
        SDL_SetWindowSize(backend->GetWindow(), 720, 1000);
    }
    auto backend = Open();
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(backend->GetWindow(), &width, &height);
    EXPECT_EQ(width, 720);
    EXPECT_EQ(height, 1000);
}

TEST_F(DesktopWindowTest, ABrokenOrSillySizeFileGivesTheDefaultWindow) {
    // The inner braces close the stream, so the text is on disk before it is read. A refused file
    // must leave both numbers untouched, even when the first one parses, as in "540".
    for (const char* content : {"", "wide tall", "10 10", "540", "99999 99999"}) {
        { std::ofstream(WindowFile()) << content; }
        int width = SdlBackend::DEFAULT_WIDTH;
        int height = SdlBackend::DEFAULT_HEIGHT;
        EXPECT_FALSE(SdlBackend::ReadWindowSize(WindowFile(), width, height)) << content;
        EXPECT_EQ(width, SdlBackend::DEFAULT_WIDTH);
        EXPECT_EQ(height, SdlBackend::DEFAULT_HEIGHT);
    }
    // Opens with the last content still in place, the oversized pair.
    auto backend = Open();
    int width = 0;
    SDL_GetWindowSize(backend->GetWindow(), &width, nullptr);
    EXPECT_EQ(width, SdlBackend::DEFAULT_WIDTH);
}

// The first window keeps its size to the eye on a dense screen: twice the pixels at 192 dpi, in quarter
// steps between, never more than fits the screen and never less than the default.
TEST_F(DesktopWindowTest, TheFirstWindowScalesWithTheDisplayDensity) {
    const struct {
        float dpi;
        int usableWidth, usableHeight;
        int width, height;
    } cases[] = {
        {96.0f, 1920, 1050, 540, 960},    {0.0f, 1920, 1050, 540, 960},    {72.0f, 1920, 1050, 540, 960},
        {110.0f, 1920, 1050, 540, 960},   {144.0f, 2560, 1560, 810, 1440}, {192.0f, 3840, 2100, 1080, 1920},
        {288.0f, 3840, 2100, 1122, 1995}, {192.0f, 2560, 1400, 748, 1330}, {192.0f, 800, 600, 540, 960},
    };
    for (const auto& c : cases) {
        int width = 0;
        int height = 0;
        SdlBackend::ScaleForDensity(c.dpi, c.usableWidth, c.usableHeight, width, height);
        EXPECT_EQ(width, c.width) << c.dpi << " dpi in " << c.usableWidth << "x" << c.usableHeight;
        EXPECT_EQ(height, c.height) << c.dpi << " dpi in " << c.usableWidth << "x" << c.usableHeight;
    }
}

// The game's first frame goes up before the window's first events are read: they reach the frame after.
TEST_F(DesktopWindowTest, AFrameHeldFromInputLeavesItsEventsToTheNext) {
    auto backend = Open();
    Key(SDLK_UP);
    backend->HoldInputForOneFrame();
    backend->Run(1);
    EXPECT_EQ(backend->GetPresentCount(), 1);
    EXPECT_FALSE(engine::Input::GetKeyDown(KeyCode::UpArrow));
    // Nothing moves, so the loop waits for the key: the frame that wait wakes carries the waited time and
    // the key comes in the one after (the loop's own rule), no later.
    bool pressed = false;
    for (int frame = 0; frame < 2 && !pressed; ++frame) {
        backend->Run(1);
        pressed = engine::Input::GetKeyDown(KeyCode::UpArrow);
    }
    EXPECT_TRUE(pressed);
}

TEST_F(DesktopWindowTest, NavigationKeysReachTheGameAndF11TogglesFullScreen) {
    auto backend = Open();
    struct Case {
        SDL_Keycode sym;
        KeyCode key;
    };
    for (Case c : {Case{SDLK_UP, KeyCode::UpArrow}, Case{SDLK_DOWN, KeyCode::DownArrow},
                   Case{SDLK_LEFT, KeyCode::LeftArrow}, Case{SDLK_RIGHT, KeyCode::RightArrow},
                   Case{SDLK_TAB, KeyCode::Tab}, Case{SDLK_RETURN, KeyCode::Return},
                   Case{SDLK_KP_ENTER, KeyCode::Return}, Case{SDLK_AC_BACK, KeyCode::Escape}}) {
        Key(c.sym);
        backend->Run(1);
        EXPECT_TRUE(engine::Input::GetKeyDown(c.key)) << c.sym;
    }
    Key(SDLK_TAB, KMOD_LSHIFT);
    backend->Run(1);
    EXPECT_TRUE(engine::Input::IsShiftHeld());

    // Compared with the starting state, so the test holds whichever mode the window opens in.
    bool before = backend->IsFullScreen();
    Key(SDLK_F11);
    backend->Run(1);
    EXPECT_NE(backend->IsFullScreen(), before);
    Key(SDLK_F11);
    backend->Run(1);
    EXPECT_EQ(backend->IsFullScreen(), before);
}

}  // namespace
