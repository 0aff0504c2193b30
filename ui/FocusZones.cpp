/*
 * Maps a widget to its focus zone and a zone to its control, and lists the zones a Tab press tries
 * in turn, using the FocusZone values as positions on a ring.
 */
#include "ui/FocusZones.h"

#include <QWidget>

#include "ui/transfer/TransferPanel.h"
#include "ui/widgets/FlatImage.h"
#include "ui/widgets/FlatScrollbar.h"
#include "ui/widgets/FlatTab.h"
#include "ui/widgets/GridScrollBox.h"

std::optional<FocusZone> ZoneOf(const MainControls& c, const QWidget* widget) {
    if (!widget) return std::nullopt;
    for (const FlatImage* item : c.palette.items)
        if (widget == item) return FocusZone::Palette;
    for (const GridScrollBox* box : c.ScrollBoxes)
        if (box->isAncestorOf(widget)) return FocusZone::Grid;
    for (const FocusZone zone : {FocusZone::PaletteTabs, FocusZone::MenuTabs, FocusZone::GridBar, FocusZone::TransferBar})
        if (widget == ZoneControl(c, zone)) return zone;
    return std::nullopt;
}

QWidget* ZoneControl(const MainControls& c, FocusZone zone) {
    switch (zone) {
    case FocusZone::PaletteTabs: return c.FlatTab1;
    case FocusZone::MenuTabs: return c.FlatTab2;
    case FocusZone::GridBar: return c.FlatScrollbar1;
    case FocusZone::TransferBar: return c.FlatPanel3->FlatScrollbar2;
    case FocusZone::Palette:
    case FocusZone::Grid: return nullptr;
    }
    return nullptr;
}

std::array<FocusZone, kFocusZoneCount> ZonesFrom(std::optional<FocusZone> from, bool next) {
    // From outside every zone, start is 5 going forward and 0 going back, so the first step lands
    // on 0 or 5.
    const int start = from ? static_cast<int>(*from) : (next ? kFocusZoneCount - 1 : 0);
    std::array<FocusZone, kFocusZoneCount> zones{};
    // i runs up to the count, so the zone started from comes last. Going back from 0, (-1 % 6 + 6)
    // % 6 gives 5, as a C++ remainder keeps the minus sign.
    for (int i = 1; i <= kFocusZoneCount; ++i)
        zones[static_cast<std::size_t>(i - 1)] =
            static_cast<FocusZone>(((start + (next ? i : -i)) % kFocusZoneCount + kFocusZoneCount) % kFocusZoneCount);
    return zones;
}
