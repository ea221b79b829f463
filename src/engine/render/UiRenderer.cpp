#include "engine/render/UiRenderer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <numbers>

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

constexpr int RADIAL_SEGMENTS = 64;
constexpr float STAR_INNER = 0.45f;
// Anti-aliased rims and filtered scaling reach a pixel past a shape's rectangle; damage takes two.
constexpr int DAMAGE_MARGIN = 2;
// Past this many separate rectangles, one around them all is cheaper to redraw than to walk for each.
constexpr std::size_t MAX_DAMAGE_RECTS = 8;
// Past this share of the canvas a partial redraw saves nothing.
constexpr float FULL_REDRAW_SHARE = 0.5f;

// A running digest of the values a drawing depends on.
class Digest {
public:
    void Add(std::uint64_t value) {
        hash = (hash ^ value) * 0x100000001B3ull;
        hash ^= hash >> 29;
    }
    void Add(float value) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        Add(static_cast<std::uint64_t>(bits));
    }
    void Add(const void* pointer) {
        Add(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(pointer)));
    }
    void Add(const SDL_FRect& rect) {
        Add(rect.x);
        Add(rect.y);
        Add(rect.w);
        Add(rect.h);
    }
    void Add(const SDL_Rect& rect) {
        Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(rect.x)) << 32 |
            static_cast<std::uint32_t>(rect.y));
        Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(rect.w)) << 32 |
            static_cast<std::uint32_t>(rect.h));
    }
    void Add(SDL_Color color) {
        Add(static_cast<std::uint64_t>(color.r) << 24 | static_cast<std::uint64_t>(color.g) << 16 |
            static_cast<std::uint64_t>(color.b) << 8 | color.a);
    }
    std::uint64_t Get() const { return hash; }

private:
    std::uint64_t hash = 0xCBF29CE484222325ull;
};

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect result;
    SDL_UnionRect(&a, &b, &result);
    return result;
}

// Overlapping or touching: drawing them as one costs no more than drawing both.
bool Touch(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

// A step longer than any slow motion makes.
constexpr float FAR_STEP = 1.0e9f;

// How far the farthest edge moved from one rectangle to the other.
float EdgeStep(const SDL_Rect& a, const SDL_Rect& b) {
    int step = std::max({std::abs(a.x - b.x), std::abs(a.y - b.y), std::abs(a.x + a.w - b.x - b.w),
                         std::abs(a.y + a.h - b.y - b.h)});
    return static_cast<float>(step);
}

long long Area(const SDL_Rect& rect) {
    return static_cast<long long>(rect.w) * rect.h;
}

Uint8 Channel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(const Color& color, float alpha) {
    return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a * alpha)};
}

SDL_FRect ToScreen(const Placement& placement) {
    Rect screen = Canvas::CanvasToScreen(placement.CanvasRect());
    return {screen.x, screen.y, screen.width, screen.height};
}

// The whole pixels a rectangle covers, each edge rounded as the fills round it.
SDL_Rect PixelRect(const SDL_FRect& rect) {
    SDL_Rect pixels{static_cast<int>(std::lround(rect.x)), static_cast<int>(std::lround(rect.y)), 0, 0};
    pixels.w = static_cast<int>(std::lround(rect.x + rect.w)) - pixels.x;
    pixels.h = static_cast<int>(std::lround(rect.y + rect.h)) - pixels.y;
    return pixels;
}

// Whether the image is drawn from whole pixels alone, and the corner radius in pixels it is drawn with.
bool SnapsToPixels(const Image& image, const Sprite& sprite, const Placement& placement,
                   const SDL_FRect& rect, int& radius) {
    if (image.GetFillMethod() != Image::FillMethod::None)
        return false;
    SDL_Rect pixels = PixelRect(rect);
    int most = std::min(pixels.w / 2, pixels.h / 2);
    switch (sprite.GetShape()) {
        case Sprite::Shape::Rectangle:
            radius = 0;
            return true;
        case Sprite::Shape::RoundedRectangle:
            radius = static_cast<int>(std::lround(sprite.GetRadius() * Canvas::GetScaleFactor() *
                                                  std::min(placement.scale.x, placement.scale.y)));
            radius = std::min(radius, most);
            return true;
        case Sprite::Shape::Circle:
            radius = std::min(static_cast<int>(std::lround(std::min(rect.w, rect.h) * 0.5f)), most);
            return true;
        default:
            return false;
    }
}

SDL_Vertex Vertex(float x, float y, SDL_Color color) {
    return {{x, y}, color, {0.0f, 0.0f}};
}

void Modulate(SDL_Texture* texture, SDL_Color color) {
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
}

