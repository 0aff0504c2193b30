/*
 * Turns the editor's state into screen-reader texts and puts them on the palette, grid and tab
 * widgets. The wording comes from readerwords; the functions here convert it and decide which
 * widget gets it. SyncAccessibleNames is the full pass and finishes the grid through
 * SyncCellDescriptions, which can also be called alone. Names and descriptions are compared before
 * they are set, so a second pass over an unchanged state sets none of them again.
 */
#include "ui/AccessibleNames.h"

#include "model/palette.h"
#include "transfer/readerwords.h"
#include "ui/widgets/FlatImage.h"
#include "ui/widgets/FlatTab.h"
#include "ui/GridView.h"
#include "ui/PalettePages.h"
#include "ui/widgets/TntLabel.h"

using namespace kerumina;

namespace {

QString Words(const std::string& utf8) { return QString::fromStdString(utf8); }

// Sets a widget's name and description where they differ. Qt announces each
// change itself (NameChanged, DescriptionChanged through
// QAccessible::updateAccessibility), so an unchanged widget stays quiet.
void Apply(QWidget* widget, const QString& name, const QString& description) {
    // A missing widget is passed over, so callers can hand in null pointers.
    if (!widget) return;
    if (widget->accessibleName() != name) widget->setAccessibleName(name);
    if (widget->accessibleDescription() != description) widget->setAccessibleDescription(description);
}

// The selected tab's caption as the name, every shown tab in the description;
// the tabs themselves are told as children of the control (FlatTabAccessible).
void ApplyTabs(FlatTab* tabs, const TabStrip& strip, const char* what) {
    // Checked here as well as in Apply, because announceChanges() is called on the pointer first.
    if (!tabs) return;
    tabs->announceChanges();
    Apply(tabs, Words(readerwords::SelectedTab(strip)), Words(readerwords::TabsDescription(strip, what)));
}

}  // namespace

QString PaletteItemAccessibleName(const EditorState& state, int item) {
    return Words(readerwords::PaletteItem(state, item));
}

QString CellAccessibleName(const EditorState& state, CellRef cell) { return Words(readerwords::Cell(state, cell)); }

QString ValueLabelAccessibleName(const EditorState& state, int menu, int step) {
    return Words(readerwords::ValueLabel(state, menu, step));
}

QString CarryDescription(const EditorState& state, const KeyboardState& keys, CellRef cell) {
    return Words(readerwords::Carry(state, keys, cell));
}

void SyncCellDescriptions(const EditorState& state, const GridView& grid, const KeyboardState& keys) {
    // The carry text replaces the usual one instead of joining it, and an empty carry text is the
    // sign to fall back. Once nothing is carried any more, the next call therefore brings the
    // usual text back.
    const auto described = [&](CellRef cell, const QString& usual) {
        const QString carry = CarryDescription(state, keys, cell);
        return carry.isEmpty() ? usual : carry;
    };
    for (int m = 0; m < kMenuCount; ++m) {
        const GridMenu& cells = grid.menu(m);
        const RobotMenu& menu = state.menus[static_cast<std::size_t>(m)];
        // Markers and steps are bounded by the menu's own separate counts; cells beyond them keep
        // whatever description they had.
        for (int i = 0; i < menu.markerCount; ++i) {
            QWidget* cell = cells.markerCells[static_cast<std::size_t>(i)];
            const QString text = described({m, Row::Marker, i}, Words(readerwords::CellDescription(Row::Marker)));
            if (cell && cell->accessibleDescription() != text) cell->setAccessibleDescription(text);
        }
        for (int s = 0; s < menu.stepCount; ++s) {
            const auto i = static_cast<std::size_t>(s);
            const QString action = described({m, Row::Action, s}, Words(readerwords::CellDescription(Row::Action)));
            const QString condition =
                described({m, Row::Condition, s}, Words(readerwords::CellDescription(Row::Condition)));
            // Compared here rather than through Apply, which would want a name as well.
            if (cells.actionCells[i] && cells.actionCells[i]->accessibleDescription() != action)
                cells.actionCells[i]->setAccessibleDescription(action);
            if (cells.conditionCells[i] && cells.conditionCells[i]->accessibleDescription() != condition)
                cells.conditionCells[i]->setAccessibleDescription(condition);
        }
    }
}

void SyncAccessibleNames(const EditorState& state, const PalettePages& palette, const GridView& grid,
                         FlatTab* paletteTabs, FlatTab* menuTabs, const KeyboardState& keys) {
    for (int item = 0; item < kPaletteItemCount; ++item) {
        Apply(palette.items[static_cast<std::size_t>(item)], PaletteItemAccessibleName(state, item),
              Words(readerwords::PaletteItemDescription(state, item)));
    }
    // The palette's value labels read like the items they belong to.
    for (int j = 0; j < kTimePresetCount; ++j)
        Apply(palette.timeLabels[static_cast<std::size_t>(j)], Words(readerwords::TimeLabel(state, j)),
              Words(readerwords::kTimeLabelDescription));
    Apply(palette.repeatLabel, Words(readerwords::RepeatLabel(state)), Words(readerwords::kRepeatLabelDescription));
    for (int m = 0; m < kMenuCount; ++m) {
        const GridMenu& cells = grid.menu(m);
        const RobotMenu& menu = state.menus[static_cast<std::size_t>(m)];
        for (int i = 0; i < menu.markerCount; ++i) {
            QWidget* cell = cells.markerCells[static_cast<std::size_t>(i)];
            // Sets the name alone; the marker cell's description waits for SyncCellDescriptions
            // below.
            if (cell && cell->accessibleName() != CellAccessibleName(state, {m, Row::Marker, i}))
                cell->setAccessibleName(CellAccessibleName(state, {m, Row::Marker, i}));
        }
        for (int s = 0; s < menu.stepCount; ++s) {
            const auto i = static_cast<std::size_t>(s);
            // Hands the cell's present description back so that Apply changes the name at most.
            // Writing the usual text here would make a cell under a carried item change twice in
            // one pass, and be announced twice. The pointer is tested in the argument because that
            // is evaluated before Apply's own null check.
            Apply(cells.actionCells[i], CellAccessibleName(state, {m, Row::Action, s}),
                  cells.actionCells[i] ? cells.actionCells[i]->accessibleDescription() : QString());
            Apply(cells.conditionCells[i], CellAccessibleName(state, {m, Row::Condition, s}),
                  cells.conditionCells[i] ? cells.conditionCells[i]->accessibleDescription() : QString());
            // SyncCellDescriptions does not visit the value labels, so their description is set
            // here.
            Apply(cells.valueLabels[i], ValueLabelAccessibleName(state, m, s),
                  Words(readerwords::kTimeLabelDescription));
        }
    }
    // Fills in the cell descriptions that the loop above left as they were.
    SyncCellDescriptions(state, grid, keys);
    ApplyTabs(paletteTabs, state.paletteTabs, readerwords::kPaletteTabs);
    ApplyTabs(menuTabs, state.menuTabs, readerwords::kMenuTabs);
}
