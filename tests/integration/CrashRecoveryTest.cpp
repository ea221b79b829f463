/*
 * Checks that stored progress survives SIGKILL. The test binary starts copies of itself, each
 * filtered down to the child test and pointed at its own data directory by an environment
 * variable. A child plays stage after stage and appends a line to a report when a stage ends. The
 * parent polls the reports, kills each child a set time after it has reported enough stages, reaps
 * it, and only then opens the child's store and compares it with the report.
 */
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/PlayerProgressManager.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "integration/PlayHarness.h"

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Set only by StartChild; its presence turns the child test from a skip into a play.
constexpr const char* ChildVariable = "SORABI_CRASH_PLAY_DIR";
constexpr const char* ReportName = "finished.txt";

// The child: plays hiragana learning stages one after another in the given data directory and, once a
// stage's end screen shows (its result stored), appends "<stage> <stars>" to the report. It plays until
// it is killed. Run alone (no directory given) it has nothing to do.
class CrashPlayChild : public sorabi::test::GamePlayTest {};

TEST_F(CrashPlayChild, PlaysStagesUntilKilled) {
    const char* dir = std::getenv(ChildVariable);
    if (dir == nullptr)
        GTEST_SKIP() << "started by CrashRecoveryTest only";
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The store is closed before the data path moves and opened again in the new place, so that
    // what follows is written to the directory the parent will read.
    engine::PlayerPrefs::Close();
    engine::Application::SetDataPath(dir);
    engine::PlayerPrefs::Open(dir);
    // Raw write calls instead of a stream: what write has handed to the kernel outlives the
    // process, while a user-space buffer would die with it.
    int report = ::open((fs::path(dir) / ReportName).c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    ASSERT_GE(report, 0);
    // Long frames: the same game, a stage in a few hundred milliseconds.
    auto step = [] { sorabi::test::StepFrames(1, engine::Time::MAX_DELTA_TIME); };
    StartStage(GameMode::Hiragana, StageMode::Learning, 1);
    // Running out of stages would end the child normally, and the parent, which expects death by
    // SIGKILL, would fail it.
    for (int stage = 1; stage <= 134; ++stage) {
        while (IsOnScreen("InGame")) {
            if (WaitForQuestion())
                Answer(true);
            // Bounded, so a round that hangs returns to the screen check of the outer loop.
            for (int i = 0; i < 20 && GameManager::GetInstance()->GetGame().IsChangingRound(); ++i)
                step();
        }
        ASSERT_TRUE(IsOnScreen("GameOver"));
        // Read back after the end screen shows, so the report claims only what the progress
        // manager already holds.
        int stars = PlayerProgressManager::GetStageStars(GameMode::Hiragana, StageMode::Learning, stage);
        std::string line = std::to_string(stage) + " " + std::to_string(stars) + "\n";
        ASSERT_EQ(::write(report, line.data(), line.size()), static_cast<ssize_t>(line.size()));
        // The footer slides in: the next-stage button is tapped once it stands in its place.
        engine::GameObject* next =
            engine::GameObject::FindByPath("UIManager/GameOver/EndGame/Footer/NextButton");
        ASSERT_TRUE(player->Until([next] { return !engine::tween::IsTweening(*next); }, 60));
        ASSERT_TRUE(player->Tap("UIManager/GameOver/EndGame/Footer/NextButton"));
        // The answering loop runs only while the play screen shows; entering the next pass earlier
        // would skip it.
        ASSERT_TRUE(player->Until([] { return IsOnScreen("InGame"); }, 60));
    }
    ::close(report);
}

class CrashRecoveryTest : public sorabi::test::EngineTest {
protected:
    // Returns the child's pid, or -1 when it could not be started.
    pid_t StartChild(const fs::path& dir) {
        std::string self = fs::read_symlink("/proc/self/exe").string();
        std::string filter = "--gtest_filter=CrashPlayChild.PlaysStagesUntilKilled";
        std::string variable = std::string(ChildVariable) + "=" + dir.string();
        std::vector<char*> env;
        for (char** e = environ; *e != nullptr; ++e)
            env.push_back(*e);
        // The array holds pointers only, so the string behind them must live until the spawn
        // returns; the null ends the list.
        env.push_back(variable.data());
        env.push_back(nullptr);
        char* argv[] = {self.data(), filter.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        // posix_spawn returns the error number itself, and the pid means something only when that
        // is 0.
        int error = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, env.data());
        posix_spawn_file_actions_destroy(&actions);
        return error == 0 ? pid : -1;
    }
};

// A report that does not exist yet counts as 0 lines.
int CountLines(const fs::path& file) {
    std::ifstream in(file);
    int lines = 0;
    for (std::string line; std::getline(in, line);)
        ++lines;
    return lines;
}

// Kills a play at 20 moments: after 0, 1 or 2 finished stages, each a different time into what follows
// (start-up, a question, an answer, the store writing a result). The store always opens afterwards and
// every stage reported finished before the kill keeps its stars and its place as the furthest stage.
TEST_F(CrashRecoveryTest, ProgressSurvivesAKillAtAnyMoment) {
    constexpr int Kills = 20;
    constexpr int AtOnce = 10;
    int finishedOverall = 0;
    for (int batch = 0; batch < Kills / AtOnce; ++batch) {
        struct Child {
            pid_t pid;
            fs::path dir;
            // Finished stages to wait for before the delay in the next field starts to run.
            int stagesFirst;
            std::chrono::milliseconds after;
            std::optional<std::chrono::steady_clock::time_point> killAt;
            bool killed = false;
        };
        std::vector<Child> children;
        for (int k = 0; k < AtOnce; ++k) {
            int moment = batch * AtOnce + k;
            fs::path dir = DataDir() / ("kill-" + std::to_string(moment));
            fs::create_directories(dir);
            pid_t pid = StartChild(dir);
            ASSERT_GT(pid, 0);
            // Moment 13, for example, waits for 13 % 3 = 1 stage and then 481 % 450 = 31 ms;
            // moment 0 is killed at the first poll.
            children.push_back({pid, dir, moment % 3, std::chrono::milliseconds((moment * 37) % 450), {}});
        }
        // One deadline for the whole batch.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (int alive = AtOnce; alive > 0 && std::chrono::steady_clock::now() < deadline;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            auto now = std::chrono::steady_clock::now();
            alive = 0;
            for (Child& child : children) {
                if (child.killed)
                    continue;
                // Set once, so stages finished during the delay do not push the kill back.
                if (!child.killAt && CountLines(child.dir / ReportName) >= child.stagesFirst)
                    child.killAt = now + child.after;
                // A child that ended by itself stays a zombie until waitpid, so its pid cannot
                // have passed to another process.
                if (child.killAt && now >= *child.killAt) {
                    ::kill(child.pid, SIGKILL);
                    child.killed = true;
                    continue;
                }
                ++alive;
            }
        }
        for (Child& child : children) {
            // Children left over at the deadline are killed too, or waitpid would block on them.
            if (!child.killed)
                ::kill(child.pid, SIGKILL);
            int status = 0;
            ::waitpid(child.pid, &status, 0);
            EXPECT_TRUE(child.killed) << "no stage finished within 30 s";
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended on its own";

            SCOPED_TRACE(child.dir.filename().string());
            // The child has been reaped, so no other process is writing to this store.
            engine::PlayerPrefs::Open(child.dir);
            EXPECT_FALSE(engine::PlayerPrefs::GetRecovery().has_value()) << "the store had to be set aside";
            EXPECT_TRUE(engine::PlayerPrefs::GetStoreProblem().empty())
                << engine::PlayerPrefs::GetStoreProblem();
            std::ifstream report(child.dir / ReportName);
            int stage = 0;
            int stars = 0;
            int furthest = 0;
            int finished = 0;
            while (report >> stage >> stars) {
                EXPECT_GE(stars, 1);
                EXPECT_EQ(
                    PlayerProgressManager::GetStageStars(GameMode::Hiragana, StageMode::Learning, stage),
                    stars)
                    << "stage " << stage;
                furthest = std::max(furthest, stage);
                ++finished;
            }
            // More than asked for is fine: the child plays on during its delay.
            EXPECT_GE(finished, child.stagesFirst);
            // The store may be ahead of the report, when the kill falls between storing a result
            // and writing its line.
            EXPECT_GE(PlayerProgressManager::GetLastStageNumber(GameMode::Hiragana, StageMode::Learning),
                      furthest);
            finishedOverall += finished;
            engine::PlayerPrefs::Close();
        }
    }
    // The stages waited for add up to 19: six rounds of 0 + 1 + 2 make 18, and moment 19 adds 1.
    EXPECT_GE(finishedOverall, 19);
}

}  // namespace
