#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

// What the last frame put on screen against what this one would: every image and text drawn, where it
// landed and a digest of its look, and from the two lists the rectangles where the frames differ.
class DamageTracker {
public:
    // A step longer than any slow motion makes.
    static constexpr float FAR_STEP = 1.0e9f;

    DamageTracker();

    // Starts the record of a frame.
    void Begin() { drawn.clear(); }
    // How a picture shows a move of its right edge alone (a bar that grows, a fill that recharges): its
    // look apart from that edge, and how far left of the edge the change reaches (a rounded corner's
    // radius). Only the strip between the old and the new edge then differs.
    struct RightEdge {
        std::uint64_t lookBesides = 0;
        int reach = 0;
    };

    // One image or text: the area it covers (grown by a margin for rims, cut to the clip) and its look.
    void Note(const void* what, const SDL_FRect& area, std::uint64_t look, const SDL_Rect& clip,
              std::optional<RightEdge> edge = std::nullopt);
    // Ends the record; compares it with the last frame's unless the whole target is redrawn anyway.
    void Finish(bool compare);
    bool HasDamage() const { return !damage.empty(); }
    // Joins touching rectangles and settles for one when too many remain; true when what is left covers
    // so much of the area that redrawing all of it costs no more.
    bool SettleAgainst(long long area);
    // The whole target was redrawn.
    void SetWhole(int width, int height);

    const std::vector<SDL_Rect>& GetDamage() const { return damage; }
    float GetLargestStep() const { return largestStep; }

private:
    struct Drawn {
        std::uintptr_t what;
        std::uintptr_t before;  // the one drawn just before it: a change of order changes the picture
        SDL_Rect bounds;
        std::uint64_t look;
        std::uint64_t lookBesidesRightEdge;
        int rightEdgeReach;  // -1: a change of width is not told apart
    };

    void Compare();
    void Add(const SDL_Rect& rect);
    void Merge();

    std::vector<Drawn> drawn;
    std::vector<Drawn> lastDrawn;
    std::vector<SDL_Rect> damage;
    float largestStep = 0.0f;
};

}  // namespace engine
