/*
 * Checks where the application puts its data, that its device identifier persists, that URLs go to
 * an installed opener, and that seeded random draws stay in range and repeat. The environment and
 * the random generator are shared by the whole process, so variables are put back through
 * ScopedEnv and each random test seeds before it draws.
 */
#include "engine/Application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <vector>

#include "engine/Random.h"
#include "support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;
using engine::Application;

class ApplicationTest : public sorabi::test::EngineTest {};

// Restores an environment variable when the test ends.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name(name) {
        // The old value is copied into a string because a later setenv may invalidate the pointer
        // getenv returned.
        if (const char* old = std::getenv(name))
            previous = old;
        // A null value removes the variable, which is not the same as setting it to an empty text.
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { previous ? ::setenv(name, previous->c_str(), 1) : ::unsetenv(name); }

private:
    // Kept as a bare pointer and read again in the destructor, so the text must outlive this
    // object; string literals do.
    const char* name;
    std::optional<std::string> previous;
};

TEST_F(ApplicationTest, DataPathFollowsChoiceEnvironmentXdgThenHome) {
    ScopedEnv home("HOME", "/home/player");
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv own("SORABI_DATA_DIR", nullptr);
    EXPECT_EQ(Application::ResolveDataPath(), fs::path("/home/player/.local/share/sorabi"));
    {
        ScopedEnv set("XDG_DATA_HOME", "/xdg");
        EXPECT_EQ(Application::ResolveDataPath(), fs::path("/xdg/sorabi"));
        // XDG_DATA_HOME is still set here, so this shows which of the two wins.
        ScopedEnv mine("SORABI_DATA_DIR", "/mine");
        EXPECT_EQ(Application::ResolveDataPath(), fs::path("/mine"));
        EXPECT_EQ(Application::ResolveDataPath(fs::path("/cli")), fs::path("/cli"));
    }
}

TEST_F(ApplicationTest, DeviceIdentifierIsMadeOnceAndKept) {
    std::string id = Application::DeviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(Application::DeviceUniqueIdentifier(), id);
    Application::Reset();
    Application::SetDataPath(DataDir());
    EXPECT_EQ(Application::DeviceUniqueIdentifier(), id);
}

TEST_F(ApplicationTest, OpenUrlGoesThroughTheOpener) {
    EXPECT_FALSE(Application::OpenURL("https://example.invalid/"));
    std::string opened;
    Application::SetUrlOpener([&](const std::string& url) {
        opened = url;
        return true;
    });
    EXPECT_TRUE(Application::OpenURL("market://details?id=x"));
    EXPECT_EQ(opened, "market://details?id=x");
}

TEST(RandomTest, RangesStayInBoundsAndSeedRepeats) {
    engine::Random::InitState(7);
    std::vector<int> first;
    for (int i = 0; i < 1000; ++i) {
        int v = engine::Random::Range(0, 5);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 5);
        first.push_back(v);
        float f = engine::Random::Range(0.5f, 1.5f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LE(f, 1.5f);
    }
    EXPECT_EQ(engine::Random::Range(3, 3), 3);
    engine::Random::InitState(7);
    for (int expected : first) {
        ASSERT_EQ(engine::Random::Range(0, 5), expected);
        // The first loop drew a float after each integer, so the replay must draw one too or the
        // integers would fall out of step.
        engine::Random::Range(0.5f, 1.5f);
    }
}

// The browser build's standard library must draw what the desktop's draws from the same seed (the two
// screenshot tours are compared pixel for pixel): the draws are the engine's own, pinned here.
TEST(RandomTest, ASeedGivesTheSameDrawsOnEveryStandardLibrary) {
    engine::Random::InitState(1);
    std::vector<int> ints;
    for (int i = 0; i < 6; ++i)
        ints.push_back(engine::Random::Range(0, 1000));
    EXPECT_EQ(ints, (std::vector<int>{528, 462, 930, 246, 384, 409}));
    EXPECT_FLOAT_EQ(engine::Random::Range(0.0f, 10.0f), 4.70752144f);
    EXPECT_FLOAT_EQ(engine::Random::Range(0.0f, 10.0f), 0.74424988f);
    EXPECT_FLOAT_EQ(engine::Random::Range(0.0f, 10.0f), 5.69847155f);
    EXPECT_EQ(engine::Random::Range(-5, -2), -4);
    // The span is 4294967295, more than an int can hold.
    EXPECT_EQ(engine::Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()),
              -790276467);
}

}  // namespace
