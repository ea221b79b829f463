/*
 * Checks how times are cut and turned into text, both as seconds with two decimals and as hours,
 * minutes and seconds. The fixture pins ICU's default locale and LC_ALL for each test and restores
 * both afterwards, because they belong to the whole process and would leak into other tests.
 */
#include <gtest/gtest.h>
#include <unicode/locid.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "core/SorabiUtils.h"
#include "core/TimerUtils.h"
#include "localization/DeviceCulture.h"

namespace {

class TimerUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = icu::Locale::getDefault();
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale::getUS(), status);
        // The formatting culture, whatever the machine's locale.
        if (const char* all = std::getenv("LC_ALL"))
            savedAll = all;
        // LC_ALL takes precedence over LC_NUMERIC and LANG, so setting this one variable is
        // enough.
        setenv("LC_ALL", "en_US.UTF-8", 1);
    }
    void TearDown() override {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(saved, status);
        if (savedAll)
            setenv("LC_ALL", savedAll->c_str(), 1);
        else
            unsetenv("LC_ALL");
    }
    icu::Locale saved;
    // Empty when LC_ALL was not set, in which case TearDown unsets it again.
    std::optional<std::string> savedAll;
};

TEST_F(TimerUtilsTest, TrucateCutsToTwoDecimals) {
    EXPECT_DOUBLE_EQ(TimerUtils::Trucate(12.349), 12.34);
    EXPECT_DOUBLE_EQ(TimerUtils::Trucate(1.999), 1.99);
    // 1.15 * 100 comes out just below 115 in a double, so plainly cutting the product would give
    // 1.14.
    EXPECT_DOUBLE_EQ(TimerUtils::Trucate(1.15), 1.15);
    EXPECT_DOUBLE_EQ(TimerUtils::Trucate(0.0), 0.0);
    // Negative times are raised to zero, not cut towards it.
    EXPECT_DOUBLE_EQ(TimerUtils::Trucate(-3.5), 0.0);
}

TEST_F(TimerUtilsTest, FormattedTimeHasTwoDecimalsAndTheLocalesSeparator) {
    EXPECT_EQ(TimerUtils::GetFormattedTime(12.349), "12.34s");
    EXPECT_EQ(TimerUtils::GetFormattedTime(7.0), "7.00s");
    // Cut, not rounded: rounding would show 1.00s.
    EXPECT_EQ(TimerUtils::GetFormattedTime(0.999), "0.99s");
    EXPECT_EQ(TimerUtils::GetFormattedTime(-1.0), "0.00s");
    EXPECT_EQ(TimerUtils::GetFormattedTime(0.0), "0.00s");
    EXPECT_EQ(TimerUtils::GetFormattedTime(12.349, ","), "12,34s");
    // ICU's default locale is not the formatting culture: changing it changes nothing here.
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale::getGermany(), status);
    EXPECT_EQ(TimerUtils::GetFormattedTime(12.349), "12.34s");
}

TEST(SorabiUtilsTest, FormatTime) {
    using std::chrono::hours, std::chrono::minutes, std::chrono::seconds;
    // Seconds are dropped once there are hours (12:30:09 gives "12h 30 min"), and a zero part
    // after the leading one is left out. Zero itself still needs a text, "00 sec". Minutes are
    // written "min" when they come last but "m" when seconds follow.
    const std::pair<seconds, const char*> cases[] = {
        {hours(1) + minutes(5), "01h 05 min"},
        {hours(2), "02h"},
        {hours(12) + minutes(30) + seconds(9), "12h 30 min"},
        {seconds(42), "42 sec"},
        {seconds(0), "00 sec"},
        {seconds(7), "07 sec"},
        {minutes(3), "03 min"},
        {minutes(3) + seconds(7), "03m 07 sec"},
        {minutes(59) + seconds(59), "59m 59 sec"},
    };
    for (const auto& [duration, text] : cases)
        EXPECT_EQ(SorabiUtils::FormatTime(duration), text);
}

}  // namespace
