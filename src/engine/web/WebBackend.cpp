#include "engine/web/WebBackend.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string_view>
#include <utility>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/audio/AudioMixer.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiFrame.h"

namespace engine {

namespace {

WebBackend* instance = nullptr;

constexpr double FRAME_MS = 1000.0 / 60.0;
// Frames of a hidden tab, when something still has to happen (the pause reaction): the browser runs
// timers of hidden tabs about once a second anyway.
constexpr double HIDDEN_FRAME_MS = 250.0;
constexpr std::size_t MAX_FRAME_TIMES = 4096;
constexpr unsigned long COMPOSING_KEY_CODE = 229;

// DOM key names that stand for one of the game's own key codes; printable ASCII keys are their code.
constexpr std::array<std::pair<std::string_view, int>, 10> KEY_NAMES{{
    {"Escape", static_cast<int>(KeyCode::Escape)},
    {"Tab", static_cast<int>(KeyCode::Tab)},
    {"Enter", static_cast<int>(KeyCode::Return)},
    {"Backspace", static_cast<int>(KeyCode::Backspace)},
    {" ", static_cast<int>(KeyCode::Space)},
    {"ArrowUp", static_cast<int>(KeyCode::UpArrow)},
    {"ArrowDown", static_cast<int>(KeyCode::DownArrow)},
    {"ArrowLeft", static_cast<int>(KeyCode::LeftArrow)},
    {"ArrowRight", static_cast<int>(KeyCode::RightArrow)},
    {"GoBack", static_cast<int>(KeyCode::Escape)},
}};

int KeyCodeOf(std::string_view key) {
    for (const auto& [name, code] : KEY_NAMES) {
        if (key == name)
            return code;
    }
    if (key.size() == 1 && key[0] > ' ' && key[0] < 127)
        return key[0] >= 'A' && key[0] <= 'Z' ? key[0] - 'A' + 'a' : key[0];
    return 0;
}

bool IsArrow(int code) {
    return code >= static_cast<int>(KeyCode::UpArrow) && code <= static_cast<int>(KeyCode::LeftArrow);
}

WebBackend::Event Pointer(WebBackend::EventKind kind, double x, double y) {
    return {kind, {static_cast<float>(x), static_cast<float>(y)}, {}, 0, false, {}};
}

// A DOM key name that is one character (in UTF-8) types that character; "Enter" or "Shift" type nothing.
bool TypesCharacter(std::string_view key) {
    if (key.empty() || static_cast<unsigned char>(key[0]) < ' ' || key[0] == 127)
        return false;
    std::size_t length = 1;
    for (std::size_t i = 1; i < key.size(); ++i) {
        if ((static_cast<unsigned char>(key[i]) & 0xC0) != 0x80)
            ++length;
    }
    return length == 1;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    auto* backend = static_cast<WebBackend*>(user);
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE)
        return EM_FALSE;
    WebBackend::EventKind kind = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? WebBackend::EventKind::Down
                                 : type == EMSCRIPTEN_EVENT_MOUSEUP ? WebBackend::EventKind::Up
                                                                    : WebBackend::EventKind::Move;
    // A move with no button held only hovers: the game has no hover looks, so it wakes nothing.
    if (kind == WebBackend::EventKind::Move && (e->buttons & 1) == 0)
        return EM_FALSE;
    if (kind == WebBackend::EventKind::Up)
        backend->OpenTextEntryAt({static_cast<float>(e->targetX), static_cast<float>(e->targetY)});
    backend->Queue(Pointer(kind, e->targetX, e->targetY));
    return EM_TRUE;
}

EM_BOOL OnWheel(int, const EmscriptenWheelEvent* e, void* user) {
    // Pixels and lines to the notches of a mouse wheel, the way SDL counts them.
    double unit = e->deltaMode == DOM_DELTA_PIXEL ? 100.0 : e->deltaMode == DOM_DELTA_LINE ? 3.0 : 1.0;
    WebBackend::Event event = Pointer(WebBackend::EventKind::Wheel, e->mouse.targetX, e->mouse.targetY);
    event.notches = {static_cast<float>(e->deltaX / unit), static_cast<float>(-e->deltaY / unit)};
    static_cast<WebBackend*>(user)->Queue(event);
    return EM_TRUE;
}

// One finger drives the pointer; others are ignored, as the game has no multi-touch gestures.
long activeTouch = -1;

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    auto* backend = static_cast<WebBackend*>(user);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged)
            continue;
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART && activeTouch < 0) {
            activeTouch = t.identifier;
            backend->Queue(Pointer(WebBackend::EventKind::Down, t.targetX, t.targetY));
        } else if (t.identifier == activeTouch && type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
            backend->Queue(Pointer(WebBackend::EventKind::Move, t.targetX, t.targetY));
        } else if (t.identifier == activeTouch) {
            activeTouch = -1;
            backend->OpenTextEntryAt({static_cast<float>(t.targetX), static_cast<float>(t.targetY)});
            backend->Queue(Pointer(WebBackend::EventKind::Up, t.targetX, t.targetY));
        }
    }
    // Taken here, so the browser neither scrolls nor sends the same tap again as a mouse click.
    return EM_TRUE;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
    auto* backend = static_cast<WebBackend*>(user);
    // A key an input method or a phone's keyboard takes for itself (229): what it makes arrives as text.
    if (e->keyCode == COMPOSING_KEY_CODE)
        return EM_FALSE;
    int code = KeyCodeOf(e->key);
    bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    // A shift key's own press or release is news for Shift+Tab.
    bool shiftKey = std::string_view(e->key) == "Shift";
    bool typed = down && TypesCharacter(e->key);
    if ((code == 0 && !shiftKey && !typed) || e->ctrlKey || e->metaKey || e->altKey)
        return EM_FALSE;  // not the game's, or one of the browser's own shortcuts
    // Holding an arrow keeps moving the focus; every other key counts once.
    if (down && e->repeat && !IsArrow(code))
        return EM_TRUE;
    // As on the desktop, a character key is both a key press and typed text.
    if (typed)
        backend->Queue({WebBackend::EventKind::Text, {}, {}, 0, false, e->key});
    if (code != 0 || shiftKey)
        backend->Queue({down ? WebBackend::EventKind::Key : WebBackend::EventKind::KeyUp,
                        {},
                        {},
                        code,
                        e->shiftKey != 0,
                        {}});
    return EM_TRUE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    static_cast<WebBackend*>(user)->SetHidden(e->hidden != 0);
    return EM_FALSE;
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* user) {
    static_cast<WebBackend*>(user)->Resized();
    return EM_FALSE;
}

