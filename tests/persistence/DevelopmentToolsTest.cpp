/*
 * Checks that the console, frame rate and tween tools survive only in a development build. The
 * flag is set before the components are added, because in a shipped build adding one already
 * condemns its object. Removal has two stages: the object stops being alive at once and can no
 * longer be looked up after the next frame.
 */
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "persistence/DebugTool.h"
#include "persistence/FPSMonitor.h"
#include "persistence/TweenMonitor.h"
#include "support/TestEnvironment.h"

namespace {

using engine::GameObject;

class DevelopmentToolsTest : public sorabi::test::EngineTest {};

TEST_F(DevelopmentToolsTest, TheShippedProgramRemovesThem) {
    engine::Application::SetDevelopmentBuild(false);
    GameObject& console = GameObject::Create("DebugTool");
    console.AddComponent<DebugTool>();
    GameObject& fps = GameObject::Create("FPSMonitor");
    fps.AddComponent<FPSMonitor>();
    GameObject& tweens = GameObject::Create("TweenMonitor");
    tweens.AddComponent<TweenMonitor>();
    // Ids are kept because the references must not be used once the frame has removed the objects.
    const auto ids = {console.GetId(), fps.GetId(), tweens.GetId()};
    for (auto id : ids)
        EXPECT_FALSE(GameObject::IsAlive(id));
    sorabi::test::StepFrames(1);
    for (auto id : ids)
        EXPECT_EQ(GameObject::FromId(id), nullptr);
}

TEST_F(DevelopmentToolsTest, DevelopmentBuildsKeepAndFeedThem) {
    engine::Application::SetDevelopmentBuild(true);
    GameObject& object = GameObject::Create("Tools");
    auto& console = object.AddComponent<DebugTool>();
    auto& fps = object.AddComponent<FPSMonitor>();
    object.AddComponent<TweenMonitor>();
    // Logged after the console was added, so that it is there to collect the line.
    engine::Debug::LogWarning("[Test]: {Run} hello");
    sorabi::test::StepFrames(40);
    EXPECT_TRUE(GameObject::IsAlive(object.GetId()));
    ASSERT_FALSE(console.GetLines().empty());
    // The console puts the name of the log type in front of the message.
    EXPECT_EQ(console.GetLines().back(),
              std::string(engine::Debug::TypeName(engine::LogType::Warning)) + ": [Test]: {Run} hello");
    EXPECT_NEAR(fps.GetFramesPerSecond(), 60.0f, 1.0f);
}

}  // namespace
