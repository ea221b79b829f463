/*
 * Pins down the engine's frame: how real time becomes game time, in which order the phases run,
 * and when destruction takes effect. Tests step the engine by hand and hook functions into the
 * Input, Layout and Draw phases to see what happens when. PhaseProbe adds the component side by
 * writing into the same list as those hooks, so one list shows the whole order over two frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "support/TestEnvironment.h"

namespace {

using engine::Component;
using engine::Engine;
using engine::FramePhase;
using engine::GameObject;
using engine::Time;
using sorabi::test::StepFrames;

class FrameLoopTest : public sorabi::test::EngineTest {};

// Game time takes at most 0.1 a frame: 0.25 and 5 both add 0.1, for a sum of 0.316. Unscaled time
// takes the real lengths, 5.366. The negative step adds nothing to either clock but still counts
// as a frame.
TEST_F(FrameLoopTest, DeltaTimeIsCappedSoAStallDoesNotSkipAhead) {
    struct Case {
        float real;
        float expected;
    };
    for (auto [real, expected] :
         {Case{0.016f, 0.016f}, Case{0.1f, 0.1f}, Case{0.25f, 0.1f}, Case{5.0f, 0.1f}, Case{-1.0f, 0.0f}}) {
        Engine::Step(real);
        EXPECT_FLOAT_EQ(Time::GetDeltaTime(), expected) << "real " << real;
    }
    EXPECT_FLOAT_EQ(Time::GetTime(), 0.016f + 0.1f + 0.1f + 0.1f);
    EXPECT_FLOAT_EQ(Time::GetUnscaledTime(), 0.016f + 0.1f + 0.25f + 5.0f);
    EXPECT_EQ(Time::GetFrameCount(), 5);
}

TEST_F(FrameLoopTest, FixedStepDrivesRunFrame) {
    Engine::SetFixedDeltaTime(1.0f / 60.0f);
    Engine::RunFrames(60);
    EXPECT_EQ(Time::GetFrameCount(), 60);
    EXPECT_NEAR(Time::GetTime(), 1.0f, 1e-5f);
}

TEST_F(FrameLoopTest, TheHarnessStepsByGameTimeOrUntilACondition) {
    // 0.55 seconds at 60 frames a second is 33 frames.
    EXPECT_EQ(sorabi::test::StepSeconds(0.55f), 33);
    EXPECT_EQ(sorabi::test::StepSeconds(0.3f, 1.0f), 3);  // stalled frames count for the capped delta
    EXPECT_NEAR(Time::GetTime(), 0.85f, 1e-5f);
    int frames = 0;
    // The condition turns true on its sixth call; the next one cannot, so the limit of 10 has to
    // end the wait with false.
    EXPECT_TRUE(sorabi::test::StepUntil([&] { return ++frames > 5; }));
    EXPECT_FALSE(sorabi::test::StepUntil([] { return false; }, 10));
}

TEST_F(FrameLoopTest, ResetStartsTimeAndObjectsAfresh) {
    GameObject::Create("Object");
    StepFrames(3);
    Engine::Reset();
    EXPECT_EQ(Time::GetFrameCount(), 0);
    EXPECT_EQ(Time::GetTime(), 0.0f);
    EXPECT_EQ(Engine::GetActiveScene().GetRootCount(), 0);
}

// Writes the phase of each callback the frame makes.
class PhaseProbe : public Component {
public:
    explicit PhaseProbe(std::vector<std::string>& out) : out(out) {}

protected:
    void Start() override { out.push_back("Start"); }
    // Writes and starts things on the first call alone; the flags keep later frames from repeating
    // entries, which is why the second frame lists no Update.
    void Update() override {
        if (started)
            return;
        started = true;
        out.push_back("Update");
        StartRoutine(Probe());
        // The callback holds a bare pointer to this component, so it must not run after the
        // component is gone; the tween is made for the same object.
        engine::tween::Value(GetGameObject(), 0.0f, 1.0f, 1.0f).OnUpdate([this](float) {
            if (!tweened)
                out.push_back("Tween");
            tweened = true;
        });
    }
    void LateUpdate() override {
        if (!late)
            out.push_back("LateUpdate");
        late = true;
    }

private:
    engine::Routine Probe() {
        // Gives way before writing, so the entry falls in the next frame.
        co_await engine::NextFrame{};
        out.push_back("Routine");
    }
    std::vector<std::string>& out;
    bool started = false;
    bool tweened = false;
    bool late = false;
};

TEST_F(FrameLoopTest, DestructionWaitsUntilAfterTheDraw) {
    auto& object = GameObject::Create("Doomed");
    auto id = object.GetId();
    bool drawnWhileAlive = false;
    // Works through the id and not the reference, since an id can still be asked about once the
    // object is gone.
    Engine::SetPhase(FramePhase::Layout, [&] { GameObject::Destroy(GameObject::FromId(id)); });
    Engine::SetPhase(FramePhase::Draw, [&] { drawnWhileAlive = GameObject::FromId(id) != nullptr; });
    StepFrames(1);
    EXPECT_TRUE(drawnWhileAlive);
    EXPECT_EQ(GameObject::FromId(id), nullptr);
}

// The routine and the tween begin with the frame after the one that made them.
TEST_F(FrameLoopTest, RoutinesAndTweensStepBetweenUpdateAndLateUpdate) {
    std::vector<std::string> order;
    Engine::SetPhase(FramePhase::Input, [&] { order.push_back("Input"); });
    Engine::SetPhase(FramePhase::Layout, [&] { order.push_back("Layout"); });
    Engine::SetPhase(FramePhase::Draw, [&] { order.push_back("Draw"); });
    GameObject::Create("Probe").AddComponent<PhaseProbe>(order);
    StepFrames(2);
    // The second frame has no Update or LateUpdate entry because the probe is silent by then, not
    // because the hooks stopped.
    EXPECT_EQ(order, (std::vector<std::string>{"Input", "Start", "Update", "LateUpdate", "Layout", "Draw",
                                               "Input", "Routine", "Tween", "Layout", "Draw"}));
}

// The Input hook calls Step from inside the frame. That call has to be refused with one logged
// error; if it ran, the hook would call itself without end.
TEST_F(FrameLoopTest, AFrameCannotStartInsideAFrame) {
    engine::LogCapture log;
    int frames = 0;
    Engine::SetPhase(FramePhase::Input, [&] {
        ++frames;
        Engine::Step(0.1f);
    });
    StepFrames(1);
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(Time::GetFrameCount(), 1);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
}

}  // namespace
