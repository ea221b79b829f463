#pragma once

#include "engine/Math.h"

namespace engine {

// The root canvas: every UI rectangle is laid out in a portrait reference of 1080 x 1920 units, scaled to
// the window uniformly (aspect kept) and centred, the rest letterboxed.
class Canvas {
public:
    static constexpr float REFERENCE_WIDTH = 1080.0f;
    static constexpr float REFERENCE_HEIGHT = 1920.0f;

    // The drawable's size in pixels; the backend sets it when the window changes.
    static void SetScreenSize(int width, int height);
    static int GetScreenWidth();
    static int GetScreenHeight();
    // Screen pixels per canvas unit.
    static float GetScaleFactor();
    // The canvas area on screen, in pixels from the top-left.
    static Rect GetScreenRect();

    // Canvas units (y up) <-> screen pixels (y down).
    static Vector2 CanvasToScreen(Vector2 canvas);
    static Vector2 ScreenToCanvas(Vector2 screen);
    // A canvas rect as a screen rect (x, y its top-left).
    static Rect CanvasToScreen(const Rect& canvas);

    static void Reset();
};

}  // namespace engine
