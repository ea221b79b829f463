/*
 * Feeds JSON text to the Import of the stage lists and checks both what is appended and what is
 * logged. Texts run from a list's own Export, through missing or mistyped members, to random
 * bytes. Two kinds of failure are told apart: a text that cannot be used as a whole adds no stage,
 * while a bad element inside a readable array is skipped and its neighbours still go in. Each test
 * builds its own list, and a LogCapture opened before the import collects the messages.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/Debug.h"
#include "stages/KanaStageManagerLearning.h"
#include "stages/KanaStageManagerTimeAttack.h"
#include "stages/KanjiStageManagerTimeAttack.h"
#include "support/TestEnvironment.h"

namespace {

class StageListImportTest : public sorabi::test::EngineTest {};

// The pointer is dereferenced unchecked, so the index must exist; callers assert the stage count
// first. A stage of another type makes the reference cast throw std::bad_cast, which fails the
// test.
const TimeAttackStageProperty& TimeAttackAt(const BaseStageManager& list, int index) {
    return dynamic_cast<const TimeAttackStageProperty&>(*list.GetStagePropertyByIndex(index));
}

TEST_F(StageListImportTest, RoundTripDropsOnlyTheFractionOfTime) {
    KanaStageManagerTimeAttack written;
    // The half second is the probe: 37.5 goes out and 37 comes back, while the whole 40 of the
    // next stage survives unchanged.
    written.AddStage(std::make_unique<TimeAttackStageProperty>(1, 1, 2, 20, 37.5f));
    written.AddStage(std::make_unique<TimeAttackStageProperty>(-1, 3, 15, 10, 40));
    KanaStageManagerTimeAttack read;
    read.Import(*written.Export());
    ASSERT_EQ(read.GetStagesCount(), 2);
    EXPECT_EQ(TimeAttackAt(read, 0).GetTime(), 37.0f);
    EXPECT_EQ(TimeAttackAt(read, 0).GetWavesCount(), 20);
    EXPECT_EQ(TimeAttackAt(read, 0).GetMaxLevel(), 2);
    EXPECT_EQ(TimeAttackAt(read, 1).GetStageNumber(), -1);
    EXPECT_EQ(TimeAttackAt(read, 1).GetTime(), 40.0f);

    KanaStageManagerLearning learning;
    learning.GenerateStages();
    KanaStageManagerLearning learningRead;
    learningRead.Import(*learning.Export());
    // Comparing the two exported texts checks all exported members of all generated stages at
    // once.
    EXPECT_EQ(learningRead.Export(), learning.Export());
}

TEST_F(StageListImportTest, MissingMembersReadAsZeroAndImportAppends) {
    KanaStageManagerTimeAttack list;
    // This stage, numbered 0, is a marker: it must still be at index 0 afterwards, with the
    // imported ones at 1 and 2.
    list.AddStage();
    engine::LogCapture log;
    // The time is cut towards zero, so -2.9 becomes -2 and not -3. The empty object still makes a
    // stage, with time 0 rather than the 10 of a default-constructed one, and neither element
    // counts as an error.
    list.Import(R"([{"stageNumber":3,"minLevel":2,"maxLevel":4,"time":-2.9},{}])");
    EXPECT_TRUE(log.Entries().empty());
    ASSERT_EQ(list.GetStagesCount(), 3);
    EXPECT_EQ(TimeAttackAt(list, 0).GetStageNumber(), 0);
    EXPECT_EQ(TimeAttackAt(list, 1).GetStageNumber(), 3);
    EXPECT_EQ(TimeAttackAt(list, 1).GetWavesCount(), 0);
    EXPECT_EQ(TimeAttackAt(list, 1).GetTime(), -2.0f);
    EXPECT_EQ(TimeAttackAt(list, 2).GetMinLevel(), 0);
    EXPECT_EQ(TimeAttackAt(list, 2).GetTime(), 0.0f);
}

TEST_F(StageListImportTest, UnreadableTextAppendsNothingAndSaysWhy) {
    struct Case {
        const char* json;
        const char* said;
    };
    // The first three texts do not parse. The last three are valid JSON whose top level is not an
    // array, so the message names the type found instead.
    const Case cases[] = {
        {"", "não é um JSON válido"},
        {"not json", "não é um JSON válido"},
        {R"([{"stageNumber":1)", "não é um JSON válido"},
        {R"({"stageNumber":1})", "encontrado: object"},
        {"42", "encontrado: number"},
        {"null", "encontrado: null"},
    };
    for (const Case& c : cases) {
        KanaStageManagerTimeAttack list;
        // With one stage already present, a count of 1 afterwards shows that the failed import
        // neither added nor removed anything.
        list.AddStage();
        engine::LogCapture log;
        list.Import(c.json);
        EXPECT_EQ(list.GetStagesCount(), 1) << c.json;
        // Asserted rather than expected, because the lines below index the first entry.
        ASSERT_EQ(log.Entries().size(), 1u) << c.json;
        EXPECT_EQ(log.Entries()[0].type, engine::LogType::Error);
        EXPECT_NE(log.Entries()[0].message.find("[BaseStageManagerTimeAttack]: {Import} "),
                  std::string::npos);
        EXPECT_NE(log.Entries()[0].message.find(c.said), std::string::npos) << log.Entries()[0].message;
    }
}

TEST_F(StageListImportTest, UnreadableElementsAreSkippedWithOneError) {
    KanaStageManagerLearning list;
    engine::LogCapture log;
    // Of these 11 elements, those at indexes 0, 9 and 10 are readable. Numbers must fit an int
    // once the fraction is cut: 2147483647.9 passes as 2147483647, while 4294967296 is refused and
    // does not wrap to 0. An unknown member such as "extra" does no harm.
    list.Import(R"([{"stageNumber":1}, 7, {"stageNumber":"2"}, [1], {"minLevel":true}, {"maxLevel":null},
                   {"lettersAmount":1e300}, {"correctAnswersAmount":-3000000000}, {"stageNumber":4294967296},
                   {"stageNumber":2, "extra":"ignored"}, {"stageNumber":2147483647.9}])");
    ASSERT_EQ(list.GetStagesCount(), 3);
    EXPECT_EQ(list.GetStagePropertyByIndex(0)->GetStageNumber(), 1);
    EXPECT_EQ(list.GetStagePropertyByIndex(1)->GetStageNumber(), 2);
    EXPECT_EQ(list.GetStagePropertyByIndex(2)->GetStageNumber(), 2147483647);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].type, engine::LogType::Error);
    // The single message carries the number skipped, the total and the first problem. Its element
    // number counts from zero: element 1 is the bare 7.
    EXPECT_EQ(
        log.Entries()[0].message,
        "[BaseStageManagerLearning]: {Import} 8 de 11 elementos não puderam ser lidos e foram ignorados. "
        "Primeiro problema: elemento 1: não é um objeto (number).");
}

// Random and mangled texts: the reader must never crash and must only append readable stages.
TEST_F(StageListImportTest, RandomInputNeverCrashes) {
    KanjiStageManagerTimeAttack source;
    source.GenerateStages();
    const std::string valid = *source.Export();
    const std::string alphabet = "[]{}\",:0123456789.-+eE tfnrul\\\x01\xff";
    // The fixed seed gives the same texts on each run, so a failing round can be repeated.
    std::mt19937 random(20240611);
    engine::LogCapture log;
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        if (round % 2 == 0) {
            // Even rounds take a proper prefix of a valid list, since the remainder is at most
            // size - 1, and then overwrite up to three bytes. Odd rounds build up to 63 characters
            // from the alphabet alone.
            text = valid.substr(0, random() % valid.size());
            for (int flips = static_cast<int>(random() % 4); flips > 0 && !text.empty(); --flips) {
                text[random() % text.size()] = alphabet[random() % alphabet.size()];
            }
        } else {
            for (int length = static_cast<int>(random() % 64); length > 0; --length) {
                text += alphabet[random() % alphabet.size()];
            }
        }
        KanaStageManagerTimeAttack list;
        list.Import(text);
        // The capture spans all rounds, so the bound is cumulative: after round 9 there may be at
        // most 10 errors, an average of one per import.
        EXPECT_LE(log.Count(engine::LogType::Error), round + 1);
        for (int i = 0; i < list.GetStagesCount(); ++i)
            ASSERT_NE(list.GetStagePropertyByIndex(i), nullptr);
    }
}

// Hostile shapes the reader must survive: nesting deep enough to exhaust a recursive parser, numbers
// beyond double and int, a stray NUL and a byte-order mark.
TEST_F(StageListImportTest, HostileTextsAppendNothing) {
    const std::string deep(100000, '[');
    // The number cases are arrays that hold no readable stage: bare numbers, or a time outside the
    // range of int. The explicit length 13 keeps the bytes after the NUL, where a plain C string
    // would end.
    const std::string inputs[] = {deep,
                                  deep + std::string(100000, ']'),
                                  "[1e999]",
                                  "[-0.0]",
                                  "[{\"time\":1e10}]",
                                  "[{\"time\":-1e10}]",
                                  std::string("[{\"time\"\0:1}]", 13),
                                  "\xef\xbb\xbf[]"};
    for (const std::string& input : inputs) {
        KanaStageManagerTimeAttack list;
        list.Import(input);
        // Only the start of the text is printed on failure, as the longest input has 200,000
        // characters.
        EXPECT_EQ(list.GetStagesCount(), 0) << input.substr(0, 20);
    }
}

}  // namespace
