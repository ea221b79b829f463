/*
 * Ties the engine's object callbacks to one Game: Awake builds it, Start launches the system
 * start-up and Update drives it each frame. The end of start-up leads to the first screen,
 * directly or once the splash has left. Subscriptions made on the way are undone in OnDestroy.
 */
#include "game/GameManager.h"

#include "core/TimeManager.h"
#include "game/GameScreens.h"
#include "game/SplashScreen.h"
#include "stages/StageManager.h"
#include "uikit/UIManager.h"

using Com::BriskoGameStudio::UI::UIManager;

GameManager::GameManager() : GameManager(GameSettings::Load(), SystemInitializer::CreateDefault()) {}

GameManager::GameManager(GameSettings settings, std::unique_ptr<SystemInitializer> initializer)
    : gameSettings(std::move(settings)), systemInitializer(std::move(initializer)) {}

GameManager::~GameManager() = default;

void GameManager::Awake() {
    // The forwarding methods and Update use this pointer unchecked, so nothing may call them
    // before Awake.
    game = std::make_unique<Game>(gameSettings);
}

void GameManager::Start() {
    SubscribeToTimer();
    UIManager::Show(GameScreens::Loading);
    if (!systemInitializer) {
        OnAllSystemsInitializationProcessCompleted();
        return;
    }
    // Subscribed before Initialize, so a completion raised during that call is not missed.
    systemInitializer->AllSystemsInitializationProcessCompleted.Add(
        this, [this] { OnAllSystemsInitializationProcessCompleted(); });
    systemInitializer->Initialize();
}

void GameManager::OnAllSystemsInitializationProcessCompleted() {
    if (systemInitializer)
        systemInitializer->AllSystemsInitializationProcessCompleted.RemoveSubscriber(this);
    game->Init();
    // Started up beneath the splash: the first screen comes when the splash leaves, so it is seen from
    // its beginning.
    if (SplashScreen::IsShowing()) {
        readyToPlay = true;
        SplashScreen::Left().Add(this, [this] {
            // One showing is enough: a later signal must not open the first screen again.
            SplashScreen::Left().RemoveSubscriber(this);
            ShowFirstScreen();
        });
        return;
    }
    ShowFirstScreen();
}

void GameManager::ShowFirstScreen() {
    readyToPlay = false;
    if (!directStart) {
        game->Play();
        return;
    }
    // The same order as the menu: the stage list's modes first, then the flow's own mode.
    if (StageManager* stageManager = StageManager::GetInstance()) {
        stageManager->SetStageMode(directStart->stageMode);
        stageManager->SetGameMode(directStart->gameMode);
    }
    // The modes must be in place before GoToGame, which looks the stage up through the stage
    // manager.
    game->SetGameMode(directStart->gameMode);
    game->GoToGame(directStart->stageNumber);
}

void GameManager::Update() {
    game->OnUpdate();
}

void GameManager::OnDestroy() {
    // The splash may outlast this object, and its handler holds this pointer.
    SplashScreen::Left().RemoveSubscriber(this);
    UnsubscribeFromTimer();
    if (systemInitializer)
        systemInitializer->AllSystemsInitializationProcessCompleted.RemoveSubscriber(this);
}

void GameManager::SubscribeToTimer() {
    TimeManager* timer = TimeManager::GetInstance();
    if (timer == nullptr)
        return;
    // The handler captures nothing and finds the manager when the time runs out; the returned id
    // is what removes it later, with 0 standing for no subscription.
    timerSubscription = timer->timeFinishedEvent.Add([] {
        if (GameManager* manager = GameManager::GetInstance())
            manager->OnGameOver(false);
    });
}

void GameManager::UnsubscribeFromTimer() {
    if (TimeManager* timer = TimeManager::GetInstance(); timer != nullptr && timerSubscription != 0)
        timer->timeFinishedEvent.Remove(timerSubscription);
    timerSubscription = 0;
}

void GameManager::OnApplicationPause(bool paused) {
    StartRoutine(ReactToPause(paused));
}

engine::Routine GameManager::ReactToPause(bool paused) {
    // A pause that arrives before Awake has no game to tell and is ignored. Otherwise the game
    // hears of it one frame later.
    if (!game)
        co_return;
    co_await engine::NextFrame{};
    if (paused)
        game->OnLeaveApplication();
    else
        game->OnResumeApplication();
}
