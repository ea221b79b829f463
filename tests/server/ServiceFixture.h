#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "protocol/HashText.h"
#include "protocol/JsonForms.h"
#include "server/LeaderboardServer.h"
#include "server/ServiceSettings.h"
#include "support/PostgresCluster.h"
#include "support/TestEnvironment.h"

namespace sorabi::test {

// The PostgreSQL cluster of this test program, started on first use; empty (with the reason) where it
// cannot run here.
PostgresCluster* SharedCluster(std::string& whyNot);

server::ServiceSettings TestSettings();
std::string Authorization(const std::string& key, const std::string& secret);
std::string GoodAuthorization();

// A result with a valid hash.
protocol::LeaderboardPost MakePost(const std::string& user, const std::string& name, int stars, int score,
                                   double time, int mode = 1, int stage = 12, int platform = 3);

// One service serving on its own thread until destroyed.
class RunningService {
public:
    RunningService(const std::string& database, server::ServiceSettings settings = TestSettings());
    ~RunningService();
    int Port() const { return port; }

private:
    std::unique_ptr<server::LeaderboardServer> service;
    std::thread thread;
    std::atomic<bool> finished{false};
    int port = 0;
};

// The real service on an ephemeral port of 127.0.0.1, in this process, over SQLite or PostgreSQL.
class ServiceTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override;
    void TearDown() override;

    httplib::Result PostRaw(const std::string& body, const std::string& authorization = GoodAuthorization());
    int Post(const protocol::LeaderboardPost& post);
    protocol::Board Fetch(int mode = 1, int stage = 12);
    httplib::Client Client() const;

    bool IsPostgres() const { return GetParam() == "postgresql"; }

    std::unique_ptr<TempDir> dir;
    std::string database;
    std::unique_ptr<RunningService> service;
    int port = 0;
};

std::string BackendName(const ::testing::TestParamInfo<std::string>& info);

}  // namespace sorabi::test
