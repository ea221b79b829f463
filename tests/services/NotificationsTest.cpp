/*
 * Drives GameNotificationController through NotificationManager into a DesktopNotificationHandler
 * that writes under the test's data directory, then reads the written files back and compares them
 * with the expected reminders. The session flag picks the form: timer and service units with it,
 * one JSON schedule file without it. Both the handler factory and Schedule read that flag, so a
 * test sets it before StartUp and leaves it alone afterwards. The expected texts depend on three
 * more inputs: the selected language, the current mode and the last stage stored per mode.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ServicesTest.h"
#include "core/PlayerProgressManager.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "localization/GameModeName.h"
#include "localization/LanguageExtension.h"
#include "localization/LocalizationManager.h"
#include "localization/LocalizationSettings.h"
#include "platform/CommandRunner.h"
#include "platform/DesktopNotificationHandler.h"
#include "platform/Services.h"
#include "services/GameNotificationController.h"
#include "services/NotificationController.h"
#include "services/NotificationManager.h"
#include "stages/StageManager.h"

namespace {

namespace fs = std::filesystem;
using platform::DesktopNotificationHandler;
using namespace std::chrono_literals;

struct Reminder {
    int id;
    std::string title;
    std::string body;
    std::chrono::seconds delay;
};

// A file that cannot be opened gives an empty string, not an error; the caller finds out when it
// parses the text.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class NotificationsTest : public sorabi::test::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // The expected texts are the English ones, so the language is stored before the manager
        // that uses this key is created.
        engine::PlayerPrefs::SetInt(LocalizationManager::LocalizationLanguageKey, 1);  // English
        engine::GameObject::Create("LocalizationManager")
            .AddComponent<LocalizationManager>(LocalizationSettings::AllLanguages());
        stageManager = &engine::GameObject::Create("StageManager").AddComponent<StageManager>();
        stageManager->SetStageMode(StageMode::Learning);
        stageManager->SetGameMode(GameMode::Hiragana);
        engine::GameObject::Create("NotificationManager").AddComponent<NotificationManager>();
        // The lambda reads session and runner when the factory is called, not here, so a test can
        // still choose its form after SetUp.
        platform::Services::SetNotificationHandlerFactory([this](const auto& appearance) {
            DesktopNotificationHandler::Options options;
            options.dataDirectory = DataDir();
            options.unitDirectory = DataDir() / "units";
            // The runtime directory is the only option that differs between the two forms; with it
            // the reminders become units, without it they go to the schedule file.
            if (session) {
                fs::create_directories(DataDir() / "run");
                options.runtimeDirectory = DataDir() / "run";
            }
            options.runner = runner;
            options.applicationName = appearance.applicationName;
            // Each program is reported as present, so the result does not depend on what the
            // machine has installed. The commands themselves go to the fake runner, which keeps
            // them for the tests to read.
            options.findProgram = [](std::string_view name) { return fs::path("/usr/bin") / name; };
            options.background = false;
            return std::make_unique<DesktopNotificationHandler>(std::move(options));
        });
    }

    // What the start-up's notification step does.
    void StartUp() {
        // The removal runs in Init's callback, so it reaches a handler that is ready. This is what
        // clears the reminders an earlier run left on disk.
        NotificationController::Init([] { NotificationController::RemoveAllNotifications(); });
    }

    // The schedule as the desktop stand-in keeps it without a session, with delays from now.
    // The schedule as the desktop got it: the timers and their notifier commands with a session, the
    // schedule file without one. Delays are from now.
    std::vector<Reminder> Schedule() { return session ? TimerSchedule() : FileSchedule(); }

    // systemd's unquoting of one Exec line, enough for what the handler writes.
    static std::vector<std::string> ExecWords(const std::string& line) {
        // Only quoted words are collected; text outside quotes, such as the leading ExecStart=, is
        // skipped. When a word ends, i stands on its closing quote and the outer loop steps past
        // it, so that quote is not taken for the start of another word.
        std::vector<std::string> words;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] != '"')
                continue;
            std::string word;
            for (++i; i < line.size() && line[i] != '"'; ++i) {
                char c = line[i];
                // An escape uses up two characters, so an escaped quote joins the word instead of
                // ending it. Only n and t have a special meaning; any other character stands for
                // itself.
                if (c == '\\' && i + 1 < line.size()) {
                    char next = line[++i];
                    word += next == 'n' ? '\n' : next == 't' ? '\t' : next;
                } else if ((c == '%' || c == '$') && i + 1 < line.size() && line[i + 1] == c) {
                    word += c;
                    ++i;
                } else {
                    word += c;
                }
            }
            words.push_back(word);
        }
        return words;
    }

    // Walks the ids upwards and skips those without a timer, so the result is sorted by id. The
    // tests rely on that when they index it.
    std::vector<Reminder> TimerSchedule() {
        std::vector<Reminder> reminders;
        for (int id = 1; id <= 4; ++id) {
            const fs::path base = DataDir() / "units" / ("sorabi-reminder-" + std::to_string(id));
            // The += appends to the file name without a separator, and it changes its operand, so
            // each use works on a copy of base.
            if (!fs::exists(fs::path(base) += ".timer"))
                continue;
            const std::string timer = ReadFile(fs::path(base) += ".timer");
            const std::string service = ReadFile(fs::path(base) += ".service");
            std::tm utc{};
            // The 11 is the length of "OnCalendar=". Reading stops after the seconds, so the rest
            // of the unit does not have to be cut off.
            std::istringstream(timer.substr(timer.find("OnCalendar=") + 11)) >>
                std::get_time(&utc, "%Y-%m-%d %H:%M:%S");
            const auto exec = service.find("ExecStart=");
            const auto words = ExecWords(service.substr(exec, service.find('\n', exec) - exec));
            // The title and the body are the last two quoted words of the command, whatever comes
            // before them. The time is written in UTC, hence timegm: mktime would shift the delay
            // by the machine's time zone.
            reminders.push_back({id, words[words.size() - 2], words.back(), DelayTo(timegm(&utc))});
        }
        return reminders;
    }

    // A reminder set for three hours and read back two seconds later is 2:59:58 away. Rounding
    // gives 180 minutes, which equals 3h; cutting off would give 179 and fail the exact
    // comparison.
    static std::chrono::seconds DelayTo(std::time_t when) {
        auto delay = std::chrono::system_clock::from_time_t(when) - std::chrono::system_clock::now();
        // Rounded to whole minutes: the test takes far less than that.
        return std::chrono::round<std::chrono::minutes>(delay);
    }

    // Keeps the order of the file, unlike the timers, which are read by id; the tests index both
    // alike, so the file has to list its entries by rising id. The file must exist and hold a
    // "notifications" member, since parsing an empty text throws. An empty array gives an empty
    // list.
    std::vector<Reminder> FileSchedule() {
        std::vector<Reminder> reminders;
        const auto json = nlohmann::json::parse(ReadFile(DataDir() / DesktopNotificationHandler::FILE_NAME));
        for (const auto& entry : json["notifications"]) {
            std::tm utc{};
            std::istringstream(entry["fire_at"].get<std::string>()) >>
                std::get_time(&utc, "%Y-%m-%dT%H:%M:%SZ");
            reminders.push_back({entry["id"], entry["title"], entry["body"], DelayTo(timegm(&utc))});
        }
        return reminders;
    }

    // Stores the stage under Learning, the stage mode SetUp selects; the reminders propose the
    // number after it.
    static void SetLast(GameMode mode, int stage) {
        PlayerProgressManager::SetLastStageNumber(mode, StageMode::Learning, stage);
    }

    StageManager* stageManager = nullptr;
    GameMode gameMode = GameMode::Hiragana;
    // Asks for the mode through the lambda, so assigning gameMode between two calls changes what
    // the next schedule is about.
    GameNotificationController controller{[this] { return gameMode; }};
    // Shared with the handler's options, so the tests can still read the recorded commands after
    // the handler has taken its copy of the pointer.
    std::shared_ptr<platform::FakeCommandRunner> runner = std::make_shared<platform::FakeCommandRunner>();
    bool session = false;
};

// The same reminders whether they became the desktop's timers (through the fake runner) or a schedule file.
class NotificationBackendsTest : public NotificationsTest, public testing::WithParamInterface<bool> {};

TEST_P(NotificationBackendsTest, TheNextStageOfTheCurrentModeIsProposedInThreeHours) {
    session = GetParam();
    StartUp();
    SetLast(GameMode::Hiragana, 4);
    controller.ScheduleNotifications();
    const auto reminders = Schedule();
    // Four ids, yet three reminders: id 1 proposes a next stage and id 2 a practice round when no
    // mode has one, so only one of them is there. Ids 3 and 4 follow after a day and after a week.
    ASSERT_EQ(reminders.size(), 3u);
    EXPECT_EQ(reminders[0].id, 1);
    EXPECT_EQ(reminders[0].title, "Your Hiragana lesson is waiting");
    EXPECT_EQ(reminders[0].body, "Stage 5 is ready for you.\nKeep learning Hiragana!");
    EXPECT_EQ(reminders[0].delay, 3h);
    EXPECT_EQ(reminders[1].id, 3);
    EXPECT_EQ(reminders[1].title, "Ready for today's lesson?");
    EXPECT_EQ(reminders[1].body, "A few minutes of Hiragana a day make all the difference.");
    EXPECT_EQ(reminders[1].delay, 24h);
    EXPECT_EQ(reminders[2].id, 4);
    EXPECT_EQ(reminders[2].title, "We miss you!");
    EXPECT_EQ(reminders[2].delay, 7 * 24h);
}

TEST_P(NotificationBackendsTest, TheReminderFollowsTheFirstModeWithANextStage) {
    session = GetParam();
    const int n = stageManager->GetStagesCount();
    struct Case {
        const char* what;
        GameMode current;
        int hiragana, katakana, kanji;
        int firstId;
        std::string firstBody;
        std::string dayAfterBody;
    };
    // The search starts at the current mode and goes round in the order hiragana, katakana, kanji.
    // In the first case hiragana stands at n - 1 and counts as done, so katakana with 2 is next
    // and stage 3 is proposed. In the second, kanji is done and the round reaches hiragana first;
    // its 0 leads to stage 1, although katakana is done too.
    const std::vector<Case> cases = {
        {"hiragana done, katakana open", GameMode::Hiragana, n - 1, 2, 0, 1,
         "Stage 3 is ready for you.\nKeep learning Katakana!",
         "A few minutes of Katakana a day make all the difference."},
        {"from kanji round to hiragana", GameMode::Kanji, 0, n - 1, n, 1,
         "Stage 1 is ready for you.\nKeep learning Hiragana!",
         "A few minutes of Hiragana a day make all the difference."},
        // The list's last stage is never proposed: n - 2 is the highest "next" there is.
        {"n - 2 leads to n - 1", GameMode::Katakana, n - 1, n - 2, n - 1, 1,
         "Stage " + std::to_string(n - 1) + " is ready for you.\nKeep learning Katakana!",
         "A few minutes of Katakana a day make all the difference."},
        {"every mode done", GameMode::Katakana, n - 1, n, n - 1, 2,
         "A quick round keeps your Katakana fresh. Come back and play!",
         "A few minutes of Katakana a day make all the difference."},
    };
    StartUp();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gameMode = c.current;
        // The last stage reached only ever grows, so each case starts from a clean store.
        engine::PlayerPrefs::DeleteAll();
        SetLast(GameMode::Hiragana, c.hiragana);
        SetLast(GameMode::Katakana, c.katakana);
        SetLast(GameMode::Kanji, c.kanji);
        // Keeps an id 1 of the case before from standing next to the id 2 that the last case
        // expects.
        controller.RemoveAllNotifications();
        controller.ScheduleNotifications();
        const auto reminders = Schedule();
        ASSERT_EQ(reminders.size(), 3u);
        EXPECT_EQ(reminders[0].id, c.firstId);
        EXPECT_EQ(reminders[0].body, c.firstBody);
        // The next day's text names the proposed mode, not the current one: the first case plays
        // hiragana and reads katakana. Only when every mode is done does it fall back to the
        // current mode.
        EXPECT_EQ(reminders[1].body, c.dayAfterBody);
    }
}

// A reminder in Japanese or Thai names the mode as the player reads it there, never the English name.
TEST_P(NotificationBackendsTest, TheRemindersNameTheModeInThePlayersLanguage) {
    session = GetParam();
    // A null title means the exact wording is not compared; those languages are only searched for
    // the mode's name.
    const struct {
        Language language;
        GameMode mode;
        const char* title;
        const char* dayAfterBody;
    } cases[] = {
        {Language::Japanese, GameMode::Hiragana, "ひらがなのレッスンが待っています",
         "1日数分のひらがなで、大きな差がつきます。"},
        {Language::Japanese, GameMode::Kanji, "漢字のレッスンが待っています",
         "1日数分の漢字で、大きな差がつきます。"},
        {Language::Thai, GameMode::Katakana, nullptr, nullptr},
        {Language::Korean, GameMode::Kanji, nullptr, nullptr},
    };
    StartUp();
    for (const auto& c : cases) {
        SCOPED_TRACE(LanguageExtension::GetName(c.language));
        LocalizationManager::GetInstance()->SelectLanguage(c.language, false);
        gameMode = c.mode;
        // With no stage stored, the current mode is open at stage 1, so each case gets the id 1
        // reminder about its own mode. The stored language goes as well, so the texts rely on the
        // manager keeping the one selected above.
        engine::PlayerPrefs::DeleteAll();
        controller.RemoveAllNotifications();
        controller.ScheduleNotifications();
        const auto reminders = Schedule();
        ASSERT_EQ(reminders.size(), 3u);
        const std::string name = LocalizationManager::GetText(GameModeName::GetKey(c.mode));
        const std::string english = GameModeExtension::GetName(c.mode);
        // If the two names were equal, the checks below would demand that the same word be both
        // absent and present, so the test stops here.
        ASSERT_NE(name, english);
        for (const auto& reminder : reminders) {
            EXPECT_EQ(reminder.title.find(english), std::string::npos) << reminder.title;
            EXPECT_EQ(reminder.body.find(english), std::string::npos) << reminder.body;
        }
        // The name is sought only where the text carries it: the next day's title and the week's
        // reminder have none in English either, and are checked just for the absence of the
        // English name.
        EXPECT_NE(reminders[0].title.find(name), std::string::npos) << reminders[0].title;
        EXPECT_NE(reminders[0].body.find(name), std::string::npos) << reminders[0].body;
        EXPECT_NE(reminders[1].body.find(name), std::string::npos) << reminders[1].body;
        if (c.title != nullptr) {
            EXPECT_EQ(reminders[0].title, c.title);
            EXPECT_EQ(reminders[1].body, c.dayAfterBody);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(SessionAndFile, NotificationBackendsTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             // The suffix becomes part of the test's name, where GoogleTest takes
                             // only letters, digits and underscores.
                             return info.param ? "SystemdTimers" : "ScheduleFile";
                         });

TEST_F(NotificationsTest, LeavingTwiceLeavesOneTimerPerKindAndReturningRemovesThem) {
    session = true;
    StartUp();
    SetLast(GameMode::Hiragana, 4);
    controller.ScheduleNotifications();
    gameMode = GameMode::Katakana;
    controller.ScheduleNotifications();

    std::vector<std::string> timers;
    for (const auto& entry : fs::directory_iterator(DataDir() / "units")) {
        if (entry.path().extension() == ".timer")
            timers.push_back(entry.path().filename().string());
    }
    // A directory is listed in no particular order, so the names are sorted before the comparison.
    std::sort(timers.begin(), timers.end());
    EXPECT_EQ(timers, (std::vector<std::string>{"sorabi-reminder-1.timer", "sorabi-reminder-3.timer",
                                                "sorabi-reminder-4.timer"}));
    // The second leave replaced the first's stage reminder: it now names katakana.
    const std::string service = ReadFile(DataDir() / "units" / "sorabi-reminder-1.service");
    EXPECT_NE(service.find("\"Your Katakana lesson is waiting\""), std::string::npos) << service;
    // A copy taken before the final removal, so the counts cover the start-up and the two
    // schedules only. The first schedule finds no timer to stop; the second stops the first's and
    // enables its own, which makes two enables and one disable.
    const auto lines = runner->CommandLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "systemctl --user enable --now sorabi-reminder-1.timer"),
              2);
    EXPECT_EQ(
        std::count(lines.begin(), lines.end(), "systemctl --user disable --now sorabi-reminder-1.timer"), 1);

    controller.RemoveAllNotifications();
    auto* handler = NotificationManager::GetInstance();
    // Id 2 was not scheduled here but is asked about too, as removal has to leave nothing under
    // any of the four ids.
    for (int id : {1, 2, 3, 4})
        EXPECT_FALSE(handler->IsScheduled(id) || handler->IsDelivered(id)) << id;
    EXPECT_FALSE(fs::exists(DataDir() / "units" / "sorabi-reminder-1.timer"));
}

TEST_F(NotificationsTest, NothingHappensBeforeInitAndRemovalWithoutAManagerIsAnError) {
    SetLast(GameMode::Hiragana, 4);
    // SetUp creates the manager but does not call Init. Until then a schedule writes no file, and
    // a direct request returns null.
    controller.ScheduleNotifications();
    EXPECT_FALSE(fs::exists(DataDir() / DesktopNotificationHandler::FILE_NAME));
    EXPECT_FALSE(NotificationManager::GetInstance()->IsScheduled(1));
    EXPECT_EQ(NotificationManager::GetInstance()->ScheduleNotification(1, "t", "b", {}), nullptr);

    engine::GameObject::Destroy(engine::GameObject::FindByPath("NotificationManager"));
    // The sweep completes the destruction, so the controller finds no manager when it asks for
    // one. The log capture starts after it, and the single error counted is the removal's own.
    engine::Engine::SweepDestroyed();
    engine::LogCapture log;
    controller.RemoveAllNotifications();
    EXPECT_TRUE(log.Contains("Não pode remover notificações. NotificationManager."));
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
}

TEST_F(NotificationsTest, AStartClearsTheRemindersOfThePreviousRun) {
    SetLast(GameMode::Hiragana, 4);
    StartUp();
    controller.ScheduleNotifications();
    ASSERT_EQ(Schedule().size(), 3u);
    // The next run: a fresh manager over the same data directory.
    engine::GameObject::Destroy(engine::GameObject::FindByPath("NotificationManager"));
    // Only the object goes; the schedule file stays on disk, as it does when the game is closed
    // without removing its reminders.
    engine::Engine::SweepDestroyed();
    engine::GameObject::Create("NotificationManager").AddComponent<NotificationManager>();
    StartUp();
    // Reading the schedule parses the file, so this also shows that clearing leaves a valid file
    // with an empty list.
    EXPECT_TRUE(Schedule().empty());
}

}  // namespace