// A one-pixel fringe fading out beyond the edge a-b of a fan around (cx, cy), for a smooth rim.
void AddFringe(std::vector<SDL_Vertex>& vertices, float cx, float cy, SDL_FPoint a, SDL_FPoint b,
               SDL_Color color) {
    SDL_Color clear = color;
    clear.a = 0;
    auto out = [&](const SDL_FPoint& p) {
        float dx = p.x - cx;
        float dy = p.y - cy;
        float length = std::max(0.001f, std::sqrt(dx * dx + dy * dy));
        return SDL_FPoint{p.x + dx / length, p.y + dy / length};
    };
    SDL_FPoint oa = out(a);
    SDL_FPoint ob = out(b);
    vertices.push_back(Vertex(a.x, a.y, color));
    vertices.push_back(Vertex(b.x, b.y, color));
    vertices.push_back(Vertex(ob.x, ob.y, clear));
    vertices.push_back(Vertex(a.x, a.y, color));
    vertices.push_back(Vertex(ob.x, ob.y, clear));
    vertices.push_back(Vertex(oa.x, oa.y, clear));
}

}  // namespace

UiRenderer::UiRenderer(SDL_Renderer* renderer, SDL_Surface* directTarget)
    : renderer(renderer), direct(directTarget) {
    RendererGeneration::Begin(renderer);
    FontLibrary::Init();
    vertices.reserve(1024);
    SDL_RendererInfo info{};
    if (renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0) {
        maxTextureWidth = info.max_texture_width > 0 ? info.max_texture_width : maxTextureWidth;
        maxTextureHeight = info.max_texture_height > 0 ? info.max_texture_height : maxTextureHeight;
    }
    drawn.reserve(512);
    lastDrawn.reserve(512);
    damage.reserve(64);
}

void UiRenderer::SetDirectTarget(SDL_Surface* target) {
    direct = target;
    everything = true;
}

UiRenderer::~UiRenderer() {
    for (PooledRaster& pooled : rasterPool)
        FreePooled(pooled);
    for (auto& [key, texture] : corners) {
        if (texture != nullptr)
            SDL_DestroyTexture(texture);
    }
    for (auto& [key, surface] : cornerSurfaces) {
        if (surface != nullptr)
            SDL_FreeSurface(surface);
    }
    RendererGeneration::End(renderer);
}

namespace {

// The pixels the canvas covers: its edges rounded, not its size, so a canvas that starts on a fraction
// of a pixel ends where its drawing ends and the bars meet it without an unpainted column between.
SDL_Rect CanvasPixels(const Rect& canvas) {
    return PixelRect({canvas.x, canvas.y, canvas.width, canvas.height});
}

// Whether a root paints the whole canvas opaquely before anything else (a screen's background), so
// clearing under it would be wasted work.
bool CoversCanvas(const Scene& scene) {
    GameObject* root = scene.GetRootCount() > 0 ? scene.GetRoot(0) : nullptr;
    if (root == nullptr || !root->IsActiveInHierarchy() || root->IsDestroyed())
        return false;
    const auto* image = root->GetComponent<Image>();
    const auto* group = root->GetComponent<CanvasGroup>();
    if (image == nullptr || !image->IsEnabled() || (group != nullptr && group->IsEnabled()))
        return false;
    Color color = image->GetColor() * image->GetTint();
    Rect rect = root->GetRectTransform().GetWorldRect();
    return image->GetSprite()->GetShape() == Sprite::Shape::Rectangle &&
           image->GetFillMethod() == Image::FillMethod::None && color.a >= 1.0f && rect.x <= 0.0f &&
           rect.y <= 0.0f && rect.XMax() >= Canvas::REFERENCE_WIDTH &&
           rect.YMax() >= Canvas::REFERENCE_HEIGHT;
}

}  // namespace

void UiRenderer::Draw() {
    Record();
    std::sort(drawn.begin(), drawn.end(), [](const Drawn& a, const Drawn& b) { return a.what < b.what; });
    lastDrawn.swap(drawn);
    DrawRegion(nullptr);
    damage.assign(1, {0, 0, Canvas::GetScreenWidth(), Canvas::GetScreenHeight()});
    largestStep = FAR_STEP;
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
    std::sort(drawn.begin(), drawn.end(), [](const Drawn& a, const Drawn& b) { return a.what < b.what; });
    damage.clear();
    largestStep = full ? FAR_STEP : 0.0f;
    if (!full)
        CompareWithLastFrame();
    lastDrawn.swap(drawn);
    if (!full && damage.empty())
        return false;
    everything = false;
    if (!full && partialRedraw) {
        MergeDamage();
        long long area = 0;
        for (const SDL_Rect& rect : damage)
            area += Area(rect);
        full = static_cast<float>(area) > FULL_REDRAW_SHARE * static_cast<float>(Area(canvasPixels));
    }
    if (full || !partialRedraw) {
        DrawRegion(nullptr);
        damage.assign(1, {0, 0, width, height});
        return true;
    }
    for (const SDL_Rect& rect : damage)
        DrawRegion(&rect);
    return true;
}

