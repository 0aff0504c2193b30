#pragma once
// Small robot programs for the transfer tests, built by writing cells directly
// so that the tests do not lean on the drop rules.

#include <fstream>
#include <string>
#include <vector>

#include "model/editorstate.h"

namespace kerumina::testing {

struct StepSpec {
    CellCode marker = kEmptyCode;
    CellCode action = kEmptyCode;
    CellCode condition = kEmptyCode;
    int value = 0;  // the ValueLabel
};

inline void SetStep(EditorState& state, int menu, int step, const StepSpec& spec) {
    RobotMenu& m = state.menus[static_cast<std::size_t>(menu)];
    const auto i = static_cast<std::size_t>(step);
    m.markers[i].code = spec.marker;
    m.actions[i].code = spec.action;
    m.conditions[i].code = spec.condition;
    m.values[i].value = spec.value;
    m.values[i].visible = spec.value != 0;
}

inline void SetMarker(EditorState& state, int position, CellCode code) {
    state.menus[kMenuMain].markers[static_cast<std::size_t>(position)].code = code;
}

// MenuMain: sensor reference; forward 1.0 s behind the repeat-start marker;
// right turn until the left sensor sees black; stop 2.0 s with the repeat
// marker in front; RepeatCount 5.
inline EditorState WorkedExample() {
    EditorState state = MakeStartupState();
    SetStep(state, kMenuMain, 0, {kBlockedCode, kBlockedCode, kSensorReferenceCode, 0});
    SetStep(state, kMenuMain, 1, {kRepeatStartCode, kForwardCode, TimeItemCode(0), 10});
    SetStep(state, kMenuMain, 2, {kEmptyCode, kRightTurnCode, SensorItemCode(5), 0});
    SetStep(state, kMenuMain, 3, {kRepeatCode, kStopCode, TimeItemCode(1), 20});
    return state;
}

// The worked example's listing, line for line, from its golden file (the
// CLI's expected output, which the end-to-end suite reads too). A missing
// file reads as no lines, which no listing matches.
inline const std::vector<std::string>& WorkedExampleListing() {
    static const std::vector<std::string> lines = [] {
        std::ifstream in(KERUMINA_GOLDEN_LISTING, std::ios::binary);
        std::vector<std::string> read;
        for (std::string line; std::getline(in, line);) read.push_back(line);
        return read;
    }();
    return lines;
}

// Every Step of all three menus used, a repeat stretch in MenuMain.
inline EditorState FullProgram() {
    EditorState state = MakeStartupState();
    for (int m = 0; m < kMenuCount; ++m) {
        const int steps = m == kMenuMain ? 24 : 8;
        for (int s = 0; s < steps; ++s) {
            const int j = (s + m) % 9;
            if (s % 3 == 2)
                SetStep(state, m, s, {kEmptyCode, BasicItemCode((s + m) % 4), SensorItemCode(j % 8), 0});
            else
                SetStep(state, m, s, {kEmptyCode, BasicItemCode((s + m) % 4), TimeItemCode(j), 5 + 27 * j});
        }
    }
    SetMarker(state, 2, kRepeatStartCode);
    SetMarker(state, 20, kRepeatCode);
    return state;
}

}  // namespace kerumina::testing
