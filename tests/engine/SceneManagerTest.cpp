/*
 * Tests replacing one scene with another, where a scene is a registered name and a function that
 * fills it with objects. A load asked for between frames takes effect at once, while one asked for
 * during a frame or from a pause hook waits for the end of a frame. The asynchronous load spreads
 * over several frames and reports its progress. Marker components note the names of destroyed
 * objects in a shared list, which shows that the old scene was really torn down.
 */
#include "engine/SceneManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "support/TestEnvironment.h"

namespace {

using engine::Component;
using engine::Engine;
using engine::GameObject;
using engine::SceneManager;
using sorabi::test::StepFrames;

// Kept at namespace scope because the scene functions create the markers and have no link to the
// running test.
std::vector<std::string> destroyedNames;

class Marker : public Component {
protected:
    void OnDestroy() override { destroyedNames.push_back(GetGameObject().GetName()); }
};

class SceneManagerTest : public sorabi::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The list outlives each test, so names left by an earlier one must go before they spoil
        // the comparisons.
        destroyedNames.clear();
        SceneManager::Register("Splash",
                               [](engine::Scene& scene) { scene.CreateRoot("Logo").AddComponent<Marker>(); });
        SceneManager::Register("Main", [](engine::Scene& scene) {
            auto& manager = scene.CreateRoot("UIManager");
            manager.CreateChild("InGame").AddComponent<Marker>();
        });
    }
};

TEST_F(SceneManagerTest, LoadingReplacesTheActiveScene) {
    ASSERT_TRUE(SceneManager::LoadScene("Splash"));
    EXPECT_EQ(SceneManager::GetActiveScene().GetName(), "Splash");
    EXPECT_NE(GameObject::FindByPath("Logo"), nullptr);
    ASSERT_TRUE(SceneManager::LoadScene("Main"));
    // No frame is stepped in this test: the old objects are gone and the new ones can be found as
    // soon as LoadScene returns.
    EXPECT_EQ(destroyedNames, std::vector<std::string>{"Logo"});
    EXPECT_EQ(GameObject::FindByPath("Logo"), nullptr);
    EXPECT_NE(GameObject::FindByPath("UIManager/InGame"), nullptr);
}

TEST_F(SceneManagerTest, AsyncLoadReportsProgressUntilTheNewSceneIsIn) {
    SceneManager::LoadScene("Splash");
    auto operation = SceneManager::LoadSceneAsync("Main");
    ASSERT_NE(operation, nullptr);
    std::vector<float> progress{operation->GetProgress()};
    int frames = 0;
    // The limit of 100 frames turns a load that never finishes into a failure instead of an
    // endless loop.
    while (!operation->IsDone() && frames < 100) {
        EXPECT_EQ(SceneManager::GetActiveScene().GetName(), "Splash");
        StepFrames(1);
        ++frames;
        progress.push_back(operation->GetProgress());
    }
    EXPECT_GT(frames, 1);
    EXPECT_EQ(progress.front(), 0.0f);
    EXPECT_EQ(progress.back(), 1.0f);
    // Progress may stand still between frames but not fall, since is_sorted accepts equal
    // neighbours.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(SceneManager::GetActiveScene().GetName(), "Main");
    EXPECT_EQ(destroyedNames, std::vector<std::string>{"Logo"});
}

TEST_F(SceneManagerTest, ALoadAskedForDuringAFrameHappensAtItsEnd) {
    SceneManager::LoadScene("Splash");
    struct Loader : Component {
        bool sawOldScene = false;
        void Update() override {
            SceneManager::LoadScene("Main");
            // Read right after the request and inside the same Update, where the old scene must
            // still be active.
            sawOldScene = SceneManager::GetActiveScene().GetName() == "Splash";
        }
    };
    auto& component = GameObject::FindByPath("Logo")->AddComponent<Loader>();
    bool sawOld = false;
    // The component is destroyed with its scene at the end of the frame, so the Draw phase copies
    // its flag to a local while the object still exists. Reading it after StepFrames would use a
    // dangling reference.
    engine::Engine::SetPhase(engine::FramePhase::Draw, [&] { sawOld = component.sawOldScene; });
    StepFrames(1);
    EXPECT_TRUE(sawOld);
    EXPECT_EQ(SceneManager::GetActiveScene().GetName(), "Main");
}

TEST_F(SceneManagerTest, ALoadAskedForByAPauseHookWaitsForTheNextFrameEnd) {
    SceneManager::LoadScene("Splash");
    struct Leaver : Component {
        void OnApplicationPause(bool) override { SceneManager::LoadScene("Main"); }
    };
    GameObject::FindByPath("Logo")->AddComponent<Leaver>();
    // The hook runs inside this call, outside any frame, and yet the load is put off, unlike a
    // plain call made between frames.
    Engine::SetApplicationPause(true);
    EXPECT_EQ(SceneManager::GetActiveScene().GetName(), "Splash");
    StepFrames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().GetName(), "Main");
}

TEST_F(SceneManagerTest, UnknownScenesAreRefusedWithAnError) {
    engine::LogCapture log;
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    // One error comes from each of the two refused calls.
    EXPECT_EQ(log.Count(engine::LogType::Error), 2);
}

}  // namespace
