#pragma once
// The main window's Tab order: palette tabs, palette, menu tabs, grid, grid
// bar, transfer-position bar. Which zone a widget is in, and the zones
// Tab and Shift+Tab try from a zone.

#include <array>
#include <optional>

#include "ui/MainControls.h"

enum class FocusZone { PaletteTabs, Palette, MenuTabs, Grid, GridBar, TransferBar };
inline constexpr int kFocusZoneCount = 6;

std::optional<FocusZone> ZoneOf(const MainControls& controls, const QWidget* widget);
// The one control of a tab or bar zone; null for the palette and the grid,
// whose focus is the session's item or cell.
QWidget* ZoneControl(const MainControls& controls, FocusZone zone);
// Every zone once, in the order Tab (next) or Shift+Tab tries them from `from`
// (from outside every zone: from the first or the last).
std::array<FocusZone, kFocusZoneCount> ZonesFrom(std::optional<FocusZone> from, bool next);
