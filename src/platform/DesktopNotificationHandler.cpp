/*
 * Turns reminders into either systemd user timers or a JSON file, a choice Init makes once by
 * probing the desktop. Scheduling and removal calls first change the in-memory records, then
 * either post a job that edits unit files and runs systemctl, or rewrite the file straight away.
 * Jobs run in order on one worker thread, started by the first Post, and share with the calling
 * thread a mutex-guarded queue and a list of warnings. Until Init has run, scheduling returns null
 * and removals do nothing. Whether a reminder counts as pending or delivered is worked out from
 * its time and the clock, not reported back by the desktop.
 */
#include "platform/DesktopNotificationHandler.h"

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <limits>
#include <map>
#include <sstream>
#include <system_error>
#include <utility>

#include "engine/DataFile.h"
#include "engine/Debug.h"
#include "engine/LaunchOptions.h"
#include "protocol/JsonDepth.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

// Lowest id tried when the caller gives none. Callers that choose their own ids below it cannot
// collide with the chosen ones.
constexpr int FIRST_SERVICE_CHOSEN_ID = 1000;

// A snapshot of what was scheduled: it holds copies, so it stays valid after the record is
// cancelled, but does not follow later updates.
class LocalNotification : public ILocalNotification {
public:
    LocalNotification(int id, std::string title, std::string body, std::string data)
        : id(id), title(std::move(title)), body(std::move(body)), data(std::move(data)) {}
    int GetId() const override { return id; }
    std::string GetTitle() const override { return title; }
    std::string GetBody() const override { return body; }
    std::string GetData() const override { return data; }

private:
    int id;
    std::string title;
    std::string body;
    std::string data;
};

// Walks PATH from left to right and returns the first entry holding an executable of that name, so
// earlier directories win as they do in a shell. With "/usr/local/bin:/usr/bin", the second is
// tried only when the first has no match.
std::optional<fs::path> FindOnPath(std::string_view program) {
    const char* path = std::getenv("PATH");
    if (!path)
        return std::nullopt;
    std::string_view rest(path);
    while (!rest.empty()) {
        auto colon = rest.find(':');
        std::string_view dir = rest.substr(0, colon);
        // The last entry has no colon after it; rest then becomes empty, which ends the loop.
        rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
        // An empty entry, as in "/bin::/usr/bin", traditionally means the current directory; it is
        // skipped, so a program there is not picked up.
        if (dir.empty())
            continue;
        fs::path candidate = fs::path(dir) / program;
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::nullopt;
}

// Follows the XDG rule: XDG_CONFIG_HOME if set and not empty, else .config under HOME. The
// temporary directory is the last resort, so the result is a usable path even with neither
// variable.
fs::path UserConfigDirectory() {
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        return config;
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".config";
    return fs::temp_directory_path();
}

// A unit file's text values take no quoting, but % starts a specifier and a line must stay one line.
std::string UnitText(std::string_view text) {
    // For example, "50% off" followed by a line break and "today" becomes "50%% off today". A raw
    // line break would end the Description and let the rest be read as a new directive.
    std::string out;
    for (char c : text) {
        if (c == '%')
            out += "%%";
        else if (c == '\n' || c == '\r')
            out += ' ';
        else
            out += c;
    }
    return out;
}

// Writes UTC with whole seconds, such as "2026-12-24T03:05:01Z"; fractions of a second are lost.
// ParseIso8601 reads the same pattern, so the two formats must change together.
std::string Iso8601(LocalDateTime date) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(date);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return buffer;
}

std::optional<LocalDateTime> ParseIso8601(const std::string& text) {
    // The fields must start at zero, because get_time fills in just those its pattern names.
    std::tm utc{};
    std::istringstream in(text);
    in >> std::get_time(&utc, "%Y-%m-%dT%H:%M:%SZ");
    if (in.fail())
        return std::nullopt;
    // The clock counts nanoseconds in 64 bits, up to 2262; a reminder is due within weeks, so anything
    // before 1970 or after 2200 is no time this game wrote.
    const std::time_t seconds = timegm(&utc);
    // timegm reads the fields as UTC, matching gmtime_r in Iso8601; mktime would shift each loaded
    // reminder by the local offset.
    constexpr std::time_t LATEST = 7258118400;  // 2200-01-01
    if (seconds < 0 || seconds > LATEST)
        return std::nullopt;
    return std::chrono::system_clock::from_time_t(seconds);
}

}  // namespace

