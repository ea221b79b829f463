#include "scene/MainScene.h"

#include <vector>

#include "alphabet/KanaAudioManager.h"
#include "alphabet/SoundManager.h"
#include "common/PoolManager.h"
#include "engine/Debug.h"
#include "engine/audio/AudioSource.h"
#include "game/GameManager.h"
#include "ingame/GameOver.h"
#include "ingame/InGameScreen.h"
#include "localization/LocalizationManager.h"
#include "scene/DrillScreenBuilder.h"
#include "scene/GameOverScreenBuilder.h"
#include "scene/InGameScreenBuilder.h"
#include "scene/LeaderboardNamePopupBuilder.h"
#include "scene/LeaderboardPopupBuilder.h"
#include "scene/LoadingScreenBuilder.h"
#include "scene/MenuScreenBuilder.h"
#include "scene/MinorScreenBuilders.h"
#include "scene/MoreGamesScreenBuilder.h"
#include "scene/SettingsScreenBuilder.h"
#include "scene/StageOptionsPopupBuilder.h"
#include "scene/StageScreenBuilder.h"
#include "scene/StatisticsScreenBuilder.h"
#include "scene/TableScreenBuilders.h"
#include "scene/kit/Kit.h"
#include "services/MoreGamesManager.h"
#include "services/NotificationManager.h"
#include "services/PlatformStoreManager.h"
#include "services/RateManager.h"
#include "social/LeaderboardNamePopup.h"
#include "social/LeaderboardPopup.h"
#include "stages/StageManager.h"
#include "ui/AboutUsScreen.h"
#include "ui/DrillScreen.h"
#include "ui/ExitPopup.h"
#include "ui/KanaTableScreen.h"
#include "ui/KanjiTableScreen.h"
#include "ui/Loading.h"
#include "ui/Menu.h"
#include "ui/MoreGamesScreen.h"
#include "ui/RatePopup.h"
#include "ui/SettingsScreen.h"
#include "ui/StageOptionsPopup.h"
#include "ui/StageScreen.h"
#include "ui/StatisticsScreen.h"
#include "uikit/UIManager.h"

