#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/headless/HeadlessBackend.h"
#include "support/TestEnvironment.h"

namespace sorabi::test {

// A player scripted against the real object tree: a headless backend draws every frame into a 1080 x 1920
// surface (one canvas unit per pixel), taps and keys go through the backend's scripted input and the real
// event router, and frames step by a fixed 1/60 s of game time.
//
//     class MenuTest : public sorabi::test::PlayTest {};
//     TEST_F(MenuTest, PlayButtonOpensStages) {
//         Scenes::Register();
//         ASSERT_TRUE(player->LoadScene(MainScene::Name));  // built, started, laid out
//         ASSERT_TRUE(player->Tap("UIManager/Menu/PlayButton"));
//         EXPECT_EQ(player->TextOf("UIManager/Stages/Title"), "STAGES");
//         player->PressBack();                     // Escape, the device back key
//     }
//
// Paths are object names from a root of the loaded scenes ("UIManager/InGame/Board"), active or not.
class ScriptedPlayer {
public:
    static constexpr int EscapeKey = 27;

    explicit ScriptedPlayer(int width = 1080, int height = 1920);
    ~ScriptedPlayer();
    ScriptedPlayer(const ScriptedPlayer&) = delete;
    ScriptedPlayer& operator=(const ScriptedPlayer&) = delete;

    engine::HeadlessBackend& Backend() { return *backend; }

    // Loads a registered scene (the game's: Scenes::Register()) and runs its first frame, so its objects
    // have started and been laid out; false (with a test failure) for an unknown scene.
    bool LoadScene(const std::string& name);

    void Frames(int count);
    // Frames until this much game time has passed; returns how many ran.
    int Seconds(float seconds);
    // Frames until the condition holds (checked before each), at most maxFrames; true when it held.
    bool Until(const std::function<bool()>& condition, int maxFrames = 600);

    static engine::GameObject* Find(std::string_view path);
    // Active in the hierarchy: what a player can see.
    static bool IsVisible(std::string_view path);

    // Presses and releases at the centre of the object's rectangle, then runs the frames that deliver it
    // plus one, so the click's effects are laid out and drawn. False (with a test failure naming the path)
    // when the object is missing or not visible; the tap still goes to whatever is there when it is
    // merely covered, as a real finger would.
    bool Tap(std::string_view path);
    void TapAt(engine::Vector2 canvasPoint);
    // A key press seen by the next frame's updates, then that frame and one more.
    void PressKey(int keyCode);
    // Types text, as the keyboard's text input delivers it in one frame.
    void TypeText(std::string text);
    void PressBack() { PressKey(EscapeKey); }

    // The text of the object's Text, or of the first Text below it; empty (with a test failure) when none.
    static std::string TextOf(std::string_view path);
    // The last drawn frame; false when it could not be written.
    bool Screenshot(const std::filesystem::path& file) const;

private:
    std::unique_ptr<engine::HeadlessBackend> backend;
};

// Fixture: a fresh engine (see EngineTest) with a scripted player->
class PlayTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Made in SetUp, after the engine reset; gone before the engine is reset again.
    std::unique_ptr<ScriptedPlayer> player;
};

}  // namespace sorabi::test
