#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <thread>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "platform/JsonLinesAnalytics.h"
#include "support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;
using platform::AnalyticsParameter;
using platform::JsonLinesAnalytics;

// The line ends are dropped, and a file that is missing gives an empty list.
std::vector<std::string> ReadLines(const fs::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class JsonLinesAnalyticsTest : public sorabi::test::EngineTest {
protected:
    JsonLinesAnalytics::Options Options(std::size_t rotateBytes = JsonLinesAnalytics::ROTATE_BYTES) {
        JsonLinesAnalytics::Options options;
        options.directory = DataDir();
        options.rotateBytes = rotateBytes;
        return options;
    }
    fs::path File() const { return DataDir() / JsonLinesAnalytics::FILE_NAME; }
};

TEST_F(JsonLinesAnalyticsTest, TextNeedingEscapesRoundTripsThroughTheLine) {
    const std::string awkward = "quote \" back\\slash\nnew line\ttab \x01 ひらがな";
    {
        // There is no Flush here; the end of this scope has to write the event out.
        JsonLinesAnalytics analytics(Options());
        const AnalyticsParameter parameters[] = {
            {"text", std::string_view(awkward)}, {"stars", std::int64_t{-3}}, {"time", 0.1}};
        analytics.LogEvent("na\"me", parameters);
    }
    const auto lines = ReadLines(File());
    // A line break left unescaped in the text would split the event and make this two.
    ASSERT_EQ(lines.size(), 1u);
    const auto event = nlohmann::ordered_json::parse(lines[0]);
    EXPECT_EQ(event["name"], "na\"me");
    EXPECT_EQ(event["parameters"]["text"], awkward);
    EXPECT_EQ(event["parameters"]["stars"], -3);
    // Shortest round-trip form: the double read back is the one written.
    EXPECT_EQ(event["parameters"]["time"].get<double>(), 0.1);
    const std::string time = event["time"];
    // The length fits a UTC time with milliseconds, as in 2027-01-15T08:00:00.000Z.
    EXPECT_EQ(time.size(), 24u);
    EXPECT_EQ(time.back(), 'Z');
}

// Lines go to the writer a quarter second after an event; a game logging nothing has nothing waiting,
// so its loop sleeps.
TEST_F(JsonLinesAnalyticsTest, EventsReachTheFileAQuarterSecondLaterAndNothingWaitsAtRest) {
    engine::Engine::SetFixedDeltaTime(1.0f / 60.0f);
    JsonLinesAnalytics analytics(Options());
    bool delivered = false;
    analytics.CheckDependencies([&](platform::DependencyStatus) { delivered = true; });
    engine::Engine::RunFrames(3);
    ASSERT_TRUE(delivered);
    EXPECT_TRUE(std::isinf(engine::Engine::SecondsUntilWork()));
    for (int round = 0; round < 2; ++round) {
        analytics.LogEvent("first", {});
        analytics.LogEvent("second", {});
        EXPECT_TRUE(analytics.IsHandOverPending());
        EXPECT_LE(engine::Engine::SecondsUntilWork(), JsonLinesAnalytics::HAND_OVER_SECONDS);
        // A quarter second, or a few more when the writer happened to hold its lines right then.
        for (int frame = 0; frame < 120 && analytics.IsHandOverPending(); ++frame)
            engine::Engine::RunFrames(1);
        EXPECT_FALSE(analytics.IsHandOverPending()) << "round " << round;
        // The frame after the routine's last step has nothing left to wait for.
        engine::Engine::RunFrames(1);
        EXPECT_TRUE(std::isinf(engine::Engine::SecondsUntilWork())) << "round " << round;
        auto expected = static_cast<std::size_t>(2 * (round + 1));
        for (int wait = 0; wait < 200 && ReadLines(File()).size() < expected; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(ReadLines(File()).size(), expected) << "round " << round;
    }
}

TEST_F(JsonLinesAnalyticsTest, ACleanExitLosesNoEventAndRotationKeepsLinesWhole) {
    // Two files of 64 KiB leave about 26 bytes for each of 5000 events. The 24-character time and
    // the name alone need more, so the oldest events must have been rotated away.
    constexpr int Count = 5000;
    constexpr std::size_t Limit = 64 * 1024;
    {
        JsonLinesAnalytics analytics(Options(Limit));
        for (int i = 0; i < Count; ++i) {
            const AnalyticsParameter parameters[] = {{"index", std::int64_t{i}}, {"gameMode", "Hiragana"}};
            analytics.LogEvent("correctAswer", parameters);
        }
    }
    // Each rotation replaces the older file, so the two files hold the newest events, in order.
    const auto older = ReadLines(fs::path(File()) += ".1");
    const auto newer = ReadLines(File());
    ASSERT_FALSE(older.empty());
    ASSERT_FALSE(newer.empty());
    EXPECT_LE(fs::file_size(fs::path(File()) += ".1"), Limit);
    EXPECT_LE(fs::file_size(File()), Limit);
    std::vector<std::string> all = older;
    all.insert(all.end(), newer.begin(), newer.end());
    // If 1500 lines were left, the first would have to be event 3500 and the last 4999. A lost,
    // repeated or torn line breaks the run of numbers.
    const int first = Count - static_cast<int>(all.size());
    for (std::size_t i = 0; i < all.size(); ++i)
        ASSERT_EQ(nlohmann::json::parse(all[i])["parameters"]["index"], first + static_cast<int>(i)) << i;
}

TEST_F(JsonLinesAnalyticsTest, AppendsToTheFileOfAnEarlierRunAndRotatesAtOneMebibyte) {
    EXPECT_EQ(JsonLinesAnalytics::ROTATE_BYTES, 1024u * 1024u);
    {
        std::ofstream earlier(File());
        // With its line end the file is 9 bytes short of the limit, too little for an event.
        earlier << std::string(JsonLinesAnalytics::ROTATE_BYTES - 10, ' ') << "\n";
    }
    {
        JsonLinesAnalytics analytics(Options());
        analytics.LogEvent("share", {});
        // The logger is still alive, so its line has to be pushed to disk before the file is read.
        analytics.Flush();
        // The earlier run's file was nearly full, so the new line starts a new file.
        EXPECT_EQ(ReadLines(File()).size(), 1u);
        EXPECT_EQ(fs::file_size(fs::path(File()) += ".1"), JsonLinesAnalytics::ROTATE_BYTES - 9);
    }
}

TEST_F(JsonLinesAnalyticsTest, AFileThatCannotBeWrittenGivesOneWarningAndTheGameRunsOn) {
    // The analytics file is a directory: nothing can be appended to it.
    fs::create_directories(File());
    JsonLinesAnalytics analytics(Options());
    engine::LogCapture log;
    for (int i = 0; i < 3; ++i) {
        analytics.LogEvent("share", {});
        // Flushing inside the loop makes three separate attempts to write; a single batch could
        // not show that the warning is not repeated.
        analytics.Flush();
    }
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
    EXPECT_TRUE(log.Contains("analytics events are dropped"));
}

// The full file cannot move aside (a folder holds its older name): the warning says so once, the file
// stays within its size, and no call of the game ever waits for the writer.
TEST_F(JsonLinesAnalyticsTest, AFullFileThatCannotRotateDropsEventsWithOneWarningAndNeverBlocks) {
    constexpr std::size_t Limit = 4096;
    {
        std::ofstream earlier(File());
        earlier << std::string(Limit - 1, ' ') << "\n";
    }
    fs::create_directories(fs::path(File()) += ".1/kept");
    engine::LogCapture log;
    auto calls = std::async(std::launch::async, [&] {
        JsonLinesAnalytics analytics(Options(Limit));
        for (int i = 0; i < 200; ++i) {
            const AnalyticsParameter parameters[] = {{"index", std::int64_t{i}}};
            analytics.LogEvent("correctAswer", parameters);
            analytics.HandOver();
            if (i % 50 == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        analytics.Flush();
    });
    if (calls.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        ADD_FAILURE() << "the analytics calls are stuck behind the writer";
        std::_Exit(1);
    }
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
    EXPECT_TRUE(log.Contains("cannot move the full file to analytics.jsonl.1"));
    EXPECT_EQ(fs::file_size(File()), Limit);
    EXPECT_TRUE(fs::exists(fs::path(File()) += ".1/kept"));
}

// What stands where the file belongs is never written through and never waited on.
TEST_F(JsonLinesAnalyticsTest, ALinkOrAFifoInPlaceOfTheFileIsRefusedAtOnce) {
    const fs::path victim = DataDir() / "victim.txt";
    std::ofstream(victim) << "keep me";
    for (bool fifo : {false, true}) {
        SCOPED_TRACE(fifo ? "fifo" : "link");
        fs::remove(File());
        if (fifo)
            ASSERT_EQ(::mkfifo(File().c_str(), 0600), 0);
        else
            fs::create_symlink(victim, File());
        engine::LogCapture log;
        JsonLinesAnalytics analytics(Options());
        bool delivered = false;
        analytics.CheckDependencies([&](platform::DependencyStatus status) {
            delivered = true;
            EXPECT_EQ(status, platform::DependencyStatus::Unwritable);
        });
        sorabi::test::StepFrames(2);
        EXPECT_TRUE(delivered);
        analytics.LogEvent("share", {});
        analytics.Flush();
        EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
        EXPECT_TRUE(log.Contains(fifo ? "is a FIFO, not a file" : "is a symbolic link, not a file"));
    }
    std::ifstream in(victim);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep me");
}

}  // namespace
