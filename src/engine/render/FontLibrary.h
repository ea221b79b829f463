#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/Math.h"

struct SDL_Surface;

namespace engine {

// The part of a laid-out text block a raster holds, in pixels: at most width x height, placed over the
// block as the text's alignment places its rectangle (row 0 top, 1 middle, 2 bottom; the column is the
// line alignment).
struct TextRasterWindow {
    int width = 16384;
    int height = 16384;
    int row = 0;
};

// The game's fonts: Noto Sans CJK JP, Noto Sans and Noto Sans Thai, tried in that order for every
// character, so any line mixing Japanese, Korean, Chinese, Latin, Vietnamese and Thai draws without boxes.
// Each family comes from the game's own subset where it has the character, and from the full face found
// through fontconfig where it does not (see FaceLookup). Each run of characters that share a font is shaped
// as one piece (HarfBuzz, inside SDL2_ttf). Sizes are pixel heights of the em. A missing font or a character
// no font has costs one warning and falls back, never a crash.
class FontLibrary {
public:
    static constexpr int FACE_COUNT = 3;

    // Safe to call again; false when not one of the fonts was found (text then draws nothing).
    static bool Init();
    static void Shutdown();

    // Extent of the laid-out text, wrapped at wrapWidth pixels (0: only at line breaks). A word wider than
    // a whole line is broken between characters, which brokeWord reports.
    static Vector2 Measure(std::string_view text, int size, bool bold, float wrapWidth,
                           bool* brokeWord = nullptr);
    // Where the last line of the laid-out text starts, in bytes (0 for text of one line).
    static std::size_t LastLineStart(std::string_view text, int size, bool bold, float wrapWidth);
    // Layout stops after this many lines, and a line that is not wrapped after this many pixels: no
    // rectangle shows more, and a value of megabytes must not take a frame.
    static constexpr std::size_t MAX_LINES = 1000;
    static constexpr float MAX_LINE_PIXELS = 32768.0f;

    // The text in white on a transparent ARGB surface (the caller frees it), lines aligned in the block
    // (0 left, 1 centre, 2 right), cut to the window; nullptr for empty text or no fonts.
    static SDL_Surface* Render(std::string_view text, int size, bool bold, float wrapWidth, int lineAlignment,
                               const TextRasterWindow& window = TextRasterWindow());

    // Whether one of the fonts has a glyph for the character.
    static bool HasGlyph(char32_t character);
    // The face used for a character: 0..FACE_COUNT-1, or -1 when no font has it.
    static int FaceFor(char32_t character);
    // Whether that face is drawn from the game's own subset (not from the system's full face).
    static bool IsFromSubset(char32_t character);
    // The font file of a face (the subset's where there is one), or empty when it was not found.
    static std::string GetFacePath(int face, bool bold);

    // What text has cost so far: faces open (a family's weight counts once, whatever its sizes), and
    // whether the line-breaking rules are loaded (the first text with a place to break loads them).
    static int GetOpenFaceCount();
    static bool AreLineBreakRulesLoaded();
    // Runs of one font shaped so far, by measuring or drawing: a short text's raster shapes each once.
    static std::size_t GetShapedRunCount();
};

}  // namespace engine
