#pragma once

#include <string>
#include <string_view>

#include "alphabet/KanaAudioManager.h"
#include "alphabet/SoundManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioSource.h"
#include "game/GameManager.h"
#include "scene/MainScene.h"
#include "stages/StageManager.h"
#include "support/ScriptedPlayer.h"
#include "uikit/UIManager.h"

namespace sorabi::test {

// The real main scene, started the way the game starts it, with a scripted player at its screen.
class ScreensTest : public PlayTest {
protected:
    using UIManager = Com::BriskoGameStudio::UI::UIManager;

    void SetUp() override {
        PlayTest::SetUp();
        MainScene::Build(engine::Engine::GetActiveScene());
        ASSERT_TRUE(player->Until([] { return ScriptedPlayer::IsVisible("UIManager/Menu"); }, 900))
            << "the game never reached its menu";
        // The mode buttons slide in; taps land once they are in place.
        player->Seconds(2.0f);
    }

    static std::string Current() {
        auto* manager = UIManager::GetInstance();
        auto* screen = manager != nullptr ? manager->GetCurrentScreen() : nullptr;
        return screen != nullptr ? screen->GetGameObject().GetName() : "";
    }
    static bool Visible(std::string_view screen) {
        return ScriptedPlayer::IsVisible(std::string("UIManager/") + std::string(screen));
    }
    // Taps a path under the UIManager, then lets a popup's or screen's animations end.
    void TapOn(std::string_view path, float settle = 0.5f) {
        ASSERT_TRUE(player->Tap(std::string("UIManager/") + std::string(path)));
        player->Seconds(settle);
    }
};

}  // namespace sorabi::test
