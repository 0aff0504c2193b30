#pragma once
// What Copy takes from the grid: whole Steps of one RobotMenu with their
// codes and markers, or a whole RobotMenu; and its serialised form on the
// clipboard, versioned and checked on the way back in, since a clipboard
// may hold anything another program put there.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/cellcode.h"

namespace kerumina {

struct ClipStep {
    CellCode action = kEmptyCode;
    CellCode condition = kEmptyCode;
    bool startsRepeat = false;  // its MarkerCell holds the repeat-start marker: the stretch begins here
    bool endsRepeat = false;    // its MarkerCell holds the repeat marker: the stretch's last Step
    // Its time in tenths as the copying program's preset had it; a paste
    // takes the time of its own program's preset, as a drop does.
    std::int32_t value = 0;

    bool empty() const { return action == kEmptyCode && condition == kEmptyCode && !startsRepeat && !endsRepeat; }
    friend bool operator==(const ClipStep&, const ClipStep&) = default;
};

struct StepClip {
    int menu = 0;            // the RobotMenu copied from
    bool wholeMenu = false;  // "メニュー全体をコピー": a paste replaces the whole menu
    std::vector<ClipStep> steps;
    friend bool operator==(const StepClip&, const StepClip&) = default;
};

// A Step as the editor's own edits make it: an action with its condition (a
// time or light sensor under a basic action, a crossed-out cell under a sub
// menu call or the touch sensor), the sensor reference with its crossed-out
// cells, or nothing but its markers.
bool IsEditorStep(const ClipStep& step);

// The clipboard's bytes of the editor's own kind ("application/x-kerumina-steps").
inline constexpr const char* kStepsMimeType = "application/x-kerumina-steps";
std::string SerialiseClip(const StepClip& clip);
// The clip, or none when the bytes are not a clip of this version with
// Steps the editor could have made: nothing foreign gets into the grid.
std::optional<StepClip> ParseClip(std::string_view bytes);

}  // namespace kerumina