// Gathers the settings from the environment without judging them; ChooseBackend does that during
// Init. The caller may still change the result, for instance the name and icon, before building
// the handler.
DesktopNotificationHandler::Options DesktopNotificationHandler::FromEnvironment(
    const fs::path& dataDirectory) {
    Options options;
    options.dataDirectory = dataDirectory;
    options.unitDirectory = UserConfigDirectory() / "systemd" / "user";
    // A headless run is a tool's (screenshots, scripted plays), not a player's: it leaves the desktop alone.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // Leaving runtimeDirectory unset is what steers ChooseBackend to the file, so a headless run
    // gets there even when XDG_RUNTIME_DIR is valid. The reason text replaces the default one in
    // Init's warning.
    if (engine::LaunchOptions::IsHeadless())
        options.noSessionReason = "a headless run";
    else if (runtime && *runtime)
        options.runtimeDirectory = fs::path(runtime);
    options.runner = std::make_shared<ProcessRunner>();
    return options;
}

// Fills in a program finder and a runner when the caller gave none, so later code can call both
// unchecked. The parameter has the member's name and has been moved from, hence this-> in the
// body.
DesktopNotificationHandler::DesktopNotificationHandler(Options options) : options(std::move(options)) {
    if (!this->options.findProgram)
        this->options.findProgram = FindOnPath;
    if (!this->options.runner)
        this->options.runner = std::make_shared<ProcessRunner>();
}

// Lets the worker finish the queue and then joins it. WorkerLoop leaves only when the queue is
// empty, so a reminder posted just before exit is still installed, and destruction can take as
// long as the queued commands do.
DesktopNotificationHandler::~DesktopNotificationHandler() {
    {
        // The flag is set under the lock so that the worker cannot test it, find it false and fall
        // asleep after the notification has already gone out.
        std::lock_guard lock(queueMutex);
        stopping = true;
    }
    queueChanged.notify_all();
    if (worker.joinable())
        worker.join();
}

// All comparisons with a reminder's time go through here, so a clock supplied in the options
// controls both pending and delivered state.
LocalDateTime DesktopNotificationHandler::Now() const {
    return options.clock ? options.clock() : std::chrono::system_clock::now();
}

// Tests from cheap to costly: the runtime directory, systemctl, a program that can show the
// reminder, and last a real call to the user manager. The first failure gives the reason and
// selects the file. On the way it fills notifierPrefix, which NotifierCommand later completes with
// title and body.
DesktopNotificationHandler::Backend DesktopNotificationHandler::ChooseBackend(std::string& reason) {
    std::error_code ec;
    if (!options.runtimeDirectory || !fs::is_directory(*options.runtimeDirectory, ec)) {
        reason = options.noSessionReason.empty() ? "XDG_RUNTIME_DIR is not set to a directory"
                                                 : options.noSessionReason;
        return Backend::File;
    }
    auto systemctl = options.findProgram("systemctl");
    if (!systemctl) {
        reason = "systemctl is not installed";
        return Backend::File;
    }
    // notify-send is preferred; gdbus, which calls the same notification service over D-Bus, is
    // tried only if it is absent.
    if (auto notifySend = options.findProgram("notify-send")) {
        notifierPrefix = {notifySend->string(), "--app-name=" + options.applicationName};
        if (!options.iconName.empty())
            notifierPrefix.push_back("--icon=" + options.iconName);
        // Ends the option list, so a title such as "-5 lives" is taken as text and not as an
        // option.
        notifierPrefix.push_back("--");
    } else if (auto gdbus = options.findProgram("gdbus")) {
        // The arguments follow the order of the Notify method: application name, the id of a
        // notification to replace (0 for none), and icon. Title, body, actions, hints and timeout
        // are added by NotifierCommand, so the order here must not change.
        notifierPrefix = {gdbus->string(),
                          "call",
                          "--session",
                          "--dest=org.freedesktop.Notifications",
                          "--object-path=/org/freedesktop/Notifications",
                          "--method=org.freedesktop.Notifications.Notify",
                          GVariantString(options.applicationName),
                          "0",
                          GVariantString(options.iconName)};
    } else {
        reason = "neither notify-send nor gdbus is installed";
        return Backend::File;
    }
    // Finding systemctl does not prove that a user manager is running, as in a container or a bare
    // login. This harmless query does, and it runs on the calling thread because Init needs the
    // answer.
    CommandResult probe = options.runner->Run({"systemctl", "--user", "show", "--property=Version"});
    if (!probe.Succeeded()) {
        reason = "the systemd user manager does not answer";
        return Backend::File;
    }
    return Backend::SystemdTimers;
}

