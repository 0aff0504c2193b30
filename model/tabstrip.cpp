/*
 * Keeps the hidden flags of a tab control and converts between positions among all tabs and among
 * the shown ones. The stored selection is a shown position, so hiding a tab leaves the number
 * alone but can change which tab it lands on. setSelection() limits it by the count of all tabs,
 * so it may point past the shown ones.
 */
#include "model/tabstrip.h"

#include <algorithm>
#include <utility>

namespace kerumina {

TabStrip::TabStrip(std::vector<std::string> captions) : captions_(std::move(captions)) {}

// The range test comes first because a shift by a negative count, or by 32 or more, is undefined.
bool TabStrip::isHidden(int tab) const { return tab >= 0 && tab < 32 && (hidden_ >> tab) & 1U; }

int TabStrip::shownCount() const {
    int shown = 0;
    for (int tab = 0; tab < count(); ++tab) shown += isHidden(tab) ? 0 : 1;
    return shown;
}

void TabStrip::setSelection(int index) { selection_ = std::clamp(index, 0, std::max(0, count() - 1)); }

void TabStrip::hideTab(int tab) {
    if (tab >= 0 && tab < count()) hidden_ |= 1U << tab;
}

void TabStrip::showTab(int tab) {
    if (tab >= 0 && tab < count()) hidden_ &= ~(1U << tab);
}

// Of three tabs with tab 1 hidden, selection 1 gives tab 2 and selection 2 gives 3, which is
// count().
int TabStrip::absoluteTabIndex() const {
    int position = 0;
    for (int tab = 0; tab < count(); ++tab) {
        if (isHidden(tab)) continue;
        if (position == selection_) return tab;
        ++position;
    }
    return count();
}

int TabStrip::shownPosition(int tab) const {
    if (tab < 0 || tab >= count() || isHidden(tab)) return -1;
    int position = 0;
    for (int t = 0; t < tab; ++t) position += isHidden(t) ? 0 : 1;
    return position;
}

std::string TabStrip::spokenCaption(int tab) const { return SpokenCaption(caption(tab)); }

std::string SpokenCaption(std::string_view caption) {
    // A space between two bytes of multi-byte characters (UTF-8's lead and
    // continuation bytes are all 0x80 and above) joins them.
    const auto wide = [](char c) { return static_cast<unsigned char>(c) >= 0x80; };
    std::string spoken;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == ' ' && i > 0 && i + 1 < caption.size() && wide(caption[i - 1]) && wide(caption[i + 1]))
            continue;
        spoken += caption[i];
    }
    return spoken;
}

}  // namespace kerumina
