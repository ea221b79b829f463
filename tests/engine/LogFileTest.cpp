// The log file in the data directory under floods of messages: it stays within about twice its limit.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/Debug.h"
#include "support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;
using engine::Debug;

// Small enough for the flood to overrun it several times: 5000 messages of about 93 characters are
// over 460,000 bytes against 65,536.
constexpr std::uintmax_t LIMIT = 64 * 1024;

// Binary mode keeps the bytes as they are on disk. A file that does not exist reads as an empty
// string.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class LogFileTest : public sorabi::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Debug::SetLogFileLimit(LIMIT);
    }
    // The log file and its limit belong to Debug, not to the fixture, so both are put back before
    // the next test.
    void TearDown() override {
        Debug::OpenLogFile({});
        Debug::SetLogFileLimit(0);
        EngineTest::TearDown();
    }
    fs::path File() const { return DataDir() / "sorabi.log"; }
    fs::path Older() const { return DataDir() / "sorabi.log.1"; }
};

TEST_F(LogFileTest, AFloodOfMessagesRotatesTheFileAndKeepsTheLatest) {
    Debug::OpenLogFile(File());
    for (int i = 0; i < 5000; ++i)
        Debug::LogWarning("message " + std::to_string(i) + " " + std::string(80, '.'));
    Debug::OpenLogFile({});
    EXPECT_LE(fs::file_size(File()), LIMIT);
    ASSERT_TRUE(fs::exists(Older()));
    EXPECT_LE(fs::file_size(Older()), LIMIT + 200);
    // The newest message must be in the current file, not in the rotated one.
    EXPECT_NE(ReadAll(File()).find("message 4999 "), std::string::npos);
    int logs = 0;
    for (const auto& entry : fs::directory_iterator(DataDir()))
        logs += entry.path().filename().string().starts_with("sorabi.log");
    EXPECT_EQ(logs, 2);  // the log and one older one
}

TEST_F(LogFileTest, OneHugeMessageIsCutInTheFile) {
    Debug::OpenLogFile(File());
    // 10 MiB, 160 times the limit, so it could not fit whole in both files together.
    Debug::LogError(std::string(10 << 20, 'x'));
    Debug::LogError("after");
    Debug::OpenLogFile({});
    // The older file counts as empty if no rotation took place. Below, both files are searched
    // together, as either may hold the cut message.
    std::uintmax_t total = fs::file_size(File()) + (fs::exists(Older()) ? fs::file_size(Older()) : 0);
    EXPECT_LT(total, 2 * LIMIT);
    std::string text = ReadAll(Older()) + ReadAll(File());
    EXPECT_NE(text.find("more bytes"), std::string::npos);
    EXPECT_NE(text.find("after"), std::string::npos);
}

TEST_F(LogFileTest, ALogAlreadyPastTheLimitIsRotatedWhenOpened) {
    // The temporary stream closes at the end of this statement, so all the bytes are on disk
    // before the log is opened.
    std::ofstream(File(), std::ios::binary) << std::string(LIMIT + 10, 'o');
    Debug::OpenLogFile(File());
    Debug::Log("fresh");
    Debug::OpenLogFile({});
    // The old log moves over whole, and the new file holds nothing but the line written after
    // opening.
    EXPECT_EQ(fs::file_size(Older()), LIMIT + 10);
    EXPECT_EQ(ReadAll(File()), "[info] fresh\n");
}

}  // namespace
