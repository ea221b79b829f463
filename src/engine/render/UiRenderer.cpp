#include "engine/render/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <typeinfo>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RenderResources.h"
#include "engine/render/SurfaceBlender.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// The pixels the canvas covers: its edges rounded, not its size, so a canvas that starts on a fraction
// of a pixel ends where its drawing ends and the bars meet it without an unpainted column between.
SDL_Rect CanvasPixels(const Rect& canvas) {
    return WidgetLook::PixelRect({canvas.x, canvas.y, canvas.width, canvas.height});
}

// Whether a root paints the whole canvas opaquely before anything else (a screen's background), so
// clearing under it would be wasted work.
bool CoversCanvas(const Scene& scene) {
    // Root 0 is the first thing DrawScene paints, so it alone can stand in for clearing.
    GameObject* root = scene.GetRootCount() > 0 ? scene.GetRoot(0) : nullptr;
    if (root == nullptr || !root->IsActiveInHierarchy() || root->IsDestroyed())
        return false;
    const auto* image = root->GetComponent<Image>();
    const auto* group = root->GetComponent<CanvasGroup>();
    // An enabled CanvasGroup could fade the image and let the uncleared pixels show through, so
    // its mere presence rules the shortcut out.
    if (image == nullptr || !image->IsEnabled() || (group != nullptr && group->IsEnabled()))
        return false;
    Color color = image->GetColor() * image->GetTint();
    Rect rect = root->GetRectTransform().GetWorldRect();
    // Other shapes leave corners open and a partial fill leaves part of the canvas open. The
    // rectangle must reach from 0 to the reference size on both axes.
    return image->GetSprite()->GetShape() == Sprite::Shape::Rectangle &&
           image->GetFillMethod() == Image::FillMethod::None && color.a >= 1.0f && rect.x <= 0.0f &&
           rect.y <= 0.0f && rect.XMax() >= Canvas::REFERENCE_WIDTH &&
           rect.YMax() >= Canvas::REFERENCE_HEIGHT;
}

}  // namespace

UiRenderer::UiRenderer(SDL_Renderer* renderer, SDL_Surface* directTarget)
    : renderer(renderer), direct(directTarget), clips(renderer), fills(renderer) {
    RendererGeneration::Begin(renderer);
    FontLibrary::Init();
    fills.SetDirectTarget(direct);
    SDL_RendererInfo info{};
    if (renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0) {
        maxTextureWidth = info.max_texture_width > 0 ? info.max_texture_width : maxTextureWidth;
        maxTextureHeight = info.max_texture_height > 0 ? info.max_texture_height : maxTextureHeight;
    }
}

void UiRenderer::SetDirectTarget(SDL_Surface* target) {
    direct = target;
    fills.SetDirectTarget(target);
    everything = true;
}

UiRenderer::~UiRenderer() {
    // While the textures are still this renderer's.
    rasters.Clear();
    fills.Release();
    RendererGeneration::End(renderer);
}

void UiRenderer::Draw() {
    Record();
    tracker.Finish(false);
    DrawRegion(nullptr);
    tracker.SetWhole(Canvas::GetScreenWidth(), Canvas::GetScreenHeight());
    everything = false;
}

bool UiRenderer::DrawChanges() {
    Record();
    Rect canvas = Canvas::GetScreenRect();
    SDL_Rect canvasPixels = CanvasPixels(canvas);
    int width = Canvas::GetScreenWidth();
    int height = Canvas::GetScreenHeight();
    bool full = everything || !SDL_RectEquals(&canvasPixels, &lastCanvas) || width != lastWidth ||
                height != lastHeight || !(letterbox == lastLetterbox);
    lastCanvas = canvasPixels;
    lastWidth = width;
    lastHeight = height;
    lastLetterbox = letterbox;
    tracker.Finish(!full);
    if (!full && !tracker.HasDamage())
        return false;
    everything = false;
    if (!full && partialRedraw)
        full = tracker.SettleAgainst(static_cast<long long>(canvasPixels.w) * canvasPixels.h);
    if (full || !partialRedraw) {
        DrawRegion(nullptr);
        tracker.SetWhole(width, height);
        return true;
    }
    for (const SDL_Rect& rect : tracker.GetDamage())
        DrawRegion(&rect);
    return true;
}

// Walks the tree as drawing would, noting instead of drawing.
void UiRenderer::Record() {
    preparedThisFrame = false;
    tracker.Begin();
    clips.SetRecording(true);
    clips.Start(CanvasPixels(Canvas::GetScreenRect()));
    DrawScene(Engine::GetActiveScene());
    DrawScene(Engine::GetPersistentScene());
    clips.Stop();
    clips.SetRecording(false);
}

