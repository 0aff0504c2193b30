/*
 * Passes the page's whole-Step commands to the shared editing session and answers each with the
 * packed outcome number. At builds the cell reference and Told keeps a refusal's words before the
 * outcome is encoded, so the page can fetch them until the next such command replaces them. The
 * queries write to the shared out buffer instead, which must be read before another call fills it.
 */
#include "web/abi/abi_steps.h"

#include <string>
#include <string_view>

#include "model/editsession.h"
#include "model/geometry.h"
#include "model/steppaste.h"
#include "transfer/steplisting.h"
#include "web/abi/abi_shared.h"

using namespace kerumina;
using abi::Json;

namespace {

// The words of the last whole-Step command's refusal.
std::string refusalText;

CellRef At(int menu, int row, int index) { return {menu, static_cast<Row>(row), index}; }

// Keeps the words apart from the out buffer, so a command leaves the buffer as it was. A done
// outcome empties them, so an old refusal is not told twice.
int Told(const Outcome& outcome) {
    refusalText = outcome.done() ? "" : outcome.text();
    return AbiEncode(outcome);
}

}  // namespace

extern "C" {

int kerumina_select_steps(int menu, int row, int index, int extend) {
    return Told(AbiSession().selectSteps(At(menu, row, index), extend != 0));
}
int kerumina_extend_selection(int menu, int row, int index, int delta) {
    return Told(AbiSession().extendSelection(At(menu, row, index), delta));
}
int kerumina_copy_steps(int menu, int row, int index) { return Told(AbiSession().copySteps(At(menu, row, index))); }
int kerumina_copy_whole_menu(int menu) { return Told(AbiSession().copyWholeMenu(menu)); }
int kerumina_cut_steps(int menu, int row, int index) { return Told(AbiSession().cutSteps(At(menu, row, index))); }
int kerumina_paste_steps(int menu, int row, int index, const uint8_t* bytes, size_t size) {
    // A null pointer becomes an empty view whatever the size says. The view does not own the
    // bytes, so the page may free them only after the call.
    const std::string_view clipboard(reinterpret_cast<const char*>(bytes), bytes ? size : 0);
    return Told(AbiSession().pasteSteps(At(menu, row, index), clipboard));
}
int kerumina_duplicate_steps(int menu, int row, int index) {
    return Told(AbiSession().duplicateSteps(At(menu, row, index)));
}
int kerumina_move_steps(int menu, int row, int index, int boundary, int copy) {
    return Told(AbiSession().moveSteps(At(menu, row, index), boundary, copy != 0));
}
void kerumina_steps_refusal_text(void) { AbiOut() = refusalText; }

void kerumina_copied_bytes(void) { AbiOut() = AbiSession().copiedBytes(); }
void kerumina_copied_text(void) {
    const EditSession& s = AbiSession();
    // The lines are made anew at each call, from the copied Steps and the state as it is now.
    AbiOut() = s.copied() ? StepsListingText(*s.copied(), s.state()) : std::string();
}

int kerumina_step_boundary(int menu, int x) { return StepBoundaryAt(AbiSession().state(), menu, x); }

void kerumina_selection(void) {
    const StepSelection& sel = AbiSession().state().view.selection;
    Json j(AbiOut());
    j.open('{').key("menu").num(sel.menu).key("first").num(sel.first()).key("last").num(sel.last());
    // Round the Steps' cells from the marker's top to the condition's bottom, as the desktop draws it.
    const Rect first = grid::MarkerCellRect(sel.valid() ? sel.first() : 0);
    // Without a valid selection both corners fall back to Step 0, so a frame is written all the
    // same; the page must go by the menu.
    const Rect last = grid::ConditionCellRect(sel.valid() ? sel.last() : 0);
    // Two pixels of margin on each side: cells from 100 to 180 give left 98 and width 84, ending
    // at 182.
    j.key("frame").rect({first.left - 2, first.top - 2, last.right() - first.left + 4, last.bottom() - first.top + 4});
    j.close('}');
}

void kerumina_boundary_line(int boundary) {
    // Between the Step in front and the one behind, over the marker cell's middle.
    const int x = grid::MarkerCellRect(boundary).left + grid::kMarkerWidth / 2 - 2;
    Json j(AbiOut());
    j.open('{').key("line").rect({x, grid::kMarkerTop, 4, grid::ConditionCellRect(0).bottom() - grid::kMarkerTop});
    j.close('}');
}

}  // extern "C"