// Walks the tree as drawing would, noting instead of drawing.
void UiRenderer::Record() {
    drawn.clear();
    recording = true;
    Rect canvas = Canvas::GetScreenRect();
    clip = CanvasPixels(canvas);
    clipping = true;
    DrawScene(Engine::GetActiveScene());
    DrawScene(Engine::GetPersistentScene());
    clipping = false;
    recording = false;
}

void UiRenderer::Note(const void* what, const SDL_FRect& area, std::uint64_t look) {
    SDL_Rect wanted{static_cast<int>(std::floor(area.x)) - DAMAGE_MARGIN,
                    static_cast<int>(std::floor(area.y)) - DAMAGE_MARGIN, 0, 0};
    wanted.w = static_cast<int>(std::ceil(area.x + area.w)) + DAMAGE_MARGIN - wanted.x;
    wanted.h = static_cast<int>(std::ceil(area.y + area.h)) + DAMAGE_MARGIN - wanted.y;
    SDL_Rect bounds;
    if (!SDL_IntersectRect(&wanted, &clip, &bounds))
        return;
    Digest digest;
    digest.Add(look);
    digest.Add(clip);
    std::uintptr_t before = drawn.empty() ? 0 : drawn.back().what;
    drawn.push_back({reinterpret_cast<std::uintptr_t>(what), before, bounds, digest.Get()});
}

// Both lists are sorted by what was drawn: one pass finds what came, went or changed.
void UiRenderer::CompareWithLastFrame() {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < lastDrawn.size() || j < drawn.size()) {
        if (j == drawn.size() || (i < lastDrawn.size() && lastDrawn[i].what < drawn[j].what)) {
            AddDamage(lastDrawn[i++].bounds);
            largestStep = FAR_STEP;
        } else if (i == lastDrawn.size() || drawn[j].what < lastDrawn[i].what) {
            AddDamage(drawn[j++].bounds);
            largestStep = FAR_STEP;
        } else {
            const Drawn& was = lastDrawn[i++];
            const Drawn& now = drawn[j++];
            if (was.look != now.look || was.before != now.before ||
                !SDL_RectEquals(&was.bounds, &now.bounds)) {
                AddDamage(was.bounds);
                AddDamage(now.bounds);
                largestStep = std::max(largestStep, EdgeStep(was.bounds, now.bounds));
            }
        }
    }
}

void UiRenderer::AddDamage(const SDL_Rect& rect) {
    if (rect.w <= 0 || rect.h <= 0)
        return;
    for (SDL_Rect& known : damage) {
        if (Touch(known, rect)) {
            known = Union(known, rect);
            return;
        }
    }
    if (damage.size() < damage.capacity()) {
        damage.push_back(rect);
        return;
    }
    damage.back() = Union(damage.back(), rect);
}

// Joins rectangles that grew into each other, then settles for one around all when too many remain.
void UiRenderer::MergeDamage() {
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t a = 0; a < damage.size() && !joined; ++a) {
            for (std::size_t b = a + 1; b < damage.size(); ++b) {
                if (Touch(damage[a], damage[b])) {
                    damage[a] = Union(damage[a], damage[b]);
                    damage.erase(damage.begin() + static_cast<std::ptrdiff_t>(b));
                    joined = true;
                    break;
                }
            }
        }
    }
    if (damage.size() <= MAX_DAMAGE_RECTS)
        return;
    SDL_Rect all = damage.front();
    for (const SDL_Rect& rect : damage)
        all = Union(all, rect);
    damage.assign(1, all);
}

// Everything, letterbox bars included, or only what lies in the region (which is inside the canvas).
void UiRenderer::DrawRegion(const SDL_Rect* region) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_Color bars = ToSdl(letterbox, 1.0f);
    SDL_SetRenderDrawColor(renderer, bars.r, bars.g, bars.b, 255);
    SDL_RenderSetClipRect(renderer, nullptr);
    Rect canvas = Canvas::GetScreenRect();
    clip = CanvasPixels(canvas);
    if (region != nullptr) {
        SDL_Rect inside;
        if (!SDL_IntersectRect(&clip, region, &inside))
            return;
        clip = inside;
    }
    background = nullptr;
    occluderCount = 0;
    if (CoversCanvas(Engine::GetActiveScene())) {
        background = Engine::GetActiveScene().GetRoot(0);
        FindOccluders(*background);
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
        SDL_RenderFillRect(renderer, &clip);
    }
    clipping = true;
    SDL_RenderSetClipRect(renderer, &clip);
    DrawScene(Engine::GetActiveScene());
    DrawScene(Engine::GetPersistentScene());
    SDL_RenderFlush(renderer);
    SDL_RenderSetClipRect(renderer, nullptr);
    clipping = false;
}

