/*
 * Drives the game without a player and saves a picture of each screen in each requested language.
 * For every language it resets the engine, builds the main scene and waits for the menu, then
 * opens the screens one after another and takes the screenshots. Opening a screen first sets up
 * what it depends on, such as game modes, a running stage or sample answers. Time passes only when
 * frames are run here, so each animation or change of screen needs an explicit wait. The managers
 * are reached through their global instances, which makes the order of these steps matter.
 */
#include "scene/ScreenTour.h"

#include <chrono>
#include <memory>
#include <ostream>

#include "core/AnswerHistory.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LaunchOptions.h"
#include "engine/Random.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/UiFrame.h"
#include "game/DrillParameter.h"
#include "game/GameManager.h"
#include "game/GameOverParameter.h"
#include "game/KanaTableScreenParameter.h"
#include "ingame/GameOver.h"
#include "ingame/InGameScreen.h"
#include "scene/MainScene.h"
#include "scene/kit/Palette.h"
#include "social/LeaderboardPopup.h"
#include "social/LeaderboardPopupParameter.h"
#include "stages/StageManager.h"
#include "ui/DrillScreen.h"
#include "ui/ExitPopup.h"
#include "ui/KanaTableScreen.h"
#include "ui/Menu.h"
#include "ui/RatePopup.h"
#include "ui/StageOptionsPopup.h"
#include "ui/StageScreen.h"
#include "ui/StatisticsScreen.h"
#include "uikit/UIManager.h"

using Com::BriskoGameStudio::UI::ScreenName;
using Com::BriskoGameStudio::UI::UIManager;

namespace {

// Nominal length of one frame, used to turn seconds into a number of frames. No real time is
// measured.
constexpr float FrameSeconds = 1.0f / 60.0f;

// A screen that has not been created counts as not visible, so callers need no check of their own.
bool IsVisible(ScreenName name) {
    auto* screen = UIManager::GetScreenByName(name);
    return screen != nullptr && screen->IsVisible();
}

// Closes whatever popups the previous screen left open, so they do not appear in the next picture.
// The wait gives them time to disappear and also runs when nothing was open.
void HidePopups() {
    for (const MainScene::ScreenRow& row : MainScene::GetScreens()) {
        if (row.design.isPopup && IsVisible(row.name))
            UIManager::Hide(row.name);
    }
    ScreenTour::RunSeconds(0.3f);
}

// The game mode is kept in both managers, so both are set to keep them in step. A manager that
// does not exist is skipped.
void SetModes(GameMode gameMode, StageMode stageMode) {
    if (StageManager* stages = StageManager::GetInstance()) {
        stages->SetStageMode(stageMode);
        stages->SetGameMode(gameMode);
    }
    if (GameManager* game = GameManager::GetInstance())
        game->SetGameMode(gameMode);
}

// Goes through the game manager instead of showing the screen directly. The modes come first so
// that they are in place when the stages open.
void OpenStages(StageMode stageMode) {
    SetModes(GameMode::Hiragana, stageMode);
    if (GameManager* game = GameManager::GetInstance())
        game->GoToStages();
}

// Three weeks of play, more each day, with a few look-alikes mixed up: the statistics then show a plot.
void FillSampleHistory() {
    // The function fills the history once per process, so a tour of several languages does not add
    // the same answers again.
    static bool filled = false;
    if (filled)
        return;
    filled = true;
    constexpr std::int64_t dayMs = 86400000;
    // Starts 21 days in the past. The loop adds one day per round, so day 21 falls on the present
    // moment.
    std::int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count() -
                       21 * dayMs;
    // The clock reads now by reference, so advancing the variable in the loop also moves the time
    // given to new answers.
    AnswerHistory::SetClock([&now] { return now; });
    const char* kana[] = {"a",  "i",  "u",  "e",   "o",  "ka", "ki", "ku",
                          "ke", "ko", "sa", "shi", "su", "se", "so"};
    for (int day = 0; day <= 21; ++day, now += dayMs) {
        // Leaves out days 3, 10 and 17, so the history has gaps. The loop header still advances
        // the clock for them.
        if (day % 7 == 3)
            continue;
        // The number of answers grows from 10 on day 0 to 52 on day 21.
        for (int i = 0; i < 10 + day * 2; ++i) {
            const char* asked = kana[(day + i) % 15];
            // One answer in four is wrong. On day 1, i = 3 gives 4, which divides by 4 and is a
            // miss, while i = 4 gives 5 and is right.
            bool right = (i + day) % 4 != 0;
            const char* picked = right ? asked : (asked[0] == 's' ? "chi" : "ki");
            AnswerHistory::Record(GameMode::Hiragana, AnswerStageKind::TimeAttack, 1,
                                  AnswerDirection::RomajiToSymbol, asked, picked, right, 1.0f);
        }
    }
    // Must happen before returning, because the clock refers to a local variable that is about to
    // disappear.
    AnswerHistory::SetClock(nullptr);
}

}  // namespace

// Waits at most 600 frames, about ten seconds of game time, for the menu to show, and returns
// false if it does not.
bool ScreenTour::StartMainScene() {
    MainScene::Build(engine::Engine::GetActiveScene());
    return RunUntil([] { return IsVisible(Menu::Name); }, 600);
}

// Follows the order of the scene's table but keeps only the screens that exist, so the main scene
// has to be built first.
std::vector<ScreenName> ScreenTour::ScreenNames() {
    std::vector<ScreenName> names;
    for (const MainScene::ScreenRow& row : MainScene::GetScreens()) {
        if (UIManager::GetScreenByName(row.name) != nullptr)
            names.emplace_back(row.name);
    }
    return names;
}

