// The sounds the game ships are the committed recordings made small by tools/make-adpcm: each one decodes
// through the game's own loader, lasts as long as its recording (plus at most the block that fills out the
// last one) and follows it closely.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "support/ProgramRun.h"
#include "support/TestEnvironment.h"
#include "support/WavFixture.h"

namespace {

namespace fs = std::filesystem;

// The recordings are 22050 Hz; one ADPCM block holds 500 of their samples.
constexpr double MOST_ADDED_SECONDS = 500.0 / 22050.0;
// Signal to the difference from the recording: MS ADPCM stays far above this on every clip.
constexpr double LEAST_SIGNAL_TO_NOISE_DB = 25.0;

std::set<fs::path> WavsUnder(const fs::path& root) {
    std::set<fs::path> found;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.path().extension() == ".wav")
            found.insert(fs::relative(entry.path(), root));
    }
    return found;
}

class ShippedAudioTest : public sorabi::test::EngineTest {};

TEST_F(ShippedAudioTest, EveryShippedClipDecodesAsLongAsItsRecordingAndCloseToIt) {
    const fs::path recordings = fs::path(SORABI_SOURCE_DIR) / "assets" / "Audio";
    const fs::path shipped = fs::path(SORABI_AUDIO_BUILD_DIR) / "Audio";
    std::set<fs::path> clips = WavsUnder(recordings);
    ASSERT_FALSE(clips.empty());
    EXPECT_EQ(WavsUnder(shipped), clips);
    std::uintmax_t recordedBytes = 0, shippedBytes = 0;
    for (const fs::path& clip : clips) {
        SCOPED_TRACE(clip.string());
        ASSERT_TRUE(fs::is_regular_file(shipped / clip));
        recordedBytes += fs::file_size(recordings / clip);
        shippedBytes += fs::file_size(shipped / clip);
        engine::LogCapture log;
        auto recording = engine::AudioClip::Load(recordings / clip);
        auto sound = engine::AudioClip::Load(shipped / clip);
        EXPECT_EQ(log.Count(engine::LogType::Error), 0);
        ASSERT_FALSE(recording->IsSilent());
        ASSERT_FALSE(sound->IsSilent());
        EXPECT_GE(sound->GetFrameCount(), recording->GetFrameCount());
        EXPECT_LE(sound->GetLength(), recording->GetLength() + MOST_ADDED_SECONDS + 0.001);
        double signal = 0, noise = 0;
        for (std::size_t i = 0; i < 2 * recording->GetFrameCount(); ++i) {
            double wanted = recording->GetSamples()[i];
            double difference = sound->GetSamples()[i] - wanted;
            signal += wanted * wanted;
            noise += difference * difference;
        }
        double db = 10.0 * std::log10(signal / std::max(noise, 1e-12));
        EXPECT_GE(db, LEAST_SIGNAL_TO_NOISE_DB);
    }
    // A quarter of the size, and the format's block headers.
    EXPECT_LT(shippedBytes * 3, recordedBytes);
}

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A mono recording is made small; a stereo one is shipped as it is and said so; a file that is no WAV
// fails the tool by name, and every other clip is still made.
TEST_F(ShippedAudioTest, TheMakerShipsWhatItCannotShrinkAsItIsAndNamesWhatIsNoSound) {
    sorabi::test::TempDir temp;
    const fs::path in = temp.Path() / "in", out = temp.Path() / "out";
    fs::create_directories(in / "Kana");
    std::vector<std::int16_t> tone(6100);
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<std::int16_t>(8000.0 * std::sin(static_cast<double>(i) * 0.07));
    sorabi::test::WriteWav(in / "Kana" / "tone.wav", 22050, 1, tone);
    sorabi::test::WriteWav(in / "wide.wav", 22050, 2, tone);
    std::ofstream(in / "Kana" / "broken.wav") << "this is no sound";
    std::string command = "/usr/bin/python3 '" + std::string(SORABI_SOURCE_DIR) + "/tools/make-adpcm' '" +
                          in.string() + "' '" + out.string() + "'";
    sorabi::test::ProgramRun run = sorabi::test::RunShell(command, temp.Path());

    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find((in / "Kana" / "broken.wav").string() + " is not a WAV file"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find((in / "wide.wav").string() + " has 2 channels"), std::string::npos)
        << run.output;
    EXPECT_EQ(Bytes(out / "wide.wav"), Bytes(in / "wide.wav"));
    EXPECT_FALSE(fs::exists(out / "Kana" / "broken.wav"));
    ASSERT_TRUE(fs::is_regular_file(out / "Kana" / "tone.wav"));
    EXPECT_LT(fs::file_size(out / "Kana" / "tone.wav") * 3, fs::file_size(in / "Kana" / "tone.wav"));
    engine::LogCapture log;
    auto sound = engine::AudioClip::Load(out / "Kana" / "tone.wav");
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    EXPECT_GE(sound->GetLength(), 6100.0f / 22050.0f - 0.001f);
    EXPECT_LE(sound->GetLength(), 6100.0f / 22050.0f + MOST_ADDED_SECONDS + 0.001);
}

}  // namespace
