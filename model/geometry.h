#pragma once
// Places and sizes of the grid, in unscrolled scroll-box coordinates. Step s
// starts 71 pixels after Step s - 1 (a 57-pixel cell, 21 in, 7 back).

namespace kerumina {

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    constexpr int right() const { return left + width; }    // one past the last column
    constexpr int bottom() const { return top + height; }   // one past the last row
    // left <= x < right and top <= y < bottom
    constexpr bool contains(int x, int y) const { return x >= left && x < right() && y >= top && y < bottom(); }
    constexpr Rect translated(int dx, int dy) const { return {left + dx, top + dy, width, height}; }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// The three rows of a RobotMenu's grid, top to bottom.
enum class Row : int { Marker = 1, Action = 2, Condition = 3 };

namespace grid {
inline constexpr int kMarkerWidth = 29;
inline constexpr int kMarkerHeight = 28;
inline constexpr int kCellWidth = 57;
inline constexpr int kCellHeight = 56;
inline constexpr int kStepPitch = 71;
inline constexpr int kMarkerTop = 10;
inline constexpr int kActionTop = 48;
inline constexpr int kConditionTop = 114;
inline constexpr int kValueLabelDw = -3;  // a 28-pixel label ...
inline constexpr int kValueLabelDy = -1;  // ... whose bottom sits 3 pixels above the cell's bottom
inline constexpr int kDefaultLabelHeight = 13;  // one line of the grid's 11-pixel font

// The scroll boxes inside the menu tab control, and the part of them above the
// flat scroll bar that lies over their bottom 17 pixels.
inline constexpr int kBoxWidth = 623;
inline constexpr int kBoxHeight = 215;
inline constexpr int kFlatScrollbarHeight = 17;
inline constexpr int kScrollbarOffset = 570;  // scroll bar maximum = horizontal range - 570

constexpr int StepX(int s) { return 10 + kStepPitch * s; }
constexpr Rect MarkerCellRect(int s) { return {StepX(s), kMarkerTop, kMarkerWidth, kMarkerHeight}; }
constexpr Rect ActionCellRect(int s) { return {StepX(s) + 21, kActionTop, kCellWidth, kCellHeight}; }
constexpr Rect ConditionCellRect(int s) { return {StepX(s) + 21, kConditionTop, kCellWidth, kCellHeight}; }
// The cell of `row` at position s; a value outside the enum is taken as the condition row.
constexpr Rect CellRect(Row row, int s) {
    switch (row) {
    case Row::Marker:
        return MarkerCellRect(s);
    case Row::Action:
        return ActionCellRect(s);
    case Row::Condition:
        break;
    }
    return ConditionCellRect(s);
}
// The filler that hides MenuMain's 25th MarkerCell, one pixel round it.
constexpr Rect MarkerFillerRect() { return {MarkerCellRect(24).left - 1, MarkerCellRect(24).top - 1, 31, 30}; }
constexpr Rect StepLabelRect(int s, int labelHeight) {
    return {StepX(s) + 35, kMarkerTop + (kMarkerHeight - labelHeight) / 2, kMarkerWidth, labelHeight};
}
// Horizontal range of a scroll box: the right edge of its rightmost visible control.
constexpr int MainMenuRange() { return MarkerFillerRect().right(); }       // 1744
constexpr int SubMenuRange() { return ConditionCellRect(7).right(); }      // 585
}  // namespace grid

// Puts a label at the bottom edge of an image: right-aligned text, width
// 31 + dw, left on the image's left, top = image bottom - label height - 2 + dy.
constexpr Rect PlaceValueLabel(const Rect& cell, int labelHeight, int dw, int dy) {
    return {cell.left, cell.top + cell.height - labelHeight - 2 + dy, 31 + dw, labelHeight};
}

}  // namespace kerumina
