/*
 * Drives the time-attack clock frame by frame and checks its arithmetic, its end-of-time event and
 * what it shows. The first fixture has a bare timer without any view; the second builds the
 * slider, fill, penalty overlay and number around it and reads them back. Each stage begins with
 * StartTimer, after which stepped frames take time away, while penalties and bonuses change the
 * remaining time without counting as time played. Language and number format are set up before
 * StartTimer, because the text of the number is fixed for the stage at that point.
 */
#include "core/TimeManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/PowerUpManager.h"
#include "core/TimePowerUp.h"
#include "core/TimerUtils.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "localization/DeviceCulture.h"
#include "localization/LocalizationManager.h"
#include "localization/LocalizationSettings.h"
#include "support/TestEnvironment.h"

namespace {

using sorabi::test::StepFrames;

// A timer without display parts, so these tests look at the numbers alone. The game-over event is
// counted and not just flagged, so that firing twice would show.
class TimeManagerTest : public sorabi::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        object = &engine::GameObject::Create("TimeAttack");
        timer = &object->AddComponent<TimeManager>();
        timer->timeFinishedEvent.Add(this, [this] { ++gameOvers; });
    }
    // Whole seconds as frames of a tenth, the longest frame the engine allows.
    static void StepSeconds(int seconds) { StepFrames(seconds * 10, 0.1f); }

    engine::GameObject* object = nullptr;
    TimeManager* timer = nullptr;
    int gameOvers = 0;
};

TEST_F(TimeManagerTest, StartsFromTheStageTimePlusTheBonus) {
    EXPECT_EQ(TimeManager::GetInstance(), timer);
    // The second round starts on a timer already in use: 40 + 35 = 75 everywhere shows that
    // nothing is left over from the first 65.
    for (float stageTime : {30.0f, 40.0f}) {
        timer->StartTimer(stageTime);
        EXPECT_FLOAT_EQ(timer->GetMaxTime(), stageTime + 35.0f);
        EXPECT_FLOAT_EQ(timer->GetTime(), stageTime + 35.0f);
        EXPECT_FLOAT_EQ(timer->GetTotalTime(), stageTime + 35.0f);
        EXPECT_FALSE(timer->IsTimeFinished());
    }
}

TEST_F(TimeManagerTest, CountsOnlyWhileRunning) {
    timer->StartTimer(30.0f);
    StepSeconds(5);
    // 65 at the start minus 5. Fifty frames of 0.1f add up with rounding, hence the tolerance.
    EXPECT_NEAR(timer->GetTime(), 60.0f, 1e-3f);
    timer->Pause();
    StepSeconds(5);
    EXPECT_NEAR(timer->GetTime(), 60.0f, 1e-3f);
    timer->Resume();
    StepSeconds(2);
    // 5 s before the pause and 2 s after it; the 5 s in between are not played time.
    EXPECT_NEAR(timer->GetDurationInSeconds(), 7.0f, 1e-3f);
}

TEST_F(TimeManagerTest, PenaltyWithOneSecondLeftEndsTheStageOnlyAfterResuming) {
    timer->StartTimer(30.0f);
    // 64 of the 65 seconds, which leaves less than the 1.5 s a penalty costs.
    StepSeconds(64);
    ASSERT_NEAR(timer->GetTime(), 1.0f, 1e-3f);
    timer->Pause();
    timer->ApplyTimePenalty();
    // The penalty stops at zero: 1.0 - 1.5 does not leave -0.5.
    EXPECT_FLOAT_EQ(timer->GetTime(), 0.0f);
    // Zero on the clock is not enough to end the stage: the end is noticed by a counting frame,
    // and a paused timer has none.
    StepFrames(3);
    EXPECT_FALSE(timer->IsTimeFinished());
    EXPECT_EQ(gameOvers, 0);

    timer->Resume();
    StepFrames(1);
    EXPECT_TRUE(timer->IsTimeFinished());
    // More frames at zero must not raise the event again.
    StepFrames(5);
    EXPECT_EQ(gameOvers, 1);
}

