#pragma once
// The editor's own cursor table: id 35 is the drag cursor (a black arrow),
// id 36 the palette cursor (a white arrow); both have their hot spot at the
// top-left corner.

#include <QCursor>

inline constexpr int kDragCursor = 35;
inline constexpr int kPaletteCursor = 36;

// Loads both cursors from the compiled-in artwork; runs once at start-up.
void LoadCursors();
// The cursor registered under an id; the plain arrow for an unknown id.
QCursor ScreenCursor(int id);