// Settles the backend and, for the file, loads the stored schedule before the callback runs. The
// callback is called directly from here, so it may schedule at once: IsInitialized is already true
// and LoadFile can no longer overwrite new records.
void DesktopNotificationHandler::Init(std::function<void()> onInitComplete) {
    std::string reason;
    backend = ChooseBackend(reason);
    if (backend == Backend::File) {
        engine::Debug::LogWarning("[DesktopNotificationHandler]: {Init} No desktop session (" + reason +
                                  "): reminders are kept in " + (options.dataDirectory / FILE_NAME).string() +
                                  " and will not be shown.");
        LoadFile();
    }
    if (onInitComplete)
        onInitComplete();
}

// Takes the first free id from 1000 upward: with 1000 and 1001 in the records it uses 1002. An id
// becomes free again once its record is removed.
std::unique_ptr<ILocalNotification> DesktopNotificationHandler::ScheduleNotification(const std::string& title,
                                                                                     const std::string& text,
                                                                                     LocalDateTime date) {
    int id = FIRST_SERVICE_CHOSEN_ID;
    while (records.count(id) != 0)
        ++id;
    return ScheduleNotification(id, title, text, date);
}

// Keeps one record per id, so a second call with the same id replaces the first record. A date in
// the past is accepted, and such a record counts as delivered at once.
std::unique_ptr<ILocalNotification> DesktopNotificationHandler::ScheduleNotification(int notificationId,
                                                                                     const std::string& title,
                                                                                     const std::string& text,
                                                                                     LocalDateTime date) {
    if (!IsInitialized())
        return nullptr;
    // A calling-thread entry point is a chance to log what earlier jobs found; the job posted
    // below will be reported by a later call or by Drain.
    ReportWarnings();
    Record record{notificationId, title, text, "", date};
    records[notificationId] = record;
    if (backend == Backend::SystemdTimers)
        InstallTimer(record);
    else
        SaveFile();
    return std::make_unique<LocalNotification>(notificationId, title, text, "");
}

// Cancels first so that the old timer is stopped and its units deleted before new ones are
// written. Both jobs go through the same queue in this order; swapped, the removal would delete
// the new reminder.
void DesktopNotificationHandler::UpdateNotificationSchedule(int notificationId, const std::string& title,
                                                            const std::string& text, LocalDateTime date) {
    CancelScheduledNotification(notificationId);
    ScheduleNotification(notificationId, title, text, date);
}

// Removes the record whether or not its time has come; an id without a record still goes to
// Remove.
void DesktopNotificationHandler::CancelScheduledNotification(int notificationId) {
    Remove({notificationId});
}

// Drops just the reminders still to come and leaves delivered ones in place. The ids are collected
// first because Remove erases from the map being walked here.
void DesktopNotificationHandler::CancelScheduledNotifications() {
    std::vector<int> pending;
    for (const auto& [id, record] : records) {
        if (record.fireAt > Now())
            pending.push_back(id);
    }
    Remove(pending);
}

