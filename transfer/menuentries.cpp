/*
 * Splits each menu's byte pairs into MenuEntry values, using the entry helpers for the first byte
 * and resolving sub menu calls to menu indices.
 */
#include "transfer/menuentries.h"

namespace kerumina {
namespace {

int CalledMenu(int action) {
    if (action == entry::kSub1Call) return kMenuSub1;
    if (action == entry::kSub2Call) return kMenuSub2;
    return -1;
}

}  // namespace

std::vector<MenuEntry> DecodeMenu(const Bytes& bytes) {
    std::vector<MenuEntry> entries;
    entries.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const std::uint8_t first = bytes[i];
        const std::uint8_t value = bytes[i + 1];
        // Starts from the defaults each round, so whichever of conditionValue and repeatCount does
        // not receive the value byte stays 0.
        MenuEntry e;
        // Entries without an action are numbered too, which keeps the numbers equal to the
        // listing's.
        e.number = static_cast<int>(entries.size()) + 1;
        e.repeatStart = entry::StartsRepeat(first);
        e.action = entry::ActionOf(first);
        e.conditionClass = entry::ClassOf(first);
        (e.isRepeat() ? e.repeatCount : e.conditionValue) = value;
        e.calledMenu = CalledMenu(e.action);
        entries.push_back(e);
    }
    return entries;
}

MenuEntries DecodeMenus(const MenuBytes& menus) {
    return {DecodeMenu(menus.main), DecodeMenu(menus.sub1), DecodeMenu(menus.sub2)};
}

}  // namespace kerumina