TEST_F(TimeManagerTest, PenaltyAndBonusAreNotTimePlayed) {
    timer->StartTimer(30.0f);
    StepSeconds(3);
    float played = timer->GetDurationInSeconds();
    timer->ApplyTimePenalty();
    // 65 - 3 = 62, and the penalty takes 1.5.
    EXPECT_NEAR(timer->GetTime(), 60.5f, 1e-3f);
    EXPECT_FLOAT_EQ(timer->GetDurationInSeconds(), played);

    timer->AddTime(5.0f);  // 60.5 -> 65 only: capped at the start value
    EXPECT_FLOAT_EQ(timer->GetTime(), 65.0f);
    // The total follows what was really given and taken: 65 - 1.5 = 63.5, plus the 4.5 that fitted
    // under the cap and not the 5 asked for. Time played is total minus remaining, 68 - 65 = 3,
    // the same as before.
    EXPECT_NEAR(timer->GetTotalTime(), 63.5f + 4.5f, 1e-3f);
    EXPECT_NEAR(timer->GetDurationInSeconds(), played, 1e-4f);
}

TEST_F(TimeManagerTest, TimeBonusAtSixtyTwoOfSixtyFiveAddsThree) {
    timer->StartTimer(30.0f);
    StepSeconds(3);
    ASSERT_NEAR(timer->GetTime(), 62.0f, 1e-3f);
    float totalBefore = timer->GetTotalTime();
    float durationBefore = timer->GetDurationInSeconds();

    PowerUp* bonus = PowerUpManager::GetPowerUpByType(PowerUpType::TimeBonus);
    PowerUpManager::Reset();
    // Charges the bonus by handing 30 s straight to the power-ups. No frame is stepped, so the
    // timer stays at 62.
    PowerUpManager::OnUpdate(30.0f);
    ASSERT_TRUE(bonus->IsReadyToUse());
    bonus->Apply();

    EXPECT_FLOAT_EQ(timer->GetTime(), 65.0f);
    // The total grows by the 3 s that fitted under 65. Adding the full bonus there would make the
    // time played look longer.
    EXPECT_NEAR(timer->GetTotalTime() - totalBefore, 3.0f, 1e-3f);
    EXPECT_NEAR(timer->GetDurationInSeconds(), durationBefore, 1e-4f);
}

TEST_F(TimeManagerTest, HiddenViewNeverCounts) {
    // A learning stage: the view is hidden, yet the flow pauses, resumes and penalises.
    object->SetActive(false);
    // StartTimer was not called, so the clock stands at 0. Resuming at 0 would end a running stage
    // at the next frame; with the object inactive it must neither count nor raise the event.
    timer->Pause();
    timer->ApplyTimePenalty();
    timer->Resume();
    StepSeconds(2);
    EXPECT_FLOAT_EQ(timer->GetTime(), 0.0f);
    EXPECT_FALSE(timer->IsTimeFinished());
    EXPECT_EQ(gameOvers, 0);
}

// The bar as the time-attack view builds it: a slider with its fill, the penalty overlay, the number.
class TimeManagerDisplayTest : public sorabi::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Stored before the LocalizationManager is created, so that it starts in English and the
        // expected texts end in "s".
        engine::PlayerPrefs::SetInt(LocalizationManager::LocalizationLanguageKey, 1);  // English
        engine::GameObject::Create("LocalizationManager")
            .AddComponent<LocalizationManager>(LocalizationSettings::AllLanguages());

        auto& view = engine::GameObject::Create("TimeAttack");
        auto& barObject = view.CreateChild("TimeBar");
        bar = &barObject.AddComponent<engine::Slider>();
        overlay = &barObject.CreateChild("Penalty");
        overlay->AddComponent<engine::Image>();
        fill = &barObject.CreateChild("Fill");
        fill->AddComponent<engine::Image>();
        bar->SetFillRect(fill);
        number = &view.CreateChild("Number").AddComponent<engine::Text>();
        // The timer comes last because its parts point to the objects built above.
        timer = &view.AddComponent<TimeManager>(
            TimeManager::Parts{bar, &fill->GetRectTransform(), &overlay->GetRectTransform(), number});
    }
    // Right edge of the fill as a share of the bar's width, where 1 is a full bar; the overlay is
    // read the same way.
    float FillEdge() const { return fill->GetRectTransform().GetAnchorMax().x; }
    float OverlayEdge() const { return overlay->GetRectTransform().GetAnchorMax().x; }

    engine::Slider* bar = nullptr;
    engine::GameObject* fill = nullptr;
    engine::GameObject* overlay = nullptr;
    engine::Text* number = nullptr;
    TimeManager* timer = nullptr;
};

