/*
 * Starts a private PostgreSQL server for tests, creates databases on it, and signals or stops it.
 * Start finds the programs, prepares a temporary directory, then runs initdb and pg_ctl through
 * Run, which switches user when the tests are root. A non-empty root means the object owns that
 * directory and removes it on destruction; an empty one makes the destructor do nothing. The
 * running flag gates Signal and Kill, so both have no effect before a successful start or after
 * Kill.
 */
#include "support/PostgresCluster.h"

#include <libpq-fe.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <utility>
#include <vector>

namespace sorabi::test {
namespace fs = std::filesystem;

namespace {

// Tries the environment variable first, then the Debian folders, then fixed places; the first of
// these that yields a directory wins.
std::optional<fs::path> FindBinDir() {
    if (const char* dir = std::getenv("SORABI_PG_BINDIR"); dir && fs::exists(fs::path(dir) / "initdb"))
        return fs::path(dir);
    // Debian keeps the server programs out of PATH, one folder per major version; take the newest.
    std::optional<fs::path> best;
    // With an error code, a missing directory gives an empty loop instead of an exception.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", ec)) {
        fs::path bin = entry.path() / "bin";
        if (fs::exists(bin / "initdb") && fs::exists(bin / "pg_ctl") && (!best || bin > *best))
            best = bin;
    }
    if (best)
        return best;
    for (const char* dir : {"/usr/bin", "/usr/local/bin", "/usr/local/pgsql/bin"}) {
        if (fs::exists(fs::path(dir) / "initdb") && fs::exists(fs::path(dir) / "pg_ctl"))
            return fs::path(dir);
    }
    return std::nullopt;
}

// Runs a program and waits; its output goes to `log`. Under root it runs as nobody.
int Run(const std::vector<std::string>& args, bool asNobody, const fs::path& log) {
    std::vector<std::string> full;
    if (asNobody) {
        full = {"/usr/bin/setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "--"};
    }
    full.insert(full.end(), args.begin(), args.end());
    pid_t pid = fork();
    if (pid == 0) {
        // Opened for appending, so the output of successive programs collects in one log. If it
        // cannot be opened, the child keeps the output it inherited.
        FILE* out = std::fopen(log.c_str(), "a");
        if (out) {
            dup2(fileno(out), 1);
            dup2(fileno(out), 2);
        }
        std::vector<char*> argv;
        for (auto& a : full)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        // execv does not search PATH, so the first argument must be a full path, and the list must
        // end in a null pointer.
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit leaves out the exit handlers and buffered output
        // copied from the parent, which exit would run and write a second time.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A program ended by a signal has no exit status and gives -1, which callers treat as failure
    // like any other non-zero value.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

std::optional<PostgresCluster> PostgresCluster::Start(std::string& whyNot, bool durable) {
    auto bin = FindBinDir();
    if (!bin) {
        whyNot = "PostgreSQL server programs (initdb, pg_ctl) not found; install postgresql";
        return std::nullopt;
    }
    PostgresCluster cluster;
    cluster.binDir = *bin;
    cluster.asNobody = geteuid() == 0;
    if (cluster.asNobody && (getpwnam("nobody") == nullptr || !fs::exists("/usr/bin/setpriv"))) {
        whyNot = "running as root without a \"nobody\" account or setpriv to run PostgreSQL";
        return std::nullopt;
    }
    // The process id separates test programs running at once, and the counter separates clusters
    // within one program.
    static std::atomic<int> counter{0};
    std::random_device random;
    // Short, because the socket path must fit in 108 bytes.
    cluster.root = fs::path("/tmp") / ("sorabi-pg-" + std::to_string(getpid()) + "-" +
                                       std::to_string(counter++) + "-" + std::to_string(random() % 10000));
    fs::create_directories(cluster.root / "socket");
    if (cluster.asNobody) {
        passwd* nobody = getpwnam("nobody");
        // initdb runs as nobody and has to create the data directory in here. If this fails, the
        // early return still removes the directory through the destructor.
        for (const fs::path& p : {cluster.root, cluster.root / "socket"}) {
            if (chown(p.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) {
                whyNot = "cannot hand " + p.string() + " to nobody";
                return std::nullopt;
            }
        }
    }
    fs::path log = cluster.root / "log.txt";
    // Created by nobody in advance: Run opens the log before the user switch, so root would
    // otherwise own it and the server could not append to it.
    if (cluster.asNobody)
        Run({"/usr/bin/touch", log.string()}, true, "/dev/null");
    std::string data = (cluster.root / "data").string();
    std::vector<std::string> initdb = {(cluster.binDir / "initdb").string(),
                                       "-D",
                                       data,
                                       "-U",
                                       "postgres",
                                       "--auth=trust",
                                       "-E",
                                       "UTF8",
                                       "--locale=C"};
    if (!durable)
        initdb.push_back("--no-sync");
    if (Run(initdb, cluster.asNobody, log) != 0) {
        whyNot = "initdb failed; see " + log.string();
        // Forgetting the path keeps the destructor from deleting the directory, so the log named
        // in the message can still be read.
        cluster.root.clear();
        return std::nullopt;
    }
    // The empty listen_addresses turns TCP off. The port then only names the socket file, so
    // several clusters can share 5432, each in its own directory.
    std::string options = "-k " + (cluster.root / "socket").string() + " -c listen_addresses='' -p 5432";
    if (!durable)
        options += " -c fsync=off -c synchronous_commit=off -c full_page_writes=off";
    if (Run({(cluster.binDir / "pg_ctl").string(), "-D", data, "-l", log.string(), "-o", options, "-w", "-t",
             "60", "start"},
            cluster.asNobody, log) != 0) {
        whyNot = "pg_ctl start failed; see " + log.string();
        cluster.root.clear();
        return std::nullopt;
    }
    cluster.running = true;
    return cluster;
}

PostgresCluster* PostgresCluster::SharedDurable(std::string& whyNot) {
    static std::string reason;
    // Initialised once per program, so a failed start is not tried again: later calls return null
    // with the reason saved from the first.
    static std::optional<PostgresCluster> cluster = Start(reason, true);
    whyNot = reason;
    return cluster ? &*cluster : nullptr;
}

PostgresCluster::PostgresCluster(PostgresCluster&& other) noexcept
    : root(std::move(other.root)),
      binDir(std::move(other.binDir)),
      asNobody(other.asNobody),
      running(std::exchange(other.running, false)),
      databases(other.databases) {
    // A moved-from path has no guaranteed value, so it is cleared explicitly; otherwise the old
    // object could delete the directory the new one owns.
    other.root.clear();
}

PostgresCluster::~PostgresCluster() {
    if (root.empty())
        return;
    Kill();
    std::error_code ec;
    // The error code form keeps a failed removal from throwing out of the destructor.
    fs::remove_all(root, ec);
}

void PostgresCluster::Signal(int signal) {
    if (!running)
        return;
    // The first line of postmaster.pid is the process id of the main server process.
    std::ifstream pidFile(root / "data" / "postmaster.pid");
    pid_t postmaster = 0;
    pidFile >> postmaster;
    if (postmaster <= 0)
        return;
    // Its backends and helpers first, so none is left running to notice the others stop.
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        // A process may end between the listing and the reading: the read then fails.
        std::string text;
        try {
            std::ifstream stat(entry.path() / "stat");
            text.assign(std::istreambuf_iterator<char>(stat), {});
        } catch (const std::ios_base::failure&) {
            continue;
        }
        // The line reads like "812 (postgres) S 790 ...". The name may itself hold spaces or
        // brackets, so the last bracket is the one to trust; skipping two characters from it
        // leaves "S 790", the state and the parent.
        auto close = text.rfind(')');
        if (close == std::string::npos)
            continue;
        std::istringstream rest(text.substr(close + 2));
        char state = 0;
        pid_t parent = 0;
        rest >> state >> parent;
        if (parent == postmaster)
            ::kill(std::atoi(name.c_str()), signal);
    }
    ::kill(postmaster, signal);
}

void PostgresCluster::Kill() {
    if (!running)
        return;
    // Stopped processes would not act on the shutdown request, and pg_ctl would wait for them.
    // This must come before running is cleared, because Signal does nothing after that.
    Thaw();
    running = false;
    Run({(binDir / "pg_ctl").string(), "-D", (root / "data").string(), "-m", "immediate", "-w", "stop"},
        asNobody, root / "log.txt");
}

std::string PostgresCluster::Address(const std::string& database) const {
    // The address has no host part; a host parameter that begins with a slash is taken by libpq as
    // the directory of the Unix socket.
    return "postgresql:///" + database + "?host=" + (root / "socket").string() + "&port=5432&user=postgres";
}

std::string PostgresCluster::CreateDatabase() {
    std::string name = "sorabi_" + std::to_string(++databases);
    PGconn* connection = PQconnectdb(Address("postgres").c_str());
    if (PQstatus(connection) == CONNECTION_OK)
        PQclear(PQexec(connection, ("CREATE DATABASE " + name).c_str()));
    // Needed even when connecting failed, since libpq allocates the connection object either way.
    PQfinish(connection);
    return Address(name);
}

}  // namespace sorabi::test
