#pragma once
// What a key means, as one table for both front ends: the keys of the
// palette, the grid and the tabs, and the menus' shortcuts. Keys are named as
// a browser names them ("ArrowLeft", "PageDown", "F2", "Enter", " ", "n").

#include <span>
#include <string_view>

#include "model/keyboard.h"

namespace kerumina {

enum class KeyAction {
    None,
    Move,         // an arrow, Home or End: the focus moves (`nav`)
    StepTab,      // Ctrl+PageDown / Ctrl+PageUp: the next or previous tab (`tabStep`)
    EditValue,    // F2: a time or repeat item's value dialog
    Activate,     // Enter or Space: pick up, or drop what is carried
    Cancel,       // Escape: put the carried item back
    Clear,        // Delete
    ContextMenu,  // the menu key or Shift+F10
    Select,       // Shift+Left / Shift+Right: the selected Steps grow or shrink (`tabStep`: -1 or 1)
    Menu,         // a menu command's shortcut (`menu`: its design name)
};

struct KeyMeaning {
    KeyAction action = KeyAction::None;
    NavKey nav = NavKey::Left;
    int tabStep = 0;
    std::string_view menu;  // for KeyAction::Menu: "New1", "Undo1", ...
};

struct KeyLine {
    std::string_view key;
    bool control = false;
    bool shift = false;
    KeyMeaning meaning;
};

// Every key that means something; Alt held means none of them.
std::span<const KeyLine> KeyTable();
// A letter key is matched whatever its case.
KeyMeaning MeaningOfKey(std::string_view key, bool control, bool shift, bool alt);
// A menu command's shortcuts as a page names them ("Control+Y Control+Shift+Z"); empty for none.
std::string MenuShortcuts(std::string_view menu);

}  // namespace kerumina

namespace kerumina {

// A key on a grid cell: while an item is carried only the moves, Activate
// (drop it) and Cancel work; while none is, Activate and Cancel mean nothing there.
KeyMeaning CellKeyMeaning(const KeyMeaning& key, bool carrying);

// The shown tab a focused tab list goes to on a move key: the arrows one tab
// along (wrapping), Home the first, End the last; -1 for none.
int TabAfterKey(const TabStrip& strip, NavKey key);

}  // namespace kerumina