// Everything, letterbox bars included, or only what lies in the region (which is inside the canvas).
void UiRenderer::DrawRegion(const SDL_Rect* region) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_Color bars = WidgetLook::ToSdl(letterbox, 1.0f);
    SDL_SetRenderDrawColor(renderer, bars.r, bars.g, bars.b, 255);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_Rect clip = CanvasPixels(Canvas::GetScreenRect());
    if (region != nullptr) {
        SDL_Rect inside;
        if (!SDL_IntersectRect(&clip, region, &inside))
            return;
        clip = inside;
    }
    background = nullptr;
    occluders.Clear();
    if (CoversCanvas(Engine::GetActiveScene())) {
        background = Engine::GetActiveScene().GetRoot(0);
        if (direct != nullptr)
            occluders.Find(*background);
        // Only the letterbox bars around the canvas need clearing.
        int width = Canvas::GetScreenWidth();
        int height = Canvas::GetScreenHeight();
        const SDL_Rect around[4] = {{0, 0, width, clip.y},
                                    {0, clip.y + clip.h, width, height - clip.y - clip.h},
                                    {0, clip.y, clip.x, clip.h},
                                    {clip.x + clip.w, clip.y, width - clip.x - clip.w, clip.h}};
        for (const SDL_Rect& bar : around) {
            if (region == nullptr && bar.w > 0 && bar.h > 0)
                SDL_RenderFillRect(renderer, &bar);
        }
    } else if (region == nullptr) {
        SDL_RenderClear(renderer);
    } else {
        // Straight into the window's pixels where it can: SDL's fill streams past the cache, and the
        // scene is drawn over these very pixels next.
        fills.Pixels(clip, bars, clip);
    }
    clips.Start(clip);
    SDL_RenderSetClipRect(renderer, &clip);
    DrawScene(Engine::GetActiveScene());
    DrawScene(Engine::GetPersistentScene());
    SDL_RenderFlush(renderer);
    SDL_RenderSetClipRect(renderer, nullptr);
    clips.Stop();
}

// Roots are drawn in index order, so a later root lies on top of an earlier one.
void UiRenderer::DrawScene(const Scene& scene) {
    for (int i = 0; i < scene.GetRootCount(); ++i) {
        if (GameObject* root = scene.GetRoot(i))
            DrawNode(*root, RectTransform::Root(), 1.0f);
    }
}

namespace {

// The renderer asks every component of every object what it is, twice a frame: these four are final, so a
// comparison of types answers, where a dynamic_cast would walk the class tree comparing type names. The
// addresses are compared: the program is one binary with one type_info per class, and == would compare
// the names of every other type with strcmp.
template <class T>
T* As(Component* component) {
    static_assert(std::is_final_v<T>);
    return &typeid(*component) == &typeid(T) ? static_cast<T*>(component) : nullptr;
}

template <class T>
const T* First(const GameObject& object) {
    for (int i = 0; i < object.GetComponentCount(); ++i) {
        if (const T* found = As<T>(object.GetComponentAt(i)))
            return found;
    }
    return nullptr;
}

}  // namespace

void UiRenderer::DrawNode(GameObject& object, const Placement& parent, float alpha) {
    if (!object.IsActiveInHierarchy() || object.IsDestroyed())
        return;
    Placement placement = RectTransform::Place(parent, object.GetRectTransform());
    // Inside a clipping viewport, a row scrolled out of sight is skipped with everything on it.
    if (clips.InViewport() && !clips.Visible(WidgetLook::ToScreen(placement)))
        return;
    if (const auto* group = First<CanvasGroup>(object); group != nullptr && group->IsEnabled())
        alpha *= group->GetAlpha();
    if (alpha <= 0.0f)
        return;
    for (int i = 0; i < object.GetComponentCount(); ++i) {
        Component* component = object.GetComponentAt(i);
        if (!component->IsEnabled())
            continue;
        if (auto* image = As<Image>(component))
            DrawImage(*image, placement, alpha);
        else if (auto* text = As<Text>(component))
            DrawText(*text, placement, alpha);
    }
    const auto* mask = First<RectMask2D>(object);
    if (mask != nullptr && mask->IsEnabled()) {
        ClipStack::Saved previous = clips.Save();
        if (clips.Push(WidgetLook::ToScreen(placement))) {
            clips.EnterViewport();
            for (int i = 0; i < object.GetChildCount(); ++i)
                DrawNode(*object.GetChild(i), placement, alpha);
            clips.LeaveViewport();
        }
        clips.Pop(previous);
        return;
    }
    for (int i = 0; i < object.GetChildCount(); ++i)
        DrawNode(*object.GetChild(i), placement, alpha);
}

