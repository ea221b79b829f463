/*
 * Loads the main scene, leaves the loading screen standing alone and watches its text over
 * simulated time. The fixture stores a language, loads the scene, removes the game's entry object
 * and shows the screen, so Open has to run before the text is read. The tests then step the clock
 * by the animation's own interval constant and compare the word and the dots after it, which keeps
 * them valid if the interval changes.
 */
#include "ui/Loading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "localization/LocalizationManager.h"
#include "scene/MainScene.h"
#include "scene/Scenes.h"
#include "support/ScriptedPlayer.h"
#include "uikit/UIManager.h"

namespace {

using Com::BriskoGameStudio::UI::UIManager;

constexpr const char* LoadingText = "UIManager/Loading/LoadingText";

class LoadingTest : public sorabi::test::PlayTest {
protected:
    void Open(Language language) {
        // The preference is written before the scene loads, so the screen is built with this
        // language already stored.
        engine::PlayerPrefs::SetInt(LocalizationManager::LocalizationLanguageKey, static_cast<int>(language));
        Scenes::Register();
        ASSERT_TRUE(engine::SceneManager::LoadScene(MainScene::Name));
        // The screen alone: without the game's entry object nothing moves on from it.
        engine::GameObject::Destroy(*engine::GameObject::FindByPath("GameManager"));
        player->Frames(1);
        UIManager::Show(Loading::Name);
        player->Frames(1);
    }
    // The number of dots after the word, or -1 when the text is not the word and dots.
    int Dots(const std::string& prefix) const {
        std::string text = player->TextOf(LoadingText);
        if (text.rfind(prefix, 0) != 0)
            return -1;
        // The rest must be dots only: "LOADING.." leaves ".." and gives 2, the bare word leaves
        // nothing and gives 0, and "LOADING.x" gives -1.
        std::string rest = text.substr(prefix.size());
        return rest.find_first_not_of('.') == std::string::npos ? static_cast<int>(rest.size()) : -1;
    }
};

TEST_F(LoadingTest, TheDotsCountUpToThreeAndBackDownEveryInterval) {
    Open(Language::English);
    EXPECT_EQ(player->TextOf(LoadingText), "LOADING");
    std::vector<int> counts;
    for (int step = 0; step < 9; ++step) {
        player->Seconds(LoadingTextAnimation::DisplayDotInterval);
        counts.push_back(Dots("LOADING"));
    }
    // The count turns round at 3 and at 0, so a full cycle is six steps; nine steps show both
    // turns and the climb after them.
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 2, 1, 0, 1, 2, 3}));
}

TEST_F(LoadingTest, NoChangeBetweenIntervals) {
    Open(Language::English);
    player->Seconds(LoadingTextAnimation::DisplayDotInterval);
    std::string first = player->TextOf(LoadingText);
    // Stops 0.05 s short of the second change, so the text must still be the one from the first.
    player->Seconds(LoadingTextAnimation::DisplayDotInterval - 0.05f);
    EXPECT_EQ(player->TextOf(LoadingText), first);
}

TEST_F(LoadingTest, ShowingAgainKeepsTheCountGoing) {
    Open(Language::English);
    player->Seconds(2.0f * LoadingTextAnimation::DisplayDotInterval);
    UIManager::Show(Loading::Name);
    // Showing puts the bare word back although two dots were reached. The next interval then gives
    // three dots; a count that had restarted would give one.
    EXPECT_EQ(player->TextOf(LoadingText), "LOADING");
    player->Seconds(LoadingTextAnimation::DisplayDotInterval);
    EXPECT_EQ(Dots("LOADING"), 3);
}

TEST_F(LoadingTest, TheWordComesFromTheLanguageFile) {
    struct Row {
        Language language;
        const char* word;
    };
    // Each row stores its language and loads the scene again, so no text is left over from the row
    // before.
    for (const Row& row : {Row{Language::Japanese, "読み込み中"}, Row{Language::Thai, "กำลังโหลด"},
                           Row{Language::Portuguese, "CARREGANDO"}, Row{Language::Vietnamese, "ĐANG TẢI"}}) {
        SCOPED_TRACE(row.word);
        Open(row.language);
        EXPECT_EQ(player->TextOf(LoadingText), row.word);
        player->Seconds(LoadingTextAnimation::DisplayDotInterval);
        EXPECT_EQ(Dots(row.word), 1);
    }
}

}  // namespace
