// sorabi-leaderboard: the leaderboard service the game posts results to and reads boards from.
#include <signal.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <thread>

#include "server/LeaderboardServer.h"
#include "server/LeaderboardStore.h"
#include "server/ServiceSettings.h"

namespace {

// Counted from the moment the watcher takes the stop signal, not from when Run returns, so time
// spent winding down is included. It leaves 100 ms of the promised two seconds for the exit
// itself.
constexpr auto STOP_WITHIN = std::chrono::milliseconds(1900);

constexpr const char* USAGE =
    "usage: sorabi-leaderboard [--listen HOST:PORT] [--database sqlite:FILE | postgresql://...]\n"
    "                          [--config FILE]\n"
    "       sorabi-leaderboard --init-config FILE [--listen HOST:PORT]\n"
    "\n"
    "  --listen HOST:PORT   where to serve (default 127.0.0.1:8765; port 0 picks a free one)\n"
    "  --database DB        sqlite:FILE (default sqlite:leaderboard.sqlite3) or a PostgreSQL address\n"
    "  --config FILE        settings: leaderboard.{API_KEY, API_SECRET, HASH_TEXT_1..8}, listen, database,\n"
    "                       remoteConfig, limits, workers, accessLog, metricsListen, allowedOrigins\n"
    "  --init-config FILE   add development credentials and hash texts to FILE (mode 0600) and exit\n";

// Every connection is a descriptor: take all the system allows, and keep the connection cap within it
// (with room for the database and the log).
void FitDescriptors(server::ConnectionLimits& limits) {
    constexpr rlim_t RESERVE = 64;
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return;
    if (limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
        // Read back because setrlimit may be refused; the cap below must rest on the limit really
        // in force.
        getrlimit(RLIMIT_NOFILE, &limit);
    }
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < limits.maxConnections + RESERVE) {
        // With a descriptor limit of 1024 and 2000 connections wanted, 1024 is below 2064 and the
        // cap becomes 1024 - 64 = 960. A limit of 64 or less gives 1, as the unsigned subtraction
        // would give 0 or wrap around.
        std::size_t fits = limit.rlim_cur > RESERVE ? limit.rlim_cur - RESERVE : 1;
        std::fprintf(stderr, "sorabi-leaderboard: %zu connections at most, as the descriptor limit is %llu\n",
                     fits, static_cast<unsigned long long>(limit.rlim_cur));
        limits.maxConnections = fits;
    }
}

// Exit code 2 means a bad command line or bad settings; 1 is kept for failures while starting or
// serving.
int Usage(const char* problem) {
    std::fprintf(stderr, "sorabi-leaderboard: %s\n%s", problem, USAGE);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<std::string> listen;
    std::optional<std::string> database;
    std::optional<std::string> config;
    std::optional<std::string> initConfig;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the next argument by moving the loop's own counter: for "--listen A" at i = 1 it
        // reads index 2 and the loop goes on at 3. A repeated option keeps its last value, and a
        // value that looks like an option is taken as it is.
        auto value = [&](std::optional<std::string>& into) {
            if (i + 1 >= argc)
                return false;
            into = argv[++i];
            return true;
        };
        bool ok = true;
        if (arg == "--help" || arg == "-h") {
            std::fputs(USAGE, stdout);
            return 0;
        } else if (arg == "--listen") {
            ok = value(listen);
        } else if (arg == "--database") {
            ok = value(database);
        } else if (arg == "--config") {
            ok = value(config);
        } else if (arg == "--init-config") {
            ok = value(initConfig);
        } else {
            return Usage(("unknown option " + arg).c_str());
        }
        if (!ok)
            return Usage((arg + " needs a value").c_str());
    }

    try {
        // Handled before the check for --config, since this mode is what creates such a file;
        // --database and --config have no effect on it.
        if (initConfig) {
            bool wrote =
                server::ServiceSettings::InitDevelopmentFile(*initConfig, listen.value_or("127.0.0.1:8765"));
            std::printf("sorabi-leaderboard: %s %s\n", wrote ? "wrote development settings to" : "kept",
                        initConfig->c_str());
            return 0;
        }
        if (!config)
            return Usage("--config FILE is needed (the credentials and hash texts live there)");
        server::ServiceSettings settings = server::ServiceSettings::Load(*config);
        for (const std::string& warning : settings.warnings)
            std::fprintf(stderr, "sorabi-leaderboard: warning: %s\n", warning.c_str());
        if (auto problem = settings.Problem()) {
            std::fprintf(stderr, "sorabi-leaderboard: %s: %s\n", config->c_str(), problem->c_str());
            return 2;
        }
        // Applied after loading, so the command line wins over the file.
        if (listen)
            settings.listen = *listen;
        if (database)
            settings.database = *database;
        // Must come before settings is moved into the service, which then gets the lowered cap.
        FitDescriptors(settings.limits);

        // Signals are taken by a watcher thread, so stopping happens outside any handler.
        sigset_t stopSignals;
        sigemptyset(&stopSignals);
        sigaddset(&stopSignals, SIGINT);
        sigaddset(&stopSignals, SIGTERM);
        // New threads inherit the mask, so the signals are blocked before the store, the service
        // and the watcher are created. A thread with them unblocked could take one and end the
        // process by default action; sigwait also needs them blocked.
        pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
        // Writing to a connection the client has closed then fails with an error instead of
        // killing the process.
        signal(SIGPIPE, SIG_IGN);

        // Copied because settings is moved from below, while the address is still needed for Bind
        // and for the message.
        std::string address = settings.listen;
        auto store = server::LeaderboardStore::Open(settings.database);
        server::LeaderboardServer service(std::move(settings), std::move(store));
        int port = service.Bind(address);
        std::string host;
        int ignored = 0;
        // Just the host is wanted here. The port printed comes from Bind, since an address with
        // port 0 does not tell which one was picked.
        server::LeaderboardServer::SplitAddress(address, host, ignored);
        bool v6 = host.find(':') != std::string::npos;
        std::printf("sorabi-leaderboard: listening on http://%s%s%s:%d/\n", v6 ? "[" : "", host.c_str(),
                    v6 ? "]" : "", port);
        // Stdout to a pipe or file is buffered in full, so without this a parent process waiting
        // for the line might not see it.
        std::fflush(stdout);

        std::atomic<bool> ending{false};
        // A plain variable is enough: the watcher writes it and main reads it after join, which
        // orders the two. The flag above is atomic because both threads use it while running.
        std::chrono::steady_clock::time_point asked{};
        std::thread watcher([&] {
            int received = 0;
            sigwait(&stopSignals, &received);
            asked = std::chrono::steady_clock::now();
            if (!ending)
                service.Stop();
        });
        bool served = service.Run();
        // Wake the watcher if serving ended for another reason.
        ending = true;
        // SIGTERM is blocked in the watcher too, so it ends the sigwait there and not the process.
        // The watcher then sets asked, which gives Drain its deadline in this case as well.
        pthread_kill(watcher.native_handle(), SIGTERM);
        watcher.join();
        // Told to stop, the service is gone within two seconds: a request still waiting for the database
        // then is not waited for (it was never answered, so nothing acknowledged is lost).
        if (!service.Drain(asked + STOP_WITHIN)) {
            std::fprintf(stderr,
                         "sorabi-leaderboard: stopped with requests still waiting for the database\n");
            std::fflush(stdout);
            // Skips the destructors of the service and the store, which pending requests may still
            // be using. It need not flush stdio either, hence the explicit flush.
            std::_Exit(1);
        }
        return served ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "sorabi-leaderboard: %s\n", error.what());
        return 1;
    }
}