void UiRenderer::DrawImage(Image& image, const Placement& placement, float alpha) {
    SDL_FRect rect = WidgetLook::ToScreen(placement);
    if (!clips.Visible(rect))
        return;
    std::optional<ImageLook> look = ImageLook::Of(image, placement, alpha, rect);
    if (!look)
        return;
    if (clips.IsRecording()) {
        NoteImage(image, *look);
        return;
    }
    PaintImage(*look, &image.GetGameObject() == background);
}

// A bar that grows or recharges redraws the strip its right edge moved by: a stage's time bar and a
// power-up's recharge change a pixel's width most tenths of a second.
void UiRenderer::NoteImage(const Image& image, const ImageLook& look) {
    auto shape = static_cast<Sprite::Shape>(look.shape);
    auto method = static_cast<Image::FillMethod>(look.fillMethod);
    ImageLook besides = look;
    SDL_FRect area = look.rect;
    int reach = 0;
    if (method == Image::FillMethod::Horizontal && look.fill < 1.0f) {
        // The part it fills; the whole bar under the cut is the rest of its look.
        area.w = look.rect.w * look.fill;
        besides.fill = 1.0f;
    } else if (method == Image::FillMethod::None &&
               (shape == Sprite::Shape::Rectangle || shape == Sprite::Shape::RoundedRectangle)) {
        besides.rect.w = 0.0f;
        reach = static_cast<int>(std::ceil(look.radius));
    } else {
        tracker.Note(&image, look.rect, Digest::Of(look), clips.Rect());
        return;
    }
    tracker.Note(&image, area, Digest::Of(look), clips.Rect(),
                 DamageTracker::RightEdge{Digest::Of(besides), reach});
}

// Reads nothing but the look: what it draws is what the digest compared.
void UiRenderer::PaintImage(const ImageLook& look, bool isBackground) {
    auto shape = static_cast<Sprite::Shape>(look.shape);
    auto method = static_cast<Image::FillMethod>(look.fillMethod);
    if (method == Image::FillMethod::Radial360 && look.fill < 1.0f && shape != Sprite::Shape::Picture) {
        fills.Radial(look.rect, shape == Sprite::Shape::Circle, look.fill, look.color);
        return;
    }
    ClipStack::Saved previous = clips.Save();
    bool partial = method == Image::FillMethod::Horizontal && look.fill < 1.0f;
    if (partial && !clips.Push({look.rect.x, look.rect.y, look.rect.w * look.fill, look.rect.h})) {
        clips.Pop(previous);
        return;
    }
    switch (shape) {
        case Sprite::Shape::Rectangle:
            if (direct != nullptr && isBackground && !partial)
                fills.Around(WidgetLook::PixelRect(look.rect), look.color, clips.Rect(), occluders.Data(),
                             occluders.Count());
            else
                fills.Rect(look.rect, look.color, clips.Rect());
            break;
        case Sprite::Shape::RoundedRectangle:
        case Sprite::Shape::Circle:
            fills.Rounded(look.rect, look.radius, look.color, clips.Rect());
            break;
        case Sprite::Shape::Star:
            fills.Star(look.rect, look.color);
            break;
        case Sprite::Shape::Picture:
            if (look.picture != nullptr) {
                if (SDL_Texture* texture = look.picture->Texture()) {
                    WidgetLook::Modulate(texture, look.color);
                    SDL_RenderCopyF(renderer, texture, nullptr, &look.rect);
                }
            }
            break;
    }
    if (partial)
        clips.Pop(previous);
}

// What of a text block is rastered: its rectangle, with a line's room around it for marks and slight
// overflow, and never more than the renderer can hold in one texture. A value of megabytes thus costs a
// raster of the rectangle, not of the whole text.
TextRasterWindow UiRenderer::RasterWindow(const SDL_FRect& rect, Vector2 scale, int pixelSize,
                                          int row) const {
    auto side = [pixelSize](float screen, float factor, int limit) {
        // The raster is stretched by the scale when drawn, so the window is measured before
        // scaling. With a width of 300, scale 1.5 and pixel size 20 it is 200 + 40 = 240. The
        // lower limit keeps a scale near zero from dividing by zero.
        float unscaled = screen / std::max(std::fabs(factor), 0.01f);
        return std::clamp(static_cast<int>(std::ceil(unscaled)) + 2 * pixelSize, 1, limit);
    };
    return {side(rect.w, scale.x, maxTextureWidth), side(rect.h, scale.y, maxTextureHeight), row};
}

