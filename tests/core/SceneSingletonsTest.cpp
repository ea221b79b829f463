/*
 * Runs each scene manager in the table through the same life: created under a hidden holder, used
 * while hidden, shown, then destroyed. A table row supplies three callbacks, one to add the
 * component, one to fetch the instance and one to make a harmless call on it. The loop compares
 * the fetched instance with the pointer that adding returned, so a second or stale instance would
 * show up as a mismatch. Frames are stepped between the stages because activation and destruction
 * are checked only after the engine has had a frame to act.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "alphabet/KanaAudioManager.h"
#include "alphabet/SoundManager.h"
#include "core/TimeManager.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "localization/LocalizationManager.h"
#include "stages/LearningController.h"
#include "stages/StageManager.h"
#include "support/TestEnvironment.h"

namespace {

using engine::GameObject;

class SceneSingletonsTest : public sorabi::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::AudioMixer::Reset();
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::AudioMixer::Reset();
    }
};

// Every scene singleton of the game, placed on an object that is inactive from the start (a screen built
// hidden): the instance answers before its Awake has run, the manager is safe to use in that state, and
// it answers nothing once its object is gone.
TEST_F(SceneSingletonsTest, ASingletonPlacedInactiveAnswersGetInstance) {
    struct Case {
        const char* name;
        std::function<engine::Component*(GameObject&)> add;
        std::function<engine::Component*()> instance;
        std::function<void()> use;
    };
    const Case cases[] = {
        {"KanaAudioManager",
         [](GameObject& o) {
             // The AudioSource argument is evaluated before the outer AddComponent runs, so the
             // source already sits on the same object when the manager is built. The property list
             // is empty, so Play(Kana::A) in this row also covers a kana with no entry.
             return &o.AddComponent<KanaAudioManager>(std::vector<KanaAudioProperty>{},
                                                      &o.AddComponent<engine::AudioSource>(),
                                                      KanaAudioType::Female);
         },
         [] { return KanaAudioManager::GetInstance(); },
         [] { KanaAudioManager::GetInstance()->Play(Kana::A); }},
        {"SoundManager", [](GameObject& o) { return &o.AddComponent<SoundManager>(); },
         [] { return SoundManager::GetInstance(); }, [] { SoundManager::GetInstance()->PlayClickSound(); }},
        {"StageManager", [](GameObject& o) { return &o.AddComponent<StageManager>(); },
         [] { return StageManager::GetInstance(); },
         [] { EXPECT_GT(StageManager::GetInstance()->GetStagesCount(), 0); }},
        {"LearningController", [](GameObject& o) { return &o.AddComponent<LearningController>(); },
         [] { return LearningController::GetInstance(); },
         [] { EXPECT_EQ(LearningController::GetInstance()->GetLearningLetterCount(), 0); }},
        {"LocalizationManager", [](GameObject& o) { return &o.AddComponent<LocalizationManager>(); },
         [] { return LocalizationManager::GetInstance(); },
         [] { EXPECT_EQ(LocalizationManager::GetText("menu.learning"), "menu.learning"); }},
        {"TimeManager", [](GameObject& o) { return &o.AddComponent<TimeManager>(); },
         [] { return TimeManager::GetInstance(); },
         [] { EXPECT_FALSE(TimeManager::GetInstance()->IsStarted()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& holder = GameObject::Create(std::string(c.name) + "Holder");
        // Hiding the parent before the child exists is what keeps the component from ever having
        // been active. Adding it first and hiding afterwards would test a different case.
        holder.SetActive(false);
        engine::Component* component = c.add(holder.CreateChild(c.name));
        sorabi::test::StepFrames(1);
        // ASSERT rather than EXPECT, because most of the use callbacks dereference the instance
        // straight away.
        ASSERT_EQ(c.instance(), component);
        c.use();

        // Becoming active must not replace or drop the instance that answered while hidden.
        holder.SetActive(true);
        sorabi::test::StepFrames(1);
        EXPECT_EQ(c.instance(), component);

        // Destroying the holder takes the child and its manager with it. After this only the
        // instance getter is called, as the component pointer no longer refers to a live object.
        GameObject::Destroy(holder);
        sorabi::test::StepFrames(1);
        EXPECT_EQ(c.instance(), nullptr);
    }
}

}  // namespace
