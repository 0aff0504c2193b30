/*
 * Looks key presses up in one fixed table and reads the same table backwards to spell out a menu
 * command's shortcuts. A press goes through MeaningOfKey first; on a grid cell, CellKeyMeaning
 * then drops the meanings that do not fit with an item being carried or not. TabAfterKey serves a
 * focused tab list, leaving the wrapping to StepTabSelection. Nothing here keeps state, so each
 * answer depends on the arguments and the constant table alone.
 */
#include "model/keymap.h"

#include <array>
#include <string>

namespace kerumina {

namespace {

KeyMeaning Move(NavKey nav) { return {KeyAction::Move, nav}; }
KeyMeaning Act(KeyAction action) { return {action}; }
// NavKey::Left and 0 only fill the places before `menu`; they mean nothing for KeyAction::Menu.
KeyMeaning Command(std::string_view menu) { return {KeyAction::Menu, NavKey::Left, 0, menu}; }

// Both modifiers must match exactly, so "s" needs one line for Control and another for
// Control+Shift. The order of lines sharing a command is the order MenuShortcuts lists them in.
// Letters stand in lower case, which MenuShortcuts relies on.
const std::array kKeys{
    KeyLine{"ArrowLeft", false, false, Move(NavKey::Left)},
    KeyLine{"ArrowRight", false, false, Move(NavKey::Right)},
    KeyLine{"ArrowUp", false, false, Move(NavKey::Up)},
    KeyLine{"ArrowDown", false, false, Move(NavKey::Down)},
    KeyLine{"Home", false, false, Move(NavKey::Home)},
    KeyLine{"End", false, false, Move(NavKey::End)},
    KeyLine{"PageDown", true, false, {KeyAction::StepTab, NavKey::Left, 1}},
    KeyLine{"PageUp", true, false, {KeyAction::StepTab, NavKey::Left, -1}},
    KeyLine{"F2", false, false, Act(KeyAction::EditValue)},
    KeyLine{"Enter", false, false, Act(KeyAction::Activate)},
    KeyLine{" ", false, false, Act(KeyAction::Activate)},
    KeyLine{"Escape", false, false, Act(KeyAction::Cancel)},
    KeyLine{"Delete", false, false, Act(KeyAction::Clear)},
    KeyLine{"ContextMenu", false, false, Act(KeyAction::ContextMenu)},
    KeyLine{"F10", false, true, Act(KeyAction::ContextMenu)},
    KeyLine{"ArrowLeft", false, true, {KeyAction::Select, NavKey::Left, -1}},
    KeyLine{"ArrowRight", false, true, {KeyAction::Select, NavKey::Left, 1}},
    KeyLine{"n", true, false, Command("New1")},
    KeyLine{"o", true, false, Command("Open1")},
    KeyLine{"s", true, false, Command("Save1")},
    KeyLine{"s", true, true, Command("Close1")},
    KeyLine{"p", true, false, Command("Print1")},
    KeyLine{"q", true, false, Command("Exit1")},
    KeyLine{"z", true, false, Command("Undo1")},
    KeyLine{"y", true, false, Command("Redo1")},
    KeyLine{"z", true, true, Command("Redo1")},
    KeyLine{"x", true, false, Command("Cut1")},
    KeyLine{"c", true, false, Command("Copy1")},
    KeyLine{"v", true, false, Command("Paste1")},
    KeyLine{"d", true, false, Command("Duplicate1")},
    KeyLine{"F5", false, false, Command("DataSend1")},
    KeyLine{"t", true, false, Command("DataSend1")},
    KeyLine{"F1", false, false, Command("Usage1")},
};

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Named keys must match exactly; single characters match without regard to ASCII case, since with
// Shift held a browser reports "S" and the table has "s".
bool SameKey(std::string_view line, std::string_view key) {
    if (line.size() != 1 || key.size() != 1) return line == key;
    return Lower(line[0]) == Lower(key[0]);
}

}  // namespace

std::span<const KeyLine> KeyTable() { return kKeys; }

// A modifier the line does not name spoils the match: Control+ArrowLeft finds no line and gives
// KeyAction::None.
KeyMeaning MeaningOfKey(std::string_view key, bool control, bool shift, bool alt) {
    if (alt) return {};
    for (const KeyLine& line : kKeys)
        if (SameKey(line.key, key) && line.control == control && line.shift == shift) return line.meaning;
    return {};
}

// Collects every line of the command in table order: "DataSend1" gives "F5 Control+T".
std::string MenuShortcuts(std::string_view menu) {
    std::string keys;
    for (const KeyLine& line : kKeys) {
        if (line.meaning.action != KeyAction::Menu || line.meaning.menu != menu) continue;
        if (!keys.empty()) keys += ' ';
        if (line.control) keys += "Control+";
        if (line.shift) keys += "Shift+";
        // The offset turns 'z' into 'Z' and holds for lower-case letters only, so a one-character
        // key of a Menu line must be one. Longer names such as "F5" are copied unchanged.
        keys +=
            line.key.size() == 1 ? std::string(1, static_cast<char>(line.key[0] - 'a' + 'A')) : std::string(line.key);
    }
    return keys;
}

int TabAfterKey(const TabStrip& strip, NavKey key) {
    switch (key) {
    case NavKey::Left:
    case NavKey::Up:
        return StepTabSelection(strip, -1);
    case NavKey::Right:
    case NavKey::Down:
        return StepTabSelection(strip, 1);
    case NavKey::Home:
        return strip.shownCount() > 0 ? 0 : -1;
    // With no shown tab this is 0 - 1 = -1, already the value for none.
    case NavKey::End:
        return strip.shownCount() - 1;
    }
    return -1;
}

KeyMeaning CellKeyMeaning(const KeyMeaning& key, bool carrying) {
    switch (key.action) {
    case KeyAction::Move:
        return key;
    case KeyAction::Activate:
    case KeyAction::Cancel:
        return carrying ? key : KeyMeaning{};
    case KeyAction::Clear:
    case KeyAction::ContextMenu:
    case KeyAction::StepTab:
    case KeyAction::Select:
        return carrying ? KeyMeaning{} : key;
    // EditValue and Menu end here as well, so they come back as None whether or not an item is
    // carried.
    default:
        return {};
    }
}

}  // namespace kerumina
