#include "engine/DataFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/TestEnvironment.h"

namespace {

using engine::DataFile;

void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// A read takes room for what the file holds, not for its bound (a voice clip may be 64 MB, and reading a
// 15 KB one must not clear 64 MB first); what it returns is the same either way.
TEST(DataFileTest, AReadTakesWhatTheFileHoldsUpToItsBound) {
    sorabi::test::TempDir dir;
    struct Case {
        const char* name;
        std::string text;
        std::size_t bound;
        DataFile::Status status;
    };
    const std::string clip(15000, 'w');
    for (const Case& c : {Case{"a clip under a bound of 64 MB", clip, 64u << 20, DataFile::Status::Read},
                          Case{"exactly the bound", clip, clip.size(), DataFile::Status::Read},
                          Case{"a byte over the bound", clip, clip.size() - 1, DataFile::Status::TooLarge},
                          Case{"empty", "", 64, DataFile::Status::Read}}) {
        std::filesystem::path file = dir.Path() / "file";
        Write(file, c.text);
        DataFile::Reading reading = DataFile::Read(file, c.bound);
        EXPECT_EQ(reading.status, c.status) << c.name;
        EXPECT_EQ(reading.text, c.status == DataFile::Status::Read ? c.text : "") << c.name;
        EXPECT_LT(reading.text.capacity(), 2 * c.text.size() + 64) << c.name;
    }
}

// A file that tells no size (the kernel's own, which say 0) is still read whole, and still bounded.
TEST(DataFileTest, AFileThatTellsNoSizeIsReadWholeWithinItsBound) {
    DataFile::Reading whole = DataFile::Read("/proc/self/status", 1 << 20);
    ASSERT_EQ(whole.status, DataFile::Status::Read) << whole.problem;
    EXPECT_NE(whole.text.find("VmRSS"), std::string::npos);
    EXPECT_EQ(whole.text.back(), '\n');
    DataFile::Reading bounded = DataFile::Read("/proc/self/status", 100);
    EXPECT_EQ(bounded.status, DataFile::Status::TooLarge);
    EXPECT_TRUE(bounded.text.empty());
}

}  // namespace
