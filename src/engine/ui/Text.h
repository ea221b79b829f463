#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/ui/Graphic.h"

namespace engine {

struct TextTexture;

// Where text sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

enum class FontStyle { Normal, Bold };

// A UTF-8 string in any script the fonts cover, laid out in the object's rectangle: aligned nine ways,
// wrapped at the rectangle's width (unless wrapping is off), and with best fit the largest whole size
// between the minimum and maximum at which it fits the rectangle. Sizes are in canvas units.
class Text final : public Graphic {
public:
    Text();
    ~Text() override;

    const std::string& GetText() const { return text; }
    void SetText(std::string value);
    int GetFontSize() const { return fontSize; }
    void SetFontSize(int value);
    FontStyle GetFontStyle() const { return fontStyle; }
    void SetFontStyle(FontStyle value);
    TextAnchor GetAlignment() const { return alignment; }
    void SetAlignment(TextAnchor value);
    bool GetWrap() const { return wrap; }
    void SetWrap(bool value);

    bool GetResizeTextForBestFit() const { return bestFit; }
    void SetResizeTextForBestFit(bool value);
    int GetResizeTextMinSize() const { return bestFitMin; }
    void SetResizeTextMinSize(int value);
    int GetResizeTextMaxSize() const { return bestFitMax; }
    void SetResizeTextMaxSize(int value);
    // The size the text is drawn at: the best fit for the current rectangle, or the font size.
    int GetFontSizeUsedForBestFit() const;
    // The size another string would be drawn at in this text's place.
    int GetFontSizeUsedForBestFit(const std::string& other) const;

    // The text's extent at a size, in canvas units, wrapped at this width (0: no wrapping). A word wider
    // than the width is broken between characters, which brokeWord reports.
    static Vector2 Measure(const std::string& text, int size, FontStyle style, float wrapWidth,
                           bool* brokeWord = nullptr);
    // The size of the laid-out text in this rectangle, at the size it is drawn at.
    Vector2 GetPreferredSize() const;

    // A counter (a clock's tenths) shows each of its texts once: the renderer frees a raster it replaces at
    // once, for the next one to take the same memory, rather than keeping it for a text that shows the same.
    bool IsCounter() const { return counter; }
    void SetCounter(bool value) { counter = value; }

    // Strings this text will show later (a stage's letters, given as its screen opens): the renderer makes
    // their rasters ahead, one a frame while the text is drawn, so that showing one later rasterizes
    // nothing and takes no memory the program did not hold already.
    void PrepareTexts(std::vector<std::string> texts) { toPrepare = std::move(texts); }
    // What is left to make ahead; the renderer takes from it.
    std::vector<std::string>& TextsToPrepare() { return toPrepare; }

    // Grows whenever what the text looks like (besides colour) changes; the renderer's cache keys on it.
    unsigned GetVersion() const { return version; }
    // The renderer's texture for this text.
    std::shared_ptr<TextTexture>& RenderCache() { return renderCache; }

private:
    void Changed() { ++version; }
    // The largest size between the limits at which the value fits the rectangle's size.
    int BestFit(const std::string& value, Vector2 size) const;

    std::string text;
    int fontSize = 44;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool bestFit = false;
    bool counter = false;
    int bestFitMin = 10;
    int bestFitMax = 40;
    unsigned version = 1;

    // Best fit is a search; remember the answer for the inputs it came from.
    mutable unsigned fitVersion = 0;
    mutable Vector2 fitSize;
    mutable int fitResult = 0;

    std::shared_ptr<TextTexture> renderCache;
    std::vector<std::string> toPrepare;
};

}  // namespace engine