void UiRenderer::DrawText(Text& text, const Placement& placement, float alpha) {
    if (text.GetText().empty())
        return;
    SDL_FRect rect = WidgetLook::ToScreen(placement);
    SDL_Color color = WidgetLook::ToSdl(text.GetColor() * text.GetTint(), alpha);
    const SDL_Rect& clip = clips.Rect();
    if (color.a == 0 || (clips.IsOn() && (clip.w <= 0 || clip.h <= 0)))
        return;
    // A text wholly outside the clip (below a scroll view's window) is neither fitted nor rasterized until it
    // comes into view: opening a long list costs the rows shown, not all of them. Its raster never reaches
    // further than its rectangle and a margin of a few times its largest size.
    int largest =
        std::max(text.GetFontSize(), text.GetResizeTextForBestFit() ? text.GetResizeTextMaxSize() : 0);
    float reach = 4.0f * static_cast<float>(largest) * Canvas::GetScaleFactor() *
                  std::max(1.0f, std::fabs(placement.scale.x));
    if (!clips.Visible({rect.x - reach, rect.y - reach, rect.w + 2.0f * reach, rect.h + 2.0f * reach}))
        return;
    TextTexture* raster = UpdateRaster(text, placement, rect);
    if (raster != nullptr && clips.IsRecording() && !text.TextsToPrepare().empty())
        PrepareAhead(text, *raster, placement, rect);
    if (raster == nullptr)
        return;
    int row = static_cast<int>(text.GetAlignment()) / 3;
    float width = static_cast<float>(raster->width) * placement.scale.x;
    float height = static_cast<float>(raster->height) * placement.scale.y;
    SDL_FRect to{rect.x + (rect.w - width) * 0.5f * static_cast<float>(raster->lineAlignment),
                 rect.y + (rect.h - height) * 0.5f * static_cast<float>(row), width, height};
    // Unscaled text lands on whole pixels, so it stays sharp, and keeps its place in its rectangle as
    // the fills round it: a box moving by fractions of a pixel carries its text along in the same steps.
    if (placement.scale == Vector2::One()) {
        to.x = std::round(rect.x) + std::round(to.x - rect.x);
        to.y = std::round(rect.y) + std::round(to.y - rect.y);
    }
    if (!clips.Visible(to))
        return;
    TextLook look = TextLook::Of(*raster, to, placement.scale, color);
    if (clips.IsRecording()) {
        tracker.Note(&text, to, Digest::Of(look), clips.Rect());
        return;
    }
    PaintText(look);
}

int UiRenderer::PixelSize(int fontSize) {
    return std::max(1,
                    static_cast<int>(std::lround(static_cast<float>(fontSize) * Canvas::GetScaleFactor())));
}

bool UiRenderer::Rasterize(TextTexture& entry, const std::string& text, const TextRasterWindow& window) {
    SDL_Surface* surface = FontLibrary::Render(
        text, entry.pixelSize, entry.bold, static_cast<float>(entry.wrapPixels), entry.lineAlignment, window);
    if (surface == nullptr)
        return false;
    ++textRasters;
    entry.raster = std::make_shared<TextRaster>();
    entry.raster->surface = surface;
    entry.width = surface->w;
    entry.height = surface->h;
    entry.clipped = surface->w >= window.width || surface->h >= window.height;
    return true;
}