// Clears pending and delivered reminders alike. With timers, the true flag makes the job search
// the unit directory too, since records hold nothing about units from an earlier run.
void DesktopNotificationHandler::RemoveAllNotifications() {
    if (!IsInitialized())
        return;
    ReportWarnings();
    records.clear();
    if (backend == Backend::SystemdTimers)
        RemoveTimers({}, true);
    else
        SaveFile();
}

// Does nothing for an unknown id or a reminder still ahead, so a pending timer cannot be cancelled
// by this call.
void DesktopNotificationHandler::RemoveDelivedNotification(int notificationId) {
    auto found = records.find(notificationId);
    if (found != records.end() && found->second.fireAt <= Now())
        Remove({notificationId});
}

// The counterpart of CancelScheduledNotifications: it takes reminders whose time is now or past,
// again collecting ids before Remove changes the map.
void DesktopNotificationHandler::RemoveAllDelivedNotifications() {
    std::vector<int> delivered;
    for (const auto& [id, record] : records) {
        if (record.fireAt <= Now())
            delivered.push_back(id);
    }
    Remove(delivered);
}

// True only while the time lies strictly ahead. At the exact due moment this turns false and
// IsDelivered turns true; an unknown id gives false from both.
bool DesktopNotificationHandler::IsScheduled(int notificationId) const {
    auto found = records.find(notificationId);
    return found != records.end() && found->second.fireAt > Now();
}

// Delivered means that the time has passed, not that anybody saw it: with the file backend nothing
// is shown, yet this still turns true.
bool DesktopNotificationHandler::IsDelivered(int notificationId) const {
    auto found = records.find(notificationId);
    return found != records.end() && found->second.fireAt <= Now();
}

// Shared end of the cancel and remove calls. The empty check spares a pointless file write or job
// when nothing matched. Ids without a record are passed on to RemoveTimers all the same, so units
// left by an earlier run can be removed by id.
void DesktopNotificationHandler::Remove(const std::vector<int>& ids) {
    if (!IsInitialized() || ids.empty())
        return;
    ReportWarnings();
    for (int id : ids)
        records.erase(id);
    if (backend == Backend::SystemdTimers)
        RemoveTimers(ids, false);
    else
        SaveFile();
}

// --- systemd user timers ------------------------------------------------------------------------

std::string DesktopNotificationHandler::UnitName(int id) const {
    return options.unitPrefix + "-" + std::to_string(id);
}

// Builds the full argument list as separate words; quoting for the unit file comes later in
// InstallTimer. The word "call" in second place tells gdbus from notify-send, whose second word is
// the application name option.
std::vector<std::string> DesktopNotificationHandler::NotifierCommand(const Record& record) const {
    std::vector<std::string> command = notifierPrefix;
    const bool gdbus = command.size() > 1 && command[1] == "call";
    if (gdbus) {
        command.push_back(GVariantString(record.title));
        command.push_back(GVariantString(record.body));
        // The remaining Notify arguments: no actions, no hints, and -1 to leave the display time
        // to the notification service.
        command.insert(command.end(), {"[]", "{}", "-1"});
    } else {
        command.push_back(record.title);
        command.push_back(record.body);
    }
    return command;
}