EM_BOOL OnAnimationFrame(double now, void* user) {
    static_cast<WebBackend*>(user)->Tick(now);
    return EM_FALSE;
}

void OnTimer(void* user) {
    static_cast<WebBackend*>(user)->Tick(emscripten_get_now());
}

// clang-format off
EM_JS(void, sorabi_canvas_bind, (const char* selector), {
    const canvas = document.querySelector(UTF8ToString(selector));
    Module.sorabiCanvas = canvas;
    Module.sorabiContext = canvas.getContext('2d', {alpha: false});
    // The window's resize event misses a pixel ratio that changes alone (a window moved to another screen,
    // a zoom) and a canvas whose CSS size changes by itself.
    const again = () => Module.ccall('sorabi_resized', null, [], []);
    if (window.ResizeObserver) new ResizeObserver(again).observe(canvas);
    const watchRatio = () => {
        matchMedia('(resolution: ' + devicePixelRatio + 'dppx)').addEventListener('change', () => {
            again();
            watchRatio();
        }, {once: true});
    };
    watchRatio();
});

EM_JS(void, sorabi_canvas_put, (const unsigned char* pixels, int x, int y, int w, int h), {
    const data = new Uint8ClampedArray(HEAPU8.buffer, pixels, w * h * 4);
    Module.sorabiContext.putImageData(new ImageData(data, w, h), x, y);
});
// A text box of the page's own, out of sight, takes what an input method or a phone's keyboard types while
// one of the game's fields takes typing (focusing it is what opens a phone's keyboard). Keys it does not
// compose still reach the game as keys.
EM_JS(void, sorabi_text_entry_bind, (), {
    const box = document.createElement('input');
    box.type = 'text';
    box.id = 'sorabi-text-entry';
    box.autocomplete = 'off';
    box.spellcheck = false;
    box.setAttribute('autocorrect', 'off');
    box.setAttribute('autocapitalize', 'off');
    box.setAttribute('enterkeyhint', 'done');
    box.setAttribute('aria-label', 'Text');
    // 16 px keeps a phone from zooming in on it.
    box.style.cssText = 'position:fixed;left:0;top:0;width:1px;height:1px;margin:0;padding:0;border:0;' +
        'opacity:0;font-size:16px;pointer-events:none;background:transparent;color:transparent';
    document.body.appendChild(box);
    Module.sorabiTextEntry = box;
    const type = (text) => { if (text) Module.ccall('sorabi_text_typed', null, ['string'], [text]); };
    // A composition counts once, when the player settles on its text.
    box.addEventListener('compositionend', (e) => { type(e.data); box.value = ""; });
    box.addEventListener('beforeinput', (e) => {
        if (e.inputType !== 'deleteContentBackward' || e.isComposing) return;
        e.preventDefault();
        Module.ccall('sorabi_text_backspace', null, [], []);
    });
    box.addEventListener('input', (e) => {
        if (e.isComposing || e.inputType === 'insertCompositionText' || e.inputType === 'insertFromComposition') return;
        type(box.value);
        box.value = "";
    });
});

