/*
 * Follows the instance pointer of a scene singleton while two directors overlap: it names the
 * newest one, survives the destruction of the older, and becomes null when the newest goes.
 */
#include "engine/SceneSingleton.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "support/TestEnvironment.h"

namespace {

using engine::GameObject;

class Director : public engine::SceneSingleton<Director> {};

class SceneSingletonTest : public sorabi::test::EngineTest {};

TEST_F(SceneSingletonTest, TheNewestInstanceAnswersUntilItIsGoneAndAnOlderOneLeavesItAlone) {
    auto& first = GameObject::Create("First").AddComponent<Director>();
    EXPECT_EQ(Director::GetInstance(), &first);
    // The next scene's director takes over; sweeping the old one must not clear it.
    auto& second = GameObject::Create("Second").AddComponent<Director>();
    // A frame is stepped after each Destroy, so the pointer is read after the sweep.
    GameObject::Destroy(first.GetGameObject());
    sorabi::test::StepFrames(1);
    EXPECT_EQ(Director::GetInstance(), &second);
    GameObject::Destroy(second.GetGameObject());
    sorabi::test::StepFrames(1);
    EXPECT_EQ(Director::GetInstance(), nullptr);
}

}  // namespace
