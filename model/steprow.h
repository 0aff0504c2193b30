#pragma once
// A RobotMenu as a row of whole Steps, for the commands that move Steps
// about (paste, cut, duplicate, move). Each Step takes its own MarkerCell
// along: the repeat-start marker in front of the stretch's first Step, the
// repeat marker on its last (the robot repeats the Step a repeat marker
// stands in front of), so a stretch keeps its Steps wherever they go. Each
// command builds the row it wants, has it checked against the placement
// rules and only then writes it: a refused command changes nothing.

#include <vector>

#include "model/editorstate.h"
#include "model/placement.h"
#include "model/stepclip.h"

namespace kerumina {

struct GridStep {
    Cell marker = {kEmptyCode, Picture::EmptyMarker};
    Cell action = {kEmptyCode, Picture::EmptyCell};
    Cell condition = {kEmptyCode, Picture::EmptyCell};
    ValueLabel value;

    bool empty() const {
        return marker.code == kEmptyCode && action.code == kEmptyCode && condition.code == kEmptyCode;
    }
};

struct StepRow {
    std::vector<GridStep> steps;
    Cell tail = {kEmptyCode, Picture::EmptyMarker};  // MenuMain's marker position 24, which has no Step; it stays
};

StepRow ReadStepRow(const EditorState& state, int menu);
// Writes the row's Steps into the menu (as many as it has Steps; the row
// must have been fitted), the ValueLabels over their own Steps.
void WriteStepRow(EditorState& state, int menu, const StepRow& row);

// Drops the Steps past the menu's last one; false when one of them held
// anything (a paste would push it off the end).
bool FitStepRow(StepRow& row, int stepCount);

// Why the row may not stand in the menu; None when it may. Steps
// [first, first + count) are the ones put there anew: a light sensor among
// them needs the sensor reference in Step 1 of MenuMain.
PlaceRefusal WhyNotRow(const EditorState& state, int menu, const StepRow& row, int first, int count);

// A Step of the grid as a clip takes it; none when it is not a Step the
// editor makes (IsEditorStep).
std::optional<ClipStep> ClipStepOf(const GridStep& step);
// A clip's Step as it goes into this program: pictures by its codes, a time
// condition with this program's preset.
GridStep GridStepOf(const EditorState& state, const ClipStep& step);

}  // namespace kerumina