// Over the field, in CSS pixels, so an input method's candidates show beside it.
EM_JS(void, sorabi_text_entry_show, (int shown, float x, float y, float w, float h), {
    const box = Module.sorabiTextEntry;
    if (!box) return;
    if (!shown) {
        box.value = "";
        if (document.activeElement === box) Module.sorabiCanvas.focus({preventScroll: true});
        return;
    }
    Object.assign(box.style, {left: x + 'px', top: y + 'px', width: Math.max(w, 1) + 'px', height: Math.max(h, 1) + 'px'});
    if (document.activeElement !== box) box.focus({preventScroll: true});
});

// When the page first showed the game, in the page's own clock (from its navigation).
EM_JS(void, sorabi_first_present, (), {
    Module.sorabiFirstPresentMs = performance.now();
});
// clang-format on

}  // namespace

WebBackend::WebBackend(std::string canvas) : canvas(std::move(canvas)) {}

WebBackend* WebBackend::GetInstance() {
    return instance;
}

WebBackend::~WebBackend() {
    if (instance == this)
        instance = nullptr;
    emscripten_html5_remove_all_event_listeners();
    if (wakeTimer != 0)
        emscripten_clear_timeout(wakeTimer);
    Engine::SetPhase(FramePhase::Input, nullptr);
    Engine::SetPhase(FramePhase::Layout, nullptr);
    Engine::SetPhase(FramePhase::Draw, nullptr);
    uiRenderer.reset();
    AudioMixer::CloseDevice();
    if (renderer != nullptr)
        SDL_DestroyRenderer(renderer);
    if (surface != nullptr)
        SDL_FreeSurface(surface);
    UiFrame::Reset();
}

bool WebBackend::MakeTarget(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    SDL_Surface* made = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* madeRenderer = made != nullptr ? SDL_CreateSoftwareRenderer(made) : nullptr;
    if (madeRenderer == nullptr) {
        if (made != nullptr)
            SDL_FreeSurface(made);
        return false;
    }
    // The software renderer draws into one surface for good: a new size takes a new pair, and the
    // text and picture caches made for the old one go with it.
    uiRenderer.reset();
    if (renderer != nullptr)
        SDL_DestroyRenderer(renderer);
    if (surface != nullptr)
        SDL_FreeSurface(surface);
    surface = made;
    renderer = madeRenderer;
    uiRenderer = std::make_unique<UiRenderer>(renderer, surface);
    uiRenderer->SetLetterboxColor(letterbox);
    emscripten_set_canvas_element_size(canvas.c_str(), width, height);
    Canvas::SetScreenSize(width, height);
    return true;
}

void WebBackend::Resized() {
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    emscripten_get_element_css_size(canvas.c_str(), &cssWidth, &cssHeight);
    float ratio = std::clamp(static_cast<float>(emscripten_get_device_pixel_ratio()), 1.0f, MAX_PIXEL_RATIO);
    int width = static_cast<int>(std::lround(cssWidth * ratio));
    int height = static_cast<int>(std::lround(cssHeight * ratio));
    cssToPixels = ratio;
    if (surface != nullptr && surface->w == width && surface->h == height)
        return;
    if (!MakeTarget(width, height))
        Debug::LogError(std::string("[Web]: cannot make a drawing surface of ") + std::to_string(width) +
                        " x " + std::to_string(height) + ": " + SDL_GetError());
    Wake();
}

