#pragma once

#include "engine/Component.h"

namespace engine {

// Space inside a layout group's rectangle, in canvas units.
struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

// Places the active children of its object, in sibling order, each frame before drawing.
class LayoutGroup : public Component {
public:
    const Padding& GetPadding() const { return padding; }
    void SetPadding(const Padding& value) { padding = value; }
    float GetSpacing() const { return spacing; }
    void SetSpacing(float value) { spacing = value; }

    virtual void ApplyLayout() = 0;

    // Lays out every active group in the loaded scenes, parents before children.
    static void LayoutAll();

protected:
    // Counted, so that a frame without a live group (most screens) does not walk the tree to find none.
    void OnEnable() final;
    void OnDisable() final;

private:
    static int live;

    Padding padding;
    float spacing = 0.0f;
};

// Children left to right from the left padding, centred vertically, at their own widths.
class HorizontalLayoutGroup : public LayoutGroup {
public:
    void ApplyLayout() override;
};

// Children top to bottom from the top padding, centred horizontally, at their own heights; with
// SetChildForceExpandWidth they span the width inside the padding.
class VerticalLayoutGroup : public LayoutGroup {
public:
    void SetChildForceExpandWidth(bool value) { expandWidth = value; }
    void ApplyLayout() override;

private:
    bool expandWidth = false;
};

// Children in cells of one size, row by row from the top left, a fixed number of columns per row.
class GridLayoutGroup : public LayoutGroup {
public:
    void SetCellSize(float width, float height) {
        cellWidth = width;
        cellHeight = height;
    }
    void SetColumns(int value) { columns = value < 1 ? 1 : value; }
    void SetGridSpacing(float x, float y) {
        spacingX = x;
        spacingY = y;
    }
    void ApplyLayout() override;

private:
    float cellWidth = 100.0f;
    float cellHeight = 100.0f;
    float spacingX = 0.0f;
    float spacingY = 0.0f;
    int columns = 1;
};

}  // namespace engine
