/*
 * Pins down, byte for byte, the texts that the game and its leaderboard service exchange: digests,
 * number texts, the hash of a post, the JSON bodies and the UTF-8 checks. The parts build on each
 * other: a post's fields are woven into a text whose time has 15 significant digits, the hash of
 * that goes into the post, and the post is written as JSON with the time in a longer form and read
 * back strictly. Boards go the other way and are read leniently. The tests share only constants
 * and a function that makes a fresh sample post, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <optional>

#include <limits>
#include <string>

#include "protocol/Digest.h"
#include "protocol/HashText.h"
#include "protocol/JsonForms.h"
#include "protocol/NumberText.h"
#include "protocol/Utf8.h"

namespace {

using protocol::HashText;
using protocol::JsonForms;
using protocol::LeaderboardPost;
using protocol::NumberText;

// A different letter for each text, so one woven into the wrong place changes the result. They are
// fixed so that the expected hashes can be written as constants.
const HashText::FixedTexts TEXTS = {std::string(14, 'A'), std::string(27, 'B'), std::string(26, 'C'),
                                    std::string(26, 'D'), std::string(38, 'E'), std::string(27, 'F'),
                                    std::string(34, 'G'), std::string(27, 'H')};

// The float nearest 12.3, widened as the game's timer hands it over.
const double TWELVE_POINT_THREE = static_cast<double>(12.3f);

// The numbers all differ, so two swapped fields show up. The hash is left for the test to fill in,
// and each caller gets a copy of its own to change.
LeaderboardPost SamplePost() {
    LeaderboardPost post;
    post.playerName = "さくら";
    post.socialPlatformUserId = "user-1";
    post.socialPlatformId = 3;
    post.gameModeId = 1;
    post.stageNumber = 12;
    post.stars = 2;
    post.score = 1200;
    post.time = TWELVE_POINT_THREE;
    return post;
}

TEST(DigestTest, Sha1AndBase64KnownVectors) {
    EXPECT_EQ(protocol::Digest::Sha1Hex(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(protocol::Digest::Sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // UTF-8 bytes are hashed, not code units.
    EXPECT_EQ(protocol::Digest::Sha1Hex("さくら"), "7888a6b8d2b853190aed274937ee61e9c32a6df8");

    // Key and secret joined with ":" are 81 bytes, 108 characters of Base64.
    std::string credentials =
        "0123456789abcdef0123456789abcdef01234567:fedcba9876543210fedcba9876543210fedcba98";
    // 81 bytes are 27 whole groups of three, so there is no padding, and the 108 characters come
    // out as one line without breaks.
    std::string encoded = protocol::Digest::Base64Encode(credentials);
    EXPECT_EQ(encoded,
              "MDEyMzQ1Njc4OWFiY2RlZjAxMjM0NTY3ODlhYmNkZWYwMTIzNDU2NzpmZWRjYmE5ODc2NTQzMjEwZmVkY2JhOTg3NjU0"
              "MzIxMGZlZGNiYTk4");
    EXPECT_EQ(protocol::Digest::Base64Decode(encoded), credentials);
}

// Exactly one text stands for any given bytes. "YQ==" is "a", but in "YR==" the R carries a set
// bit among the four that belong to no byte, so it is refused instead of being read as "a" too.
// Missing padding, text after the padding and whitespace are refused as well.
TEST(DigestTest, Base64DecodeRefusesAnythingButTheCanonicalForm) {
    EXPECT_EQ(protocol::Digest::Base64Decode("YQ=="), "a");
    EXPECT_EQ(protocol::Digest::Base64Decode("YWI="), "ab");
    for (const char* bad : {"YQ", "YQ=", "Y===", "YR==", "YQ==YQ==", "Y Q=", "YQ=\n", "****"})
        EXPECT_FALSE(protocol::Digest::Base64Decode(bad).has_value()) << bad;
}

// Lengths around the 64-byte block and the 56-byte point where the length field needs a block of its
// own, and one long message.
TEST(DigestTest, Sha1OnEveryBlockBoundary) {
    struct Case {
        std::size_t length;
        const char* sha1;
    };
    // SHA-1 appends at least one marker byte and eight length bytes. 55 + 9 = 64 just fills one
    // block, while 56 needs a second; likewise 119 + 9 = 128 fills two, and 120 needs a third.
    const Case cases[] = {
        {55, "c1c8bbdc22796e28c0e15163d20899b65621d65a"},
        {56, "c2db330f6083854c99d4b5bfb6e8f29f201be699"},
        {63, "03f09f5b158a7a8cdad920bddc29b81c18a551f5"},
        {64, "0098ba824b5c16427bd7a1122a5a442a25ec644d"},
        {65, "11655326c708d70319be2610e8a57d9a5b959d3b"},
        {119, "ee971065aaa017e0632a8ca6c77bb3bf8b1dfc56"},
        {120, "f34c1488385346a55709ba056ddd08280dd4c6d6"},
        {128, "ad5b3fdbcb526778c2839d2f151ea753995e26a0"},
        {1000000, "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(protocol::Digest::Sha1Hex(std::string(c.length, 'a')), c.sha1) << c.length;
    // Includes the zero byte and the values from 128 up, which are negative where char is signed.
    std::string everyByte;
    for (int i = 0; i < 256; ++i)
        everyByte += static_cast<char>(i);
    EXPECT_EQ(protocol::Digest::Sha1Hex(everyByte), "4916d6bdb7f78e6803698cab32d1586ea457dfc8");
}

TEST(DigestTest, Base64CarriesEveryByteValue) {
    // The length is given because the fourth byte is zero and would end a plain literal. FF FE 80
    // becomes "//6A", and 00 7F becomes "AH8=" with one padding character.
    EXPECT_EQ(protocol::Digest::Base64Encode(std::string("\xff\xfe\x80\x00\x7f", 5)), "//6AAH8=");
    std::string everyByte;
    for (int i = 255; i >= 0; --i)
        everyByte += static_cast<char>(i);
    // Each length leaves a different remainder of three: both paddings and none.
    for (std::size_t length : {0u, 1u, 2u, 3u, 4u, 5u, 255u, 256u}) {
        // Counting down from 255 puts the high byte values into the short lengths too.
        std::string bytes = everyByte.substr(0, length);
        std::string encoded = protocol::Digest::Base64Encode(bytes);
        // Four characters for each started group of three: 4 bytes give 4 * (6 / 3) = 8, and 256
        // give 4 * 86 = 344.
        EXPECT_EQ(encoded.size(), 4 * ((length + 2) / 3)) << length;
        // For length 0 the decoder must return an empty string, which is not the same as no value.
        EXPECT_EQ(protocol::Digest::Base64Decode(encoded), bytes) << length;
    }
    // Padding anywhere but at the end is refused, and so are - and _, which belong to the URL-safe
    // alphabet.
    for (const char* bad : {"A=BC", "AB=C", "=AAA", "AA-A", "AA_A"})
        EXPECT_FALSE(protocol::Digest::Base64Decode(bad).has_value()) << bad;
}

TEST(DigestTest, ConstantTimeEqualsComparesEveryByte) {
    EXPECT_TRUE(protocol::Digest::ConstantTimeEquals("", ""));
    EXPECT_TRUE(protocol::Digest::ConstantTimeEquals("abc", "abc"));
    EXPECT_FALSE(protocol::Digest::ConstantTimeEquals("abc", "abd"));
    EXPECT_FALSE(protocol::Digest::ConstantTimeEquals("abc", "xbc"));
    EXPECT_FALSE(protocol::Digest::ConstantTimeEquals("abc", "abcd"));
    // With explicit lengths the zero is a real second byte. Without them the first string would be
    // just "a", and the lengths would decide instead of the last byte.
    EXPECT_FALSE(protocol::Digest::ConstantTimeEquals(std::string("a\0", 2), std::string("a\1", 2)));
}

TEST(DigestTest, RandomBytesFillTheWholeLengthPastOneCall) {
    // More than the 256 bytes the system gives at a call; 1000 zero bytes by chance would take 2^8000 tries.
    std::string bytes = protocol::Digest::RandomBytes(1000);
    ASSERT_EQ(bytes.size(), 1000u);
    // These 256 bytes start where a single system call would have stopped, and the check below
    // takes the last 256, since 1000 - 256 = 744. A buffer filled only by the first call would
    // leave zeros here.
    EXPECT_NE(bytes.substr(256, 256), std::string(256, '\0'));
    EXPECT_NE(bytes.substr(744), std::string(256, '\0'));
    EXPECT_NE(protocol::Digest::RandomBytes(16), protocol::Digest::RandomBytes(16));
    EXPECT_TRUE(protocol::Digest::RandomBytes(0).empty());
}

// General15 is the form that goes into the hash text, RoundTrip the one in the JSON body.
// Exchanging them would break every hash whose time needs more than 15 digits or is a whole
// number.
TEST(NumberTextTest, HashAndBodyWriteTheSameDurationDifferently) {
    struct Case {
        double value;
        const char* general;
        const char* roundTrip;
    };
    // 15 significant digits turn 0.1 + 0.2 into "0.3", while the round-trip form keeps the 17 that
    // read back to the same double. That form also adds ".0" to a whole number such as 45.
    // Exponents are written with a capital E, a sign and at least two digits.
    const Case cases[] = {
        {45.0, "45", "45.0"},
        {TWELVE_POINT_THREE, "12.3000001907349", "12.300000190734863"},
        {0.5, "0.5", "0.5"},
        {12.25, "12.25", "12.25"},
        {0.1 + 0.2, "0.3", "0.30000000000000004"},
        {1e16, "1E+16", "1E+16"},
        {1e-5, "1E-05", "1E-05"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberText::General15(c.value), c.general) << c.value;
        EXPECT_EQ(NumberText::RoundTrip(c.value), c.roundTrip) << c.value;
    }
    EXPECT_EQ(NumberText::General15(TWELVE_POINT_THREE, ','), "12,3000001907349");
}

// The shortest form is written by hand for standard libraries without a floating to_chars (the browser
// build's); on the desktop it must match to_chars exactly.
TEST(NumberTextTest, ShortestMatchesToCharsForDoublesAndFloats) {
    // Covers the sign of negative zero, the smallest positive double 5e-324, values on both sides
    // of the switch to exponent form, and 1e15 + 0.5, whose fraction a double still holds exactly.
    const double doubles[] = {0.0,
                              -0.0,
                              1.0,
                              100.0,
                              0.5,
                              45.0,
                              0.1 + 0.2,
                              1e16,
                              1e-5,
                              1e20,
                              123456789012.0,
                              1.5e300,
                              5e-324,
                              0.0001,
                              12.300000190734863,
                              -7.25,
                              1e21,
                              1e15 + 0.5};
    for (double value : doubles) {
        char buffer[64];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
        // to_chars writes no terminating zero, so the string is cut at the end it reports.
        EXPECT_EQ(NumberText::Shortest(value), std::string(buffer, end)) << value;
    }
    // Floats need digits of their own: 12.3f is "12.3" as a float, but 12.300000190734863 once
    // widened to double. 16777217 is 2^24 + 1, which a float cannot hold, so it is stored as
    // 16777216.
    const float floats[] = {0.0f, 1.0f, 12.3f, 0.1f, 100.0f, 1e-7f, 3.4e38f, 16777217.0f, 30.5f, -2.75f};
    for (float value : floats) {
        char buffer[64];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
        EXPECT_EQ(NumberText::Shortest(value), std::string(buffer, end)) << value;
    }
}

TEST(NumberTextTest, ParseDecimalTakesWhatFromCharsTakesAndNothingElse) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // The whole text must be the number: "0x10" and "1e" start with a valid one and are still
    // refused, as are a leading plus and spaces on either side. So are "inf" and "nan", which
    // std::from_chars itself would take, and "1e999", which is beyond the range of a double.
    const Case cases[] = {
        {"1.5", 1.5},
        {"-2", -2.0},
        {".5", 0.5},
        {"5.", 5.0},
        {"1e3", 1000.0},
        {"1E-2", 0.01},
        {"0", 0.0},
        {"", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"+1", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"0x10", std::nullopt},
        {"1e", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"1e999", std::nullopt},
        {"1,5", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberText::ParseDecimal(c.text), c.value) << '"' << c.text << '"';
}

TEST(HashTextTest, WeavesTheFieldsBetweenTheFixedTextsAndLeavesTheNameOut) {
    LeaderboardPost post = SamplePost();
    // The order differs from that of the JSON body: user, platform, stars, score, time, game mode,
    // stage. The time has 15 digits here, not the longer form of the body.
    EXPECT_EQ(HashText::Build(TEXTS, post, '.'), TEXTS[0] + "user-1" + TEXTS[1] + "3" + TEXTS[2] + "2" +
                                                     TEXTS[3] + "1200" + TEXTS[4] + "12.3000001907349" +
                                                     TEXTS[5] + "1" + TEXTS[6] + "12" + TEXTS[7]);
    EXPECT_EQ(HashText::Compute(TEXTS, post, '.'), "19b0a17d55798f2b97bc368274013f254232e3ae");
    // The separator changes one character of the time and thereby the whole hash, which is why a
    // check has to try both.
    EXPECT_EQ(HashText::Compute(TEXTS, post, ','), "aa21743d582ee52b892fec8316f2e12dab62d17d");

    // The name takes no part, so changing it must leave the hash as it was.
    post.playerName = "someone else";
    EXPECT_EQ(HashText::Compute(TEXTS, post, '.'), "19b0a17d55798f2b97bc368274013f254232e3ae");
}

TEST(HashTextTest, MatchesEitherDecimalSeparatorAndNothingElse) {
    LeaderboardPost post = SamplePost();
    post.hash = HashText::Compute(TEXTS, post, '.');
    EXPECT_TRUE(HashText::Matches(TEXTS, post));
    post.hash = HashText::Compute(TEXTS, post, ',');
    EXPECT_TRUE(HashText::Matches(TEXTS, post));
    // A hash made with any other separator is well formed but must not match.
    post.hash = HashText::Compute(TEXTS, post, ';');
    EXPECT_FALSE(HashText::Matches(TEXTS, post));

    // The old hash does not cover a changed field.
    post.hash = HashText::Compute(TEXTS, post, '.');
    // The score goes from 1200 to 1201 while the hash was made for 1200.
    post.score += 1;
    EXPECT_FALSE(HashText::Matches(TEXTS, post));
}

TEST(HashTextTest, GeneratedTextsHaveTheAgreedLengths) {
    auto texts = HashText::Generate();
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(texts[i].size(), HashText::FIXED_TEXT_LENGTHS[i]);
    // Each call draws new texts, so a set has to be kept if its hashes are to be checked later.
    EXPECT_NE(HashText::Generate(), texts);
    std::string credential = HashText::GenerateCredential();
    EXPECT_EQ(credential.size(), 40u);
    // Finding no other character means that the credential is lowercase hexadecimal throughout.
    EXPECT_EQ(credential.find_first_not_of("0123456789abcdef"), std::string::npos);
}

TEST(JsonFormsTest, PostBodyIsCompactOrderedAndUnescaped) {
    LeaderboardPost post = SamplePost();
    post.time = 45.0;
    post.hash = "0123456789abcdef0123456789abcdef01234567";
    // Member order, the missing spaces, the name as plain UTF-8 and the ".0" of a whole time are
    // all part of the expected text.
    EXPECT_EQ(JsonForms::WritePost(post),
              "{\"playerName\":\"さくら\",\"socialPlatformUserId\":\"user-1\",\"socialPlatformId\":3,"
              "\"gameModeId\":1,\"stageNumber\":12,\"stars\":2,\"score\":1200,\"time\":45.0,"
              "\"hash\":\"0123456789abcdef0123456789abcdef01234567\"}");

    // A post without a name still carries the member, as null, and reads back as having no name.
    post.playerName.reset();
    post.time = TWELVE_POINT_THREE;
    std::string body = JsonForms::WritePost(post);
    EXPECT_NE(body.find("{\"playerName\":null,"), std::string::npos) << body;
    EXPECT_NE(body.find("\"time\":12.300000190734863,"), std::string::npos) << body;

    // What the game writes, the service reads back to the same post.
    auto reading = JsonForms::ReadPost(body);
    // The message is evaluated only if the assertion fails, so front() is not called on the empty
    // list of a good reading.
    ASSERT_TRUE(reading.post) << reading.errors.front();
    EXPECT_FALSE(reading.post->playerName.has_value());
    // Exact equality is meant: the body carries enough digits to give back the same double.
    EXPECT_EQ(reading.post->time, TWELVE_POINT_THREE);
    EXPECT_EQ(reading.post->stageNumber, 12);
}

TEST(JsonFormsTest, StrictReadingRefusesIntegersInDisguise) {
    // Every other member is valid and stageNumber is left open at the end. The loop appends a
    // value and the closing brace, so any error must be about the stage.
    const std::string head =
        "{\"playerName\":\"a\",\"socialPlatformUserId\":\"u\",\"socialPlatformId\":3,\"gameModeId\":1,"
        "\"stars\":2,\"score\":10,\"time\":12.5,\"hash\":\"h\",\"stageNumber\":";
    struct Case {
        const char* stage;
        bool accepted;
    };
    // The accepted range is that of a signed 32-bit integer. 4294967297 is 2^32 + 1 and
    // 18446744073709551617 is 2^64 + 1: cut to 32 or 64 bits, both would pass as stage 1. "2.0"
    // and "1e2" have whole values, but their form is not that of an integer.
    const Case cases[] = {
        {"7", true},
        {"2147483647", true},
        {"-3", true},  // negative is a range matter, checked
                       // later
        {"2147483648", false},
        {"-2147483649", false},
        {"4294967297", false},
        {"18446744073709551617", false},
        {"true", false},
        {"2.5", false},
        {"2.0", false},
        {"\"2\"", false},
        {"null", false},
        {"[2]", false},
        {"1e2", false},
    };
    for (const Case& c : cases) {
        auto reading = JsonForms::ReadPost(head + c.stage + "}");
        EXPECT_EQ(reading.post.has_value(), c.accepted) << c.stage;
        if (!c.accepted) {
            ASSERT_EQ(reading.errors.size(), 1u) << c.stage;
            EXPECT_NE(reading.errors[0].find("stageNumber"), std::string::npos) << reading.errors[0];
        }
    }
}

TEST(JsonFormsTest, StrictReadingNamesEveryMissingOrMistypedMember) {
    // Two members have the wrong type and seven are missing; a single reading must report all nine
    // instead of stopping at the first.
    auto reading = JsonForms::ReadPost("{\"playerName\":5,\"time\":\"soon\"}");
    EXPECT_FALSE(reading.post);
    std::string all;
    for (const auto& e : reading.errors)
        all += e + "\n";
    for (const char* member : {"playerName", "socialPlatformUserId", "socialPlatformId", "gameModeId",
                               "stageNumber", "stars", "score", "time", "hash"})
        EXPECT_NE(all.find(member), std::string::npos) << member << " not named in:\n" << all;

    // Text that is not a JSON object gives one error, not one for each member. The last two are
    // refused for their strings: a byte that is not UTF-8 and half of a surrogate pair.
    for (const char* bad : {"", "nul", "[]", "\"text\"", "{\"a\":1", "{\"playerName\":\"\xff\"}",
                            "{\"playerName\":\"\\ud800\"}"}) {
        auto broken = JsonForms::ReadPost(bad);
        EXPECT_FALSE(broken.post) << bad;
        EXPECT_EQ(broken.errors.size(), 1u) << bad;
    }
}

TEST(JsonFormsTest, BoardReadingIsLenientAboutCaseTypesAndStrangers) {
    protocol::Board board = JsonForms::ReadBoard(
        "{\"STAGENUMBER\":4,\"extra\":[1,2],\"LeaderboardItems\":[{\"rankingposition\":9,\"Player\":{\"ID\":"
        "7,"
        "\"Name\":\"ひかり\"},\"stars\":3,\"score\":\"lots\",\"time\":45.5},{},5]}");
    EXPECT_EQ(board.stageNumber, 4);
    // The list has three elements. The empty object becomes an entry with default values, while
    // the number 5 is no object and is left out.
    ASSERT_EQ(board.items.size(), 2u);
    EXPECT_EQ(board.items[0].rankingPosition, 9);
    EXPECT_EQ(board.items[0].playerId, 7);
    EXPECT_EQ(board.items[0].playerName, "ひかり");
    EXPECT_EQ(board.items[0].stars, 3);
    // A value of the wrong type falls back to zero, and the rest of the entry is kept.
    EXPECT_EQ(board.items[0].score, 0);
    EXPECT_EQ(board.items[0].time, 45.5);
    EXPECT_EQ(board.items[1].playerName, "");

    // Reading a board reports no error; whatever cannot be understood is a board without items.
    for (const char* junk : {"", "<html>", "[]", "{\"leaderboardItems\":{}}", "null"})
        EXPECT_TRUE(JsonForms::ReadBoard(junk).items.empty()) << junk;
}

TEST(JsonFormsTest, BoardRoundTripsThroughBothSides) {
    protocol::Board board;
    board.stageNumber = 12;
    // The values are ranking position, player id, name, stars, score and time, in that order.
    board.items.push_back({1, 5, "さくら", 3, 1500, TWELVE_POINT_THREE});
    board.items.push_back({2, 9, "Robert'); DROP TABLE players;--", 2, 900, 45.0});
    // Quotes, a backslash and control characters must be escaped on writing to come back
    // unchanged.
    board.items.push_back({3, 11, "say \"hi\" \\ \x01 tab\t", 1, 0, 0.1 + 0.2});
    board.items.push_back({4, 12, "broken \xff", 1, 0, 1.0});
    protocol::Board back = JsonForms::ReadBoard(JsonForms::WriteBoard(board));
    ASSERT_EQ(back.items.size(), 4u);
    EXPECT_EQ(back.items[2].playerName, board.items[2].playerName);
    EXPECT_EQ(back.items[2].time, 0.1 + 0.2);
    // Not UTF-8: replaced, and the board still reads.
    EXPECT_EQ(back.items[3].playerName, "broken \xEF\xBF\xBD");
    EXPECT_EQ(back.items[0].playerName, "さくら");
    EXPECT_EQ(back.items[0].time, TWELVE_POINT_THREE);
    EXPECT_EQ(back.items[1].playerName, board.items[1].playerName);
    EXPECT_EQ(back.items[1].playerId, 9);
}

TEST(JsonFormsTest, ErrorListTakesTheTextOfEachElement) {
    // The member is spelled "erros" on both sides. The reader does not accept "errors", so
    // correcting the spelling on one side alone would lose the messages.
    EXPECT_EQ(JsonForms::WriteErrors({"a", "b"}), "{\"erros\":[\"a\",\"b\"]}");
    EXPECT_EQ(JsonForms::ReadErrors("{\"erros\":[\"a\",\"b\"]}"), (std::vector<std::string>{"a", "b"}));
    // An element that is not a string is kept as its JSON text, so the number 1 becomes "1".
    EXPECT_EQ(JsonForms::ReadErrors("{\"erros\":[1,\"x\"]}"), (std::vector<std::string>{"1", "x"}));
    for (const char* none :
         {"", "{}", "{\"erros\":null}", "{\"erros\":\"a\"}", "{\"errors\":[\"a\"]}", "junk"})
        EXPECT_TRUE(JsonForms::ReadErrors(none).empty()) << none;
}

TEST(Utf8Test, CountsCodePointsOfWellFormedTextOnly) {
    struct Case {
        std::string text;
        std::optional<std::size_t> count;
    };
    // Empty text is well formed and counts 0, whereas malformed text has no count at all. The
    // three characters of "さくら" take nine bytes. C0 AF would decode to 2F, a slash in one byte too
    // many; ED A0 80 would be U+D800, and F4 90 80 80 would be U+110000.
    const Case cases[] = {
        {"", 0},
        {"abc", 3},
        {"さくら", 3},
        {"\xF0\x9F\x8E\x8C", 1},             // an emoji, four bytes
        {"\xC0\xAF", std::nullopt},          // overlong "/"
        {"\xED\xA0\x80", std::nullopt},      // a surrogate
        {"\xF4\x90\x80\x80", std::nullopt},  // past U+10FFFF
        {"\xE3\x81", std::nullopt},          // cut short
        {"\x80", std::nullopt},              // a lone continuation byte
        {"\xFF", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(protocol::Utf8::CountCodePoints(c.text), c.count) << c.text;
    // The length of 3 keeps the zero byte inside the string; a plain literal would end after the
    // "a".
    EXPECT_TRUE(protocol::Utf8::HasControlCharacters(std::string("a\0b", 3)));
    EXPECT_TRUE(protocol::Utf8::HasControlCharacters("tab\there"));
    EXPECT_FALSE(protocol::Utf8::HasControlCharacters("さくら 1"));
    // C1: U+0080, the next-line U+0085 and U+009F are control characters; U+00A0 and U+00C0 are not.
    for (const char* c1 : {"a\xC2\x80",
                           "a\xC2\x85"
                           "b",
                           "\xC2\x9F"})
        EXPECT_TRUE(protocol::Utf8::HasControlCharacters(c1)) << c1;
    // E2 80 85 is U+2005 and contains the byte 85, yet it is no control character: the bytes 80 to
    // 9F count only when they follow C2.
    for (const char* text : {"\xC2\xA0", "\xC3\x80", "\xE2\x80\x85"})
        EXPECT_FALSE(protocol::Utf8::HasControlCharacters(text)) << text;
}

}  // namespace
