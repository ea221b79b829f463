#pragma once

// The game's two scenes, registered with the scene manager by name.
class Scenes {
public:
    static void Register();
    // Registers the scenes and opens the splash, which goes on to the main scene; there the game's entry
    // object takes over.
    static void StartGame();
    // Registers the scenes and opens the main scene at once, without the splash.
    static void StartMainScene();
};