// Composes both unit texts on the calling thread and posts a job that owns copies of them, so the
// worker does not touch records. The timer says when, the service says what to run.
void DesktopNotificationHandler::InstallTimer(const Record& record) {
    const std::string unit = UnitName(record.id);
    std::string exec;
    // Each word is quoted by itself and joined with a space, so a title with spaces stays one
    // argument.
    for (const auto& word : NotifierCommand(record)) {
        if (!exec.empty())
            exec += ' ';
        exec += QuoteExecArgument(word);
    }
    std::string service =
        "[Unit]\nDescription=" + UnitText(options.applicationName + " reminder: " + record.title) +
        "\n\n[Service]\nType=oneshot\nExecStart=" + exec + "\n";
    // Persistent=true makes systemd catch up on a time missed while the machine was off.
    // AccuracySec=1s narrows the default window of a minute, and WantedBy gives enable a target to
    // link to, so the timer returns at the next login.
    std::string timer = "[Unit]\nDescription=" +
                        UnitText(options.applicationName + " reminder " + std::to_string(record.id)) +
                        "\n\n[Timer]\nOnCalendar=" + CalendarTime(record.fireAt) +
                        "\nAccuracySec=1s\nPersistent=true\nUnit=" + unit +
                        ".service\n\n[Install]\nWantedBy=timers.target\n";
    const fs::path directory = options.unitDirectory;
    Post([directory, unit, service = std::move(service), timer = std::move(timer)](ICommandRunner& runner) {
        std::string error;
        // The service goes first, so the timer file does not appear without the unit it names. The
        // first failed write ends the job with a warning, before any systemctl call.
        if (!engine::DataFile::Replace(directory / (unit + ".service"), service, error) ||
            !engine::DataFile::Replace(directory / (unit + ".timer"), timer, error))
            return "cannot write the reminder " + unit + " into " + directory.string() + ": " + error;
        // The manager must reread its units before enable, or it would not know the files just
        // written.
        if (!runner.Run({"systemctl", "--user", "daemon-reload"}).Succeeded())
            return std::string("systemctl --user daemon-reload failed");
        // enable links the timer for later sessions; --now also starts it in this one.
        CommandResult enabled = runner.Run({"systemctl", "--user", "enable", "--now", unit + ".timer"});
        if (!enabled.Succeeded())
            return "cannot start the reminder " + unit + ": " + enabled.output;
        return std::string();
    });
}

// Posts a job that stops and deletes the units. The names are worked out here, on the calling
// thread; the job is mutable because with all set it adds to its own copy of the list.
void DesktopNotificationHandler::RemoveTimers(std::vector<int> ids, bool all) {
    const fs::path directory = options.unitDirectory;
    const std::string prefix = options.unitPrefix + "-";
    std::vector<std::string> units;
    for (int id : ids)
        units.push_back(UnitName(id));
    Post([directory, prefix, units = std::move(units), all](ICommandRunner& runner) mutable {
        std::error_code ec;
        if (all) {
            // Also those an earlier run left behind.
            for (const auto& entry : fs::directory_iterator(directory, ec)) {
                const std::string name = entry.path().filename().string();
                // The prefix includes its dash, so "sorabi-reminder-1000.timer" matches and gives
                // the unit name "sorabi-reminder-1000". Other units in the directory are the
                // user's own and are passed over.
                if (name.rfind(prefix, 0) == 0 && entry.path().extension() == ".timer")
                    units.push_back(entry.path().stem().string());
            }
        }
        std::vector<std::string> present;
        for (const auto& unit : units) {
            // Either file is enough to count, so a half-written pair is cleaned up too. With
            // nothing left on disk the job ends without running systemctl.
            if (fs::exists(directory / (unit + ".timer"), ec) ||
                fs::exists(directory / (unit + ".service"), ec))
                present.push_back(unit);
        }
        if (present.empty())
            return std::string();
        // Disabling comes before deletion, since systemctl reads the timer's [Install] section to
        // know which links to take away.
        std::vector<std::string> disable{"systemctl", "--user", "disable", "--now"};
        for (const auto& unit : present)
            disable.push_back(unit + ".timer");
        // A timer that already fired or was never started is fine to disable; failures only matter below.
        runner.Run(disable);
        std::string warning;
        for (const auto& unit : present) {
            for (const char* suffix : {".timer", ".service"}) {
                fs::remove(directory / (unit + suffix), ec);
                if (ec)
                    warning = "cannot delete the reminder " + unit + suffix + ": " + ec.message();
            }
        }
        // The reload makes the manager forget the deleted units. A failed deletion says more than
        // a failed reload, so an earlier warning is kept.
        if (!runner.Run({"systemctl", "--user", "daemon-reload"}).Succeeded() && warning.empty())
            warning = "systemctl --user daemon-reload failed";
        return warning;
    });
}

