#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "alphabet/Hiragana.h"
#include "alphabet/Kanji.h"
#include "alphabet/KanjiSymbolExtension.h"
#include "alphabet/Katakana.h"
#include "core/PowerUpManager.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "ingame/InGameScreen.h"
#include "ingame/LetterBox.h"
#include "ingame/LetterBoxLine.h"
#include "persistence/PersistenceManager.h"
#include "scene/MainScene.h"
#include "scene/Scenes.h"
#include "settings/SettingsController.h"
#include "social/LeaderboardName.h"
#include "support/ScriptedPlayer.h"
#include "uikit/UIManager.h"

namespace sorabi::test {

// A player of whole stages: the real main scene, started as `sorabi --play` starts it, answered by
// reading the question off the screen and tapping the centre of the box that shows the answer.
class GamePlayTest : public PlayTest {
protected:
    static constexpr const char* QuestionPath = "UIManager/InGame/Question/CurrentLetter";
    static constexpr const char* BoardPath = "UIManager/InGame/Board";

    // Settings written before the game starts go through the same store the game reads them from.
    void SetUp() override {
        PlayTest::SetUp();
        Com::BriskoGameStudio::Persistence::PersistenceManager::Setup(
            Com::BriskoGameStudio::Persistence::PersistenceMode::Local);
        // A player who agreed long ago to show the leaderboard name; the question has tests of its own.
        engine::PlayerPrefs::SetInt(LeaderboardName::ConfirmedKey, 1);
    }

    void TearDown() override {
        GameManager::SetDirectStart(std::nullopt);
        PowerUpManager::Reset();
        PlayTest::TearDown();
    }

    // Start-up as the program does it, then straight into the stage.
    void StartStage(GameMode gameMode, StageMode stageMode, int stageNumber) {
        PowerUpManager::Reset();
        GameManager::SetDirectStart(GameManager::DirectStart{gameMode, stageMode, stageNumber});
        Scenes::Register();
        ASSERT_TRUE(engine::SceneManager::LoadScene(MainScene::Name));
        ASSERT_TRUE(player->Until([] { return IsOnScreen("InGame"); }, 600)) << "the stage never opened";
        ASSERT_TRUE(WaitForQuestion());
    }

    static bool IsOnScreen(const char* name) {
        auto* manager = Com::BriskoGameStudio::UI::UIManager::GetInstance();
        return manager != nullptr && manager->GetCurrentScreen() != nullptr &&
               manager->GetCurrentScreen()->GetGameObject().GetName() == name;
    }

    static InGameScreen& Screen() { return *InGameScreen::GetInstance(); }
    static GameManager& Manager() { return *GameManager::GetInstance(); }

    // Until the boxes have slid in and take a tap.
    bool WaitForQuestion(int maxFrames = 240) {
        return player->Until(
            [] {
                InGameScreen* screen = InGameScreen::GetInstance();
                if (screen == nullptr || !IsOnScreen("InGame"))
                    return false;
                auto boxes = screen->GetVisibleLetterBoxesInReadingOrder();
                if (boxes.empty() || !boxes.front()->IsClickEnabled())
                    return false;
                engine::GameObject* board = engine::GameObject::FindByPath(BoardPath);
                for (LetterBox* box : boxes) {
                    if (engine::tween::IsTweening(box->GetLine()->GetGameObject()))
                        return false;
                }
                return board != nullptr && !engine::tween::IsTweening(*board);
            },
            maxFrames);
    }

    static std::string QuestionText() { return ScriptedPlayer::TextOf(QuestionPath); }

    // What the right box shows, worked out from the question on screen as a player would.
    static std::string ExpectedAnswer() {
        std::string question = QuestionText();
        GameMode mode = Manager().GetGameMode();
        if (SettingsController::IsPlayWithRomaji())
            return RomajiOf(question, mode);
        return SymbolOf(question, mode);
    }

    static std::string SymbolOf(const std::string& romaji, GameMode mode) {
        if (mode == GameMode::Hiragana)
            return Hiragana::GetKana(romaji)->GetSymbol();
        if (mode == GameMode::Katakana)
            return Katakana::GetKana(romaji)->GetSymbol();
        return Kanji::GetKanji(romaji)->GetSymbol();
    }

    static std::string RomajiOf(const std::string& symbol, GameMode mode) {
        if (mode == GameMode::Kanji) {
            for (const KanjiProperty& kanji : Kanji::kanjiProperties()) {
                if (kanji.GetSymbol() == symbol)
                    return KanjiSymbolExtension::GetName(kanji.GetKanjiSymbol());
            }
            return {};
        }
        for (const KanaProperty& kana :
             (mode == GameMode::Hiragana ? Hiragana::KanaProperties() : Katakana::KanaProperties())) {
            if (kana.GetSymbol() == symbol)
                return kana.GetRomaji();
        }
        return {};
    }

    static std::string BoxText(LetterBox* box) {
        engine::Text* text = box->GetGameObject().Find("Symbol")->GetComponent<engine::Text>();
        return text->GetText();
    }

    LetterBox* FindBox(bool right) {
        std::string answer = ExpectedAnswer();
        for (LetterBox* box : Screen().GetVisibleLetterBoxesInReadingOrder()) {
            if ((BoxText(box) == answer) == right)
                return box;
        }
        return nullptr;
    }

    void TapBox(LetterBox* box) { player->TapAt(box->GetRectTransform().GetWorldRect().Center()); }

    // Taps the right (or a wrong) box; false when the board offers none (a single-box question asked wrong).
    bool Answer(bool right) {
        LetterBox* box = FindBox(right);
        if (box == nullptr)
            return false;
        TapBox(box);
        return true;
    }

    // After an answer: until the next question waits, or another screen took over.
    bool WaitForNextRound() {
        return player->Until([] { return !GameManager::GetInstance()->GetGame().IsChangingRound(); }, 240) &&
               (!IsOnScreen("InGame") || WaitForQuestion());
    }

    // Big steps of game time, each as long as the engine lets one frame be, until the stage's clock has
    // run out and the end-of-stage screen shows; false if it never came.
    bool RunOutTheClock() {
        for (int i = 0; i < 1000 && IsOnScreen("InGame"); ++i)
            StepFrames(1, engine::Time::MAX_DELTA_TIME);
        return IsOnScreen("GameOver");
    }

    // Right answers until the end-of-stage screen shows; false if it never came.
    bool PlayToTheEnd(int maxQuestions = 200) {
        for (int i = 0; i < maxQuestions && IsOnScreen("InGame"); ++i) {
            if (!Answer(true) || !WaitForNextRound())
                return false;
        }
        return IsOnScreen("GameOver");
    }
};

}  // namespace sorabi::test