TEST_F(TimeManagerDisplayTest, BarAndNumberShowTheRemainingTime) {
    EXPECT_FALSE(overlay->IsActiveSelf());
    timer->StartTimer(30.0f);
    EXPECT_FLOAT_EQ(bar->GetMaxValue(), 65.0f);
    EXPECT_FLOAT_EQ(FillEdge(), 1.0f);
    StepFrames(6, 0.1f);
    EXPECT_NEAR(bar->GetValue(), 64.4f, 1e-3f);
    // 0.6 s are gone, so the edge stands at 64.4 of 65, the same value the number shows.
    EXPECT_NEAR(FillEdge(), 64.4f / 65.0f, 1e-4f);
    EXPECT_EQ(number->GetText(), "64" + DeviceCulture::GetDecimalSeparator() + "4s");
}

// Between two tenths the clock shows nothing new, so it asks for no frame: the loop sleeps until the
// tenth changes, and the number and the bar change together then, down to the last.
TEST_F(TimeManagerDisplayTest, TheClockAsksForAFrameOnlyWhenItsTenthsChange) {
    // The 35 s bonus is added to the stage time as usual: -34.8 + 35 = 0.2. A negative stage time
    // is just a way to a very short clock.
    timer->StartTimer(-34.8f);  // 0.2 s on the clock
    // One short frame leaves about 0.183 s, from where the display changes twice more before zero.
    StepFrames(1, 1.0f / 60.0f);
    for (int step = 0; step < 2; ++step) {
        double wait = engine::Engine::SecondsUntilWork();
        // The lower bound shows that the loop really sleeps, and keeps the step of wait minus 3 ms
        // positive. The upper one is a tenth plus a millisecond of slack.
        ASSERT_GT(wait, 0.01) << step;
        ASSERT_LE(wait, 0.1 + 1e-3) << step;
        std::string shown = number->GetText();
        float value = bar->GetValue();
        // Stops 3 ms before the announced moment; the 4 ms frame after the checks lands 1 ms
        // beyond it. That pins the change to the wait the engine reported.
        StepFrames(1, static_cast<float>(wait) - 3e-3f);
        EXPECT_EQ(number->GetText(), shown) << "just short of the next tenth";
        EXPECT_FLOAT_EQ(bar->GetValue(), value) << "just short of the next tenth";
        StepFrames(1, 4e-3f);
        EXPECT_NE(number->GetText(), shown) << "just past it";
        EXPECT_LT(bar->GetValue(), value) << "just past it";
    }
    // The last wait ends where the time runs out.
    ASSERT_FALSE(timer->IsTimeFinished());
    double last = engine::Engine::SecondsUntilWork();
    EXPECT_NEAR(last, timer->GetTime(), 1e-3);
    StepFrames(1, static_cast<float>(last));
    EXPECT_TRUE(timer->IsTimeFinished());
}

// Sets environment variables for one scope and puts the old values back.
class ScopedEnvironment {
public:
    // A null value removes the variable for the scope. Each name should be given once: the old
    // values go back in list order, so a repeated name would end up with what its first entry had
    // set.
    ScopedEnvironment(std::initializer_list<std::pair<const char*, const char*>> values) {
        for (auto [name, value] : values) {
            const char* old = std::getenv(name);
            // The old value is copied, because the pointer from getenv may no longer hold after
            // setenv. A variable that was not set is kept as nullopt, so it is removed again later
            // and not set to an empty string.
            saved.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
            if (value != nullptr)
                setenv(name, value, 1);
            else
                unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved) {
            if (value)
                setenv(name, value->c_str(), 1);
            else
                unsetenv(name);
        }
    }

private:
    // Names are kept as bare pointers and must outlive the object, as string literals do.
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
};