bool WebBackend::Open(std::string& error) {
    instance = this;
    sorabi_canvas_bind(canvas.c_str());
    sorabi_text_entry_bind();
    Resized();
    if (uiRenderer == nullptr) {
        error = std::string("cannot make a renderer: ") + SDL_GetError();
        return false;
    }
    const char* c = canvas.c_str();
    emscripten_set_mousedown_callback(c, this, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(c, this, EM_TRUE, OnMouse);
    emscripten_set_wheel_callback(c, this, EM_TRUE, OnWheel);
    emscripten_set_touchstart_callback(c, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(c, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(c, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(c, this, EM_TRUE, OnTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, OnKey);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, OnVisibility);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnResize);
    Engine::SetPhase(FramePhase::Input, [this] { DeliverInput(); });
    Engine::SetPhase(FramePhase::Layout, [] { UiFrame::Layout(); });
    Engine::SetPhase(FramePhase::Draw, [this] {
        if (!uiRenderer->DrawChanges())
            return;
        drewLastFrame = true;
        Present();
    });
    EmscriptenVisibilityChangeEvent visibility{};
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS)
        hidden = visibility.hidden != 0;
    return true;
}

void WebBackend::SetLetterboxColor(const Color& color) {
    letterbox = color;
    if (uiRenderer)
        uiRenderer->SetLetterboxColor(color);
}

void WebBackend::Run() {
    Wake();
}

void WebBackend::Queue(const Event& event) {
    events.push_back(event);
    Wake();
}

void WebBackend::SetHidden(bool nowHidden) {
    if (hidden == nowHidden)
        return;
    hidden = nowHidden;
    // The time spent hidden counts for nothing: the stage clock stands still while the player is away.
    idleSinceMs = 0.0;
    lastFrameMs = 0.0;
    Engine::SetApplicationPause(hidden);
    if (!hidden)
        uiRenderer->Invalidate();
    // An animation frame asked for before the tab hid never comes while it is hidden, and the pause's
    // reaction (the reminders) waits for a frame: the wait starts again the way the new state runs.
    if (animationFrame != 0)
        emscripten_cancel_animation_frame(animationFrame);
    animationFrame = 0;
    looping = false;
    Wake();
}

void WebBackend::Wake() {
    if (looping)
        return;
    if (wakeTimer != 0) {
        emscripten_clear_timeout(wakeTimer);
        wakeTimer = 0;
    }
    looping = true;
    if (hidden)
        wakeTimer = emscripten_set_timeout(OnTimer, HIDDEN_FRAME_MS, this);
    else
        animationFrame = emscripten_request_animation_frame(OnAnimationFrame, this);
}

void WebBackend::Tick(double nowMs) {
    looping = false;
    wakeTimer = 0;
    animationFrame = 0;
    // A wait that ran its course ends in a frame, as on the desktop: asking again could find a little more
    // to wait each time (a request in flight is polled every few milliseconds) and never step at all.
    bool waited = std::exchange(waitRanOut, false);
    double wait = !events.empty() || drewLastFrame || waited ? 0.0 : Engine::SecondsUntilWork();
    if (wait > 0.0) {
        if (idleSinceMs == 0.0)
            idleSinceMs = nowMs;
        Engine::BeginIdle();
        if (std::isfinite(wait)) {
            wakeTimer = emscripten_set_timeout(OnTimer, wait * 1000.0, this);
            waitRanOut = true;
        }
        return;
    }
    // The frame after a wait counts the waited time; the input that ended the wait goes in the frame
    // after it, so what the input starts (a stage clock) is not charged the time spent waiting for it.
    float delta = lastFrameMs > 0.0 ? static_cast<float>((nowMs - lastFrameMs) / 1000.0)
                                    : static_cast<float>(FRAME_MS / 1000.0);
    float idle = idleSinceMs > 0.0 ? static_cast<float>((nowMs - idleSinceMs) / 1000.0) : 0.0f;
    holdInput = idle > 0.0f && !events.empty();
    if (hidden)
        delta = idle = 0.0f;
    lastFrameMs = hidden ? 0.0 : nowMs;
    idleSinceMs = 0.0;
    drewLastFrame = false;
    ++frames;
    double began = emscripten_get_now();
    Engine::Step(std::max(delta, 0.0f), std::max(idle, 0.0f));
    FollowTextEntry();
    // Kept for the benchmarks, a bounded number so a page nobody reads from does not grow.
    if (frameTimes.size() < MAX_FRAME_TIMES)
        frameTimes.push_back(static_cast<float>(emscripten_get_now() - began));
    Wake();
}

std::vector<float> WebBackend::TakeFrameTimes() {
    return std::exchange(frameTimes, {});
}

void WebBackend::OpenTextEntryAt(Vector2 css) {
    // Inside the tap's own event: a phone opens its keyboard only for a focus the player's touch made.
    auto* field = EventSystem::FindHandler<InputField>(EventSystem::Raycast(ToCanvas(css)));
    if (field != nullptr && field->IsInteractable())
        ShowTextEntry(*field);
}

void WebBackend::FollowTextEntry() {
    InputField* field = InputField::GetSelected();
    if (field != nullptr)
        ShowTextEntry(*field);
    else if (textEntryShown)
        sorabi_text_entry_show(0, 0.0f, 0.0f, 0.0f, 0.0f);
    textEntryShown = field != nullptr;
}

void WebBackend::ShowTextEntry(InputField& field) {
    Rect screen = Canvas::CanvasToScreen(field.GetGameObject().GetRectTransform().GetRect());
    Rect css{screen.x / cssToPixels, screen.y / cssToPixels, screen.width / cssToPixels,
             screen.height / cssToPixels};
    if (textEntryShown && css == textEntryRect)
        return;
    textEntryRect = css;
    textEntryShown = true;
    sorabi_text_entry_show(1, css.x, css.y, css.width, css.height);
}

Vector2 WebBackend::ToCanvas(Vector2 css) const {
    return Canvas::ScreenToCanvas({css.x * cssToPixels, css.y * cssToPixels});
}

void WebBackend::DeliverInput() {
    UiFrame::BeginInput();
    if (holdInput) {
        holdInput = false;
        return;
    }
    while (!events.empty()) {
        Event event = events.front();
        events.pop_front();
        switch (event.kind) {
            case EventKind::Down:
                EventSystem::PointerDown(ToCanvas(event.position));
                break;
            case EventKind::Move:
                EventSystem::PointerMove(ToCanvas(event.position));
                break;
            case EventKind::Up:
                EventSystem::PointerUp(ToCanvas(event.position));
                break;
            case EventKind::Wheel:
                EventSystem::Scroll(ToCanvas(event.position), event.notches);
                break;
            case EventKind::Key:
                Input::SetShiftHeld(event.shift);
                if (event.key != 0)
                    Input::PressKey(event.key);
                break;
            case EventKind::KeyUp:
                Input::SetShiftHeld(event.shift);
                break;
            case EventKind::Text:
                Input::TypeText(event.text);
                break;
        }
    }
}

void WebBackend::Present() {
    const std::vector<SDL_Rect>& damage = uiRenderer->GetDamage();
    const auto* pixels = static_cast<const unsigned char*>(surface->pixels);
    for (const SDL_Rect& r : damage) {
        if (r.w <= 0 || r.h <= 0)
            continue;
        rgba.resize(static_cast<std::size_t>(r.w) * static_cast<std::size_t>(r.h) * 4);
        unsigned char* out = rgba.data();
        // The surface holds B, G, R, A in memory; the canvas wants R, G, B, A.
        for (int y = 0; y < r.h; ++y) {
            const unsigned char* in = pixels + static_cast<std::size_t>(r.y + y) * surface->pitch + r.x * 4;
            for (int x = 0; x < r.w; ++x, in += 4, out += 4) {
                out[0] = in[2];
                out[1] = in[1];
                out[2] = in[0];
                out[3] = 255;
            }
        }
        sorabi_canvas_put(rgba.data(), r.x, r.y, r.w, r.h);
    }
    // The browser lets a page make sound only after the player touched it; the mixer opens with the first
    // present and SDL resumes it at the first tap.
    if (++presents == 1) {
        sorabi_first_present();
        AudioMixer::OpenDevice();
    }
}

}  // namespace engine

extern "C" {

// What the page's text box took from an input method or a phone's keyboard, as the window backend's
// typed text and Backspace.
EMSCRIPTEN_KEEPALIVE void sorabi_text_typed(const char* text) {
    if (engine::WebBackend* backend = engine::WebBackend::GetInstance())
        backend->Queue({engine::WebBackend::EventKind::Text, {}, {}, 0, false, text});
}

EMSCRIPTEN_KEEPALIVE void sorabi_resized() {
    if (engine::WebBackend* backend = engine::WebBackend::GetInstance())
        backend->Resized();
}

EMSCRIPTEN_KEEPALIVE void sorabi_text_backspace() {
    if (engine::WebBackend* backend = engine::WebBackend::GetInstance())
        backend->Queue({engine::WebBackend::EventKind::Key,
                        {},
                        {},
                        static_cast<int>(engine::KeyCode::Backspace),
                        false,
                        {}});
}
}