// The background's direct children that are opaque rectangles drawn as they are: the background need not
// be painted under them.
void UiRenderer::FindOccluders(GameObject& root) {
    if (direct == nullptr || root.GetComponent<RectMask2D>() != nullptr)
        return;
    Placement base = RectTransform::Place(RectTransform::Root(), root.GetRectTransform());
    if (!(base.scale == Vector2::One()))
        return;
    float scale = Canvas::GetScaleFactor();
    for (int i = 0; i < root.GetChildCount() && occluderCount + 2 <= static_cast<int>(occluders.size());
         ++i) {
        GameObject& child = *root.GetChild(i);
        if (!child.IsActiveInHierarchy() || child.IsDestroyed() ||
            child.GetComponent<CanvasGroup>() != nullptr)
            continue;
        const auto* image = child.GetComponent<Image>();
        if (image == nullptr || !image->IsEnabled() || image->GetFillMethod() != Image::FillMethod::None ||
            ToSdl(image->GetColor() * image->GetTint(), 1.0f).a != 255)
            continue;
        Sprite::Shape shape = image->GetSprite()->GetShape();
        if (shape != Sprite::Shape::Rectangle && shape != Sprite::Shape::RoundedRectangle)
            continue;
        Placement placement = RectTransform::Place(base, child.GetRectTransform());
        if (!(placement.scale == Vector2::One()))
            continue;
        SDL_FRect rect = ToScreen(placement);
        int x0 = static_cast<int>(std::lround(rect.x));
        int y0 = static_cast<int>(std::lround(rect.y));
        int x1 = static_cast<int>(std::lround(rect.x + rect.w));
        int y1 = static_cast<int>(std::lround(rect.y + rect.h));
        int r = shape == Sprite::Shape::Rectangle
                    ? 0
                    : std::max(
                          0, std::min({static_cast<int>(std::lround(image->GetSprite()->GetRadius() * scale)),
                                       (x1 - x0) / 2, (y1 - y0) / 2}));
        occluders[static_cast<std::size_t>(occluderCount++)] = {x0, y0 + r, x1 - x0, y1 - y0 - 2 * r};
        if (r > 0)
            occluders[static_cast<std::size_t>(occluderCount++)] = {x0 + r, y0, x1 - x0 - 2 * r, r};
        if (r > 0 && occluderCount < static_cast<int>(occluders.size()))
            occluders[static_cast<std::size_t>(occluderCount++)] = {x0 + r, y1 - r, x1 - x0 - 2 * r, r};
    }
}

void UiRenderer::DrawScene(const Scene& scene) {
    for (int i = 0; i < scene.GetRootCount(); ++i) {
        if (GameObject* root = scene.GetRoot(i))
            DrawNode(*root, RectTransform::Root(), 1.0f);
    }
}

void UiRenderer::DrawNode(GameObject& object, const Placement& parent, float alpha) {
    if (!object.IsActiveInHierarchy() || object.IsDestroyed())
        return;
    Placement placement = RectTransform::Place(parent, object.GetRectTransform());
    // Inside a clipping viewport, a row scrolled out of sight is skipped with everything on it.
    if (maskDepth > 0 && !Visible(ToScreen(placement)))
        return;
    if (const auto* group = object.GetComponent<CanvasGroup>(); group != nullptr && group->IsEnabled())
        alpha *= group->GetAlpha();
    if (alpha <= 0.0f)
        return;
    for (int i = 0; i < object.GetComponentCount(); ++i) {
        Component* component = object.GetComponentAt(i);
        if (!component->IsEnabled())
            continue;
        if (auto* image = dynamic_cast<Image*>(component))
            DrawImage(*image, placement, alpha);
        else if (auto* text = dynamic_cast<Text*>(component))
            DrawText(*text, placement, alpha);
    }
    const auto* mask = object.GetComponent<RectMask2D>();
    if (mask != nullptr && mask->IsEnabled()) {
        SDL_Rect previous = clip;
        bool had = clipping;
        if (PushClip(ToScreen(placement))) {
            ++maskDepth;
            for (int i = 0; i < object.GetChildCount(); ++i)
                DrawNode(*object.GetChild(i), placement, alpha);
            --maskDepth;
        }
        PopClip(previous, had);
        return;
    }
    for (int i = 0; i < object.GetChildCount(); ++i)
        DrawNode(*object.GetChild(i), placement, alpha);
}

bool UiRenderer::Visible(const SDL_FRect& rect) const {
    if (rect.w <= 0.0f || rect.h <= 0.0f)
        return false;
    if (!clipping)
        return true;
    return rect.x < static_cast<float>(clip.x + clip.w) && rect.x + rect.w > static_cast<float>(clip.x) &&
           rect.y < static_cast<float>(clip.y + clip.h) && rect.y + rect.h > static_cast<float>(clip.y);
}

bool UiRenderer::PushClip(const SDL_FRect& rect) {
    SDL_Rect wanted{static_cast<int>(std::floor(rect.x)), static_cast<int>(std::floor(rect.y)), 0, 0};
    wanted.w = static_cast<int>(std::ceil(rect.x + rect.w)) - wanted.x;
    wanted.h = static_cast<int>(std::ceil(rect.y + rect.h)) - wanted.y;
    SDL_Rect result = wanted;
    if (clipping && !SDL_IntersectRect(&clip, &wanted, &result))
        result = {0, 0, 0, 0};
    clip = result;
    clipping = true;
    if (!recording)
        SDL_RenderSetClipRect(renderer, &clip);
    return clip.w > 0 && clip.h > 0;
}