TEST_F(TimeManagerDisplayTest, TheBarAndTheStageTimesTakeTheSeparatorFromTheFormattingCulture) {
    // One combination of the three variables, null for one that is unset, and the separator it
    // must lead to.
    struct Case {
        const char* lang;
        const char* numeric;
        const char* all;
        const char* separator;
    };
    // The formatting culture is LC_ALL, else LC_NUMERIC, else LANG; the UI language plays no part.
    for (auto c :
         {Case{"en_US.UTF-8", "de_DE.UTF-8", nullptr, ","}, Case{"de_DE.UTF-8", "en_US.UTF-8", nullptr, "."},
          Case{"de_DE.UTF-8", nullptr, nullptr, ","}, Case{"en_US.UTF-8", "de_DE.UTF-8", "en_GB.UTF-8", "."},
          Case{"pt_BR.UTF-8", "C", nullptr, "."}}) {
        SCOPED_TRACE(std::string(c.lang) + " / " + (c.numeric ? c.numeric : "-") + " / " +
                     (c.all ? c.all : "-"));
        // Set before StartTimer and undone at the end of each round, so no case sees the variables
        // of the one before.
        ScopedEnvironment environment{{"LANG", c.lang}, {"LC_NUMERIC", c.numeric}, {"LC_ALL", c.all}};
        timer->StartTimer(30.0f);
        StepFrames(6, 0.1f);
        EXPECT_EQ(number->GetText(), std::string("64") + c.separator + "4s");
        // The hundredths are cut and not rounded: 12.349 gives 34, where rounding would give 35.
        EXPECT_EQ(TimerUtils::GetFormattedTime(12.349), std::string("12") + c.separator + "34s");
    }
}

// The number's text is read once a stage, in every language as the language writes it; a language chosen
// while a stage plays shows from the next stage on.
TEST_F(TimeManagerDisplayTest, TheNumberIsWrittenAsEachLanguageWritesItsSeconds) {
    const std::string tenths = "64" + DeviceCulture::GetDecimalSeparator() + "4";
    for (const LocalizationLanguage& language : LocalizationSettings::AllLanguages().supportedLanguages) {
        SCOPED_TRACE(static_cast<int>(language.GetLanguage()));
        LocalizationManager::GetInstance()->SelectLanguage(language.GetLanguage(), false);
        // Started after the language is chosen, since the text is taken at the start of a stage.
        timer->StartTimer(30.0f);
        StepFrames(6, 0.1f);
        std::string expected = LocalizationManager::GetText("timer.seconds", tenths);
        // The expected text comes from the same lookup the timer relies on, so a text without the
        // number in it could match on both sides. This check rules that out.
        ASSERT_NE(expected.find(tenths), std::string::npos);
        EXPECT_EQ(number->GetText(), expected);
    }
    LocalizationManager::GetInstance()->SelectLanguage(Language::Japanese, false);
    timer->StartTimer(30.0f);
    // Changed while the Japanese stage is under way; one frame later the number is 65 - 0.1 =
    // 64.9, still with 秒.
    LocalizationManager::GetInstance()->SelectLanguage(Language::English, false);
    StepFrames(1, 0.1f);
    EXPECT_EQ(number->GetText(), "64" + DeviceCulture::GetDecimalSeparator() + "9秒")
        << "the stage under way keeps its language";
    timer->StartTimer(30.0f);
    // The new stage shows its first number in English at once, before any frame.
    EXPECT_EQ(number->GetText(), "65" + DeviceCulture::GetDecimalSeparator() + "0s");
}

TEST_F(TimeManagerDisplayTest, PenaltyOverlaySlidesFromTheOldFillToWhereTheBarWillBe) {
    timer->StartTimer(30.0f);
    StepFrames(50, 0.1f);  // 60 s left
    // The fill at 60 of 65, kept because the overlay has to start from the level before the
    // penalty.
    float before = FillEdge();
    timer->Pause();
    timer->ApplyTimePenalty();
    EXPECT_FALSE(overlay->IsActiveSelf());  // only when counting resumes
    timer->Resume();
    EXPECT_TRUE(overlay->IsActiveSelf());
    EXPECT_FLOAT_EQ(OverlayEdge(), before);

    // Frames are 1/60 s here, so 12 of them make 0.2 s. The overlay has not moved yet, while the
    // bar already counts on.
    StepFrames(12);  // the 0.2 s delay
    EXPECT_NEAR(OverlayEdge(), before, 1e-3f);
    // 12 + 22 = 34 frames, about 0.567 s; 33 would be exactly 0.55.
    StepFrames(22);  // 0.55 s in all, one frame of slack
    EXPECT_FALSE(overlay->IsActiveSelf());
    // The goal of the slide is where the bar stands once the slide is over: 60 - 1.5 = 58.5 left,
    // minus the 0.55 s that pass meanwhile. The fill is one frame further on, since it ran for all
    // 34 frames.
    EXPECT_NEAR(OverlayEdge(), (58.5f - 0.55f) / 65.0f, 1e-4f);
    EXPECT_NEAR(FillEdge(), (58.5f - 34.0f / 60.0f) / 65.0f, 1e-3f);
}

}  // namespace
