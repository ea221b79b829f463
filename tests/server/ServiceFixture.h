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
#include "support/LeaderboardService.h"
#include "support/PostgresCluster.h"
#include "support/TestEnvironment.h"

namespace sorabi::test {

// The PostgreSQL cluster of this test program, started on first use; empty (with the reason) where it
// cannot run here.
PostgresCluster* SharedCluster(std::string& whyNot);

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