void UiRenderer::PopClip(const SDL_Rect& previous, bool hadClip) {
    clip = previous;
    clipping = hadClip;
    if (!recording)
        SDL_RenderSetClipRect(renderer, hadClip ? &clip : nullptr);
}

void UiRenderer::DrawImage(Image& image, const Placement& placement, float alpha) {
    SDL_FRect rect = ToScreen(placement);
    if (!Visible(rect))
        return;
    SDL_Color color = ToSdl(image.GetColor() * image.GetTint(), alpha);
    if (color.a == 0)
        return;
    const Sprite& sprite = *image.GetSprite();
    float fill = image.GetFillMethod() == Image::FillMethod::None ? 1.0f : image.GetFillAmount();
    if (fill <= 0.0f)
        return;
    if (recording) {
        Digest look;
        SDL_FRect area = rect;
        // Rectangles and rounded ones land on whole pixels: a move of a fraction of one that leaves every
        // edge where it was draws the same picture, so it must not cost a redraw (a slowly bobbing balloon).
        if (int radius = 0; SnapsToPixels(image, sprite, placement, rect, radius)) {
            SDL_Rect pixels = PixelRect(rect);
            area = {static_cast<float>(pixels.x), static_cast<float>(pixels.y), static_cast<float>(pixels.w),
                    static_cast<float>(pixels.h)};
            look.Add(pixels);
            look.Add(static_cast<std::uint64_t>(radius));
        } else {
            look.Add(rect);
            look.Add(placement.scale.x);
            look.Add(placement.scale.y);
            look.Add(sprite.GetRadius());
        }
        look.Add(color);
        look.Add(&sprite);
        look.Add(static_cast<std::uint64_t>(sprite.GetShape()));
        look.Add(sprite.GetImage().get());
        look.Add(static_cast<std::uint64_t>(image.GetFillMethod()));
        look.Add(fill);
        Note(&image, area, look.Get());
        return;
    }
    if (image.GetFillMethod() == Image::FillMethod::Radial360 && fill < 1.0f &&
        sprite.GetShape() != Sprite::Shape::Picture) {
        FillRadial(rect, sprite.GetShape() == Sprite::Shape::Circle, fill, color);
        return;
    }
    SDL_Rect previous = clip;
    bool had = clipping;
    bool partial = image.GetFillMethod() == Image::FillMethod::Horizontal && fill < 1.0f;
    if (partial && !PushClip({rect.x, rect.y, rect.w * fill, rect.h})) {
        PopClip(previous, had);
        return;
    }
    float scale = Canvas::GetScaleFactor() * std::min(placement.scale.x, placement.scale.y);
    switch (sprite.GetShape()) {
        case Sprite::Shape::Rectangle:
            if (direct != nullptr && &image.GetGameObject() == background && !partial) {
                SDL_RenderFlush(renderer);
                SurfaceBlender::FillAround(direct, PixelRect(rect), clip, color, occluders.data(),
                                           occluderCount);
            } else {
                FillRect(rect, color);
            }
            break;
        case Sprite::Shape::RoundedRectangle:
            FillRounded(rect, sprite.GetRadius() * scale, color);
            break;
        case Sprite::Shape::Circle:
            FillRounded(rect, std::min(rect.w, rect.h) * 0.5f, color);
            break;
        case Sprite::Shape::Star:
            FillStar(rect, color);
            break;
        case Sprite::Shape::Picture:
            if (sprite.GetImage()) {
                if (SDL_Texture* texture = sprite.GetImage()->Texture()) {
                    Modulate(texture, color);
                    SDL_RenderCopyF(renderer, texture, nullptr, &rect);
                }
            }
            break;
    }
    if (partial)
        PopClip(previous, had);
}

void UiRenderer::FillRect(const SDL_FRect& rect, SDL_Color color) {
    // Whole pixels, so neighbouring pieces of one shape neither overlap nor leave seams.
    FillPixels(PixelRect(rect), color);
}

