/*
 * Turns a fatal signal or a caught error into a small text file under the data directory. Install
 * checks the folder, copies its path and the version into the fixed buffers of one shared
 * HandlerState, and only then routes the fatal signals to OnFatalSignal. That handler writes a
 * report from those buffers and passes the signal to whatever was registered before, while
 * WriteNonFatal builds its report with the same helpers from ordinary code. Install has to succeed
 * before WriteNonFatal writes anything; SetUserId may come before or after it, since Install
 * leaves the user id alone.
 */
#include "platform/CrashReporter.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <system_error>
#include <vector>

#include "engine/Debug.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

constexpr std::array<int, 5> FATAL_SIGNALS{SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr std::size_t PATH_CAPACITY = 1024;
constexpr std::size_t FIELD_CAPACITY = 128;
constexpr int MAX_FRAMES = 64;

// Everything the handler reads is prepared here beforehand: no allocation, no locale, no stdio in it.
struct HandlerState {
    char directory[PATH_CAPACITY] = {};
    char version[FIELD_CAPACITY] = {};
    char userId[FIELD_CAPACITY] = {};
    // Same index as FATAL_SIGNALS: previous[i] is the action Install displaced for that signal,
    // read by the handler to pass the signal on and by Uninstall to restore it.
    struct sigaction previous[FATAL_SIGNALS.size()] = {};
    std::atomic<bool> installed{false};
    // Set by the first fatal signal and cleared again only by Install, so one installation writes
    // at most one crash report.
    std::atomic<bool> handling{false};
    std::vector<char> altStack;
    stack_t previousStack{};
    // For ordinary code such as warnings and Directory; the handler reads the char buffer instead.
    fs::path directoryPath;
    int nonFatalCount = 0;
};

// Never freed: a fatal signal may come after static destruction (another library's exit hook, a
// sanitizer's check at exit), and the handler then still runs on this state's stack.
HandlerState& State() {
    static HandlerState* state = new HandlerState;
    return *state;
}

const char* SignalName(int signal) {
    switch (signal) {
        case SIGSEGV:
            return "SIGSEGV";
        case SIGBUS:
            return "SIGBUS";
        case SIGILL:
            return "SIGILL";
        case SIGFPE:
            return "SIGFPE";
        case SIGABRT:
            return "SIGABRT";
        default:
            return "signal";
    }
}

// Cuts at capacity - 1 bytes to leave room for the terminator: 200 bytes copied into a 128-byte
// field keep the first 127.
void CopyField(char* target, std::size_t capacity, std::string_view text) {
    std::size_t length = text.size() < capacity - 1 ? text.size() : capacity - 1;
    std::memcpy(target, text.data(), length);
    target[length] = '\0';
}

// Signal-safe pieces: decimal digits into a buffer, whole writes to a descriptor.
std::size_t FormatUnsigned(char* out, unsigned long long value) {
    // The digits come out lowest first and are reversed into out: 507 is gathered as 7, 0, 5.
    // Testing after the division lets 0 still give one digit. A 64-bit value has at most 20
    // digits, so 24 bytes are enough. No terminator is written; callers go by the returned count.
    char digits[24];
    std::size_t count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (std::size_t i = 0; i < count; ++i)
        out[i] = digits[count - 1 - i];
    return count;
}

void WriteAll(int fd, const char* text, std::size_t length) {
    // write may take only part of the text or be interrupted by a signal, so the loop advances by
    // what was taken and retries on EINTR; any other failure silently drops the rest.
    while (length > 0) {
        ssize_t n = ::write(fd, text, length);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        text += n;
        length -= static_cast<std::size_t>(n);
    }
}

void WriteText(int fd, const char* text) {
    WriteAll(fd, text, std::strlen(text));
}

void WriteNumber(int fd, unsigned long long value) {
    char buffer[24];
    WriteAll(fd, buffer, FormatUnsigned(buffer, value));
}

int OpenReport(const char* stem, unsigned long long stamp, unsigned long long pid,
               unsigned long long serial) {
    auto& state = State();
    // Made by the first report (mkdir is safe in a signal handler); there already, it stays as it is.
    ::mkdir(state.directory, 0700);
    // The 96 spare bytes cover the longest tail: a slash, an eight-letter stem, three dashes,
    // three numbers of up to 20 digits and ".txt" with its terminator come to 77.
    char path[PATH_CAPACITY + 96];
    std::size_t length = std::strlen(state.directory);
    std::memcpy(path, state.directory, length);
    const char* parts[] = {"/", stem, "-"};
    for (const char* part : parts) {
        std::size_t n = std::strlen(part);
        std::memcpy(path + length, part, n);
        length += n;
    }
    length += FormatUnsigned(path + length, stamp);
    path[length++] = '-';
    length += FormatUnsigned(path + length, pid);
    // Serial 0 leaves the last part out: stamp 5000 and pid 42 give crash-5000-42.txt, while a
    // non-fatal report with serial 3 becomes nonfatal-5000-42-3.txt.
    if (serial > 0) {
        path[length++] = '-';
        length += FormatUnsigned(path + length, serial);
    }
    std::memcpy(path + length, ".txt", 5);
    // With O_EXCL an existing report of the same name makes the call fail instead of being
    // overwritten.
    return ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
}

void WriteHeader(int fd) {
    auto& state = State();
    WriteText(fd, "version: ");
    WriteText(fd, state.version);
    WriteText(fd, "\nuser: ");
    WriteText(fd, state.userId);
    WriteText(fd, "\n");
}

void WriteBacktrace(int fd) {
    void* frames[MAX_FRAMES];
    int count = backtrace(frames, MAX_FRAMES);
    WriteText(fd, "backtrace:\n");
    // Writes straight to the descriptor; backtrace_symbols would allocate its result with malloc,
    // which a signal handler must not call.
    backtrace_symbols_fd(frames, count, fd);
}

void OnFatalSignal(int signal, siginfo_t* info, void* context) {
    auto& state = State();
    // A second fault while reporting goes straight to the previous handler.
    if (!state.handling.exchange(true)) {
        struct timespec now {};
        clock_gettime(CLOCK_REALTIME, &now);
        int fd = OpenReport("crash", static_cast<unsigned long long>(now.tv_sec),
                            static_cast<unsigned long long>(::getpid()), 0);
        if (fd >= 0) {
            WriteText(fd, "signal: ");
            WriteNumber(fd, static_cast<unsigned long long>(signal));
            WriteText(fd, " (");
            WriteText(fd, SignalName(signal));
            WriteText(fd, ")\ntime: ");
            WriteNumber(fd, static_cast<unsigned long long>(now.tv_sec));
            WriteText(fd, "\n");
            WriteHeader(fd);
            WriteBacktrace(fd);
            ::close(fd);
        }
    }
    // Hand the signal on as if we had never been here: the previous handler, or the default action.
    for (std::size_t i = 0; i < FATAL_SIGNALS.size(); ++i) {
        if (FATAL_SIGNALS[i] != signal)
            continue;
        const struct sigaction& previous = state.previous[i];
        if ((previous.sa_flags & SA_SIGINFO) != 0 && previous.sa_sigaction != nullptr) {
            // Put back before the call, so that a repeat of the signal reaches the earlier handler
            // directly instead of coming here again.
            sigaction(signal, &previous, nullptr);
            previous.sa_sigaction(signal, info, context);
            return;
        }
        if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN &&
            previous.sa_handler != nullptr) {
            sigaction(signal, &previous, nullptr);
            previous.sa_handler(signal);
            return;
        }
    }
    // Reached when the earlier action was the default or to ignore the signal. The signal is
    // blocked while its own handler runs, so raise leaves it pending and the default action takes
    // effect once this function returns.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    raise(signal);
}

}  // namespace

