#pragma once
// The two pages of the palette with their 27 draggable items, the time
// labels, the repeat count label, the headings and the frames.

#include <QPoint>
#include <QWidget>
#include <array>

#include "model/editorstate.h"
#include "model/palette.h"

class FlatImage;
class QLabel;

struct PalettePages {
    std::array<QWidget*, 2> pages{};  // FlatPanel1 (basic), FlatPanel2 (advanced)
    // In the order of kPaletteItems.
    std::array<FlatImage*, kerumina::kPaletteItemCount> items{};
    std::array<QLabel*, kerumina::kTimePresetCount> timeLabels{};  // Label73 .. Label81
    QLabel* repeatLabel = nullptr;                                  // Label154
};

// Builds both pages inside `tabControl` at the page place (31,1 623 x 239).
PalettePages BuildPalettePages(QWidget* tabControl, const kerumina::EditorState& state);

// The two sorts of control a palette page holds by number.
enum class PaletteControl { FlatImage, Label };

// The first direct child of page `page` (kerumina::kBasicPage or
// kerumina::kAdvancedPage) named "FlatImage<number>" or "Label<number>", or null.
QWidget* FindPaletteControl(const PalettePages& pages, int page, int number, PaletteControl control);

// Captions of the time labels and the repeat label from the state.
void SyncPaletteLabels(const PalettePages& pages, const kerumina::EditorState& state);