void UiRenderer::FillPixels(const SDL_Rect& pixels, SDL_Color color) {
    if (pixels.w <= 0 || pixels.h <= 0)
        return;
    if (direct != nullptr) {
        SDL_RenderFlush(renderer);
        SurfaceBlender::Fill(direct, pixels, clip, color);
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(renderer, &pixels);
}

namespace {

// A quarter disc centred on the surface's inner corner (corner 0 top-left, 1 top-right, 2 bottom-left,
// 3 bottom-right of the shape); each edge pixel's coverage is its alpha. One per corner, as flipping on the
// fly is slow in software.
SDL_Surface* MakeCorner(int radius, int corner) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, radius, radius, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr)
        return nullptr;
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    const float r = static_cast<float>(radius);
    const float centreX = corner % 2 == 0 ? r : 0.0f;
    const float centreY = corner < 2 ? r : 0.0f;
    for (int y = 0; y < radius; ++y) {
        for (int x = 0; x < radius; ++x) {
            float dx = centreX - (static_cast<float>(x) + 0.5f);
            float dy = centreY - (static_cast<float>(y) + 0.5f);
            float coverage = std::clamp(r - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
            pixels[y * surface->pitch / 4 + x] = (static_cast<Uint32>(Channel(coverage)) << 24) | 0x00FFFFFFu;
        }
    }
    return surface;
}

}  // namespace

SDL_Surface* UiRenderer::CornerSurface(int radius, int corner) {
    int key = radius * 4 + corner;
    if (auto it = cornerSurfaces.find(key); it != cornerSurfaces.end())
        return it->second;
    SDL_Surface* surface = MakeCorner(radius, corner);
    cornerSurfaces.emplace(key, surface);
    return surface;
}

