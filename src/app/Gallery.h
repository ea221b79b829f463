#pragma once

namespace engine {
class GameObject;
}

// What the program shows until the game's own screens take over: every widget of the UI toolkit in its
// states, the scripts the game is translated into, a 200-row scroll list, a tweened badge and a button
// that plays a sound.
class Gallery {
public:
    static constexpr int ROW_COUNT = 200;
    // Deep indigo, the screen's background and the bars around it when the window is not 9:16.
    static constexpr unsigned BACKGROUND_RGB = 0x1F2544;
    static constexpr const char* SAMPLE_LINE =
        "Sorabi — かな カナ 本 · 中文 · 한국인 · ไทย · Tiếng Việt · Español · Français";

    // Builds the gallery as a root object of the active scene.
    static engine::GameObject& Build();
};
