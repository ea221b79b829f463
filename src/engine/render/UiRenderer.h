#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/ClipStack.h"
#include "engine/render/DamageTracker.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Occluders.h"
#include "engine/render/RasterPool.h"
#include "engine/render/ShapeFills.h"
#include "engine/render/WidgetLook.h"
#include "engine/ui/Color.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class GameObject;
class Image;
class Scene;
class Text;
struct TextTexture;

// Draws the active tree of the loaded scenes onto an SDL renderer: sibling order, scale about each
// pivot, group fader alpha, clipping to scroll viewports. It walks the tree and hands the work to its
// parts: the clip stack, the shape fills, the pool of text rasters, the occluders of the background and
// the damage tracker.
//
// Each frame it first notes what it would draw (every visible image and text: where, and the digest of
// its look) and compares that with the last frame. Only the rectangles where something differs are
// redrawn, and a frame that looks like the last draws nothing, so widgets need not report their changes.
// A look (ImageLook, TextLook) is all that painting reads of a widget, and its digest is made of all of
// it, so whatever changes the picture is compared.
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
    const std::vector<SDL_Rect>& GetDamage() const { return tracker.GetDamage(); }
    // How far, in pixels, the farthest-moving edge of anything drawn moved in the last DrawChanges; what
    // came, went or was redrawn whole counts as far. The window slows a slow motion's frames by it.
    float GetLargestStep() const { return tracker.GetLargestStep(); }
    // The next DrawChanges redraws everything: the target lost its pixels (a new surface, an expose).
    void Invalidate() { everything = true; }
    // Off, any change redraws the whole target: a GPU back buffer keeps nothing from frame to frame.
    void SetPartialRedraw(bool enabled) { partialRedraw = enabled; }
    // The window's surface is made anew when the window changes size.
    void SetDirectTarget(SDL_Surface* target);
    void SetLetterboxColor(const Color& color) { letterbox = color; }

    // Texts rasterized since the renderer was made: a steady frame adds none.
    int GetTextRasterCount() const { return textRasters; }
    static constexpr std::size_t RASTER_POOL_SIZE = RasterPool::SIZE;
    // Texts made ahead stop once the rasters kept for later (no text shows them) hold this much: a stage
    // of many letters on a large window makes the rest as they come, rather than taking tens of megabytes
    // before its first question.
    static constexpr std::size_t PREPARE_BUDGET_BYTES = 8u << 20;

private:
    void Record();
    void DrawRegion(const SDL_Rect* region);
    void DrawScene(const Scene& scene);
    void DrawNode(GameObject& object, const Placement& parent, float alpha);
    void DrawImage(Image& image, const Placement& placement, float alpha);
    void NoteImage(const Image& image, const ImageLook& look);
    void PaintImage(const ImageLook& look, bool isBackground);
    void DrawText(Text& text, const Placement& placement, float alpha);
    // The text's raster, made again when what it shows changed; nullptr when it shows nothing.
    TextTexture* UpdateRaster(Text& text, const Placement& placement, const SDL_FRect& rect);
    static int PixelSize(int fontSize);
    // Rasters the text into the entry as its fields say; false when it draws nothing.
    bool Rasterize(TextTexture& entry, const std::string& text, const TextRasterWindow& window);
    void PrepareAhead(Text& text, const TextTexture& shown, const Placement& placement,
                      const SDL_FRect& rect);
    void PaintText(const TextLook& look);
    TextRasterWindow RasterWindow(const SDL_FRect& rect, Vector2 scale, int pixelSize, int row) const;

    SDL_Renderer* renderer;
    SDL_Surface* direct;
    Color letterbox = Color::Black();
    ClipStack clips;
    ShapeFills fills;
    RasterPool rasters;
    Occluders occluders;
    DamageTracker tracker;
    GameObject* background = nullptr;
    int textRasters = 0;
    bool preparedThisFrame = false;
    // The largest texture the renderer takes (the software one has no limit of its own).
    int maxTextureWidth = 16384;
    int maxTextureHeight = 16384;

    bool everything = true;
    bool partialRedraw = true;
    SDL_Rect lastCanvas{};
    int lastWidth = 0;
    int lastHeight = 0;
    Color lastLetterbox = Color::Black();
};

}  // namespace engine
