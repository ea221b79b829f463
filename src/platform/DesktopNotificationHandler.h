#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/CommandRunner.h"
#include "platform/LocalNotifications.h"

namespace platform {

// Reminders on a Linux desktop. With a user session (a runtime directory and a reachable systemd user
// manager) each reminder becomes a persistent systemd user timer whose service shows it through the
// desktop's notification service (notify-send, else gdbus), so it fires while the game is closed and after
// a reboot. Without a session the schedule is kept in notifications.json in the data directory, and a
// warning says that nothing will be shown.
//
// Commands to the desktop run in order on a worker thread, so leaving or returning to the game never waits
// for systemctl; the destructor waits for what is queued, so reminders set at exit are in place.
class DesktopNotificationHandler : public ILocalNotificationHandler {
public:
    static constexpr const char* FILE_NAME = "notifications.json";

    enum class Backend { None, SystemdTimers, File };

    struct Options {
        std::filesystem::path dataDirectory;
        // Where the user's own systemd units live (~/.config/systemd/user).
        std::filesystem::path unitDirectory;
        // $XDG_RUNTIME_DIR; without it there is no session to hand reminders to.
        std::optional<std::filesystem::path> runtimeDirectory;
        // Why there is no runtime directory, when it is known better than "not set".
        std::string noSessionReason;
        std::shared_ptr<ICommandRunner> runner;
        std::string applicationName = "Sorabi";
        std::string iconName;
        // Unit names are the prefix, "-" and the id.
        std::string unitPrefix = "sorabi-reminder";
        // Finds a program on the search path.
        std::function<std::optional<std::filesystem::path>(std::string_view)> findProgram;
        std::function<LocalDateTime()> clock;
        // Off in tests that want each command run before the call returns.
        bool background = true;
    };

    // The options of this user's desktop: the environment's directories, the real process runner.
    static Options FromEnvironment(const std::filesystem::path& dataDirectory);

    explicit DesktopNotificationHandler(Options options);
    ~DesktopNotificationHandler() override;
    DesktopNotificationHandler(const DesktopNotificationHandler&) = delete;
    DesktopNotificationHandler& operator=(const DesktopNotificationHandler&) = delete;

    void Init(std::function<void()> onInitComplete) override;
    bool IsInitialized() const override { return backend != Backend::None; }
    std::unique_ptr<ILocalNotification> ScheduleNotification(const std::string& title,
                                                             const std::string& text,
                                                             LocalDateTime date) override;
    std::unique_ptr<ILocalNotification> ScheduleNotification(int notificationId, const std::string& title,
                                                             const std::string& text,
                                                             LocalDateTime date) override;
    void UpdateNotificationSchedule(int notificationId, const std::string& title, const std::string& text,
                                    LocalDateTime date) override;
    void CancelScheduledNotification(int notificationId) override;
    void CancelScheduledNotifications() override;
    void RemoveAllNotifications() override;
    void RemoveDelivedNotification(int notificationId) override;
    void RemoveAllDelivedNotifications() override;
    bool IsScheduled(int notificationId) const override;
    bool IsDelivered(int notificationId) const override;

    Backend GetBackend() const { return backend; }
    // Waits until every queued desktop command has run.
    void Drain();

    // systemd's quoting for one word of an Exec line.
    static std::string QuoteExecArgument(std::string_view word);
    // GVariant text for a string, as gdbus reads its arguments.
    static std::string GVariantString(std::string_view text);
    // "2026-12-24 03:05:01 UTC", as OnCalendar= reads it.
    static std::string CalendarTime(LocalDateTime date);

    struct Record {
        int id = 0;
        std::string title;
        std::string body;
        std::string data;
        LocalDateTime fireAt;
    };
    // The schedule file's text as records by id, or nothing when it is not one this handler wrote.
    static std::optional<std::map<int, Record>> ParseSchedule(std::string_view text);
    // A schedule is four reminders; a file far larger is not one.
    static constexpr std::size_t MAX_FILE_BYTES = 64 * 1024;

private:
    using Job = std::function<std::string(ICommandRunner&)>;

    Backend ChooseBackend(std::string& reason);
    std::vector<std::string> NotifierCommand(const Record& record) const;
    std::string UnitName(int id) const;
    void InstallTimer(const Record& record);
    // Stops and deletes the timers of these ids, or every timer of ours when ids is empty.
    void RemoveTimers(std::vector<int> ids, bool all);
    void Remove(const std::vector<int>& ids);
    LocalDateTime Now() const;

    void LoadFile();
    void SaveFile();

    void Post(Job job);
    void WorkerLoop();
    void ReportWarnings();

    Options options;
    Backend backend = Backend::None;
    std::vector<std::string> notifierPrefix;
    std::map<int, Record> records;
    bool fileWarningGiven = false;

    std::mutex queueMutex;
    std::condition_variable queueChanged;
    std::deque<Job> jobs;
    bool busy = false;
    bool stopping = false;
    std::vector<std::string> warnings;
    std::thread worker;
};

}  // namespace platform
