/*
 * Checks how reminders reach the desktop: as systemd user timers where a session offers them,
 * otherwise as entries of a JSON file in the data directory. Options connects the handler to a
 * fake command runner, a made-up list of installed programs and a clock that stands still until a
 * test moves it, so that unit files, command lines and due times can be compared exactly. Init
 * picks the backend and comes before any scheduling. The results are then read back from the
 * files, the recorded commands, the log and the handler's own answers.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "platform/CommandRunner.h"
#include "platform/DesktopNotificationHandler.h"
#include "support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;
using platform::CommandResult;
using platform::DesktopNotificationHandler;
using platform::FakeCommandRunner;
using namespace std::chrono_literals;

// A file that cannot be opened gives an empty string, so a unit file that was never written shows
// up as a failed comparison and not as an exception.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A desktop that exists only in the fake runner and a few temporary directories; the real one is never
// touched.
class DesktopNotificationHandlerTest : public sorabi::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        runtimeDir = DataDir() / "run";
        fs::create_directories(runtimeDir);
    }

    // The lookup and the clock capture the fixture, so later changes to installed and now reach a
    // handler that already exists. The paths are copied, and changing runtimeDir afterwards has no
    // effect on it.
    DesktopNotificationHandler::Options Options() {
        DesktopNotificationHandler::Options options;
        options.dataDirectory = DataDir() / "data";
        options.unitDirectory = DataDir() / "units";
        options.runtimeDirectory = runtimeDir;
        options.runner = runner;
        options.iconName = "sorabi";
        // Answers from the list alone, without looking at the disk, so the result does not depend
        // on the machine running the tests.
        options.findProgram = [this](std::string_view name) -> std::optional<fs::path> {
            for (const auto& program : installed) {
                if (program == name)
                    return fs::path("/usr/bin") / program;
            }
            return std::nullopt;
        };
        options.clock = [this] { return now; };
        // Commands are done by the time a call returns, so a test can look at the runner straight
        // away; with true it has to call Drain first.
        options.background = false;
        return options;
    }

    // Init has already run when the handler is returned, so the runner may hold the commands of
    // start-up. Tests that compare command lines clear it first.
    std::unique_ptr<DesktopNotificationHandler> MakeHandler() {
        auto handler = std::make_unique<DesktopNotificationHandler>(Options());
        handler->Init(nullptr);
        return handler;
    }

    fs::path runtimeDir;
    // Shared with the handler through Options, which lets a test script the answers and read the
    // commands while the handler is in use.
    std::shared_ptr<FakeCommandRunner> runner = std::make_shared<FakeCommandRunner>();
    std::vector<std::string> installed{"systemctl", "notify-send", "gdbus"};
    platform::LocalDateTime now =
        std::chrono::system_clock::from_time_t(1'800'000'000);  // 2027-01-15 08:00 UTC
};

TEST_F(DesktopNotificationHandlerTest, ASessionGetsAPersistentTimerThatShowsTheReminder) {
    auto handler = MakeHandler();
    ASSERT_EQ(handler->GetBackend(), DesktopNotificationHandler::Backend::SystemdTimers);
    // Drops the question Init put to systemctl, so that the list below holds just what scheduling
    // ran.
    runner->Clear();
    auto scheduled =
        handler->ScheduleNotification(1, "Your Hiragana lesson", "Stage 5 is ready.\n50% done", now + 3h);
    ASSERT_NE(scheduled, nullptr);
    EXPECT_EQ(scheduled->GetId(), 1);

    const std::string timer = ReadFile(DataDir() / "units" / "sorabi-reminder-1.timer");
    // 08:00 plus 3 hours. The zone is spelled out, otherwise systemd would read the time in the
    // machine's own zone.
    EXPECT_NE(timer.find("OnCalendar=2027-01-15 11:00:00 UTC\n"), std::string::npos) << timer;
    // Makes systemd catch up on a reminder whose time passed while the timer was not active, for
    // example with the computer switched off.
    EXPECT_NE(timer.find("Persistent=true\n"), std::string::npos);
    EXPECT_NE(timer.find("Unit=sorabi-reminder-1.service\n"), std::string::npos);
    EXPECT_NE(timer.find("WantedBy=timers.target\n"), std::string::npos);
    const std::string service = ReadFile(DataDir() / "units" / "sorabi-reminder-1.service");
    // The line break becomes \n, since a unit file setting ends with its line, and % is doubled
    // because systemd expands it. The "--" ends the options, so a title that starts with a dash is
    // still read as text.
    EXPECT_NE(
        service.find("ExecStart=\"/usr/bin/notify-send\" \"--app-name=Sorabi\" \"--icon=sorabi\" \"--\" "
                     "\"Your Hiragana lesson\" \"Stage 5 is ready.\\n50%% done\"\n"),
        std::string::npos)
        << service;
    // The reload has to come first: it makes systemd read the unit files just written, which
    // enable then refers to.
    EXPECT_EQ(runner->CommandLines(),
              (std::vector<std::string>{"systemctl --user daemon-reload",
                                        "systemctl --user enable --now sorabi-reminder-1.timer"}));
    EXPECT_TRUE(handler->IsScheduled(1));
    // Due at 3 hours, looked at after 4: with nothing but the clock moved, the reminder changes
    // from scheduled to delivered.
    now += 4h;
    EXPECT_FALSE(handler->IsScheduled(1));
    EXPECT_TRUE(handler->IsDelivered(1));
}

TEST_F(DesktopNotificationHandlerTest, TheBackendFollowsWhatTheDesktopOffers) {
    struct Case {
        const char* what;
        bool runtimeDirectory;
        std::vector<std::string> programs;
        // False stands for a systemctl that runs but exits with an error, as opposed to one that
        // is not installed.
        bool managerAnswers;
        DesktopNotificationHandler::Backend backend;
        // Part of the expected warning, or null where the timers can be used and no warning may
        // appear.
        const char* reason;
    };
    using Backend = DesktopNotificationHandler::Backend;
    const std::vector<Case> cases = {
        {"full session", true, {"systemctl", "notify-send"}, true, Backend::SystemdTimers, nullptr},
        {"gdbus instead of notify-send", true, {"systemctl", "gdbus"}, true, Backend::SystemdTimers, nullptr},
        {"no runtime directory", false, {"systemctl", "notify-send"}, true, Backend::File, "XDG_RUNTIME_DIR"},
        {"no systemctl", true, {"notify-send"}, true, Backend::File, "systemctl is not installed"},
        {"no notifier", true, {"systemctl"}, true, Backend::File, "neither notify-send nor gdbus"},
        {"manager unreachable", true, {"systemctl", "notify-send"}, false, Backend::File, "does not answer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        installed = c.programs;
        auto options = Options();
        if (!c.runtimeDirectory)
            options.runtimeDirectory.reset();
        // Gives the same answer to each command. It refers to the row of this round and is
        // replaced in the next one, before another handler is made.
        runner->SetScript([&](const std::vector<std::string>&) {
            CommandResult result;
            result.started = true;
            result.exitCode = c.managerAnswers ? 0 : 1;
            return result;
        });
        // Begins before the handler is made, so that a warning from the constructor would be
        // counted too.
        engine::LogCapture log;
        DesktopNotificationHandler handler(options);
        bool completed = false;
        handler.Init([&] { completed = true; });
        EXPECT_TRUE(completed);
        EXPECT_EQ(handler.GetBackend(), c.backend);
        if (c.reason) {
            EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
            EXPECT_TRUE(log.Contains(c.reason));
            EXPECT_TRUE(log.Contains("notifications.json and will not be shown"));
        } else {
            EXPECT_EQ(log.Count(engine::LogType::Warning), 0);
        }
    }
}

TEST_F(DesktopNotificationHandlerTest, GdbusGetsItsTextsAsQuotedStrings) {
    installed = {"systemctl", "gdbus"};
    auto handler = MakeHandler();
    handler->ScheduleNotification(3, "It's time", "back\\slash", now + 24h);
    const std::string service = ReadFile(DataDir() / "units" / "sorabi-reminder-3.service");
    // The texts are quoted twice, first as gdbus strings in single quotes and then for systemd. A
    // backslash so grows from one to two to four, and the apostrophe gets one backslash, which the
    // second step doubles.
    EXPECT_NE(
        service.find("\"--method=org.freedesktop.Notifications.Notify\" \"'Sorabi'\" \"0\" \"'sorabi'\" "
                     "\"'It\\\\'s time'\" \"'back\\\\\\\\slash'\" \"[]\" \"{}\" \"-1\"\n"),
        std::string::npos)
        << service;
}

// Inside the quotes systemd still expands % and $, so both are doubled, while a semicolon or a
// tilde stays plain text. An empty word has to remain as a pair of quotes, or the argument would
// vanish and the ones after it would move up.
TEST_F(DesktopNotificationHandlerTest, ExecArgumentsAreQuotedTheWaySystemdReadsThem) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plain", "\"plain\""},
        {"50% off", "\"50%% off\""},
        {"$HOME and ${X}", "\"$$HOME and $${X}\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"a\\b", "\"a\\\\b\""},
        {"two\nlines", "\"two\\nlines\""},
        {"; rm -rf ~", "\"; rm -rf ~\""},
        {"", "\"\""},
    };
    for (const auto& [word, quoted] : cases)
        EXPECT_EQ(DesktopNotificationHandler::QuoteExecArgument(word), quoted) << word;
}

TEST_F(DesktopNotificationHandlerTest, RemovingAllStopsOurTimersFromEarlierRunsAndLeavesOthersAlone) {
    fs::create_directories(DataDir() / "units");
    // Number 2 exists only as files, as if left by an earlier run; the backup units belong to
    // somebody else.
    for (const char* name :
         {"sorabi-reminder-2.timer", "sorabi-reminder-2.service", "backup.timer", "backup.service"})
        std::ofstream(DataDir() / "units" / name) << "[Unit]\n";
    auto handler = MakeHandler();
    handler->ScheduleNotification(4, "We miss you", "A week", now + 7 * 24h);
    runner->Clear();
    handler->RemoveAllNotifications();

    const auto lines = runner->CommandLines();
    ASSERT_EQ(lines.size(), 2u);
    // One command stops both timers, and their order in it is not promised, so either is accepted.
    EXPECT_TRUE(lines[0] ==
                    "systemctl --user disable --now sorabi-reminder-4.timer sorabi-reminder-2.timer" ||
                lines[0] == "systemctl --user disable --now sorabi-reminder-2.timer sorabi-reminder-4.timer")
        << lines[0];
    EXPECT_EQ(lines[1], "systemctl --user daemon-reload");
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(DataDir() / "units"))
        left.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted before they are compared.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"backup.service", "backup.timer"}));
    EXPECT_FALSE(handler->IsScheduled(4));

    // Nothing of ours left: no command at all.
    runner->Clear();
    // Without this a call with nothing to remove could still run disable with no unit names, or a
    // needless reload.
    handler->RemoveAllNotifications();
    EXPECT_TRUE(runner->Commands().empty());
}

TEST_F(DesktopNotificationHandlerTest, WithoutASessionTheScheduleIsKeptInTheDataDirectory) {
    runtimeDir.clear();
    fs::path file = DataDir() / "data" / DesktopNotificationHandler::FILE_NAME;
    {
        // The handler is gone at the end of this block, so what is checked afterwards can only
        // come from the file.
        auto options = Options();
        options.runtimeDirectory.reset();
        DesktopNotificationHandler handler(options);
        handler.Init(nullptr);
        ASSERT_EQ(handler.GetBackend(), DesktopNotificationHandler::Backend::File);
        handler.ScheduleNotification(1, "Title \"one\"", "Body", now + 3h);
        handler.ScheduleNotification(3, "Title three", "Body", now + 24h);
        // Cancelled between two others: the file must keep 1 and 4 in their order and lose 3.
        handler.CancelScheduledNotification(3);
        handler.ScheduleNotification(4, "Title four", "Body", now + 7 * 24h);
    }
    const auto json = nlohmann::json::parse(ReadFile(file));
    ASSERT_EQ(json["notifications"].size(), 2u);
    EXPECT_EQ(json["notifications"][0]["id"], 1);
    EXPECT_EQ(json["notifications"][0]["title"], "Title \"one\"");
    EXPECT_EQ(json["notifications"][0]["fire_at"], "2027-01-15T11:00:00Z");
    EXPECT_EQ(json["notifications"][1]["id"], 4);
    // Covers Init as well: without a runtime directory not even systemctl is asked.
    EXPECT_TRUE(runner->Commands().empty());

    // The next run reads the schedule back.
    auto options = Options();
    options.runtimeDirectory.reset();
    // A new handler on the same data directory stands for the next start of the game.
    DesktopNotificationHandler again(options);
    again.Init(nullptr);
    EXPECT_TRUE(again.IsScheduled(1));
    EXPECT_TRUE(again.IsScheduled(4));
    EXPECT_FALSE(again.IsScheduled(3));
}

TEST_F(DesktopNotificationHandlerTest, ADamagedScheduleFileIsMovedAsideWithAWarning) {
    fs::path file = DataDir() / "data" / DesktopNotificationHandler::FILE_NAME;
    fs::create_directories(file.parent_path());
    // Wrong in two ways: the last brace is missing, and "soon" is no time.
    const std::string damaged = "{\"notifications\": [{\"id\": 1, \"fire_at\": \"soon\"}]";
    std::ofstream(file) << damaged;
    auto options = Options();
    options.runtimeDirectory.reset();
    engine::LogCapture log;
    DesktopNotificationHandler handler(options);
    handler.Init(nullptr);
    EXPECT_TRUE(log.Contains("is damaged; it was moved to"));
    EXPECT_FALSE(handler.IsScheduled(1));
    // += appends to the file name itself, where / would make a path below it. The old bytes must
    // survive unchanged.
    EXPECT_EQ(ReadFile(fs::path(file) += ".damaged"), damaged);
    handler.ScheduleNotification(2, "New", "Body", now + 3h);
    EXPECT_TRUE(handler.IsScheduled(2));
}

// Whatever sits where the schedule belongs, start-up goes on at once: it is moved aside as damaged,
// named in one warning, and the new schedule starts empty.
TEST_F(DesktopNotificationHandlerTest, AnythingButAScheduleIsMovedAsideAndInitCompletesAtOnce) {
    fs::path file = DataDir() / "data" / DesktopNotificationHandler::FILE_NAME;
    // A valid number and time, so the rows that build on it are refused for their one added field
    // alone.
    const std::string entry = R"("id": 1, "fire_at": "2027-01-15T11:00:00Z")";
    enum class Kind { Text, Folder, Fifo };
    struct Case {
        const char* name;
        Kind kind;
        std::string text;
        const char* says;
    };
    // The large number is 2 to the power of 40, valid JSON but too big for 32 bits. The year 5511
    // lies beyond what 64 bits of nanoseconds can count, which ends in 2262. The text that is too
    // large exceeds the limit by a single byte.
    const Case cases[] = {
        {"title a number", Kind::Text, "{\"notifications\": [{" + entry + ", \"title\": 5}]}", "is damaged"},
        {"body null", Kind::Text, "{\"notifications\": [{" + entry + ", \"body\": null}]}", "is damaged"},
        {"data a list", Kind::Text, "{\"notifications\": [{" + entry + ", \"data\": []}]}", "is damaged"},
        {"id past 32 bits", Kind::Text,
         R"({"notifications": [{"id": 1099511627776, "fire_at": "2027-01-15T11:00:00Z"}]})", "is damaged"},
        {"due in 5511", Kind::Text, R"({"notifications": [{"id": 1, "fire_at": "5511-01-22T08:00:00Z"}]})",
         "is damaged"},
        {"nested deep", Kind::Text, "{\"notifications\": [" + std::string(5000, '[') + "]}", "is damaged"},
        {"too large", Kind::Text, std::string(DesktopNotificationHandler::MAX_FILE_BYTES + 1, ' '),
         "holds more than the 65536 bytes it can hold"},
        {"a folder", Kind::Folder, "", "is a folder, not a file"},
        {"a FIFO", Kind::Fifo, "", "is a FIFO, not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Also removes what the last round moved aside, which could otherwise pass for the result
        // of this one.
        fs::remove_all(DataDir() / "data");
        fs::create_directories(file.parent_path());
        // The folder is given something inside, so it cannot be dealt with as an empty one. The
        // FIFO has no writer.
        if (c.kind == Kind::Text)
            std::ofstream(file) << c.text;
        else if (c.kind == Kind::Folder)
            fs::create_directories(file / "inside");
        else
            ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        auto options = Options();
        options.runtimeDirectory.reset();
        engine::LogCapture log;
        DesktopNotificationHandler handler(options);
        bool completed = false;
        handler.Init([&] { completed = true; });
        // The FIFO is the hard case: opening it for reading in the ordinary way waits for a
        // writer, and Init would never return.
        EXPECT_TRUE(completed);
        EXPECT_TRUE(handler.IsInitialized());
        EXPECT_FALSE(handler.IsScheduled(1));
        EXPECT_TRUE(log.Contains(std::string(c.says) + "; it was moved to")) << log.Entries().back().message;
        fs::path aside = fs::path(file) += ".damaged";
        EXPECT_TRUE(fs::exists(fs::symlink_status(aside)));
        // Only the texts are read back; reading the FIFO that was moved aside would block the
        // test.
        if (c.kind == Kind::Text) {
            EXPECT_EQ(ReadFile(aside), c.text);
        }
        handler.ScheduleNotification(2, "New", "Body", now + 3h);
        EXPECT_TRUE(handler.IsScheduled(2));
        // The path is free again after the move, so the new schedule is an ordinary file there.
        EXPECT_TRUE(fs::is_regular_file(file));
    }
}

TEST_F(DesktopNotificationHandlerTest, AnUnwritableDataDirectoryWarnsOnceAndKeepsTheScheduleInMemory) {
    // A file of that name keeps the directory from being created, so each attempt to save fails.
    std::ofstream(DataDir() / "data") << "a file where the directory should be";
    auto options = Options();
    options.runtimeDirectory.reset();
    DesktopNotificationHandler handler(options);
    handler.Init(nullptr);
    engine::LogCapture log;
    handler.ScheduleNotification(1, "One", "Body", now + 3h);
    handler.ScheduleNotification(3, "Three", "Body", now + 24h);
    handler.RemoveAllNotifications();
    handler.ScheduleNotification(4, "Four", "Body", now + 7 * 24h);
    // Four changes to the schedule but one warning, so a full set of reminders does not flood the
    // log.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
    EXPECT_TRUE(log.Contains("the reminders stay in memory for this run"));
    EXPECT_TRUE(handler.IsScheduled(4));
}

TEST_F(DesktopNotificationHandlerTest, CommandsRunOffTheCallerInOrderAndFailuresAreToldOnTheMainThread) {
    auto options = Options();
    options.background = true;
    runner->SetScript([](const std::vector<std::string>& command) {
        CommandResult result;
        result.started = true;
        // The verb is the third word, as in "systemctl --user enable"; the length is checked
        // before it is read. The other commands succeed, so Init still chooses the timers.
        result.exitCode = command.size() > 2 && command[2] == "enable" ? 1 : 0;
        result.output = "Failed to enable unit";
        return result;
    });
    DesktopNotificationHandler handler(options);
    handler.Init(nullptr);
    handler.ScheduleNotification(1, "One", "Body", now + 3h);
    handler.ScheduleNotification(4, "Four", "Body", now + 7 * 24h);
    // Begins after scheduling and before Drain, so the failures are counted only if Drain is what
    // reports them, on this thread.
    engine::LogCapture log;
    handler.Drain();
    // The first line is Init's question to systemd. Each reminder then keeps its reload ahead of
    // its own enable, and the failure of the first does not hold back the second.
    EXPECT_EQ(runner->CommandLines(),
              (std::vector<std::string>{
                  "systemctl --user show --property=Version", "systemctl --user daemon-reload",
                  "systemctl --user enable --now sorabi-reminder-1.timer", "systemctl --user daemon-reload",
                  "systemctl --user enable --now sorabi-reminder-4.timer"}));
    EXPECT_EQ(log.Count("cannot start the reminder"), 2);
}

}  // namespace