bool CrashReporter::Install(const fs::path& dataDirectory, std::string_view version) {
    auto& state = State();
    // A second installation on top of the first would save OnFatalSignal as its own previous
    // handler and resize the alternate stack while it is still registered. If the checks below
    // then fail, the reporter stays uninstalled.
    if (state.installed)
        Uninstall();
    fs::path directory = dataDirectory / DIRECTORY_NAME;
    std::error_code ec;
    // Where reports will go must be a folder the game may write in, or one it may make there.
    if (!fs::exists(dataDirectory, ec))
        fs::create_directories(dataDirectory, ec);
    bool there = fs::is_directory(directory, ec);
    fs::path writable = there ? directory : dataDirectory;
    // Either the report folder exists, or nothing has that name and the parent must be writable; a
    // plain file of that name is refused. So is a path of 1024 bytes or more, which CopyField
    // would cut short.
    bool usable = (there || !fs::exists(directory, ec)) && fs::is_directory(writable, ec) &&
                  ::access(writable.c_str(), W_OK | X_OK) == 0 && directory.native().size() < PATH_CAPACITY;
    if (!usable) {
        engine::Debug::LogWarning("[CrashReporter]: {Install} cannot use " + directory.string() +
                                  " (not a folder the game can write in); crashes will not be reported.");
        return false;
    }
    state.directoryPath = directory;
    CopyField(state.directory, PATH_CAPACITY, directory.native());
    CopyField(state.version, FIELD_CAPACITY, version);
    state.handling = false;

    // backtrace() loads its unwinder on first use, which allocates; do that now, not inside the handler.
    void* warmUp[1];
    backtrace(warmUp, 1);

    // At least 64 KiB whatever SIGSTKSZ is, since the path buffer, the frame array and the
    // unwinder all use it. It is registered before the handlers, whose SA_ONSTACK flag has an
    // effect only once such a stack is set.
    state.altStack.resize(std::max<std::size_t>(SIGSTKSZ, 64 * 1024));
    stack_t stack{};
    stack.ss_sp = state.altStack.data();
    stack.ss_size = state.altStack.size();
    sigaltstack(&stack, &state.previousStack);

    struct sigaction action {};
    action.sa_sigaction = OnFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < FATAL_SIGNALS.size(); ++i)
        sigaction(FATAL_SIGNALS[i], &action, &state.previous[i]);
    state.installed = true;
    return true;
}

