#pragma once
// Where the main window's parts lie in its client area, as designed (both
// front ends place their controls by these; the grid's cells are geometry.h's,
// the palette items' palette.h's).

#include <array>

#include "model/geometry.h"

namespace kerumina::windowlayout {

inline constexpr int kClientWidth = 901;
inline constexpr int kClientHeight = 507;

inline constexpr Rect kTransferPanel{6, 4, 218, 491};

// The palette's tab control (FlatTab1) with its tabs on the left; its height
// is fitted to the two tabs once they are made (FittedPaletteTabsHeight).
inline constexpr Rect kPaletteTabs{232, 4, 655, 241};
inline constexpr int kPaletteTabWidth = 30;
inline constexpr int kPaletteTabSpacing = 1;
constexpr int PaletteTabHeight() { return (kPaletteTabs.height - kPaletteTabSpacing) / 2; }
constexpr int FittedPaletteTabsHeight() { return kPaletteTabSpacing + 2 * PaletteTabHeight() + 1; }
// A page of the palette inside its tab control; the items lie in page coordinates.
inline constexpr Rect kPalettePage{31, 1, 623, 239};
constexpr Rect PaletteTabRect(int tab) {
    return {0, tab * (PaletteTabHeight() + kPaletteTabSpacing), kPalettePage.left, PaletteTabHeight()};
}
// Where a palette page's top left corner lies in the client area.
inline constexpr int kPageLeft = kPaletteTabs.left + kPalettePage.left;
inline constexpr int kPageTop = kPaletteTabs.top + kPalettePage.top;
// The basic page's three headings (top left corners) and the advanced page's three frames.
inline constexpr std::array<std::array<int, 2>, 3> kHeadings{{{80, 16}, {272, 16}, {440, 16}}};
inline constexpr std::array<Rect, 3> kShapes{{{51, 66, 177, 97}, {243, 66, 177, 97}, {435, 66, 94, 97}}};
// The repeat count sits 9 pixels higher on its item than a time on a time item.
inline constexpr int kTimeLabelDy = 0;
inline constexpr int kRepeatLabelDy = -9;

// The menus' tab control (FlatTab2) with its tabs on top, and the three
// scroll boxes lying on one place inside it.
inline constexpr Rect kMenuTabs{263, 261, 625, 237};
inline constexpr int kMenuTabHeight = 20;
inline constexpr Rect kScrollBox{1, 21, grid::kBoxWidth, grid::kBoxHeight};
inline constexpr int kBoxLeft = kMenuTabs.left + kScrollBox.left;  // in the client area
inline constexpr int kBoxTop = kMenuTabs.top + kScrollBox.top;
// It lies over the bottom 17 pixels of the scroll boxes.
inline constexpr Rect kGridScrollbar{264, 480, 622, 17};

// The row titles left of the boxes, level with MenuMain's first cells.
inline constexpr int kRowTitleLeft = 232;
inline constexpr int kRowTitleWidth = 29;
inline constexpr std::array<int, 3> kRowTitleHeights{29, 57, 58};
constexpr Rect RowTitleRect(Row row) {
    const int r = static_cast<int>(row) - 1;
    return {kRowTitleLeft, kBoxTop + grid::CellRect(row, 0).top, kRowTitleWidth,
            kRowTitleHeights[static_cast<std::size_t>(r)]};
}

// Colours as 0xRRGGBB: the client area, the palette, its unselected tabs, the
// menus' tab control, its unselected tabs, each RobotMenu's box, the transfer panel.
inline constexpr unsigned kClientColour = 0xe6e6e6;
inline constexpr unsigned kPaletteColour = 0xe8f2eb;
inline constexpr unsigned kPaletteTabColour = 0xd5e9db;
inline constexpr unsigned kMenuTabsColour = 0xd2e5fd;
inline constexpr unsigned kMenuTabColour = 0x96cefd;
inline constexpr std::array<unsigned, 3> kMenuColours{0xc9e5fd, 0x96cefd, 0x64b7fd};
inline constexpr unsigned kTransferPanelColour = 0xfdfbda;

}  // namespace kerumina::windowlayout
