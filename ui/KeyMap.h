#pragma once
// What a key means to the palette and the grid, as one table. The window
// runs the meaning as the same session command as its mouse twin.

#include "model/keyboard.h"

class QKeyEvent;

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
};

struct KeyMeaning {
    KeyAction action = KeyAction::None;
    kerumina::NavKey nav = kerumina::NavKey::Left;
    int tabStep = 0;
};

KeyMeaning MeaningOfKey(const QKeyEvent* event);
