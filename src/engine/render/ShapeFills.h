#pragma once

#include <SDL.h>

#include <unordered_map>
#include <vector>

namespace engine {

// The shapes the renderer fills: whole-pixel rectangles, rounded ones from cached anti-aliased quarter
// discs, stars and radial sweeps. With a direct target (the software renderer's own ARGB8888 surface)
// rectangles and corners go straight into its pixels, inside the clip given.
class ShapeFills {
public:
    explicit ShapeFills(SDL_Renderer* renderer);
    ~ShapeFills();
    ShapeFills(const ShapeFills&) = delete;
    ShapeFills& operator=(const ShapeFills&) = delete;

    void SetDirectTarget(SDL_Surface* target) { direct = target; }
    SDL_Surface* GetDirectTarget() const { return direct; }
    // Frees the cached corners; the renderer does so while its textures are still its own.
    void Release();

    void Rect(const SDL_FRect& rect, SDL_Color color, const SDL_Rect& clip);
    void Pixels(const SDL_Rect& pixels, SDL_Color color, const SDL_Rect& clip);
    // Into the direct target, leaving out the rectangles that something opaque will cover anyway.
    void Around(const SDL_Rect& pixels, SDL_Color color, const SDL_Rect& clip, const SDL_Rect* occluders,
                int occluderCount);
    void Rounded(const SDL_FRect& rect, float radius, SDL_Color color, const SDL_Rect& clip);
    void Star(const SDL_FRect& rect, SDL_Color color);
    void Radial(const SDL_FRect& rect, bool ellipse, float amount, SDL_Color color);

private:
    SDL_Texture* Corner(int radius, int corner);
    SDL_Surface* CornerSurface(int radius, int corner);

    SDL_Renderer* renderer;
    SDL_Surface* direct = nullptr;
    std::unordered_map<int, SDL_Texture*> corners;
    std::unordered_map<int, SDL_Surface*> cornerSurfaces;
    std::vector<SDL_Vertex> vertices;
};

}  // namespace engine
