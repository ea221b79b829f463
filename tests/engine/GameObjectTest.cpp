#include "engine/GameObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "support/TestEnvironment.h"

namespace {

using engine::Component;
using engine::Engine;
using engine::GameObject;
using sorabi::test::StepFrames;

class GameObjectTest : public sorabi::test::EngineTest {};

std::vector<std::string> journal;

// Writes every hook it receives, tagged with its object's name.
class Recorder : public Component {
protected:
    void Awake() override { Write("Awake"); }
    void Start() override { Write("Start"); }
    void OnEnable() override { Write("OnEnable"); }
    void OnDisable() override { Write("OnDisable"); }
    void Update() override { Write("Update"); }
    void LateUpdate() override { Write("LateUpdate"); }
    void OnDestroy() override { Write("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Write(paused ? "Pause" : "Resume"); }

private:
    void Write(const char* hook) { journal.push_back(GetGameObject().GetName() + "." + hook); }
};

TEST_F(GameObjectTest, HooksRunInLifecycleOrder) {
    journal.clear();
    auto& root = GameObject::Create("A");
    root.AddComponent<Recorder>();
    StepFrames(1);
    GameObject::Destroy(root);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}));
    StepFrames(1);
    EXPECT_EQ(journal.back(), "A.OnDestroy");
}

}  // namespace
