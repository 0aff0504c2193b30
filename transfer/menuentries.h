#pragma once
// The MenuBytes read back into entries: the one reading of the bytes that the
// listing, the simulator, the simulation window and kerumina-cli share.

#include <array>
#include <cstdint>
#include <vector>

#include "transfer/entry.h"
#include "transfer/menubytes.h"

namespace kerumina {

struct MenuEntry {
    int number = 0;  // from 1 within its RobotMenu, as the listing numbers it
    bool repeatStart = false;
    int action = entry::kNoAction;  // 0..15; numbers the robot does not know are kept
    int conditionClass = entry::kNoCondition;
    // The value byte of every entry but a repeat: tenths of a second, a
    // light-sensor state, or 8 for the sensor reference.
    std::uint8_t conditionValue = 0;
    std::uint8_t repeatCount = 0;  // a repeat entry's value byte
    int calledMenu = -1;           // kMenuSub1 or kMenuSub2 for a sub menu call

    bool isRepeat() const { return action == entry::kRepeat; }
    bool isSensorReference() const {
        return conditionClass == entry::kLight && conditionValue == entry::kSensorReferenceValue;
    }
    friend bool operator==(const MenuEntry&, const MenuEntry&) = default;
};

// One RobotMenu's entries in order. A lone trailing byte (an entry cut in
// half) is no entry.
std::vector<MenuEntry> DecodeMenu(const Bytes& bytes);

// The entries of MenuMain, MenuSub1 and MenuSub2, indexed by kMenuMain..kMenuSub2.
using MenuEntries = std::array<std::vector<MenuEntry>, kMenuCount>;
MenuEntries DecodeMenus(const MenuBytes& menus);

}  // namespace kerumina
