// Whether the program is "changed": its content against that of the last
// file opened or saved, whatever edits, undos and views led there.

#include "model/programcontent.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "files/programfile.h"
#include "model/presets.h"
#include "model/record.h"
#include "model/stepedit.h"
#include "model/tabrules.h"
#include "tests/model/fixtures.h"

namespace kerumina {
namespace {

using Step = std::function<void(EditorState&)>;

void Drop(EditorState& s) { test::Place(s, kForwardCode, Row::Action, 0); }
// Onto the ConditionCell that the drop above filled with time ①.
void DropTime(EditorState& s) { test::Place(s, TimeItemCode(2), Row::Condition, 0); }
// Makes the content at this moment the one that later steps are compared with, so its place in a
// step list decides the result.
void Save(EditorState& s) { MarkSaved(s); }
void ShowSub1(EditorState& s) { SelectMenuTab(s, kMenuSub1); }
void ShowAdvancedPalette(EditorState& s) { SelectPaletteTab(s, 1); }
void ScrollMain(EditorState& s) { ScrollGrid(s, ScrollLimit(kMenuMain)); }
// The snapshot comes before the new value, so the history holds the preset as it was. Setting the
// preset first would leave nothing for an Undo to bring back.
void PresetTo25(EditorState& s) {
    TakeSnapshot(s);
    SetTimePreset(s, 0, 25);
}
// 10 is the value preset ① has at startup, so the content equals the start again although two
// edits were made and two snapshots taken.
void PresetBackTo10(EditorState& s) {
    TakeSnapshot(s);
    SetTimePreset(s, 0, 10);
}
void CountTo7(EditorState& s) {
    TakeSnapshot(s);
    SetRepeatCount(s, 7);
}
void ClearMenus(EditorState& s) { ResetMenus(s); }
// Open goes through the file's bytes, as the window's Open does.
void OpenAFileWithOneStep(EditorState& s) {
    // The file is built from a separate editor, so s keeps its own history and only its working
    // record is filled from the bytes.
    EditorState other = MakeStartupState();
    test::Place(other, kLeftTurnCode, Row::Action, 0);
    ASSERT_EQ(ReadProgramFile(ProgramFileBytes(other), s.workingRecord()), ReadResult::Ok);
    // Reading fills just the working record; this call carries it over to the grid. MarkSaved must
    // come after it, or the old grid would become the saved content.
    RefreshFromRecord(s, false);
    MarkSaved(s);
}

// One run from a fresh window: the steps are applied in order, and changed is what IsChanged must
// say after the last of them.
struct Case {
    std::string name;
    std::vector<Step> steps;
    bool changed;
};

class ChangedState : public ::testing::TestWithParam<Case> {};

TEST_P(ChangedState, FollowsTheContentNotTheEdits) {
    EditorState state = MakeStartupState();
    for (const Step& step : GetParam().steps) step(state);
    EXPECT_EQ(IsChanged(state), GetParam().changed);
}

// DropSaveThenUndo saves a program with a forward; the Undo empties the grid, which then differs
// from the file, so it counts as changed. In the last row the Undo returns to the empty grid from
// before the drop, not to the opened left turn, and that differs from the file too.
const Case kCases[] = {
    {"FreshWindow", {}, false},
    {"OneDrop", {Drop}, true},
    {"DropThenUndo", {Drop, Undo}, false},
    {"TwoDropsOneUndo", {Drop, DropTime, Undo}, true},
    {"DropSaveThenUndo", {Drop, Save, Undo}, true},
    {"DropSaveUndoRedoByHand", {Drop, Save, Undo, Drop}, false},
    {"EditThenUndoToTheSavedContent", {Drop, Save, DropTime, Undo}, false},
    {"TabChangeOnly", {ShowSub1, ShowAdvancedPalette}, false},
    {"ScrollOnly", {ScrollMain}, false},
    {"SavedThenViewChanged", {Drop, Save, ShowSub1, ScrollMain}, false},
    {"PresetChanged", {PresetTo25}, true},
    {"PresetChangedAndSetBackByHand", {PresetTo25, PresetBackTo10}, false},
    {"RepeatCountChanged", {CountTo7}, true},
    {"ResetOfAnEmptyGrid", {ClearMenus}, false},
    {"DropThenReset", {Drop, ClearMenus}, false},
    {"SavedDropThenReset", {Drop, Save, ClearMenus}, true},
    {"OpenedFile", {OpenAFileWithOneStep}, false},
    {"EditAfterOpen", {OpenAFileWithOneStep, DropTime}, true},
    {"UndoAfterOpenGoesBehindTheFile", {Drop, OpenAFileWithOneStep, Undo}, true},
};

// The names go to the test framework as they stand, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Edits, ChangedState, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

// Every part of the content counts, each in every menu.
TEST(ProgramContent, EveryCellAndValueOfEveryMenuCounts) {
    const EditorState start = MakeStartupState();
    for (int m = 0; m < kMenuCount; ++m) {
        const RobotMenu& menu = start.menus[static_cast<std::size_t>(m)];
        // For MenuMain with its 24 steps and 25 markers this is step index 23, while the last
        // marker has index 24.
        const int lastStep = menu.stepCount - 1;
        const std::vector<std::pair<const char*, std::function<void(RobotMenu&)>>> edits = {
            {"last marker", [&](RobotMenu& r) { r.markers[static_cast<std::size_t>(menu.markerCount - 1)].code = 1; }},
            {"last action", [&](RobotMenu& r) { r.actions[static_cast<std::size_t>(lastStep)].code = 1; }},
            {"last condition", [&](RobotMenu& r) { r.conditions[static_cast<std::size_t>(lastStep)].code = 1; }},
            {"last value", [&](RobotMenu& r) { r.values[static_cast<std::size_t>(lastStep)].value = 1; }},
        };
        for (const auto& [what, edit] : edits) {
            // A fresh copy for each edit, so that one difference alone has to be noticed.
            EditorState state = start;
            edit(state.menus[static_cast<std::size_t>(m)]);
            EXPECT_TRUE(IsChanged(state)) << "menu " << m << ": " << what;
        }
    }
    EditorState state = start;
    // The preset starts at 90, so the smallest possible difference must count.
    state.timeLabels[8].value = 91;
    EXPECT_TRUE(IsChanged(state)) << "the last time preset";
}

}  // namespace
}  // namespace kerumina
