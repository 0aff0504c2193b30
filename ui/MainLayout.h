#pragma once
// The main window's client area as designed: where each control stands, its
// size, fonts and colours. Only building and placing: the window connects
// the controls to its commands.

#include <QFont>

#include "model/editorstate.h"
#include "ui/MainControls.h"

class GridView;
class QMainWindow;

// Builds the client area's controls into `controls` (all but the drag panel
// and the grid's cells), coloured.
void BuildMainLayout(QMainWindow* window, const kerumina::EditorState& state, MainControls& controls);
// The colours of the client area, the tabs, the scroll boxes and their grid
// areas (again once the grid is built, so the areas have theirs).
void ApplyMainColours(MainControls& controls);
// The row titles beside the first cells of the main menu's grid.
void PlaceRowTitles(MainControls& controls, const GridView& grid);
// The font of the grid's labels (the palette's time labels' font).
QFont GridLabelFont();
