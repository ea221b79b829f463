#pragma once

#include <signal.h>

#include <filesystem>
#include <optional>
#include <string>

namespace sorabi::test {

// A throwaway PostgreSQL cluster for one test program: initdb and pg_ctl in a temporary directory,
// reachable only through a Unix socket there, removed when it stops. initdb refuses to run as root, so
// under root the cluster runs as "nobody".
class PostgresCluster {
public:
    // Nothing, with the reason in `whyNot`, when the PostgreSQL programs are not installed or the
    // cluster would not start.
    static std::optional<PostgresCluster> Start(std::string& whyNot, bool durable = false);
    // The durable cluster of this program (fsync on, as in production), started on first use; null
    // (with the reason) where it cannot run.
    static PostgresCluster* SharedDurable(std::string& whyNot);
    PostgresCluster(PostgresCluster&& other) noexcept;
    PostgresCluster& operator=(PostgresCluster&&) = delete;
    ~PostgresCluster();

    // Where the PostgreSQL programs (pgbench among them) are.
    const std::filesystem::path& BinDir() const { return binDir; }
    // A fresh, empty database of its own, as a libpq address.
    std::string CreateDatabase();
    // The cluster goes away at once (as a crash would); the directory stays until destruction.
    void Kill();
    // Stops the server and every one of its processes (SIGSTOP), as a hung machine would look: the
    // sockets stay open and nothing answers. Thaw lets them go on.
    void Freeze() {
        Signal(SIGSTOP);
        frozen = true;
    }
    void Thaw() {
        if (frozen)
            Signal(SIGCONT);
        frozen = false;
    }

private:
    PostgresCluster() = default;
    std::string Address(const std::string& database) const;
    void Signal(int signal);

    std::filesystem::path root;
    std::filesystem::path binDir;
    bool asNobody = false;
    bool running = false;
    bool frozen = false;
    int databases = 0;
};

}  // namespace sorabi::test
