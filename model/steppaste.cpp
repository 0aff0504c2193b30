/*
 * Edits whole Steps on a copy: a command reads the menu into a StepRow, rearranges that row and
 * writes it back only at the end. Pastes and moves finish in Commit, which asks WhyNotRow before
 * it touches the state; CutSteps writes without asking, after dropping a repeat marker left
 * without its start. The copying functions only read, and a clip they give has at least one Step.
 */
#include "model/steppaste.h"

#include <algorithm>

#include "model/cellops.h"
#include "model/record.h"
#include "model/steprow.h"

namespace kerumina {
namespace {

bool IsRange(const EditorState& state, int menu, int first, int last) {
    return IsMenuIndex(menu) && first >= 0 && first <= last && last <= MenuAt(state, menu).lastStep();
}

bool HasRepeatStart(const StepRow& row) {
    if (ItemKind(row.tail.code) == kind::kRepeatStart) return true;
    return std::any_of(row.steps.begin(), row.steps.end(),
                       [](const GridStep& s) { return ItemKind(s.marker.code) == kind::kRepeatStart; });
}

Pasted Commit(EditorState& state, int menu, const StepRow& row, int first, int count) {
    // The snapshot records the live program, so it comes after the check and before the write: a
    // refused row leaves no entry in the history, and Undo finds the menu as it was.
    if (const PlaceRefusal why = WhyNotRow(state, menu, row, first, count); why != PlaceRefusal::None)
        return {why, -1, 0};
    TakeSnapshot(state);
    WriteStepRow(state, menu, row);
    return {PlaceRefusal::None, first, count};
}

}  // namespace

std::optional<StepClip> CopySteps(const EditorState& state, int menu, int first, int last) {
    if (!IsRange(state, menu, first, last)) return std::nullopt;
    const StepRow row = ReadStepRow(state, menu);
    StepClip clip;
    clip.menu = menu;
    for (int s = first; s <= last; ++s) {
        const std::optional<ClipStep> step = ClipStepOf(row.steps[static_cast<std::size_t>(s)]);
        if (!step) return std::nullopt;
        clip.steps.push_back(*step);
    }
    return clip;
}

std::optional<StepClip> CopyWholeMenu(const EditorState& state, int menu) {
    if (!IsMenuIndex(menu)) return std::nullopt;
    std::optional<StepClip> clip = CopySteps(state, menu, 0, MenuAt(state, menu).lastStep());
    if (!clip) return std::nullopt;
    // The empty Steps at the end are no part of it, so MenuMain fits a sub
    // menu when it uses no more than eight Steps.
    while (clip->steps.size() > 1 && clip->steps.back().empty()) clip->steps.pop_back();
    // One Step is left even of an empty menu, since PasteSteps and ParseClip refuse a clip without
    // Steps. Pasting that clip empties the target menu.
    clip->wholeMenu = true;
    return clip;
}

Pasted PasteSteps(EditorState& state, int menu, int at, const StepClip& clip) {
    if (!IsMenuIndex(menu) || clip.steps.empty()) return {PlaceRefusal::NoSuchCell, -1, 0};
    const int stepCount = MenuAt(state, menu).stepCount;
    StepRow row = ReadStepRow(state, menu);
    std::vector<GridStep> pasted;
    for (const ClipStep& step : clip.steps) pasted.push_back(GridStepOf(state, step));
    const int n = static_cast<int>(pasted.size());

    if (clip.wholeMenu) {
        // Its tail stays empty, so replacing MenuMain also clears the marker position behind the
        // last Step.
        StepRow whole;
        whole.steps = std::move(pasted);
        if (!FitStepRow(whole, stepCount)) return {PlaceRefusal::StepsFull, -1, 0};
        return Commit(state, menu, whole, 0, std::min(n, stepCount));
    }
    if (at < 0 || at >= stepCount) return {PlaceRefusal::NoSuchCell, -1, 0};
    const auto from = row.steps.begin() + at;
    // The bounds test comes first because from + n must not pass the row's end. A Step with just a
    // marker counts as filled, so the clip is then inserted: two Steps put at 2 in a menu of eight
    // push old Steps 6 and 7 to 8 and 9, where FitStepRow demands that they be empty.
    const bool fills = at + n <= stepCount && std::all_of(from, from + n, [](const GridStep& s) { return s.empty(); });
    if (fills) {
        std::copy(pasted.begin(), pasted.end(), from);
    } else {
        row.steps.insert(from, pasted.begin(), pasted.end());
        if (!FitStepRow(row, stepCount)) return {PlaceRefusal::StepsFull, -1, 0};
    }
    return Commit(state, menu, row, at, n);
}

void CutSteps(EditorState& state, int menu, int first, int last) {
    if (!IsRange(state, menu, first, last)) return;
    StepRow row = ReadStepRow(state, menu);
    row.steps.erase(row.steps.begin() + first, row.steps.begin() + last + 1);
    // Empty Steps refill the end; the tail marker does not move up.
    row.steps.resize(static_cast<std::size_t>(MenuAt(state, menu).stepCount));
    if (!HasRepeatStart(row)) {
        for (GridStep& step : row.steps)
            if (ItemKind(step.marker.code) == kind::kRepeat) step.marker = kEmptyMarkerCell;
        if (ItemKind(row.tail.code) == kind::kRepeat) row.tail = kEmptyMarkerCell;
    }
    TakeSnapshot(state);
    WriteStepRow(state, menu, row);
}

Pasted MoveSteps(EditorState& state, int menu, int first, int last, int boundary) {
    if (!IsRange(state, menu, first, last) || boundary < 0 || boundary > MenuAt(state, menu).stepCount)
        return {PlaceRefusal::NoSuchCell, -1, 0};
    const int n = last - first + 1;
    if (boundary >= first && boundary <= last + 1) return {PlaceRefusal::None, first, n};
    StepRow row = ReadStepRow(state, menu);
    const std::vector<GridStep> moved(row.steps.begin() + first, row.steps.begin() + last + 1);
    row.steps.erase(row.steps.begin() + first, row.steps.begin() + last + 1);
    // The boundary counts Steps as they stood before the erase. Moving 2..3 to boundary 6 gives 6
    // - 2 = 4, so they land at 4..5; a boundary in front of the range needs no shift.
    const int to = boundary > last ? boundary - n : boundary;
    row.steps.insert(row.steps.begin() + to, moved.begin(), moved.end());
    // Moved Steps are no new content: a light sensor among them stays as it was.
    const Pasted done = Commit(state, menu, row, to, 0);
    // Commit was told of no new Steps and returns a count of 0, so the real count is put back for
    // the selection.
    return done.why == PlaceRefusal::None ? Pasted{PlaceRefusal::None, to, n} : done;
}

int StepBoundaryAt(const EditorState& state, int menu, int x) {
    if (!IsMenuIndex(menu)) return -1;
    // A boundary lies at each MarkerCell's centre, in front of its Step.
    const int centre0 = grid::MarkerCellRect(0).left + grid::kMarkerWidth / 2;
    // Adding half a pitch rounds to the nearest boundary. The clamp's upper end is the Step count
    // itself, the boundary behind the last Step, which MoveSteps accepts.
    const int nearest = (x - centre0 + grid::kStepPitch / 2) / grid::kStepPitch;
    return std::clamp(x < centre0 ? 0 : nearest, 0, MenuAt(state, menu).stepCount);
}

}  // namespace kerumina
