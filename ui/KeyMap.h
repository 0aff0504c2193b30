#pragma once
// What a key means to the palette and the grid: the core's table
// (model/keymap.h), read with Qt's key codes. The menus' shortcuts are their
// actions' own here, so a key of the table that commands a menu means nothing.

#include "model/keymap.h"

class QKeyEvent;

using kerumina::KeyAction;
using kerumina::KeyMeaning;

KeyMeaning MeaningOfKey(const QKeyEvent* event);