TextTexture* UiRenderer::UpdateRaster(Text& text, const Placement& placement, const SDL_FRect& rect) {
    float canvasScale = Canvas::GetScaleFactor();
    int pixelSize = PixelSize(text.GetFontSizeUsedForBestFit());
    int wrapPixels =
        text.GetWrap() ? std::max(1, static_cast<int>(std::lround(placement.rect.width * canvasScale))) : 0;
    int anchor = static_cast<int>(text.GetAlignment());
    int lineAlignment = anchor % 3;
    std::shared_ptr<TextTexture>& cache = text.RenderCache();
    if (!cache)
        cache = std::make_shared<TextTexture>();
    TextTexture& entry = *cache;
    int row = anchor / 3;
    TextRasterWindow window = RasterWindow(rect, placement.scale, pixelSize, row);
    bool windowChanged = entry.clipped ? (entry.windowWidth != window.width ||
                                          entry.windowHeight != window.height || entry.windowRow != row)
                                       : (window.width < entry.width || window.height < entry.height);
    if (entry.generation != RendererGeneration::Current() || entry.textVersion != text.GetVersion() ||
        entry.pixelSize != pixelSize || entry.wrapPixels != wrapPixels ||
        entry.lineAlignment != lineAlignment || windowChanged) {
        // What the pool kept of the old raster stays there for the next text that shows it; a counter's
        // raster was never kept and is freed here, for the next one to take the same memory.
        entry.Release();
        entry.generation = RendererGeneration::Current();
        entry.textVersion = text.GetVersion();
        entry.pixelSize = pixelSize;
        entry.wrapPixels = wrapPixels;
        entry.lineAlignment = lineAlignment;
        entry.width = entry.height = 0;
        entry.windowWidth = window.width;
        entry.windowHeight = window.height;
        entry.windowRow = row;
        entry.clipped = false;
        bool bold = text.GetFontStyle() == FontStyle::Bold;
        entry.bold = bold;
        if (entry.rasterText != text.GetText())
            entry.rasterText = text.GetText();
        if (rasters.Reuse(entry, text.GetText(), bold)) {
            // Drawn before, or shown by another text now: nothing to rasterize.
        } else if (Rasterize(entry, text.GetText(), window) && !text.IsCounter()) {
            rasters.Keep(entry);
        }
    }
    if (!entry.raster)
        return nullptr;
    return &entry;
}

// One of the texts this one will show, made ahead and kept, in a frame that made no other: the first
// shown costs no rasterizing then, nor memory the program did not hold yet.
void UiRenderer::PrepareAhead(Text& text, const TextTexture& shown, const Placement& placement,
                              const SDL_FRect& rect) {
    std::vector<std::string>& pending = text.TextsToPrepare();
    while (!pending.empty() && !preparedThisFrame) {
        if (rasters.GetWaitingBytes() >= PREPARE_BUDGET_BYTES) {
            pending.clear();
            return;
        }
        std::string next = std::move(pending.back());
        pending.pop_back();
        TextTexture ahead;
        ahead.generation = RendererGeneration::Current();
        ahead.pixelSize = PixelSize(text.GetFontSizeUsedForBestFit(next));
        ahead.wrapPixels = shown.wrapPixels;
        ahead.lineAlignment = shown.lineAlignment;
        ahead.bold = shown.bold;
        TextRasterWindow window = RasterWindow(rect, placement.scale, ahead.pixelSize, shown.windowRow);
        ahead.windowWidth = window.width;
        ahead.windowHeight = window.height;
        ahead.windowRow = shown.windowRow;
        ahead.rasterText = next;
        if (next.empty() || rasters.Has(ahead, next, ahead.bold))
            continue;
        preparedThisFrame = true;
        if (Rasterize(ahead, next, window))
            rasters.Keep(ahead);
    }
    if (!pending.empty())
        Engine::KeepAwake();
}

// Reads nothing but the look: what it draws is what the digest compared.
void UiRenderer::PaintText(const TextLook& look) {
    TextRaster& raster = *look.raster->raster;
    Vector2 scale{look.scaleX, look.scaleY};
    const SDL_Rect& clip = clips.Rect();
    if (direct != nullptr && raster.surface != nullptr && scale == Vector2::One()) {
        SDL_RenderFlush(renderer);
        SurfaceBlender::Mask(direct, raster.surface, static_cast<int>(look.to.x), static_cast<int>(look.to.y),
                             clip, look.color);
        return;
    }
    // A pulsing letter is drawn scaled from the raster it has: SDL's software scaling would make two
    // scaled copies of it in every frame.
    if (direct != nullptr && raster.surface != nullptr && scale.x > 0.0f && scale.y > 0.0f) {
        SDL_RenderFlush(renderer);
        SurfaceBlender::MaskScaled(direct, raster.surface, look.to, clip, look.color);
        return;
    }
    // A texture only when the renderer draws it: straight into a software target needs none.
    if (raster.texture == nullptr && raster.surface != nullptr) {
        raster.texture = SDL_CreateTextureFromSurface(renderer, raster.surface);
        raster.generation = RendererGeneration::Current();
        if (raster.texture != nullptr) {
            SDL_SetTextureBlendMode(raster.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(raster.texture, SDL_ScaleModeLinear);
        }
        if (direct == nullptr) {
            SDL_FreeSurface(raster.surface);
            raster.surface = nullptr;
        }
    }
    if (raster.texture == nullptr)
        return;
    WidgetLook::Modulate(raster.texture, look.color);
    SDL_RenderCopyF(renderer, raster.texture, nullptr, &look.to);
}

}  // namespace engine