// Returns false at once for a screen that does not exist. Otherwise it prepares the state the
// screen needs, shows it, lets it settle and reports whether it is really visible.
bool ScreenTour::Open(ScreenName name) {
    if (UIManager::GetScreenByName(name) == nullptr)
        return false;
    HidePopups();
    GameManager* game = GameManager::GetInstance();
    if (name == StageScreen::Name) {
        OpenStages(StageMode::Learning);
    } else if (name == StageOptionsPopup::Name || name == LeaderboardPopup::Name) {
        // Both popups concern a single stage, so the time attack stages are opened behind them and
        // given half a second before stage 1's popup appears.
        OpenStages(StageMode::TimeAttack);
        RunSeconds(0.5f);
        if (name == StageOptionsPopup::Name)
            UIManager::Show(name, std::make_shared<StageOptionsPopupParameter>(1, false));
        else
            UIManager::Show(name, std::make_shared<LeaderboardPopupParameter>(1));
    } else if (name == KanaTableScreen::Name) {
        UIManager::Show(name, std::make_shared<KanaTableScreenParameter>(GameMode::Hiragana));
    } else if (name == InGameScreen::Name || name == GameOver::Name) {
        // The game over screen shares this path, so a stage is started first and the result is
        // shown after it.
        SetModes(GameMode::Hiragana, StageMode::Learning);
        if (game != nullptr)
            game->GoToGame(1);
        if (name == GameOver::Name) {
            RunSeconds(0.5f);
            // Six look-alikes missed, so the list of mistakes shows full, with one more than it has room for.
            for (auto [asked, picked] : {std::pair{"sa", "chi"},
                                         {"nu", "me"},
                                         {"ne", "re"},
                                         {"ru", "ro"},
                                         {"ha", "ho"},
                                         {"i", "ri"}})
                AnswerHistory::Record(GameMode::Hiragana, AnswerStageKind::Learning, 1,
                                      AnswerDirection::RomajiToSymbol, asked, picked, false, 1.0f);
            UIManager::Show(name, std::make_shared<GameOverParameter>(StageMode::Learning, true));
        }
    } else if (name == StatisticsScreen::Name) {
        // The samples must be recorded before the screen is shown, so that it has something to
        // plot.
        FillSampleHistory();
        UIManager::Show(name);
    } else if (name == DrillScreen::Name) {
        UIManager::Show<Menu>();
        RunSeconds(0.3f);
        // さ, ち, し, つ: a practice of look-alikes.
        UIManager::Show(name, std::make_shared<DrillParameter>(GameMode::Hiragana, AnswerStageKind::Practice,
                                                               std::vector<int>{15, 26, 16, 27}));
    } else if (name == ExitPopup::Name || name == RatePopup::Name) {
        // These popups are shown over the menu, which gets a moment to appear first.
        UIManager::Show<Menu>();
        RunSeconds(0.3f);
        UIManager::Show(name);
    } else {
        UIManager::Show(name);
    }
    // Lets the opening animation run before visibility is checked and the caller takes its
    // picture.
    RunSeconds(SettleSeconds);
    return IsVisible(name);
}

// Runs whole frames until the nominal time is used up, so 0.5 is about 30 frames. Zero or less
// runs none.
void ScreenTour::RunSeconds(float seconds) {
    for (float t = 0.0f; t < seconds; t += FrameSeconds)
        engine::Engine::RunFrame();
}

// Checks before each frame and once more after the last, so a condition that already holds costs
// no frame, and one met by the final frame still counts.
bool ScreenTour::RunUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition())
            return true;
        engine::Engine::RunFrame();
    }
    return condition();
}

// Returns the number of pictures written, or -1 when the menu is not reached or a picture cannot
// be saved. A screen that does not open is only reported and skipped, so the count can be lower
// than the number of screens.
int ScreenTour::WriteTour(const std::filesystem::path& output, const std::vector<std::string>& languages,
                          std::ostream& log, std::ostream& errors) {
    int written = 0;
    for (const std::string& language : languages) {
        // Clears what the previous language left behind, including after an earlier call that
        // returned early without the closing reset.
        engine::Engine::Reset();
        engine::UiFrame::Reset();
        // Set before the scene is built, so the screens come up in this language from the start.
        engine::LaunchOptions::SetLanguage(language);
        // The same seed for each language makes random choices repeat, so the pictures can be
        // compared.
        engine::Random::InitState(Seed);
        engine::HeadlessBackend backend;
        backend.GetRenderer().SetLetterboxColor(Palette::BACKGROUND);
        if (!StartMainScene()) {
            errors << "screenshot_tour: the game did not reach its menu in " << language << '\n';
            return -1;
        }
        for (Com::BriskoGameStudio::UI::ScreenName name : ScreenNames()) {
            const std::string screen = name.ToString();
            if (!Open(name)) {
                errors << "screenshot_tour: " << screen << " did not open in " << language << '\n';
                continue;
            }
            // The language is part of the name, so a screen X in en becomes X-en.png and the
            // languages can share a folder.
            std::filesystem::path file = output / (screen + "-" + language + ".png");
            if (!backend.SaveScreenshot(file))
                return -1;
            log << file.string() << '\n';
            ++written;
        }
        // Done at the end of each round while the backend still exists, since it is local to the
        // loop body.
        engine::Engine::Reset();
    }
    return written;
}
