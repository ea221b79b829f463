#pragma once

#include "scene/kit/Palette.h"

namespace engine {
class GameObject;
}

// What the program shows until the game's own screens take over: every widget of the UI toolkit in its
// states, the scripts the game is translated into, a 200-row scroll list, a tweened badge and a button
// that plays a sound.
class Gallery {
public:
    static constexpr int ROW_COUNT = 200;
    static constexpr unsigned BACKGROUND_RGB = Palette::BACKGROUND_RGB;
    static constexpr const char* SAMPLE_LINE =
        "Sorabi — かな カナ 本 · 中文 · 한국어 · ไทย · Tiếng Việt · Español · Français";

    // Builds the gallery as a root object of the active scene.
    static engine::GameObject& Build();
};
