/*
 * Turns copied Steps into listing text by way of the robot's bytes: they are written into a
 * scratch state, encoded, decoded and printed entry by entry, leaving `state` untouched.
 */
#include "transfer/steplisting.h"

#include "model/cellops.h"
#include "model/steprow.h"
#include "transfer/listing.h"
#include "transfer/menubytes.h"
#include "transfer/menuentries.h"

namespace kerumina {

std::string StepsListingText(const StepClip& clip, const EditorState& state) {
    // The Steps alone in an otherwise empty MenuMain, encoded as a transfer would.
    EditorState scratch = MakeStartupState(state.valueLabelHeight);
    // The startup state has its own labels; without these copies the listing could show its repeat
    // count instead of the editor's.
    scratch.timeLabels = state.timeLabels;
    scratch.repeatLabel = state.repeatLabel;
    StepRow row;
    for (const ClipStep& step : clip.steps) row.steps.push_back(GridStepOf(state, step));
    FitStepRow(row, MenuAt(scratch, kMenuMain).stepCount);
    WriteStepRow(scratch, kMenuMain, row);
    std::string text;
    for (const MenuEntry& entry : DecodeMenu(EncodeMenus(scratch).main)) {
        const std::string line = ListingLine(entry);
        // An entry without words adds no blank line.
        if (line.empty()) continue;
        text += line;
        text += '\n';
    }
    return text;
}

}  // namespace kerumina