namespace {

using Com::BriskoGameStudio::UI::UIManager;
using Com::BriskoGameStudio::UI::Screens::UIScreen;
using OverlapTrigger = Com::BriskoGameStudio::UI::Triggers::OverlapTrigger;
using Design = MainScene::ScreenDesign;

void BuildLocalizationManager(engine::GameObject& object) {
    object.AddComponent<LocalizationManager>();
}

// The stage list borrows its buttons from here; nothing is made while it scrolls.
void BuildPoolManager(engine::GameObject& object) {
    std::vector<PoolableObjectConfig> config;
    config.emplace_back("stageButton", StageScreenBuilder::BuildStageButton,
                        StageScreenBuilder::PooledButtons);
    object.AddComponent<PoolManager>(std::move(config));
}

void BuildGameManager(engine::GameObject& object) {
    object.AddComponent<GameManager>();
}

void BuildStageManager(engine::GameObject& object) {
    object.AddComponent<StageManager>();
}

void BuildSoundManager(engine::GameObject& object) {
    object.AddComponent<SoundManager>();
}

void BuildKanaAudioManager(engine::GameObject& object) {
    auto& player = object.AddComponent<engine::AudioSource>();
    object.AddComponent<KanaAudioManager>(KanaAudioManager::LoadAudioProperties(), &player,
                                          KanaAudioType::Female);
}

void BuildNotificationManager(engine::GameObject& object) {
    object.AddComponent<NotificationManager>();
}

void BuildRateManager(engine::GameObject& object) {
    object.AddComponent<RateManager>();
}

void BuildPlatformStoreManager(engine::GameObject& object) {
    object.AddComponent<PlatformStoreManager>();
}

void BuildMoreGamesManager(engine::GameObject& object) {
    object.AddComponent<MoreGamesManager>(MoreGamesManager::LoadGames());
}

// The localization manager comes first: screens read their texts as they register.
const MainScene::SceneObjectRow SceneObjects[] = {
    {"LocalizationManager", BuildLocalizationManager},
    {"PoolManager", BuildPoolManager},
    // The game flow loads the gameplay settings before the audio managers read their volumes.
    {"GameManager", BuildGameManager},
    {"StageManager", BuildStageManager},
    {"SoundManager", BuildSoundManager},
    {"KanaAudioManager", BuildKanaAudioManager},
    // Services the game flow and the screens reach by instance.
    {"NotificationManager", BuildNotificationManager},
    {"RateManager", BuildRateManager},
    {"PlatformStoreManager", BuildPlatformStoreManager},
    {"MoreGamesManager", BuildMoreGamesManager},
};

// The exit and rating popups close themselves without the manager, so they must not count as overlapping
// the screen beneath (OverlapTrigger::None): a start without an end would leave the menu deaf to the back
// key. The menu's own back handler checks whether the exit popup is already open instead.
const MainScene::ScreenRow Screens[] = {
    // No back key; never returned to.
    MainScene::Row<Loading, LoadingScreenBuilder::Build>(
        Design{.isStackable = false, .safeAreaEnabled = true}),

    // Back opens the exit popup.
    MainScene::Row<Menu, MenuScreenBuilder::Build>(
        Design{.enableDeviceBackButton = true, .safeAreaEnabled = true}),

    // Back goes to the menu.
    MainScene::Row<StageScreen, StageScreenBuilder::Build>(
        Design{.enableDeviceBackButton = true, .safeAreaEnabled = true}),

    // No back key; a finished stage is never gone back into.
    MainScene::Row<InGameScreen, InGameScreenBuilder::Build>(
        Design{.isStackable = false, .safeAreaEnabled = true}),

    // No back key; the symbol table goes back to it.
    MainScene::Row<GameOver, GameOverScreenBuilder::Build>(Design{.safeAreaEnabled = true}),

    // Back to the previous screen.
    MainScene::Row<KanaTableScreen, TableScreenBuilders::BuildKanaTable>(
        Design{.enableDeviceBackButton = true, .safeAreaEnabled = true}),

    // Back to the previous screen.
    MainScene::Row<KanjiTableScreen, TableScreenBuilders::BuildKanjiTable>(
        Design{.enableDeviceBackButton = true, .safeAreaEnabled = true}),

    // On-screen back button only.
    MainScene::Row<SettingsScreen, SettingsScreenBuilder::Build>(Design{.safeAreaEnabled = true}),

    // On-screen back button only.
    MainScene::Row<AboutUsScreen, MinorScreenBuilders::BuildAboutUs>(Design{.safeAreaEnabled = true}),

    // Back to the previous screen.
    MainScene::Row<MoreGamesScreen, MoreGamesScreenBuilder::Build>(
        Design{.enableDeviceBackButton = true, .safeAreaEnabled = true}),

    // Back to the previous screen: the end of a stage or the menu.
    MainScene::Row<DrillScreen, DrillScreenBuilder::Build>(
        Design{.enableDeviceBackButton = true, .safeAreaEnabled = true}),

    // Back to the menu.
    MainScene::Row<StatisticsScreen, StatisticsScreenBuilder::Build>(
        Design{.enableDeviceBackButton = true, .safeAreaEnabled = true}),

    // Popups from here on, above every full screen. Back closes it.
    MainScene::Row<StageOptionsPopup, StageOptionsPopupBuilder::Build>(
        Design{.isPopup = true, .enableDeviceBackButton = true}),

    // Back closes it; opened over the stage options popup too.
    MainScene::Row<LeaderboardPopup, LeaderboardPopupBuilder::Build>(
        Design{.isPopup = true, .enableDeviceBackButton = true}),

    // Over the end of a stage, before its first result goes online. Back is "not now".
    MainScene::Row<LeaderboardNamePopup, LeaderboardNamePopupBuilder::Build>(
        Design{.isPopup = true, .enableDeviceBackButton = true}),

    // No back key; closes itself.
    MainScene::Row<RatePopup, MinorScreenBuilders::BuildRatePopup>(
        Design{.isPopup = true, .overlapTriggerFired = OverlapTrigger::None}),

    // Back closes it; closes itself. Topmost, it can open over the rating popup.
    MainScene::Row<ExitPopup, MinorScreenBuilders::BuildExitPopup>(
        Design{.isPopup = true, .enableDeviceBackButton = true, .overlapTriggerFired = OverlapTrigger::None}),
};

}  // namespace

std::span<const MainScene::ScreenRow> MainScene::GetScreens() {
    return Screens;
}

std::span<const MainScene::SceneObjectRow> MainScene::GetSceneObjects() {
    return SceneObjects;
}

const MainScene::ScreenRow* MainScene::FindScreen(Com::BriskoGameStudio::UI::ScreenName name) {
    for (const ScreenRow& row : Screens) {
        if (row.name == name)
            return &row;
    }
    return nullptr;
}

UIScreen* MainScene::BuildScreen(const ScreenRow& row, engine::GameObject& parent) {
    if (row.build == nullptr)
        return nullptr;
    engine::GameObject& object = parent.CreateChild(row.name.ToString());
    Kit::Stretch(object);
    UIScreen& screen = row.build(object);
    if (&screen.GetGameObject() != &object)
        engine::Debug::LogError("[MainScene]: the builder of " + row.name.ToString() +
                                " put its screen on another object");
    screen.SetIsPopup(row.design.isPopup);
    screen.SetEnableDeviceBackButton(row.design.enableDeviceBackButton);
    screen.SetIsStackable(row.design.isStackable);
    screen.SetSafeAreaEnabled(row.design.safeAreaEnabled);
    screen.SetOverlapTriggerFired(row.design.overlapTriggerFired);
    return &screen;
}

void MainScene::Build(engine::Scene& scene) {
    for (const SceneObjectRow& row : SceneObjects)
        row.build(scene.CreateRoot(row.name));
    engine::GameObject& manager = scene.CreateRoot(UIManagerName);
    Kit::Stretch(manager);
    for (const ScreenRow& row : Screens)
        BuildScreen(row, manager);
    // Last: it registers the screens already under it.
    manager.AddComponent<UIManager>();
}