SDL_Texture* UiRenderer::Corner(int radius, int corner) {
    int key = radius * 4 + corner;
    if (auto it = corners.find(key); it != corners.end())
        return it->second;
    SDL_Texture* texture = nullptr;
    if (SDL_Surface* surface = CornerSurface(radius, corner)) {
        texture = SDL_CreateTextureFromSurface(renderer, surface);
        if (texture != nullptr)
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    corners.emplace(key, texture);
    return texture;
}

void UiRenderer::FillRounded(const SDL_FRect& rect, float radius, SDL_Color color) {
    int x0 = static_cast<int>(std::lround(rect.x));
    int y0 = static_cast<int>(std::lround(rect.y));
    int x1 = static_cast<int>(std::lround(rect.x + rect.w));
    int y1 = static_cast<int>(std::lround(rect.y + rect.h));
    int r = std::min({static_cast<int>(std::lround(radius)), (x1 - x0) / 2, (y1 - y0) / 2});
    if (r < 1 || CornerSurface(r, 0) == nullptr) {
        FillRect(rect, color);
        return;
    }
    const SDL_Rect middle[3] = {{x0 + r, y0, x1 - x0 - 2 * r, y1 - y0},
                                {x0, y0 + r, r, y1 - y0 - 2 * r},
                                {x1 - r, y0 + r, r, y1 - y0 - 2 * r}};
    for (const SDL_Rect& piece : middle)
        FillPixels(piece, color);
    const SDL_Rect at[4] = {{x0, y0, r, r}, {x1 - r, y0, r, r}, {x0, y1 - r, r, r}, {x1 - r, y1 - r, r, r}};
    for (int i = 0; i < 4; ++i) {
        if (direct != nullptr) {
            if (SDL_Surface* mask = CornerSurface(r, i)) {
                SDL_RenderFlush(renderer);
                SurfaceBlender::Mask(direct, mask, at[i].x, at[i].y, clip, color);
            }
            continue;
        }
        if (SDL_Texture* corner = Corner(r, i)) {
            Modulate(corner, color);
            SDL_RenderCopy(renderer, corner, nullptr, &at[i]);
        }
    }
}

void UiRenderer::FillStar(const SDL_FRect& rect, SDL_Color color) {
    // Sized so the five points touch the rectangle's edges.
    const float pi = std::numbers::pi_v<float>;
    float radiusX = rect.w / (2.0f * std::cos(pi / 10.0f));
    float radiusY = rect.h / (1.0f + std::cos(pi / 5.0f));
    float cx = rect.x + rect.w * 0.5f;
    float cy = rect.y + radiusY;
    vertices.clear();
    SDL_FPoint points[10];
    for (int i = 0; i < 10; ++i) {
        float angle = static_cast<float>(i) * pi / 5.0f;
        float k = i % 2 == 0 ? 1.0f : STAR_INNER;
        points[i] = {cx + radiusX * k * std::sin(angle), cy - radiusY * k * std::cos(angle)};
    }
    for (int i = 0; i < 10; ++i) {
        const SDL_FPoint& a = points[i];
        const SDL_FPoint& b = points[(i + 1) % 10];
        vertices.push_back(Vertex(cx, cy, color));
        vertices.push_back(Vertex(a.x, a.y, color));
        vertices.push_back(Vertex(b.x, b.y, color));
        AddFringe(vertices, cx, cy, a, b, color);
    }
    SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

void UiRenderer::FillRadial(const SDL_FRect& rect, bool ellipse, float amount, SDL_Color color) {
    const float pi = std::numbers::pi_v<float>;
    float cx = rect.x + rect.w * 0.5f;
    float cy = rect.y + rect.h * 0.5f;
    float rx = rect.w * 0.5f;
    float ry = rect.h * 0.5f;
    // Clockwise from twelve o'clock on screen.
    auto edge = [&](float angle) {
        float sx = std::sin(angle);
        float sy = -std::cos(angle);
        if (ellipse)
            return SDL_FPoint{cx + rx * sx, cy + ry * sy};
        float t = std::min(std::fabs(sx) > 1e-6f ? rx / std::fabs(sx) : 1e9f,
                           std::fabs(sy) > 1e-6f ? ry / std::fabs(sy) : 1e9f);
        return SDL_FPoint{cx + t * sx, cy + t * sy};
    };
    float end = 2.0f * pi * amount;
    int segments = std::max(2, static_cast<int>(std::ceil(RADIAL_SEGMENTS * amount)));
    // A rectangle's corners must be vertices, or the sweep would cut them off.
    float cornerAngle = std::atan2(rx, ry);
    const float cornerAngles[4] = {cornerAngle, pi - cornerAngle, pi + cornerAngle, 2.0f * pi - cornerAngle};
    vertices.clear();
    float previous = 0.0f;
    int nextCorner = 0;
    for (int i = 1; i <= segments; ++i) {
        float angle = end * static_cast<float>(i) / static_cast<float>(segments);
        while (!ellipse && nextCorner < 4 && cornerAngles[nextCorner] < angle) {
            float corner = cornerAngles[nextCorner++];
            if (corner <= previous)
                continue;
            SDL_FPoint a = edge(previous);
            SDL_FPoint b = edge(corner);
            vertices.push_back(Vertex(cx, cy, color));
            vertices.push_back(Vertex(a.x, a.y, color));
            vertices.push_back(Vertex(b.x, b.y, color));
            previous = corner;
        }
        SDL_FPoint a = edge(previous);
        SDL_FPoint b = edge(angle);
        vertices.push_back(Vertex(cx, cy, color));
        vertices.push_back(Vertex(a.x, a.y, color));
        vertices.push_back(Vertex(b.x, b.y, color));
        if (ellipse)
            AddFringe(vertices, cx, cy, a, b, color);
        previous = angle;
    }
    SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

// What of a text block is rastered: its rectangle, with a line's room around it for marks and slight
// overflow, and never more than the renderer can hold in one texture. A value of megabytes thus costs a
// raster of the rectangle, not of the whole text.
TextRasterWindow UiRenderer::RasterWindow(const SDL_FRect& rect, Vector2 scale, int pixelSize,
                                          int row) const {
    auto side = [pixelSize](float screen, float factor, int limit) {
        float unscaled = screen / std::max(std::fabs(factor), 0.01f);
        return std::clamp(static_cast<int>(std::ceil(unscaled)) + 2 * pixelSize, 1, limit);
    };
    return {side(rect.w, scale.x, maxTextureWidth), side(rect.h, scale.y, maxTextureHeight), row};
}

void UiRenderer::DrawText(Text& text, const Placement& placement, float alpha) {
    if (text.GetText().empty())
        return;
    SDL_FRect rect = ToScreen(placement);
    SDL_Color color = ToSdl(text.GetColor() * text.GetTint(), alpha);
    if (color.a == 0 || (clipping && (clip.w <= 0 || clip.h <= 0)))
        return;
    float canvasScale = Canvas::GetScaleFactor();
    // A text wholly outside the clip (below a scroll view's window) is neither fitted nor rasterized until it
    // comes into view: opening a long list costs the rows shown, not all of them. Its raster never reaches
    // further than its rectangle and a margin of a few times its largest size.
    int largest =
        std::max(text.GetFontSize(), text.GetResizeTextForBestFit() ? text.GetResizeTextMaxSize() : 0);
    float reach =
        4.0f * static_cast<float>(largest) * canvasScale * std::max(1.0f, std::fabs(placement.scale.x));
    if (!Visible({rect.x - reach, rect.y - reach, rect.w + 2.0f * reach, rect.h + 2.0f * reach}))
        return;
    int pixelSize = std::max(
        1, static_cast<int>(std::lround(static_cast<float>(text.GetFontSizeUsedForBestFit()) * canvasScale)));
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
        KeepRaster(entry);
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
        if (ReuseRaster(entry, text.GetText(), bold)) {
            // Drawn before, for another text: nothing to rasterize.
        } else if (SDL_Surface* surface =
                       FontLibrary::Render(text.GetText(), pixelSize, text.GetFontStyle() == FontStyle::Bold,
                                           static_cast<float>(wrapPixels), lineAlignment, window)) {
            ++textRasters;
            entry.width = surface->w;
            entry.height = surface->h;
            entry.surface = surface;
            entry.clipped = surface->w >= window.width || surface->h >= window.height;
        }
    }
    if (entry.surface == nullptr && entry.texture == nullptr)
        return;
    float width = static_cast<float>(entry.width) * placement.scale.x;
    float height = static_cast<float>(entry.height) * placement.scale.y;
    SDL_FRect to{rect.x + (rect.w - width) * 0.5f * static_cast<float>(lineAlignment),
                 rect.y + (rect.h - height) * 0.5f * static_cast<float>(row), width, height};
    // Unscaled text lands on whole pixels, so it stays sharp, and keeps its place in its rectangle as
    // the fills round it: a box moving by fractions of a pixel carries its text along in the same steps.
    if (placement.scale == Vector2::One()) {
        to.x = std::round(rect.x) + std::round(to.x - rect.x);
        to.y = std::round(rect.y) + std::round(to.y - rect.y);
    }
    if (!Visible(to))
        return;
    if (recording) {
        Digest look;
        look.Add(to);
        look.Add(color);
        look.Add(&entry);
        look.Add(static_cast<std::uint64_t>(entry.textVersion));
        look.Add(static_cast<std::uint64_t>(entry.generation));
        look.Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(entry.pixelSize)) << 32 |
                 static_cast<std::uint32_t>(entry.wrapPixels));
        look.Add(static_cast<std::uint64_t>(lineAlignment));
        Note(&text, to, look.Get());
        return;
    }
    if (direct != nullptr && entry.surface != nullptr && placement.scale == Vector2::One()) {
        SDL_RenderFlush(renderer);
        SurfaceBlender::Mask(direct, entry.surface, static_cast<int>(to.x), static_cast<int>(to.y), clip,
                             color);
        return;
    }
    // A pulsing letter is drawn scaled from the raster it has: SDL's software scaling would make two
    // scaled copies of it in every frame.
    if (direct != nullptr && entry.surface != nullptr && placement.scale.x > 0.0f &&
        placement.scale.y > 0.0f) {
        SDL_RenderFlush(renderer);
        SurfaceBlender::MaskScaled(direct, entry.surface, to, clip, color);
        return;
    }
    // A texture only when the renderer draws it: straight into a software target needs none.
    if (entry.texture == nullptr && entry.surface != nullptr) {
        entry.texture = SDL_CreateTextureFromSurface(renderer, entry.surface);
        if (entry.texture != nullptr) {
            SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
        }
        if (direct == nullptr) {
            SDL_FreeSurface(entry.surface);
            entry.surface = nullptr;
        }
    }
    if (entry.texture == nullptr)
        return;
    Modulate(entry.texture, color);
    SDL_RenderCopyF(renderer, entry.texture, nullptr, &to);
}

