/*
 * Checks the learning and time-attack pickers against a source held in memory, with no stage or
 * screen behind them. A test builds a WindowSource, gives it to a picker, calls Play() to begin a
 * cycle and then draws questions or reads the limits. The source keeps what can be drawn apart
 * from what counts as available, so a test can make the two disagree and see how the picker copes.
 * Expected numbers come from the size of the source: its count sets the repeat limit, and count
 * plus limit is the length of a cycle.
 */
#include "ingame/RomajiPicker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "support/TestEnvironment.h"

namespace {

// A source over a fixed window; `offered` narrows what may be asked, as the learning letters do.
class WindowSource : public IRomajiPickerSource {
public:
    // The parameter hides the member of the same name and is already moved from when offered is
    // set, so this-> is needed: without it offered would copy the emptied parameter.
    explicit WindowSource(std::vector<std::string> window)
        : window(std::move(window)), offered(this->window) {}
    WindowSource(std::vector<std::string> window, std::vector<std::string> offered)
        : window(std::move(window)), offered(std::move(offered)) {}

    std::string GetRandomRomaji() const override {
        ++draws;
        // The size goes in as the upper bound, so Range has to leave it out: a window of 4 needs
        // indices 0 to 3.
        return window[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(window.size())))];
    }
    // Counts offered, not window: a source drawing from 46 romaji with three letters on offer
    // reports 3.
    int GetAvailableRomajiCount() const override { return static_cast<int>(offered.size()); }
    bool IsRomajiAvailable(const std::string& romaji) const override {
        return std::find(offered.begin(), offered.end(), romaji) != offered.end();
    }

    // Must stay declared before offered: members are initialised in this order, and the first
    // constructor copies window into offered.
    std::vector<std::string> window;
    std::vector<std::string> offered;
    mutable int draws = 0;
};

// The names are distinct, r0 to r(count - 1), so counting names is the same as counting romaji.
std::vector<std::string> Romaji(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.push_back("r" + std::to_string(i));
    return names;
}

class RomajiPickerTest : public sorabi::test::EngineTest {};

TEST_F(RomajiPickerTest, RepeatLimitIsTheRoundedUpShareOfTheSource) {
    struct Case {
        int size;
        int learning;
        int timeAttack;
    };
    // The limits fit 30 % for learning and 25 % for time attack, rounded up: 71 gives 21.3 and
    // 17.75, hence 22 and 18. Sizes such as 20 and 80 land on whole numbers, where a slight excess
    // in the arithmetic would show as one repeat too many.
    const Case cases[] = {{3, 1, 1},  {4, 2, 1},  {5, 2, 2},  {6, 2, 2},    {7, 3, 2},   {8, 3, 2},
                          {10, 3, 3}, {15, 5, 4}, {20, 6, 5}, {71, 22, 18}, {80, 24, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        WindowSource source(Romaji(c.size));
        LearningRomajiPicker learning(source);
        TimeAttackRomajiPicker timeAttack(source);
        learning.Play();
        timeAttack.Play();
        EXPECT_EQ(learning.GetRepeatLimit(), c.learning);
        EXPECT_EQ(timeAttack.GetRepeatLimit(), c.timeAttack);
    }
}

// Every cycle asks each romaji once plus exactly the repeat limit, and no romaji ever follows itself,
// across the start of a cycle too.
TEST_F(RomajiPickerTest, CyclesAskEveryRomajiOncePlusTheRepeatsAndNeverTwiceInARow) {
    for (int size : {3, 5, 8}) {
        SCOPED_TRACE(size);
        WindowSource source(Romaji(size));
        LearningRomajiPicker picker(source);
        picker.Play();
        // For 5 romaji the learning limit is 2, so a cycle is 7 questions.
        int cycle = size + picker.GetRepeatLimit();
        // Lives outside the rounds so that the first question of a cycle is compared with the last
        // of the one before. It starts empty, which differs from whatever romaji comes first.
        std::optional<std::string> previous;
        for (int round = 0; round < 20; ++round) {
            std::map<std::string, int> asked;
            for (int q = 0; q < cycle; ++q) {
                std::optional<std::string> romaji = picker.PickRandomSymbol();
                ASSERT_TRUE(romaji);
                EXPECT_NE(romaji, previous);
                previous = romaji;
                ++asked[*romaji];
            }
            // Seven questions over five different names leave 7 - 5 = 2 repeats, so a missing
            // romaji would show here and as an extra repeat below.
            EXPECT_EQ(static_cast<int>(asked.size()), size);
            int repeats = 0;
            for (const auto& [romaji, count] : asked)
                repeats += count - 1;
            EXPECT_EQ(repeats, picker.GetRepeatLimit());
        }
    }
}

TEST_F(RomajiPickerTest, LearningSourceAsksOnlyItsLettersFromTheWholeWindow) {
    WindowSource source(Romaji(46), {"r3", "r17", "r40"});
    LearningRomajiPicker picker(source);
    picker.Play();
    std::set<std::string> asked;
    // Three letters and one repeat make a cycle of 4, so 40 questions are ten cycles, while most
    // draws from the 46 fall on letters that are not on offer.
    for (int q = 0; q < 40; ++q)
        asked.insert(*picker.PickRandomSymbol());
    EXPECT_EQ(asked, (std::set<std::string>{"r3", "r17", "r40"}));
}

TEST_F(RomajiPickerTest, PlayStartsAFreshCycle) {
    WindowSource source(Romaji(4));
    TimeAttackRomajiPicker picker(source);
    picker.Play();
    // Two questions leave a current romaji and a list of picked ones, so the second Play() has
    // something to clear.
    picker.PickRandomSymbol();
    picker.PickRandomSymbol();
    picker.Play();
    EXPECT_FALSE(picker.GetCurrentRomaji());
    EXPECT_TRUE(picker.GetAlreadyPickedRomajis().empty());
    EXPECT_EQ(picker.GetRepeatCount(), 0);
}

// A damaged stage can leave a source with one romaji or none: one is asked again and again, none gives
// no question, and neither hangs the frame.
TEST_F(RomajiPickerTest, DegenerateSourcesNeverHang) {
    // With one romaji the rule against asking the same one twice in a row has to give way.
    WindowSource single({"ka"});
    LearningRomajiPicker one(single);
    one.Play();
    for (int q = 0; q < 5; ++q)
        EXPECT_EQ(one.PickRandomSymbol(), "ka");

    // Draws would still yield "ka" or "ki" here; it is the available count of 0 that must stop the
    // picker.
    WindowSource empty({"ka", "ki"}, {});
    LearningRomajiPicker none(empty);
    none.Play();
    EXPECT_FALSE(none.PickRandomSymbol());

    // The count says 2, yet no draw can yield an available romaji, so a picker that redraws until
    // one fits has to give up.
    WindowSource unreachable({"ka", "ki"}, {"zz", "yy"});
    LearningRomajiPicker never(unreachable);
    never.Play();
    EXPECT_FALSE(never.PickRandomSymbol());
}

}  // namespace
