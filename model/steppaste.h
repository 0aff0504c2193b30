#pragma once
// Copy, paste, cut, duplicate and move of whole Steps. Each checks the Steps
// where they would end against the placement rules first and, refused,
// changes nothing; done, it takes one snapshot.

#include <optional>

#include "model/editorstate.h"
#include "model/placement.h"
#include "model/stepclip.h"

namespace kerumina {

// Steps first..last of a menu; none when one of them is not a Step the
// editor makes (only a foreign file holds such a Step).
std::optional<StepClip> CopySteps(const EditorState& state, int menu, int first, int last);
// Every Step of a menu, for a paste that replaces a whole menu.
std::optional<StepClip> CopyWholeMenu(const EditorState& state, int menu);

struct Pasted {
    PlaceRefusal why = PlaceRefusal::None;
    int first = -1;  // the Steps the paste filled, for the selection
    int count = 0;
};
// Before Step `at` (the later Steps move on, as "１行挿入" moves them), or
// into the Steps from `at` on when as many of them as the clip has are
// empty. A whole menu's clip replaces the menu, wherever `at` is.
Pasted PasteSteps(EditorState& state, int menu, int at, const StepClip& clip);

// Steps first..last go; the later ones move up and empty Steps come in at
// the end. A repeat marker whose start went goes with it, as when
// "１行削除" deletes the start's Step.
void CutSteps(EditorState& state, int menu, int first, int last);

// Steps first..last go to the boundary in front of Step `boundary`
// (0 .. the menu's Step count). A boundary inside or at the edges of the
// range changes nothing.
Pasted MoveSteps(EditorState& state, int menu, int first, int last, int boundary);

// The boundary between Steps nearest to x in a menu's unscrolled grid
// coordinates: where a Step dragged by its number goes.
int StepBoundaryAt(const EditorState& state, int menu, int x);

}  // namespace kerumina