void CrashReporter::Uninstall() {
    auto& state = State();
    if (!state.installed)
        return;
    // The handlers go first, so OnFatalSignal is no longer registered when its stack is withdrawn.
    for (std::size_t i = 0; i < FATAL_SIGNALS.size(); ++i)
        sigaction(FATAL_SIGNALS[i], &state.previous[i], nullptr);
    sigaltstack(&state.previousStack, nullptr);
    state.installed = false;
}

bool CrashReporter::IsInstalled() {
    return State().installed;
}

void CrashReporter::SetUserId(std::string_view userId) {
    CopyField(State().userId, FIELD_CAPACITY, userId);
}

bool CrashReporter::WriteNonFatal(std::string_view what) {
    auto& state = State();
    if (!state.installed)
        return false;
    auto stamp = std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count();
    // The serial starts at 1 and is not reset by a new Install, so two errors in the same
    // millisecond still get different names. The stamp is in milliseconds here, but in seconds for
    // crash reports.
    int fd = OpenReport("nonfatal", static_cast<unsigned long long>(stamp),
                        static_cast<unsigned long long>(::getpid()),
                        static_cast<unsigned long long>(++state.nonFatalCount));
    if (fd < 0) {
        engine::Debug::LogWarning("[CrashReporter]: {WriteNonFatal} cannot write a report into " +
                                  state.directoryPath.string() + ": " + std::strerror(errno));
        return false;
    }
    WriteText(fd, "exception: ");
    WriteAll(fd, what.data(), what.size());
    WriteText(fd, "\n");
    WriteHeader(fd);
    WriteBacktrace(fd);
    ::close(fd);
    return true;
}

// Empty until an Install has succeeded, and left unchanged by Uninstall.
fs::path CrashReporter::Directory() {
    return State().directoryPath;
}

}  // namespace platform