void UiRenderer::FreePooled(PooledRaster& pooled) {
    if (pooled.texture != nullptr && pooled.generation == RendererGeneration::Current())
        SDL_DestroyTexture(pooled.texture);
    if (pooled.surface != nullptr)
        SDL_FreeSurface(pooled.surface);
    pooled.surface = nullptr;
    pooled.texture = nullptr;
}

void UiRenderer::KeepRaster(TextTexture& entry) {
    bool reusable = !entry.clipped && entry.generation == RendererGeneration::Current() &&
                    (entry.surface != nullptr || entry.texture != nullptr) && !entry.rasterText.empty();
    if (!reusable) {
        entry.Release();
        return;
    }
    if (rasterPool.empty())
        rasterPool.resize(RASTER_POOL_SIZE);
    PooledRaster* slot = &rasterPool.front();
    for (PooledRaster& pooled : rasterPool) {
        if (pooled.surface == nullptr && pooled.texture == nullptr) {
            slot = &pooled;
            break;
        }
        if (pooled.keptAt < slot->keptAt)
            slot = &pooled;
    }
    FreePooled(*slot);
    slot->text = entry.rasterText;
    slot->pixelSize = entry.pixelSize;
    slot->wrapPixels = entry.wrapPixels;
    slot->lineAlignment = entry.lineAlignment;
    slot->bold = entry.bold;
    slot->generation = entry.generation;
    slot->surface = entry.surface;
    slot->texture = entry.texture;
    slot->width = entry.width;
    slot->height = entry.height;
    slot->keptAt = ++rasterClock;
    entry.surface = nullptr;
    entry.texture = nullptr;
}

bool UiRenderer::ReuseRaster(TextTexture& entry, const std::string& text, bool bold) {
    for (PooledRaster& pooled : rasterPool) {
        if ((pooled.surface == nullptr && pooled.texture == nullptr) ||
            pooled.generation != entry.generation || pooled.pixelSize != entry.pixelSize ||
            pooled.wrapPixels != entry.wrapPixels || pooled.lineAlignment != entry.lineAlignment ||
            pooled.bold != bold || pooled.text != text)
            continue;
        // Only a raster that held its whole text was kept, and it still fits the window it is drawn in.
        if (pooled.width > entry.windowWidth || pooled.height > entry.windowHeight)
            continue;
        entry.surface = pooled.surface;
        entry.texture = pooled.texture;
        entry.width = pooled.width;
        entry.height = pooled.height;
        pooled.surface = nullptr;
        pooled.texture = nullptr;
        return true;
    }
    return false;
}

}  // namespace engine
