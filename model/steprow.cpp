/*
 * Converts between a RobotMenu's separate arrays, a StepRow of whole Steps and the ClipSteps of a
 * clip, and judges a row against the placement rules. ReadStepRow gives a copy, so a caller can
 * rearrange it without touching the program until WriteStepRow stores it. A row whose length
 * changed has to be brought back to the menu's Step count before it is judged, since WhyNotRow
 * places the tail marker right behind the row's last Step.
 */
#include "model/steprow.h"

#include "model/cellops.h"
#include "model/palette.h"

namespace kerumina {
namespace {

bool IsRepeat(const Cell& cell) { return ItemKind(cell.code) == kind::kRepeat; }
bool IsRepeatStart(const Cell& cell) { return ItemKind(cell.code) == kind::kRepeatStart; }

Cell GridCell(CellCode code) {
    if (code == kEmptyCode) return kEmptyGridCell;
    if (IsBlocked(code)) return kBlockedGridCell;
    Picture picture = Picture::EmptyCell;
    PalettePictureOf(code, picture);
    return {code, picture};
}

constexpr Cell kRepeatStartMarker{kRepeatStartCode, Picture::RepeatStartMarker};
constexpr Cell kRepeatMarker{kRepeatCode, Picture::RepeatMarker};

}  // namespace

StepRow ReadStepRow(const EditorState& state, int m) {
    const RobotMenu& menu = MenuAt(state, m);
    StepRow row;
    row.steps.resize(static_cast<std::size_t>(menu.stepCount));
    for (int s = 0; s < menu.stepCount; ++s) {
        const auto i = static_cast<std::size_t>(s);
        row.steps[i] = {menu.markers[i], menu.actions[i], menu.conditions[i], menu.values[i]};
    }
    // Only a menu with more markers than Steps has a tail; for the others it keeps its empty
    // default.
    if (menu.markerCount > menu.stepCount) row.tail = menu.markers[static_cast<std::size_t>(menu.stepCount)];
    return row;
}

void WriteStepRow(EditorState& state, int m, const StepRow& row) {
    RobotMenu& menu = MenuAt(state, m);
    if (menu.markerCount > menu.stepCount) menu.markers[static_cast<std::size_t>(menu.stepCount)] = row.tail;
    for (int s = 0; s < menu.stepCount; ++s) {
        const auto i = static_cast<std::size_t>(s);
        const GridStep empty;
        const GridStep& step = i < row.steps.size() ? row.steps[i] : empty;
        menu.markers[i] = step.marker;
        menu.actions[i] = step.action;
        menu.conditions[i] = step.condition;
        menu.values[i] = step.value;
        // The label copied above still carries the place it had before, so it is set anew for Step
        // s.
        menu.values[i].place = ValueLabelPlace(state, s);
    }
}

// Cuts the row even when it returns false, so the caller must then discard it. With 24 Steps and a
// row of 26 it looks at indices 24 and 25; a lone marker there counts as lost. A shorter row is
// filled up with empty Steps.
bool FitStepRow(StepRow& row, int stepCount) {
    bool lost = false;
    for (std::size_t i = static_cast<std::size_t>(stepCount); i < row.steps.size(); ++i) lost |= !row.steps[i].empty();
    if (row.steps.size() > static_cast<std::size_t>(stepCount)) row.steps.resize(static_cast<std::size_t>(stepCount));
    row.steps.resize(static_cast<std::size_t>(stepCount));
    return !lost;
}

// Returns the first broken rule it meets. The place of the sensor reference and the repeat pair
// are checked over the whole row, the other rules just for the added Steps, so by those a Step
// that already stood there does not block an unrelated edit.
PlaceRefusal WhyNotRow(const EditorState& state, int m, const StepRow& row, int first, int count) {
    const bool main = m == kMenuMain;
    // For MenuMain the row itself decides, since the edit may bring in or move the reference; a
    // sub menu looks at the live MenuMain.
    const bool referenceSet = main ? !row.steps.empty() && row.steps[0].condition.code == kSensorReferenceCode
                                   : MenuAt(state, kMenuMain).conditions[0].code == kSensorReferenceCode;
    const int tailAt = static_cast<int>(row.steps.size());
    int starts = IsRepeatStart(row.tail) ? 1 : 0, repeats = IsRepeat(row.tail) ? 1 : 0;
    int startAt = starts ? tailAt : -1, repeatAt = repeats ? tailAt : -1;
    for (int s = 0; s < static_cast<int>(row.steps.size()); ++s) {
        const GridStep& step = row.steps[static_cast<std::size_t>(s)];
        const bool added = s >= first && s < first + count;
        if (step.condition.code == kSensorReferenceCode && (!main || s != 0)) return PlaceRefusal::ReferenceInStep1Only;
        if (!main && added) {
            const int k = ItemKind(step.action.code);
            if (k == kind::kSub1Call || k == kind::kSub2Call || k == kind::kTouch) return PlaceRefusal::CallInSubMenu;
            if (IsRepeatStart(step.marker) || IsRepeat(step.marker)) return PlaceRefusal::MarkersInMainOnly;
        }
        if (added && ItemKind(step.condition.code) == kind::kSensor && step.condition.code != kSensorReferenceCode &&
            !referenceSet)
            return PlaceRefusal::NeedsSensorReference;
        if (IsRepeatStart(step.marker)) {
            ++starts;
            startAt = s;
        }
        if (IsRepeat(step.marker)) {
            ++repeats;
            repeatAt = s;
        }
    }
    if (starts > 1) return PlaceRefusal::OneRepeatStart;
    if (repeats > 1) return PlaceRefusal::OneRepeat;
    // The two positions mean something only now that each marker occurs at most once. Start at 2
    // with repeat at 5 passes, the reverse fails, and a start alone passes. A repeat in the tail
    // lies behind a start in any Step.
    if (repeats == 1 && (starts == 0 || startAt >= repeatAt)) return PlaceRefusal::RepeatAfterStart;
    return PlaceRefusal::None;
}

std::optional<ClipStep> ClipStepOf(const GridStep& step) {
    // The value stays 0 for everything but a time, as IsEditorStep requires. The crossed-out
    // marker of the sensor reference is not recorded; GridStepOf puts it back from the condition.
    ClipStep clip{step.action.code, step.condition.code, IsRepeatStart(step.marker), IsRepeat(step.marker), 0};
    if (ItemKind(step.condition.code) == kind::kTime) clip.value = step.value.value;
    // A crossed-out MarkerCell belongs to the sensor reference; anything else
    // there came from a foreign file.
    const bool markerKnown = step.marker.code == kEmptyCode || clip.startsRepeat || clip.endsRepeat ||
                             (IsBlocked(step.marker.code) && step.condition.code == kSensorReferenceCode);
    if (!markerKnown || !IsEditorStep(clip)) return std::nullopt;
    return clip;
}

GridStep GridStepOf(const EditorState& state, const ClipStep& clip) {
    GridStep step;
    step.action = GridCell(clip.action);
    step.condition = GridCell(clip.condition);
    if (clip.condition == kSensorReferenceCode)
        step.marker = kBlockedMarkerCell;
    else if (clip.startsRepeat)
        step.marker = kRepeatStartMarker;
    else if (clip.endsRepeat)
        step.marker = kRepeatMarker;
    if (ItemKind(clip.condition) == kind::kTime) {
        // Relies on the clip having passed IsEditorStep, which admits only time codes of existing
        // presets. A Step copied at 12 tenths arrives with 15 when this program's preset says 15.
        const ValueText& preset = state.timeLabels[static_cast<std::size_t>(TimePresetOf(clip.condition))];
        step.value.value = preset.value;
        step.value.caption = preset.caption;  // copied, as a drop copies it
        step.value.visible = true;
    }
    return step;
}

}  // namespace kerumina