// Puts the word in double quotes and escapes what systemd would interpret: % starts a specifier
// and $ a variable, so both are doubled. The word 5% "off" becomes "5%% \"off\"". An empty word
// becomes a pair of quotes and so still counts as an argument.
std::string DesktopNotificationHandler::QuoteExecArgument(std::string_view word) {
    std::string out = "\"";
    for (char c : word) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '%':
                out += "%%";
                break;
            case '$':
                out += "$$";
                break;
            default:
                out += c;
        }
    }
    out += '"';
    return out;
}

// Wraps the text in single quotes and puts a backslash before a quote or a backslash: It's becomes
// 'It\'s'. InstallTimer then applies QuoteExecArgument on top, so the two layers are undone in
// reverse order, by systemd first and gdbus second.
std::string DesktopNotificationHandler::GVariantString(std::string_view text) {
    std::string out = "'";
    for (char c : text) {
        if (c == '\'' || c == '\\')
            out += '\\';
        out += c;
    }
    out += '\'';
    return out;
}

// Naming UTC in the text keeps the moment fixed if the user changes time zone before it is due.
std::string DesktopNotificationHandler::CalendarTime(LocalDateTime date) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(date);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char buffer[40];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S UTC", &utc);
    return buffer;
}

// --- the file kept without a session ------------------------------------------------------------

std::optional<std::map<int, DesktopNotificationHandler::Record>> DesktopNotificationHandler::ParseSchedule(
    std::string_view text) {
    // Nesting is checked before parsing, so a deeply nested text is turned down without being
    // handed to the parser.
    if (!protocol::JsonDepth::Within(text))
        return std::nullopt;
    // With exceptions turned off, bad JSON gives a discarded value, which is not an object and
    // fails the next test.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object() || !json.contains("notifications") || !json["notifications"].is_array())
        return std::nullopt;
    // A missing text field reads as empty, but one of the wrong type gives nothing and so rejects
    // the file.
    auto textOf = [](const nlohmann::json& entry, const char* name) -> std::optional<std::string> {
        if (!entry.contains(name))
            return std::string();
        if (!entry[name].is_string())
            return std::nullopt;
        return entry[name].get<std::string>();
    };
    std::map<int, Record> read;
    // One bad entry rejects the whole schedule, so LoadFile never takes over half of a damaged
    // file. If an id appears twice, the later entry wins.
    for (const auto& entry : json["notifications"]) {
        if (!entry.is_object())
            return std::nullopt;
        auto fireAt = entry.value("fire_at", nlohmann::json()).is_string()
                          ? ParseIso8601(entry["fire_at"].get<std::string>())
                          : std::nullopt;
        const nlohmann::json id = entry.value("id", nlohmann::json());
        auto title = textOf(entry, "title");
        auto body = textOf(entry, "body");
        auto data = textOf(entry, "data");
        // The type test comes first because get would throw on a value that is not a number. The
        // unsigned test catches ids too large for a signed 64-bit count: 18446744073709551615
        // would read as -1 and pass the two range tests before it.
        if (!fireAt || !id.is_number_integer() || id.get<std::int64_t>() < std::numeric_limits<int>::min() ||
            id.get<std::int64_t>() > std::numeric_limits<int>::max() ||
            (id.is_number_unsigned() && id.get<std::uint64_t>() > std::numeric_limits<int>::max()) ||
            !title || !body || !data)
            return std::nullopt;
        Record record;
        record.id = id.get<int>();
        record.title = std::move(*title);
        record.body = std::move(*body);
        record.data = std::move(*data);
        record.fireAt = *fireAt;
        read[record.id] = std::move(record);
    }
    return read;
}

