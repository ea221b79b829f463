/*
 * Checks how ServiceSettings creates, loads and validates its JSON file and how SplitAddress
 * parses a listen address. The file tests work in a TempDir, write the starting content themselves
 * and compare the file afterwards through Read. The other two need no file: one spoils copies of
 * TestSettings, the other passes address strings.
 */
#include <sys/stat.h>

#include <fstream>

#include "ServiceFixture.h"

namespace sorabi::test {
namespace {

using server::ServiceSettings;

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ServiceSettingsTest, DevelopmentFileIsPrivateCompleteAndKeepsWhatWasThere) {
    TempDir dir;
    auto file = dir.Path() / "config" / "config.json";
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes the file at the end of this statement, so the content is written
    // before the mode is widened to 0644.
    std::ofstream(file)
        << R"({"playerName":"Aki","leaderboard":{"API_KEY":"00112233445566778899aabbccddeeff00112233"}})";
    ::chmod(file.c_str(), 0644);

    // True means that the file was changed. The second call further down finds nothing to add and
    // must return false.
    ASSERT_TRUE(ServiceSettings::InitDevelopmentFile(file, "127.0.0.1:9000"));
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mode must have gone from 0644 to read and write for the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    auto root = nlohmann::json::parse(Read(file));
    EXPECT_EQ(root["playerName"], "Aki");
    EXPECT_EQ(root["leaderboard"]["API_KEY"], "00112233445566778899aabbccddeeff00112233");
    EXPECT_EQ(root["leaderboard"]["BASE_URI"], "http://127.0.0.1:9000/");
    EXPECT_EQ(root["leaderboard"]["HASH_TEXT_5"].get<std::string>().size(), 38u);

    ServiceSettings settings = ServiceSettings::Load(file);
    // The text after << is evaluated only on failure, so an empty optional is not dereferenced
    // when the settings are fine.
    EXPECT_FALSE(settings.Problem()) << *settings.Problem();
    std::string before = Read(file);
    // A second run has nothing to add and changes nothing.
    EXPECT_FALSE(ServiceSettings::InitDevelopmentFile(file, "127.0.0.1:9000"));
    EXPECT_EQ(Read(file), before);
}

TEST(ServiceSettingsTest, BrokenFileIsReportedAndLeftAsItIs) {
    TempDir dir;
    auto file = dir.Path() / "config.json";
    const std::string broken = "{\"leaderboard\": {\"API_KEY\": \"abc\",";
    std::ofstream(file) << broken;
    EXPECT_THROW(ServiceSettings::InitDevelopmentFile(file, "127.0.0.1:9000"), std::runtime_error);
    // A file that can't be parsed must not be replaced, or the user's other settings would be
    // lost.
    EXPECT_EQ(Read(file), broken);
    try {
        ServiceSettings::Load(file);
        FAIL() << "a broken file loaded";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos) << error.what();
    }
}

TEST(ServiceSettingsTest, ProblemNamesTheSettingAtFault) {
    struct Case {
        void (*spoil)(ServiceSettings&);
        const char* named;
    };
    // hashTexts counts from 0 and the setting names from 1, so index 4 must be reported as
    // HASH_TEXT_5 and index 7 as HASH_TEXT_8.
    const Case cases[] = {
        {[](ServiceSettings& s) { s.apiKey.clear(); }, "API_KEY"},
        {[](ServiceSettings& s) { s.apiKey = std::string(40, 'A'); }, "API_KEY"},
        {[](ServiceSettings& s) { s.apiSecret = "short"; }, "API_SECRET"},
        {[](ServiceSettings& s) { s.hashTexts[4] += "x"; }, "HASH_TEXT_5"},
        {[](ServiceSettings& s) { s.hashTexts[7].clear(); }, "HASH_TEXT_8"},
    };
    // The unspoiled settings must pass, otherwise the cases below would prove nothing.
    EXPECT_FALSE(TestSettings().Problem());
    for (const Case& c : cases) {
        ServiceSettings settings = TestSettings();
        c.spoil(settings);
        auto problem = settings.Problem();
        ASSERT_TRUE(problem) << c.named;
        EXPECT_NE(problem->find(c.named), std::string::npos) << *problem;
    }
}

TEST(ServiceSettingsTest, ListenAddressesSplitOrAreRefused) {
    std::string host;
    int port = -1;
    EXPECT_TRUE(server::LeaderboardServer::SplitAddress("127.0.0.1:8765", host, port));
    EXPECT_EQ(host, "127.0.0.1");
    EXPECT_EQ(port, 8765);
    // The brackets that separate an IPv6 address from its port are not part of the host. Port 0 is
    // accepted.
    EXPECT_TRUE(server::LeaderboardServer::SplitAddress("[::1]:0", host, port));
    EXPECT_EQ(host, "::1");
    EXPECT_EQ(port, 0);
    // 65536 is one above the largest port, and "80x" shows that digits followed by other text
    // don't count as a port.
    for (const char* bad : {"", "8765", ":8765", "host:", "host:port", "host:65536", "host:-1", "host:80x"})
        EXPECT_FALSE(server::LeaderboardServer::SplitAddress(bad, host, port)) << bad;
}

}  // namespace
}  // namespace sorabi::test
