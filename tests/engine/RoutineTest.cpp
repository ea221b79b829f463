/*
 * Tests coroutines driven by the engine's frames. Start runs a routine up to its first suspension,
 * and StepFrames then resumes those whose wait is over, with an optional second argument for the
 * length of a frame. A routine may belong to a game object, which ends it when destroyed, and can
 * be stopped through its handle. The routines write to locals of the test by reference, so the
 * recorded values show exactly which steps ran.
 */
#include "engine/Routine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "support/TestEnvironment.h"

namespace {

using engine::GameObject;
using engine::NextFrame;
using engine::Routine;
using engine::RoutineRunner;
using engine::Time;
using engine::WaitForSeconds;
using engine::WaitUntil;
using sorabi::test::StepFrames;

class RoutineTest : public sorabi::test::EngineTest {};

// The coroutine keeps the reference and not a copy, so the vector must outlive the routine.
Routine Steps(std::vector<int>& out) {
    out.push_back(1);
    co_await NextFrame{};
    out.push_back(2);
    co_await NextFrame{};
    out.push_back(3);
}

TEST_F(RoutineTest, StartingRunsToTheFirstSuspensionThenOneStepPerFrame) {
    std::vector<int> out;
    auto handle = RoutineRunner::Start(Steps(out));
    EXPECT_EQ(out, std::vector<int>{1});
    EXPECT_TRUE(RoutineRunner::IsRunning(handle));
    StepFrames(1);
    EXPECT_EQ(out, (std::vector<int>{1, 2}));
    StepFrames(1);
    EXPECT_EQ(out, (std::vector<int>{1, 2, 3}));
    // The step that records 3 also runs off the end, so the routine is over within that same
    // frame.
    EXPECT_FALSE(RoutineRunner::IsRunning(handle));
    EXPECT_EQ(RoutineRunner::GetRunningCount(), 0);
}

TEST_F(RoutineTest, ARoutineThatNeverSuspendsIsDoneWhenStartReturns) {
    bool ran = false;
    auto once = [](bool& flag) -> Routine {
        flag = true;
        co_return;
    };
    auto handle = RoutineRunner::Start(once(ran));
    EXPECT_TRUE(ran);
    // A handle stays valid after its routine has ended: IsValid tells that something was started,
    // IsRunning that it is still going.
    EXPECT_TRUE(handle.IsValid());
    EXPECT_FALSE(RoutineRunner::IsRunning(handle));
    // A default-made Routine holds no coroutine, so there is nothing to start and the handle is
    // invalid.
    EXPECT_FALSE(RoutineRunner::Start(Routine{}).IsValid());
}

Routine WaitThenMark(float seconds, int& frameSeen) {
    co_await WaitForSeconds{seconds};
    frameSeen = Time::GetFrameCount();
}

TEST_F(RoutineTest, WaitForSecondsResumesOnTheFrameThatReachesTheTime) {
    struct Case {
        float seconds;
        float delta;
        int frame;
    };
    // The result is the first frame at which the summed time reaches the wait. At 0.09 s a frame,
    // 11 frames make 0.99 s and 12 make 1.08 s, so a wait of 1 s ends on frame 12. Adding 0.05f
    // eleven times need not give exactly 0.55f, and such rounding must not cost another frame. A
    // wait of zero still takes one frame.
    for (auto [seconds, delta, frame] :
         {Case{0.5f, 1.0f / 60.0f, 30}, Case{0.55f, 0.05f, 11}, Case{1.0f, 0.09f, 12}, Case{0.1f, 0.1f, 1},
          Case{0.0f, 0.1f, 1}, Case{3.5f, 1.0f / 60.0f, 210}}) {
        // Each case needs the frame count to start again from zero, because seen is compared with
        // it directly.
        sorabi::test::ResetEngineState();
        int seen = -1;
        RoutineRunner::Start(WaitThenMark(seconds, seen));
        // For the cases that end on frame 1 this steps no frames, and the check below then shows
        // that Start alone did not finish the wait.
        StepFrames(frame - 1, delta);
        EXPECT_EQ(seen, -1) << seconds << " s at " << delta;
        StepFrames(1, delta);
        EXPECT_EQ(seen, frame) << seconds << " s at " << delta;
    }
}

TEST_F(RoutineTest, WaitForSecondsCountsGameTimeNotRealTime) {
    int seen = -1;
    RoutineRunner::Start(WaitThenMark(0.3f, seen));
    // Each stalled frame counts for the capped 0.1 s.
    StepFrames(2, 1.0f);
    // Two stalled frames make 0.2 s of game time, short of 0.3 s, although 2 s were fed in. The
    // third reaches it.
    EXPECT_EQ(seen, -1);
    StepFrames(1, 1.0f);
    EXPECT_EQ(seen, 3);
}

TEST_F(RoutineTest, WaitUntilChecksOncePerFrameAndGoesOnAtOnceWhenAlreadyTrue) {
    int checks = 0;
    bool open = false;
    std::vector<int> out;
    // The coroutine reaches its captures through the lambda object, so that object has to live
    // until the routine ends. A temporary lambda called inside the Start argument would be gone by
    // the next frame.
    auto gate = [&]() -> Routine {
        // A condition that already holds does not suspend, so 1 is recorded before Start returns.
        co_await WaitUntil{[&] { return true; }};
        out.push_back(1);
        co_await WaitUntil{[&] {
            ++checks;
            return open;
        }};
        out.push_back(2);
    };
    RoutineRunner::Start(gate());
    EXPECT_EQ(out, std::vector<int>{1});
    StepFrames(3);
    EXPECT_EQ(checks, 4);  // once when it began, then once per frame
    open = true;
    StepFrames(1);
    EXPECT_EQ(out, (std::vector<int>{1, 2}));
}

TEST_F(RoutineTest, AnAwaitedRoutineRunsToItsEndBeforeTheOuterOneGoesOn) {
    std::vector<std::string> out;
    auto inner = [&]() -> Routine {
        out.push_back("inner start");
        co_await NextFrame{};
        out.push_back("inner end");
    };
    auto outer = [&]() -> Routine {
        out.push_back("outer start");
        // The inner routine starts within this same step, which is why both start lines are there
        // when Start returns.
        co_await inner();
        out.push_back("outer after inner");
        co_await NextFrame{};
        out.push_back("outer end");
    };
    RoutineRunner::Start(outer());
    EXPECT_EQ(out, (std::vector<std::string>{"outer start", "inner start"}));
    StepFrames(1);
    // The outer routine goes on in the very frame in which the inner one ends: two entries from
    // Start plus two from this frame.
    EXPECT_EQ(out.size(), 4u);
    EXPECT_EQ(out.back(), "outer after inner");
    StepFrames(1);
    EXPECT_EQ(out.back(), "outer end");
}

TEST_F(RoutineTest, ARoutineStopsWhenItsOwnerIsDestroyed) {
    auto& owner = GameObject::Create("Owner");
    int steps = 0;
    auto forever = [&]() -> Routine {
        while (true) {
            ++steps;
            co_await NextFrame{};
        }
    };
    auto handle = RoutineRunner::Start(forever(), &owner);
    StepFrames(2);
    // One step came from Start and two from the frames.
    EXPECT_EQ(steps, 3);
    GameObject::Destroy(owner);
    // No frame has passed since Destroy, so the routine must end at once and not at the next step.
    EXPECT_FALSE(RoutineRunner::IsRunning(handle));
    StepFrames(3);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(RoutineRunner::GetRunningCount(), 0);
}

TEST_F(RoutineTest, StopsByHandleAndByOwner) {
    auto& owner = GameObject::Create("Owner");
    int a = 0, b = 0, c = 0;
    auto count = [](int& n) -> Routine {
        while (true) {
            ++n;
            co_await NextFrame{};
        }
    };
    auto first = RoutineRunner::Start(count(a), &owner);
    RoutineRunner::Start(count(b), &owner);
    RoutineRunner::Start(count(c));
    RoutineRunner::Stop(first);
    StepFrames(1);
    // The first routine was stopped before any frame, so it has only its step from Start.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    RoutineRunner::StopAll(owner);
    StepFrames(1);
    EXPECT_EQ(b, 2);
    // The third routine has no owner, so StopAll passes it by: one step from Start and two from
    // frames. It is the one still running below.
    EXPECT_EQ(c, 3);
    EXPECT_EQ(RoutineRunner::GetRunningCount(), 1);
}

TEST_F(RoutineTest, ARoutineMayStopItselfAndStartOthers) {
    engine::RoutineHandle self;
    std::vector<int> out;
    auto child = [&]() -> Routine {
        out.push_back(10);
        co_await NextFrame{};
        out.push_back(11);
    };
    auto body = [&]() -> Routine {
        // self is assigned only when Start returns. Waiting a frame first makes sure that the Stop
        // below gets the real handle.
        co_await NextFrame{};
        RoutineRunner::Start(child());
        // Stopping itself does not cut the current step short, so 1 is still recorded. The routine
        // is then not resumed after its next co_await, and 2 never appears.
        RoutineRunner::Stop(self);
        out.push_back(1);
        co_await NextFrame{};
        out.push_back(2);
    };
    self = RoutineRunner::Start(body());
    StepFrames(3);
    EXPECT_EQ(out, (std::vector<int>{10, 1, 11}));
}

TEST_F(RoutineTest, AThrowingRoutineIsLoggedAndEnds) {
    engine::LogCapture log;
    auto failing = []() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("broken step");
    };
    auto handle = RoutineRunner::Start(failing());
    // The exception must not escape from StepFrames. The second frame shows that the failed
    // routine is left alone, since resuming a finished coroutine is undefined behaviour.
    StepFrames(2);
    EXPECT_FALSE(RoutineRunner::IsRunning(handle));
    EXPECT_TRUE(log.Contains("broken step"));
}

}  // namespace
