/*
 * Stores a text's settings and works out the size it is drawn at. The setters clamp sizes to at
 * least 1 and bump the version only when a value really changes, so setting the same value again
 * keeps the remembered fit valid. Best fit searches whole sizes by measuring through the installed
 * UI resources, and the preferred size is measured at the size that search gives.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/UiResources.h"

namespace engine {

Text::Text() = default;

Text::~Text() = default;

void Text::SetText(std::string value) {
    if (value == text)
        return;
    text = std::move(value);
    Changed();
}

void Text::SetFontSize(int value) {
    value = std::max(1, value);
    if (value != fontSize) {
        fontSize = value;
        Changed();
    }
}

void Text::SetFontStyle(FontStyle value) {
    if (value != fontStyle) {
        fontStyle = value;
        Changed();
    }
}

void Text::SetAlignment(TextAnchor value) {
    if (value != alignment) {
        alignment = value;
        Changed();
    }
}

void Text::SetWrap(bool value) {
    if (value != wrap) {
        wrap = value;
        Changed();
    }
}

void Text::SetResizeTextForBestFit(bool value) {
    if (value != bestFit) {
        bestFit = value;
        Changed();
    }
}

void Text::SetResizeTextMinSize(int value) {
    value = std::max(1, value);
    if (value != bestFitMin) {
        bestFitMin = value;
        Changed();
    }
}

void Text::SetResizeTextMaxSize(int value) {
    value = std::max(1, value);
    if (value != bestFitMax) {
        bestFitMax = value;
        Changed();
    }
}

Vector2 Text::Measure(const std::string& text, int size, FontStyle style, float wrapWidth, bool* brokeWord) {
    IUiResources* resources = IUiResources::Get();
    if (resources == nullptr) {
        if (brokeWord != nullptr)
            *brokeWord = false;
        return Vector2::Zero();
    }
    return resources->MeasureText(text, size, style == FontStyle::Bold, wrapWidth, brokeWord);
}

int Text::GetFontSizeUsedForBestFit() const {
    if (!bestFit)
        return fontSize;
    Vector2 size = GetRectTransform().GetSize();
    // The version starts at 1 and fitVersion at 0, so the first call always searches. The
    // rectangle is compared separately because resizing it does not bump the version.
    if (fitVersion != version || !(fitSize == size)) {
        fitResult = BestFit(text, size);
        fitVersion = version;
        fitSize = size;
    }
    return fitResult;
}

int Text::GetFontSizeUsedForBestFit(const std::string& other) const {
    if (!bestFit)
        return fontSize;
    // Only this text's own string has a remembered answer; another string is searched afresh on
    // each call and leaves that answer alone.
    if (other == text)
        return GetFontSizeUsedForBestFit();
    return BestFit(other, GetRectTransform().GetSize());
}

int Text::BestFit(const std::string& value, Vector2 size) const {
    // With a minimum above the maximum, the maximum wins: limits 50 and 40 search from 40 to 40.
    int low = std::min(bestFitMin, bestFitMax);
    int high = bestFitMax;
    float wrapWidth = wrap ? size.x : 0.0f;
    // Breaking a word in two does not count as fitting: a smaller size that keeps words whole is better.
    auto fits = [&](int candidate) {
        bool brokeWord = false;
        Vector2 extent = Measure(value, candidate, fontStyle, wrapWidth, &brokeWord);
        return !brokeWord && extent.x <= size.x + 0.5f && extent.y <= size.y + 0.5f;
    };
    // The largest size that fits; the minimum when none does. Most texts fit at their largest size, which
    // one measure settles (and spares the font library opening every size of the search).
    int best = low;
    if (fits(high)) {
        best = high;
        // Empties the range, so the loop below is skipped.
        low = high + 1;
    } else {
        --high;
    }
    // Halving relies on larger sizes not fitting once a smaller one fails. With limits 10 and 40
    // and 40 too large, it tries 24 next, then 32 if 24 fits or 16 if not.
    while (low <= high) {
        int mid = (low + high) / 2;
        if (fits(mid)) {
            best = mid;
            low = mid + 1;
        } else {
            high = mid - 1;
        }
    }
    return best;
}

Vector2 Text::GetPreferredSize() const {
    float wrapWidth = wrap ? GetRectTransform().GetSize().x : 0.0f;
    return Measure(text, GetFontSizeUsedForBestFit(), fontStyle, wrapWidth);
}

}  // namespace engine
