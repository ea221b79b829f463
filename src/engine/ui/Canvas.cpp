/*
 * Maps between the fixed 1080 x 1920 canvas and window pixels through one shared state. Setting
 * the screen size computes the uniform scale and the centring origin together, and the conversions
 * in both directions read them. Before the first call the state describes a window of exactly the
 * reference size at scale 1.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/Tween.h"

namespace engine {

namespace {

struct CanvasState {
    int width = static_cast<int>(Canvas::REFERENCE_WIDTH);
    int height = static_cast<int>(Canvas::REFERENCE_HEIGHT);
    float scale = 1.0f;
    Vector2 origin;  // screen pixel of the canvas's top-left corner
};

CanvasState& State() {
    static CanvasState state;
    return state;
}

}  // namespace

void Canvas::SetScreenSize(int width, int height) {
    CanvasState& s = State();
    // At least one pixel a side keeps the scale above zero, as it is divided by below and in
    // ScreenToCanvas.
    s.width = std::max(1, width);
    s.height = std::max(1, height);
    // The tighter side decides: a 1920 x 1080 window gives min(1.78, 0.5625) = 0.5625, a picture
    // 607.5 wide and an origin of (656.25, 0).
    s.scale = std::min(static_cast<float>(s.width) / REFERENCE_WIDTH,
                       static_cast<float>(s.height) / REFERENCE_HEIGHT);
    s.origin = {(static_cast<float>(s.width) - REFERENCE_WIDTH * s.scale) * 0.5f,
                (static_cast<float>(s.height) - REFERENCE_HEIGHT * s.scale) * 0.5f};
    // A motion shows only in whole pixels: the tweens ask for the frames where it crosses one.
    tween::SetPixelSize(1.0f / s.scale);
}

int Canvas::GetScreenWidth() {
    return State().width;
}

int Canvas::GetScreenHeight() {
    return State().height;
}

float Canvas::GetScaleFactor() {
    return State().scale;
}

Rect Canvas::GetScreenRect() {
    const CanvasState& s = State();
    return {s.origin.x, s.origin.y, REFERENCE_WIDTH * s.scale, REFERENCE_HEIGHT * s.scale};
}

Vector2 Canvas::CanvasToScreen(Vector2 canvas) {
    const CanvasState& s = State();
    return {s.origin.x + canvas.x * s.scale, s.origin.y + (REFERENCE_HEIGHT - canvas.y) * s.scale};
}

Vector2 Canvas::ScreenToCanvas(Vector2 screen) {
    const CanvasState& s = State();
    return {(screen.x - s.origin.x) / s.scale, REFERENCE_HEIGHT - (screen.y - s.origin.y) / s.scale};
}

Rect Canvas::CanvasToScreen(const Rect& canvas) {
    // With y up, YMax is the top edge, which the flip turns into the smallest screen y.
    Vector2 topLeft = CanvasToScreen(Vector2{canvas.x, canvas.YMax()});
    float scale = State().scale;
    return {topLeft.x, topLeft.y, canvas.width * scale, canvas.height * scale};
}

void Canvas::Reset() {
    SetScreenSize(static_cast<int>(REFERENCE_WIDTH), static_cast<int>(REFERENCE_HEIGHT));
}

}  // namespace engine
