// WAV files whose headers claim what no clip of the game could be. Each is refused with an error naming
// the reason, and plays as silence; a sane one still loads.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "engine/Debug.h"
#include "engine/audio/AudioClip.h"
#include "support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;

// Writes the lowest byte first by shifting, so the result is the same on every machine: 44100
// (0xAC44) becomes 44 AC 00 00.
void Put32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}
void Put16(std::string& out, std::uint16_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}

// A PCM file with this header and dataBytes of quiet samples.
void WriteWav(const fs::path& file, std::uint32_t rate, std::uint16_t channels, std::uint16_t bits,
              std::uint32_t dataBytes) {
    std::string wav = "RIFF";
    // The RIFF size leaves out the first eight bytes of the file: 36 bytes of remaining header
    // plus the data.
    Put32(wav, 36 + dataBytes);
    wav += "WAVEfmt ";
    Put32(wav, 16);
    Put16(wav, 1);
    Put16(wav, channels);
    Put32(wav, rate);
    Put32(wav, rate * channels * bits / 8);
    Put16(wav, static_cast<std::uint16_t>(channels * bits / 8));
    Put16(wav, bits);
    wav += "data";
    Put32(wav, dataBytes);
    // Eight-bit PCM is unsigned with its midpoint at 0x80, while 16-bit silence is zero. All the
    // claimed bytes are really written, so the file is not refused for being cut short.
    wav += std::string(dataBytes, bits == 8 ? '\x80' : '\0');
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is loaded.
    std::ofstream(file, std::ios::binary) << wav;
}

// The file loads as silence with one error naming it and the reason.
void ExpectRefused(const fs::path& file, const std::string& reason) {
    engine::LogCapture log;
    auto clip = engine::AudioClip::Load(file);
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->IsSilent());
    ASSERT_EQ(log.Count(engine::LogType::Error), 1);
    EXPECT_TRUE(log.Contains(reason)) << log.Entries()[0].message;
    EXPECT_TRUE(log.Contains(file.string()));
}

class AudioClipLimitsTest : public sorabi::test::EngineTest {};

TEST_F(AudioClipLimitsTest, AClipNoSoundOfTheGameCouldBeIsRefusedWithTheReason) {
    struct Case {
        const char* name;
        std::uint32_t rate;
        std::uint16_t channels;
        std::uint16_t bits;
        std::uint32_t dataBytes;
        const char* said;
    };
    const Case cases[] = {
        {"a rate of 1 Hz", 1, 1, 16, 100000, "sample rate 1 Hz"},
        {"a rate of 10 MHz", 10000000, 1, 16, 100000, "sample rate 10000000 Hz"},
        {"too many channels", 44100, 16, 16, 64000, "16 channels"},
        {"two minutes long", 8000, 1, 8, 8000 * 120, "longer than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path file = DataDir() / "bad.wav";
        WriteWav(file, c.rate, c.channels, c.bits, c.dataBytes);
        ExpectRefused(file, c.said);
    }
}

TEST_F(AudioClipLimitsTest, ASaneClipStillLoads) {
    fs::path file = DataDir() / "good.wav";
    WriteWav(file, 22050, 1, 16, 22050);  // half a second
    engine::LogCapture log;
    auto clip = engine::AudioClip::Load(file);
    EXPECT_FALSE(clip->IsSilent());
    // 22050 bytes are 11025 samples of two bytes, half a second at 22050 Hz. The tolerance leaves
    // room for conversion to the mixer's rate.
    EXPECT_NEAR(clip->GetLength(), 0.5f, 0.01f);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

// Files whose chunks do not add up: each is refused with the reason before the decoder reserves what a
// header claims, and plays as silence.
TEST_F(AudioClipLimitsTest, ChunksThatDoNotFitTheFileAreRefusedBeforeDecoding) {
    std::string header = "RIFF";
    Put32(header, 0);
    header += "WAVEfmt ";
    Put32(header, 16);
    Put16(header, 1);
    Put16(header, 2);
    Put32(header, 22050);
    Put32(header, 22050 * 4);
    Put16(header, 4);
    Put16(header, 16);
    auto data = [&](std::uint32_t claimed, std::size_t present) {
        std::string wav = header + "data";
        Put32(wav, claimed);
        return wav + std::string(present, '\0');
    };
    std::string shortFormat = "RIFF";
    Put32(shortFormat, 0);
    shortFormat += "WAVEfmt ";
    Put32(shortFormat, 8);
    shortFormat += std::string(8, '\0');
    std::string dataFirst = "RIFF";
    Put32(dataFirst, 0);
    dataFirst += "WAVEdata";
    Put32(dataFirst, 4);
    dataFirst += std::string(4, '\0');
    struct Case {
        const char* name;
        std::string bytes;
        const char* said;
    };
    const Case cases[] = {
        {"4 GB claimed in 129 bytes", data(0xFFFFFFFFu, 85),
         "chunk claims 4294967295 bytes where the file has 85"},
        {"45 bytes, less than a frame", data(1, 1), "holds no whole sample frame"},
        {"an empty data chunk", data(0, 0), "holds no whole sample frame"},
        {"no data chunk", header, "holds no data chunk"},
        {"a short format", shortFormat, "format chunk is 8 bytes"},
        {"data before the format", dataFirst, "data comes before any format chunk"},
        {"no RIFF", "RIFX", "not a RIFF WAVE file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path file = DataDir() / "bad.wav";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
        ExpectRefused(file, c.said);
    }
    // A frame and a half of data: the half is dropped, the frame plays.
    fs::path file = DataDir() / "odd.wav";
    std::ofstream(file, std::ios::binary) << data(6, 6);
    EXPECT_FALSE(engine::AudioClip::Load(file)->IsSilent());
}

}  // namespace
