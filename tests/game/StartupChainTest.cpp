/*
 * Tests the startup chain with scripted steps that choose their result and how many frames late
 * they report it. A step's routine ending is not the same as the step finishing: the chain waits
 * for a status, up to a time limit, and then goes on or stops. Run builds a SystemInitializer,
 * hooks its events and steps frames to the end, while started steps add their names to a shared
 * journal, so tests can compare what started with what was reported complete. The last tests cover
 * the real default chain, dropping a running one, and the routine runner.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "game/Coroutiner.h"
#include "game/GameReviewInitializationHandler.h"
#include "game/SystemInitializationChain.h"
#include "game/SystemInitializationGroupHandler.h"
#include "game/SystemInitializer.h"
#include "persistence/BriskoLogger.h"
#include "platform/RemoteConfigService.h"
#include "platform/ReviewService.h"
#include "platform/Services.h"
#include "support/TestEnvironment.h"

namespace {

using Com::BriskoGameStudio::Logger::BriskoLogger;
using Status = SystemInitializationStatus;

// Points at the current fixture's list, because steps are built by a free function that has no
// fixture to hand. It is null between tests, and steps check for that before writing.
std::vector<std::string>* journal = nullptr;

// A step that reports its result a number of frames after its routine ended, as a platform callback
// would. The callback holds the step weakly, as a platform's would hold its observer.
class ScriptedStep : public SystemInitializationHandler {
public:
    ScriptedStep(std::string name, bool stop, Status result, int reportAfterFrames)
        : SystemInitializationHandler(std::move(name), stop), result(result), delay(reportAfterFrames) {}
    // Clears the shared cell, so a report still waiting in the routine runner finds null and not a
    // freed step.
    ~ScriptedStep() override { *self = nullptr; }

    // Writes the name when the routine starts, not when it succeeds, so the journal also shows
    // steps that fail or never report. With a delay of 0 the status is set inside the routine;
    // otherwise the routine ends with no status and a separate one reports later.
    engine::Routine Initialize() override {
        if (journal != nullptr)
            journal->push_back(GetName());
        co_await engine::NextFrame{};
        if (delay == 0) {
            SetSystemInitializationStatus(result);
            co_return;
        }
        // Hands over a copy of the shared cell, which keeps the cell alive even if the step is
        // destroyed first.
        engine::RoutineRunner::Start(Report(self, delay));
    }
    // Lets a test mark a step as done before the chain has started it.
    void MarkInitialized() { SetSystemInitializationStatus(Status::Initialized); }

private:
    // Static, with the cell passed by value, so the suspended routine owns what it needs and never
    // reads a member through a dead object.
    static engine::Routine Report(std::shared_ptr<ScriptedStep*> step, int frames) {
        for (int i = 0; i < frames; ++i)
            co_await engine::NextFrame{};
        // Checked after the waits, since the step may have been destroyed during any of those
        // frames.
        if (*step != nullptr)
            (*step)->SetSystemInitializationStatus((*step)->result);
    }
    Status result;
    int delay;
    // One cell per step, holding its address. The step must therefore stay where it was built;
    // moving the unique_ptr that owns it is fine.
    std::shared_ptr<ScriptedStep*> self = std::make_shared<ScriptedStep*>(this);
};

// By default a step succeeds, does not stop the chain and reports within its own routine, so a
// test spells out just what differs.
std::unique_ptr<SystemInitializationHandler> Step(const char* name, Status result = Status::Initialized,
                                                  bool stop = false, int delay = 0) {
    return std::make_unique<ScriptedStep>(name, stop, result, delay);
}

class StartupChainTest : public sorabi::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        journal = &ran;
        // Every level, so the chain's messages can be read.
        std::filesystem::create_directories(assets.Path() / "Settings");
        std::ofstream(assets.Path() / "Settings" / "Brisko Logger Settings.json")
            << R"({"logLevelInEditor":"Verbose","logLevelInBuild":"Verbose"})";
        engine::Resources::SetAssetsPath(assets.Path());
        // Comes after the assets path is set, so the logger starts afresh with the verbose
        // settings in place and not with a level kept from an earlier test.
        BriskoLogger::Reset();
    }
    void TearDown() override {
        // Cleared first, so nothing that runs during the teardown can write to the fixture's list.
        journal = nullptr;
        initializer.reset();
        BriskoLogger::Reset();
        platform::ReviewService::Reset();
        platform::Services::Shutdown();
        EngineTest::TearDown();
    }

    // Starts the chain and steps frames until it ends; the frames it took, or -1 when it never ended.
    int Run(SystemInitializer::Steps steps, int maxFrames = 100) {
        initializer = std::make_unique<SystemInitializer>(std::move(steps));
        // The events are hooked before Initialize, because a chain can end inside that call; an
        // empty one does.
        initializer->SystemInitializationCompleted.Add(
            this, [this](SystemInitializationHandler& step, bool ok) {
                completed.push_back(step.GetName() + (ok ? ":ok" : ":failed"));
            });
        initializer->AllSystemsInitializationProcessCompleted.Add(this, [this] { ++ended; });
        initializer->Initialize();
        int frames = 0;
        // Tests the end before stepping, so a chain that finishes inside Initialize counts as 0
        // frames.
        while (ended == 0 && frames < maxFrames) {
            sorabi::test::StepFrames(1);
            ++frames;
        }
        return ended > 0 ? frames : -1;
    }
    // Takes a position in the chain as given to Run, so it is valid only after Run has built the
    // initializer and for an index within the steps.
    Status StatusOf(int index) const {
        return initializer->GetInitializableSystems()[static_cast<std::size_t>(index)]
            ->GetSystemInitializationStatus();
    }

    sorabi::test::TempDir assets;
    std::unique_ptr<SystemInitializer> initializer;
    std::vector<std::string> ran;
    std::vector<std::string> completed;
    int ended = 0;
};

TEST_F(StartupChainTest, StepsRunInOrderEachTakingAFrameAndTheEndIsRaisedOnce) {
    SystemInitializer::Steps steps;
    steps.push_back(Step("Cloud"));
    // Reports three frames after its routine has ended. "Review" appearing last in the journal
    // shows that the chain waited for the status and not just for the routine.
    steps.push_back(Step("Remote", Status::Initialized, false, 3));
    steps.push_back(Step("Review"));
    // A frame for each step's routine, and the three the slow one waits for its callback.
    EXPECT_GE(Run(std::move(steps)), 1 + 3 + 1 + 1);
    EXPECT_EQ(ran, (std::vector<std::string>{"Cloud", "Remote", "Review"}));
    EXPECT_EQ(completed, (std::vector<std::string>{"Cloud:ok", "Remote:ok", "Review:ok"}));
    // Extra frames give a second end event the chance to appear if the chain were to raise one.
    sorabi::test::StepFrames(5);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(initializer->IsRunning());
}

TEST_F(StartupChainTest, AnEmptyChainEndsAtOnce) {
    // Built by hand and not through Run, so that no frame is stepped: the end must come from
    // Initialize itself.
    initializer = std::make_unique<SystemInitializer>(SystemInitializer::Steps{});
    initializer->AllSystemsInitializationProcessCompleted.Add(this, [this] { ++ended; });
    engine::LogCapture log;
    initializer->Initialize();
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(
        log.Contains("[SystemInitializer]: {Initialize} Iniciando processo de inicialização dos sistemas."));
    EXPECT_TRUE(
        log.Contains("[SystemInitializer]: {InitializeAsync} Concluído processo de inicialização assíncrona "
                     "dos sistemas."));
}

TEST_F(StartupChainTest, AFailedStepIsConcludedAndTheNextOneRuns) {
    engine::LogCapture log;
    SystemInitializer::Steps steps;
    // The error arrives two frames after the routine ends, so the chain first logs that it is
    // waiting and then concludes the step as failed.
    steps.push_back(Step("SignIn", Status::Error, false, 2));
    steps.push_back(Step("Review"));
    EXPECT_GT(Run(std::move(steps)), 0);
    EXPECT_EQ(ran, (std::vector<std::string>{"SignIn", "Review"}));
    EXPECT_EQ(completed, (std::vector<std::string>{"SignIn:failed", "Review:ok"}));
    EXPECT_TRUE(log.Contains(
        "[SystemInitializer]: {InitializeAsync} Inicialização do sistema SignIn foi concluída."));
    EXPECT_TRUE(log.Contains(
        "[SystemInitializer]: {InitializeAsync} Aguardando conclusão da inicialização do sistema SignIn..."));
    // A failure that is not marked to stop the chain is ordinary progress and raises no warning.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0);
}

TEST_F(StartupChainTest, AFailedStepMarkedToStopEndsTheChainEarly) {
    engine::LogCapture log;
    SystemInitializer::Steps steps;
    steps.push_back(Step("Cloud"));
    steps.push_back(Step("Remote", Status::Error, true, 1));
    steps.push_back(Step("Review"));
    EXPECT_GT(Run(std::move(steps)), 0);
    EXPECT_EQ(ran, (std::vector<std::string>{"Cloud", "Remote"}));
    // The step that stopped the chain gets no completion event at all, not even a failed one. A
    // listener that counts completions will not see it; only the end event is certain to come.
    EXPECT_EQ(completed, std::vector<std::string>{"Cloud:ok"});
    // The third step was never started, so it keeps its initial status.
    EXPECT_EQ(StatusOf(2), Status::NotInitialized);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(
        log.Contains("[SystemInitializer]: {InitializeAsync} O processo de inicialização dos sistemas foi "
                     "interrompido devo ao erro de inicialização do sistem Remote."));
    EXPECT_FALSE(log.Contains("Inicialização do sistema Remote foi concluída."));
    // The closing message still comes, right after the warning.
    EXPECT_TRUE(log.Contains("Concluído processo de inicialização assíncrona dos sistemas."));
}

TEST_F(StartupChainTest, AnInitializedStepIsSkippedWithoutAFrame) {
    engine::LogCapture log;
    // Built directly and not through Step, because MarkInitialized needs the concrete type.
    auto done = std::make_unique<ScriptedStep>("Done", false, Status::Initialized, 0);
    // The reference stays valid after the move below, which transfers ownership but leaves the
    // object where it is.
    ScriptedStep& skipped = *done;
    SystemInitializer::Steps steps;
    steps.push_back(std::move(done));
    steps.push_back(Step("Review"));
    skipped.MarkInitialized();
    // The one frame belongs to "Review". The finished step takes none, and it is missing from both
    // the journal and the completions.
    EXPECT_EQ(Run(std::move(steps)), 1);
    EXPECT_EQ(ran, std::vector<std::string>{"Review"});
    EXPECT_EQ(completed, std::vector<std::string>{"Review:ok"});
    EXPECT_TRUE(
        log.Contains("[SystemInitializer]: {InitializeAsync} Inicialização do sistema Done não será "
                     "realizada. O sistema Done já está inicializado."));
}

TEST_F(StartupChainTest, AGroupRunsItsMembersAsOneStep) {
    struct Row {
        const char* name;
        bool memberStops;
        std::vector<std::string> ran;
    };
    const Row rows[] = {
        {"failure goes on", false, {"A", "B", "C", "After"}},
        {"failure stops the group, not the chain", true, {"A", "B", "After"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row is a new run on the same fixture, so the lists and the end count start over. A
        // leftover count would make Run return at once with 0 frames.
        ran.clear();
        completed.clear();
        ended = 0;
        engine::LogCapture log;
        // Filled with push_back because an initializer list copies its elements, and a unique_ptr
        // cannot be copied.
        std::vector<std::unique_ptr<SystemInitializationHandler>> members;
        members.push_back(Step("A"));
        // B fails one frame late in both rows; what changes is whether its failure stops the
        // group. If it does, C never starts, but "After" still runs.
        members.push_back(Step("B", Status::Error, row.memberStops, 1));
        members.push_back(Step("C"));
        SystemInitializer::Steps steps;
        steps.push_back(
            std::make_unique<SystemInitializationGroupHandler>("Services", false, std::move(members)));
        steps.push_back(Step("After"));
        EXPECT_GT(Run(std::move(steps)), 0);
        EXPECT_EQ(ran, row.ran);
        // The group reports success even though B failed, so the chain cannot tell from the
        // group's result that a member went wrong.
        EXPECT_EQ(completed, (std::vector<std::string>{"Services:ok", "After:ok"}));
        EXPECT_EQ(StatusOf(0), Status::Initialized);
        EXPECT_TRUE(
            log.Contains("[SystemInitializationGroupHandler]: {Initialize} Inicializando sistema B do grupo "
                         "Services."));
        // The interruption message must appear in the stopping row and be absent in the other, so
        // its presence is compared with the flag.
        EXPECT_EQ(
            log.Contains("[SystemInitializationGroupHandler]: {Initialize} O processo de inicialização dos "
                         "sistemas do grupo Services foi interrompido devo ao erro de inicialização do "
                         "sistem B."),
            row.memberStops);
    }
}

TEST_F(StartupChainTest, AStepThatNeverReportsIsGivenUpOnAfterTheTimeLimit) {
    struct Row {
        const char* name;
        bool stop;
        std::vector<std::string> ran;
        std::vector<std::string> completed;
    };
    const Row rows[] = {
        {"goes on without it", false, {"Silent", "Review"}, {"Silent:failed", "Review:ok"}},
        {"stops when marked to", true, {"Silent"}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ran.clear();
        completed.clear();
        ended = 0;
        engine::LogCapture log;
        SystemInitializer::Steps steps;
        // A million frames is far beyond the 1200 that Run may take here, so from the chain's
        // point of view this step never reports.
        steps.push_back(Step("Silent", Status::Initialized, row.stop, 1000000));
        steps.push_back(Step("Review"));
        // Measured in engine time, which advances with the stepped frames, so the result does not
        // depend on how fast the machine is.
        float start = engine::Time::GetTime();
        EXPECT_GT(Run(std::move(steps), 60 * 20), 0);
        float waited = engine::Time::GetTime() - start;
        EXPECT_GE(waited, SystemInitializationChain::StepTimeLimit);
        // The 0.2 s allowance is about 12 frames at 60 a second, enough for the frames around the
        // wait itself.
        EXPECT_LT(waited, SystemInitializationChain::StepTimeLimit + 0.2f);
        EXPECT_EQ(ran, row.ran);
        EXPECT_EQ(completed, row.completed);
        EXPECT_TRUE(
            log.Contains("[SystemInitializer]: {InitializeAsync} O sistema Silent não concluiu a "
                         "inicialização a tempo. A inicialização seguirá sem ele."));
        // The report of the silent step is still waiting in the routine runner. Destroying the
        // steps clears its cell, and the reset then drops the routine, so the next row starts with
        // an empty runner.
        initializer.reset();
        engine::RoutineRunner::Reset();
    }
}

TEST_F(StartupChainTest, TheGameChainEndsOnTheDesktop) {
    // A remote configuration that answers; without one that step fails, as it should.
    auto remoteConfig = std::make_unique<platform::FakeRemoteConfigService>();
    // The answer is set before the move, since no pointer to the service is kept afterwards.
    remoteConfig->Answer(platform::RemoteConfigFetchStatus::Success);
    platform::Services::SetRemoteConfig(std::move(remoteConfig));
    initializer = SystemInitializer::CreateDefault();
    ASSERT_FALSE(initializer->GetInitializableSystems().empty());
    // Building the chain must not start it, so no step may have a result before Initialize.
    for (const auto& step : initializer->GetInitializableSystems())
        EXPECT_EQ(step->GetSystemInitializationStatus(), Status::NotInitialized) << step->GetName();
    initializer->AllSystemsInitializationProcessCompleted.Add(this, [this] { ++ended; });
    initializer->Initialize();
    // 60 frames is one second, so a step that hung until its time limit would fail here and not
    // just slow the test down.
    EXPECT_TRUE(sorabi::test::StepUntil([this] { return ended > 0; }, 60));
    for (const auto& step : initializer->GetInitializableSystems())
        EXPECT_TRUE(step->IsInitialized()) << step->GetName();
    // No in-app review on a desktop: the game's own rating popup will serve.
    bool reported = false;
    // The callback captures a local by reference, and the flag is checked straight after the call,
    // so the answer is expected before RequestReviewFlow returns.
    platform::ReviewService::Get().RequestReviewFlow([&](bool success) {
        reported = true;
        EXPECT_FALSE(success);
    });
    EXPECT_TRUE(reported);
}

TEST_F(StartupChainTest, DroppingTheInitializerMidChainStopsIt) {
    SystemInitializer::Steps steps;
    // Long enough that after two frames the step's own routine has ended and its report is still
    // counting, which is the moment the initializer is dropped.
    steps.push_back(Step("Slow", Status::Initialized, false, 30));
    initializer = std::make_unique<SystemInitializer>(std::move(steps));
    initializer->Initialize();
    sorabi::test::StepFrames(2);
    EXPECT_TRUE(initializer->IsRunning());
    initializer.reset();
    // 40 frames outlast the 30-frame report, so the routine does wake up after its step is gone
    // and has to find the cleared cell.
    sorabi::test::StepFrames(40);  // nothing steps into the freed steps (the sanitizer build would say)
}

TEST_F(StartupChainTest, TheRoutineRunnerWarnsWhenItCannotStart) {
    engine::LogCapture log;
    // An empty routine is refused with a warning and a false result, so a caller can tell that
    // nothing will run.
    EXPECT_FALSE(Coroutiner::Execute(engine::Routine{}, "Empty"));
    EXPECT_TRUE(log.Contains(
        "[Coroutiner]: {Execute} Não foi possível iniciar coroutine. Rotina NÃO deve ser nula."));

    // Captures nothing, so the routines it returns do not depend on the lambda after the call.
    auto oneFrame = []() -> engine::Routine { co_await engine::NextFrame{}; };
    // The first successful call creates the runner object that is looked up by name below.
    EXPECT_TRUE(Coroutiner::Execute(oneFrame(), "First"));
    engine::GameObject* runner = engine::GameObject::FindByPath(Coroutiner::ObjectName);
    ASSERT_NE(runner, nullptr);
    // The object is only marked here and removed at the next sweep. Until then Execute can neither
    // use it nor replace it, so it refuses and logs the name it was given.
    engine::GameObject::Destroy(runner);
    EXPECT_FALSE(Coroutiner::Execute(oneFrame(), "SystemInitializer.InitializeAsync"));
    EXPECT_TRUE(
        log.Contains("[Coroutiner]: {Execute} Não foi possível iniciar coroutine: "
                     "SystemInitializer.InitializeAsync"));
    // One warning for the empty routine and one for the runner being destroyed; the successful
    // start adds none.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 2);
    // Once the old runner is gone, a new one is made.
    engine::Engine::SweepDestroyed();
    EXPECT_TRUE(Coroutiner::Execute(oneFrame(), "Later"));
}

}  // namespace
