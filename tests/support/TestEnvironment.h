#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace sorabi::test {

// A fresh, private data directory for one test; removed afterwards.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};

// Base fixture: every test starts with engine state reset, its own data directory and preference store,
// a seeded random generator and a quiet stderr.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    const std::filesystem::path& DataDir() const { return dataDir->Path(); }

    std::unique_ptr<TempDir> dataDir;
};

// Hooks for other engine parts to reset their singletons between tests (registered by their harness code).
void ResetEngineState();

// Runs whole engine frames, each advancing the clock by a fixed delta (60 frames per second by default).
void StepFrames(int count, float deltaSeconds = 1.0f / 60.0f);
// Runs frames until this much game time has passed (the last frame reaches it); returns the frames run.
int StepSeconds(float seconds, float deltaSeconds = 1.0f / 60.0f);
// Runs frames until the condition holds, at most maxFrames; true when it came to hold.
bool StepUntil(const std::function<bool()>& condition, int maxFrames = 600,
               float deltaSeconds = 1.0f / 60.0f);

}  // namespace sorabi::test
