#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/FontLibrary.h"
#include "engine/ui/Color.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class GameObject;
class Image;
class Scene;
class Text;
struct TextTexture;

// Draws the active tree of the loaded scenes onto an SDL renderer: sibling order, scale about each
// pivot, group fader alpha, clipping to scroll viewports. Shapes are drawn cheaply — rectangles for the
// middle, cached anti-aliased quarter discs for corners — and each text is rasterized only when it changes.
//
// Each frame it first notes what it would draw (every visible image and text: where, and a digest of how
// it looks) and compares that with the last frame. Only the rectangles where something differs are
// redrawn, and a frame that looks like the last draws nothing, so widgets need not report their changes.
class UiRenderer {
public:
    // With a direct target (the software renderer's own ARGB8888 surface), fills, corners and text are
    // drawn straight into it, which is much faster than SDL's software paths for small pieces.
    explicit UiRenderer(SDL_Renderer* renderer, SDL_Surface* directTarget = nullptr);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Clears to the letterbox colour and draws everything; does not present.
    void Draw();
    // Redraws what changed since the last frame; false, with the target untouched, when nothing did.
    // The redrawn rectangles are GetDamage(), in target pixels.
    bool DrawChanges();
    const std::vector<SDL_Rect>& GetDamage() const { return damage; }
    // How far, in pixels, the farthest-moving edge of anything drawn moved in the last DrawChanges; what
    // came, went or was redrawn whole counts as far. The window slows a slow motion's frames by it.
    float GetLargestStep() const { return largestStep; }
    // The next DrawChanges redraws everything: the target lost its pixels (a new surface, an expose).
    void Invalidate() { everything = true; }
    // Off, any change redraws the whole target: a GPU back buffer keeps nothing from frame to frame.
    void SetPartialRedraw(bool enabled) { partialRedraw = enabled; }
    // The window's surface is made anew when the window changes size.
    void SetDirectTarget(SDL_Surface* target);
    void SetLetterboxColor(const Color& color) { letterbox = color; }

    // Texts rasterized since the renderer was made: a steady frame adds none.
    int GetTextRasterCount() const { return textRasters; }
    // Rasters of texts no longer shown, kept for the next text that shows the same (a list re-labelling its
    // rows as it scrolls); the least recently kept goes first.
    static constexpr std::size_t RASTER_POOL_SIZE = 256;

private:
    struct PooledRaster {
        std::string text;
        int pixelSize = 0;
        int wrapPixels = 0;
        int lineAlignment = 0;
        bool bold = false;
        unsigned generation = 0;
        SDL_Surface* surface = nullptr;
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        unsigned long long keptAt = 0;
    };
    // Moves the entry's raster into the pool, or frees it when it cannot be reused.
    void KeepRaster(TextTexture& entry);
    // Moves a pooled raster of this text into the entry; false when there is none.
    bool ReuseRaster(TextTexture& entry, const std::string& text, bool bold);
    void FreePooled(PooledRaster& pooled);

    // What one image or text put on screen, and a digest of how it looked.
    struct Drawn {
        std::uintptr_t what;
        std::uintptr_t before;  // the one drawn just before it: a change of order changes the picture
        SDL_Rect bounds;
        std::uint64_t look;
    };

    void Record();
    void Note(const void* what, const SDL_FRect& area, std::uint64_t look);
    void CompareWithLastFrame();
    void AddDamage(const SDL_Rect& rect);
    void MergeDamage();
    void DrawRegion(const SDL_Rect* region);
    void DrawScene(const Scene& scene);
    void DrawNode(GameObject& object, const Placement& parent, float alpha);
    void DrawImage(Image& image, const Placement& placement, float alpha);
    void DrawText(Text& text, const Placement& placement, float alpha);
    TextRasterWindow RasterWindow(const SDL_FRect& rect, Vector2 scale, int pixelSize, int row) const;
    void FillRect(const SDL_FRect& rect, SDL_Color color);
    void FillRounded(const SDL_FRect& rect, float radius, SDL_Color color);
    void FillStar(const SDL_FRect& rect, SDL_Color color);
    void FillRadial(const SDL_FRect& rect, bool ellipse, float amount, SDL_Color color);
    void FindOccluders(GameObject& root);
    void FillPixels(const SDL_Rect& pixels, SDL_Color color);
    SDL_Texture* Corner(int radius, int corner);
    SDL_Surface* CornerSurface(int radius, int corner);
    bool PushClip(const SDL_FRect& rect);
    void PopClip(const SDL_Rect& previous, bool hadClip);
    bool Visible(const SDL_FRect& rect) const;

    SDL_Renderer* renderer;
    SDL_Surface* direct;
    Color letterbox = Color::Black();
    std::unordered_map<int, SDL_Texture*> corners;
    std::unordered_map<int, SDL_Surface*> cornerSurfaces;
    std::vector<SDL_Vertex> vertices;
    SDL_Rect clip{};
    bool clipping = false;
    int maskDepth = 0;
    GameObject* background = nullptr;
    std::array<SDL_Rect, 24> occluders{};
    int occluderCount = 0;
    int textRasters = 0;
    std::vector<PooledRaster> rasterPool;
    unsigned long long rasterClock = 0;
    // The largest texture the renderer takes (the software one has no limit of its own).
    int maxTextureWidth = 16384;
    int maxTextureHeight = 16384;

    bool recording = false;
    bool everything = true;
    bool partialRedraw = true;
    std::vector<Drawn> drawn;
    std::vector<Drawn> lastDrawn;
    std::vector<SDL_Rect> damage;
    float largestStep = 0.0f;
    SDL_Rect lastCanvas{};
    int lastWidth = 0;
    int lastHeight = 0;
    Color lastLetterbox = Color::Black();
};

}  // namespace engine