// A missing file is the normal first start and passes silently. A file that cannot be read or
// parsed is moved aside, with a warning, because the next SaveFile would otherwise replace it.
void DesktopNotificationHandler::LoadFile() {
    const fs::path file = options.dataDirectory / FILE_NAME;
    engine::DataFile::Reading stored = engine::DataFile::Read(file, MAX_FILE_BYTES);
    if (stored.status == engine::DataFile::Status::Missing)
        return;
    std::optional<std::map<int, Record>> read;
    if (stored.status == engine::DataFile::Status::Read)
        read = ParseSchedule(stored.text);
    if (read) {
        records = std::move(*read);
        return;
    }
    records.clear();
    // Kept for a look, out of the way of the next save.
    auto aside = engine::DataFile::MoveAside(file);
    engine::Debug::LogWarning("[DesktopNotificationHandler]: {Init} " + file.string() + " " +
                              (stored.problem.empty() ? "is damaged" : stored.problem) + "; " +
                              (aside ? "it was moved to " + aside->string() : "it could not be moved aside") +
                              " and the schedule starts empty.");
}

// Writes the whole schedule after each change, on the calling thread; an empty one is written as
// an empty list.
void DesktopNotificationHandler::SaveFile() {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [id, record] : records) {
        list.push_back({{"id", id},
                        {"title", record.title},
                        {"body", record.body},
                        {"data", record.data},
                        {"fire_at", Iso8601(record.fireAt)}});
    }
    // The replace handler swaps invalid UTF-8 for a substitute character; the default would throw
    // on such a title.
    const std::string text = nlohmann::json{{"notifications", list}}.dump(
                                 2, ' ', false, nlohmann::json::error_handler_t::replace) +
                             "\n";
    std::string error;
    if (engine::DataFile::Replace(options.dataDirectory / FILE_NAME, text, error)) {
        // A success rearms the warning: repeated failures are logged once, but a new failure after
        // a good save is logged again.
        fileWarningGiven = false;
        return;
    }
    if (fileWarningGiven)
        return;
    fileWarningGiven = true;
    engine::Debug::LogWarning("[DesktopNotificationHandler]: {SaveFile} cannot write " +
                              (options.dataDirectory / FILE_NAME).string() + " (" + error +
                              "); the reminders stay in memory for this run.");
}

// --- the worker ---------------------------------------------------------------------------------

void DesktopNotificationHandler::Post(Job job) {
    if (!options.background) {
        std::string warning = job(*options.runner);
        if (!warning.empty())
            engine::Debug::LogWarning("[DesktopNotificationHandler]: " + warning);
        return;
    }
    {
        std::lock_guard lock(queueMutex);
        jobs.push_back(std::move(job));
        if (!worker.joinable())
            worker = std::thread([this] { WorkerLoop(); });
    }
    // The worker and Drain wait on the same condition; waking just one could reach the wrong
    // waiter.
    queueChanged.notify_all();
}

// Takes jobs from the front one at a time, which keeps the order of Post. The lock is released
// while a job runs, so the calling thread can queue more without waiting for systemctl.
void DesktopNotificationHandler::WorkerLoop() {
    std::unique_lock lock(queueMutex);
    for (;;) {
        queueChanged.wait(lock, [this] { return stopping || !jobs.empty(); });
        // Woken with an empty queue means stopping is set; with jobs left, the loop carries on and
        // finishes them first.
        if (jobs.empty())
            return;
        Job job = std::move(jobs.front());
        jobs.pop_front();
        // Set under the same lock that empties the queue; otherwise Drain could see no jobs and
        // return while the last one is still running.
        busy = true;
        lock.unlock();
        std::string warning = job(*options.runner);
        lock.lock();
        busy = false;
        if (!warning.empty())
            warnings.push_back(std::move(warning));
        // Tells Drain that a job has ended.
        queueChanged.notify_all();
    }
}

void DesktopNotificationHandler::Drain() {
    {
        std::unique_lock lock(queueMutex);
        queueChanged.wait(lock, [this] { return jobs.empty() && !busy; });
    }
    ReportWarnings();
}

// The worker may not write the engine log; its findings are told on the main thread.
void DesktopNotificationHandler::ReportWarnings() {
    std::vector<std::string> found;
    {
        std::lock_guard lock(queueMutex);
        found.swap(warnings);
    }
    for (const auto& warning : found)
        engine::Debug::LogWarning("[DesktopNotificationHandler]: " + warning);
}

}  // namespace platform
