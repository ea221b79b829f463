#pragma once

#include "app/CommandLine.h"

// What the desktop program and the browser page do alike once the engine is up.
class GameStart {
public:
    // The game from its splash (or the stage --play names), or the widget gallery for developers.
    static void Start(const CommandLineOptions& options);
    // Tells the player when progress cannot be saved, in whatever scene is showing. The gallery has no
    // localization of its own, so it gets one; the game's comes with its main scene, and the notice waits
    // for it.
    static void AttachStoreNotice(bool ownLocalization);
};
