// `check` against the editor itself: whatever its commands can reach must
// check clean, and what they cannot reach is reported.

#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "files/programcheck.h"
#include "files/programfile.h"
#include "model/palette.h"
#include "model/placement.h"
#include "model/presets.h"
#include "model/record.h"
#include "model/stepedit.h"
#include "model/tabrules.h"
#include "tests/model/fixtures.h"

namespace kerumina {
namespace {

// The program as Save As writes it and Open reads it back.
ProgramRecord SavedRecord(const EditorState& state) {
    // Goes through the file bytes instead of copying the state's record, so both tests judge what
    // a saved program holds. A failed read is recorded but does not stop the caller, which then
    // gets the record as the read left it.
    const std::vector<std::uint8_t> bytes = ProgramFileBytes(state);
    ProgramRecord record{};
    EXPECT_EQ(ReadProgramFile(bytes, record), ReadResult::Ok);
    return record;
}

// Ends each line with a newline and gives "" for an empty list, so one comparison covers the whole
// outcome: "" means no findings, and a single finding is its text plus "\n".
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + '\n';
    return text;
}

// The sensor reference has a switch of its own, which hides it even while its page is shown. Page
// 0 follows the basic flag, any other page number the advanced one.
bool Visible(const EditorState& state, const PaletteItem& item) {
    if (item.code == kSensorReferenceCode && !state.view.sensorReferenceItemVisible) return false;
    return item.page == 0 ? state.view.basicPageVisible : state.view.advancedPageVisible;
}

// Kinds not named here fall through to the action row, so a new marker or condition kind has to be
// added or the walk will mostly try it in the wrong row.
Row NaturalRow(CellCode code) {
    const int k = ItemKind(code);
    if (k == kind::kRepeat || k == kind::kRepeatStart) return Row::Marker;
    if (k == kind::kTime || k == kind::kSensor) return Row::Condition;
    return Row::Action;
}

// Plays the user: random commands, each as the window runs it, only where
// the window offers it (visible palette items, cells of the shown menu).
class RandomUser {
public:
    explicit RandomUser(unsigned seed) : rng_(seed) {}

    // One command; returns its name for the failure message.
    std::string act(EditorState& s) {
        const int menu = ShownMenu(s);
        // The case labels are weights out of 16: drops get seven, palette tabs and the popup menu
        // two each, the rest one each. Only 11 has no label, so it alone reaches the default
        // branch, save and open.
        switch (pick(16)) {
        case 0:
        case 1:
            SelectPaletteTab(s, pick(2));
            return "palette tab";
        case 2:
            SelectMenuTab(s, pick(kMenuCount));
            return "menu tab";
        case 3:
        case 4:
        case 5:
        case 12:
        case 13:
        case 14:
        case 15: {
            if (menu < 0) return "no menu";
            std::vector<const PaletteItem*> visible;
            for (const PaletteItem& item : kPaletteItems)
                if (Visible(s, item)) visible.push_back(&item);
            // Must come before the draw below, because pick(0) would ask for the range 0 to -1.
            if (visible.empty()) return "no palette page";
            const PaletteItem& item = *visible[static_cast<std::size_t>(pick(static_cast<int>(visible.size())))];
            // One drop in five ignores the natural row and draws from rows 1 to 3, so CanPlace is
            // also asked about items in rows they do not belong to.
            const Row row = pick(5) == 0 ? static_cast<Row>(1 + pick(3)) : NaturalRow(item.code);
            const RobotMenu& m = s.menus[static_cast<std::size_t>(menu)];
            const int at = index(row == Row::Marker ? m.markerCount : m.stepCount);
            if (!CanPlace(s, item.code, menu, row, at)) return "refused drop";
            // DropOnTarget is given no position, so the target has to be in the state before the
            // call.
            s.dropTarget = {menu, at, row};
            DropOnTarget(s, item.code, DragPicture(item));
            return std::string("drop ") + item.name + " on " + std::to_string(static_cast<int>(row)) + "/" +
                   std::to_string(at);
        }
        case 6:
        case 7: {
            if (menu < 0) return "no menu";
            const RobotMenu& m = s.menus[static_cast<std::size_t>(menu)];
            const Row row = static_cast<Row>(1 + pick(3));
            // Clear, delete and insert take only the state, so the cell is set here first. Of the
            // three, only clear has a condition to ask about; delete and insert run on whatever
            // cell was drawn.
            s.popupTarget = {menu, row, index(row == Row::Marker ? m.markerCount : m.stepCount)};
            const std::string where = std::to_string(static_cast<int>(row)) + "/" + std::to_string(s.popupTarget.index);
            switch (pick(3)) {
            case 0:
                if (!CanClear(s, s.popupTarget)) return "clear disabled";
                ClearItem(s);
                return "clear " + where;
            case 1:
                DeleteStep(s);
                return "delete " + where;
            default:
                InsertStep(s);
                return "insert " + where;
            }
        }
        case 8: {
            // Taken before the value changes, as the repeat count below does too; the drop and
            // popup branches make no such call themselves.
            TakeSnapshot(s);
            const int j = pick(kTimePresetCount);
            // Draws a value from 5 to 255.
            SetTimePreset(s, j, 5 + pick(251));
            return "time preset " + std::to_string(j + 1);
        }
        case 9:
            TakeSnapshot(s);
            SetRepeatCount(s, 1 + pick(255));
            return "repeat count";
        case 10:
            // One time in four this resets, menus or times with equal chance; otherwise it undoes,
            // which makes undo three times as frequent as both resets together.
            if (pick(4) == 0) {
                pick(2) ? ResetMenus(s) : ResetTimes(s);
                return "reset";
            }
            Undo(s);
            return "undo";
        default: {
            // Save and open again.
            const std::vector<std::uint8_t> bytes = ProgramFileBytes(s);
            // Reads straight into the state's own record, so the refresh has to follow to bring
            // the rest of the state in line with it.
            EXPECT_EQ(ReadProgramFile(bytes, s.workingRecord()), ReadResult::Ok);
            RefreshFromRecord(s, /*fromUndo=*/false);
            return "save and open";
        }
        }
    }

private:
    // The distribution includes both ends, hence n - 1; n must be at least 1.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    // A cell index, half the time at either end of the row, where the
    // commands meet their limits.
    int index(int count) {
        if (pick(2) == 0) return pick(count);
        // A row of 25 gives 0, 1, 23 and 24. The count must be at least 2, or count - 2 turns
        // negative.
        const int ends[] = {0, 1, count - 2, count - 1};
        return ends[pick(4)];
    }
    // Every pick advances this one generator, so the seed and the order of the picks fix the whole
    // walk. Adding or moving a pick changes all later commands of every seed.
    std::mt19937 rng_;
};

// Marker positions of the repeat-start and the repeat marker, -1 for none.
std::pair<int, int> RepeatMarkers(const ProgramRecord& r) {
    // Each match overwrites the one before, so with duplicates the highest position is returned.
    int start = -1;
    int repeat = -1;
    for (int k = 0; k < static_cast<int>(r.mainMarkers.size()); ++k) {
        if (static_cast<CellCode>(r.mainMarkers[static_cast<std::size_t>(k)]) == kRepeatStartCode) start = k;
        if (static_cast<CellCode>(r.mainMarkers[static_cast<std::size_t>(k)]) == kRepeatCode) repeat = k;
    }
    return {start, repeat};
}

// Plays 40 walks of 600 commands and checks the saved program after each command, not just at the
// end, so a finding points at the command that caused it. FAIL leaves the test at the first one.
TEST(CheckReachable, EveryProgramTheCommandsReachChecksClean) {
    int changedPresetInUse = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        RandomUser user(seed);
        EditorState state = MakeStartupState();
        std::vector<std::string> history;
        for (int i = 0; i < 600; ++i) {
            history.push_back(user.act(state));
            const ProgramRecord record = SavedRecord(state);
            const std::vector<std::string> findings = CheckProgram(record);
            if (!findings.empty()) {
                std::ostringstream trail;
                // Shows the last 30 commands. The size is compared first because subtracting 30
                // from a shorter history would wrap the unsigned value round.
                for (std::size_t h = history.size() > 30 ? history.size() - 30 : 0; h < history.size(); ++h)
                    trail << "  " << history[h] << '\n';
                FAIL() << "seed " << seed << ", command " << i << ":\n" << Joined(findings) << "after\n" << trail.str();
            }
            for (int s = 0; s < kMaxSteps; ++s) {
                const auto condition = static_cast<CellCode>(record.mainConditions[static_cast<std::size_t>(s)]);
                // The kind is tested first, since the index selects a time preset only for time
                // items. A condition that stays placed is counted again after every command, so
                // the total is not a number of distinct conditions.
                if (ItemKind(condition) == kind::kTime &&
                    record.timePresets[static_cast<std::size_t>(ItemIndex(condition))] !=
                        StartTimePreset(ItemIndex(condition)))
                    ++changedPresetInUse;
            }
        }
    }
    // The walk must have met placed conditions whose preset was changed.
    EXPECT_GT(changedPresetInUse, 0);
}

// Selects palette tab 1 for the two repeat markers and tab 0 for everything else, then places the
// item.
void Drop(EditorState& s, CellCode code, Row row, int index) {
    SelectPaletteTab(s, code == kRepeatCode || code == kRepeatStartCode ? 1 : 0);
    test::Place(s, code, row, index);
}
// Works on the main menu, the one whose markers RepeatMarkers reads.
void Popup(EditorState& s, Row row, int index, void (*command)(EditorState&)) {
    s.popupTarget = {kMenuMain, row, index};
    command(s);
}

// The scripts are plain function pointers, so the lambdas in the list cannot capture anything. The
// name becomes part of the test name and must be unique, made of letters, digits and underscores.
struct MarkerScript {
    const char* name;
    void (*play)(EditorState&);
    std::pair<int, int> startAndRepeat;  // marker positions afterwards, -1 for none
};

class CheckMarkerOrder : public ::testing::TestWithParam<MarkerScript> {};

// The marker order a drop keeps is not kept by the other commands.
TEST_P(CheckMarkerOrder, WhatTheCommandsLeaveChecksClean) {
    EditorState state = MakeStartupState();
    GetParam().play(state);
    const ProgramRecord record = SavedRecord(state);
    // Proves first that the script reached the arrangement it is meant for; without this, a clean
    // result could come from a harmless one.
    ASSERT_EQ(RepeatMarkers(record), GetParam().startAndRepeat);
    EXPECT_EQ(Joined(CheckProgram(record)), "");
}

// Repeat-start at 23, repeat at 24, then a Step inserted before them: 23
// takes what 22 held, 24 keeps its marker.
void InsertBeforeStartAt23(EditorState& s) {
    Drop(s, kRepeatStartCode, Row::Marker, 23);
    Drop(s, kRepeatCode, Row::Marker, 24);
    // Nothing was placed at 22, so 23 becomes empty and the start is lost: the expected markers
    // are -1 and 24.
    Popup(s, Row::Action, 5, InsertStep);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CheckMarkerOrder,
    ::testing::Values(MarkerScript{"insert_before_the_start_at_the_end", InsertBeforeStartAt23, {-1, 24}},
                      MarkerScript{"then_delete_and_a_new_start_behind",
                                   [](EditorState& s) {
                                       InsertBeforeStartAt23(s);
                                       // Deleting Step 1 moves the repeat from 24 to 23, which
                                       // frees 24 for a start behind it.
                                       Popup(s, Row::Action, 0, DeleteStep);
                                       Drop(s, kRepeatStartCode, Row::Marker, 24);
                                   },
                                   {24, 23}},
                      MarkerScript{"sensor_reference_covers_the_start",
                                   [](EditorState& s) {
                                       Drop(s, kRepeatStartCode, Row::Marker, 0);
                                       Drop(s, kRepeatCode, Row::Marker, 1);
                                       Drop(s, kSensorReferenceCode, Row::Condition, 0);
                                       // Clearing the sensor reference does not bring back the
                                       // start at 0. RepeatMarkers would give 5 either way, but a
                                       // leftover start would show up as a second one in the
                                       // check.
                                       Popup(s, Row::Condition, 0, ClearItem);
                                       Drop(s, kRepeatStartCode, Row::Marker, 5);
                                   },
                                   {5, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// The damage is done to the record read back, after the editor has finished. The finding is the
// complete expected output, without its newline.
struct Unreachable {
    const char* name;
    void (*damage)(ProgramRecord&);
    const char* finding;
};

class CheckUnreachable : public ::testing::TestWithParam<Unreachable> {};

// A program with forward 1.0 s (time ①) on Step 1 and stop 2.5 s (time ②
// set to 25) on Step 2, damaged in one place.
TEST_P(CheckUnreachable, IsReported) {
    EditorState state = MakeStartupState();
    test::Place(state, kForwardCode, Row::Action, 0);
    test::Place(state, kStopCode, Row::Action, 1);
    test::Place(state, TimeItemCode(1), Row::Condition, 1);
    TakeSnapshot(state);
    // Presets count from 0 and hold tenths of a second: index 1 is time ②, and 25 is 2.5 s.
    SetTimePreset(state, 1, 25);
    ProgramRecord record = SavedRecord(state);
    // Clean before the damage, so whatever is reported afterwards comes from the damage alone.
    ASSERT_EQ(Joined(CheckProgram(record)), "");
    GetParam().damage(record);
    EXPECT_EQ(Joined(CheckProgram(record)), std::string(GetParam().finding) + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CheckUnreachable,
    ::testing::Values(Unreachable{"value_differs_from_its_preset", [](ProgramRecord& r) { r.mainValues[1] = 20; },
                                  "MenuMain Step 2: time value 20 differs from TimePreset 2 (25)"},
                      Unreachable{"preset_differs_from_its_copies", [](ProgramRecord& r) { r.timePresets[0] = 12; },
                                  "MenuMain Step 1: time value 10 differs from TimePreset 1 (12)"},
                      Unreachable{"second_repeat_marker",
                                  [](ProgramRecord& r) {
                                      // Of two equal markers the later position is reported: index
                                      // 9 lies before Step 10, and index 24 in the next case lies
                                      // after Step 24, the last.
                                      r.mainMarkers[3] = static_cast<std::int32_t>(kRepeatCode);
                                      r.mainMarkers[9] = static_cast<std::int32_t>(kRepeatCode);
                                  },
                                  "MenuMain marker before Step 10: second repeat marker (0x540)"},
                      Unreachable{"second_repeat_start_marker",
                                  [](ProgramRecord& r) {
                                      r.mainMarkers[24] = static_cast<std::int32_t>(kRepeatStartCode);
                                      r.mainMarkers[0] = static_cast<std::int32_t>(kRepeatStartCode);
                                  },
                                  "MenuMain marker after Step 24: second repeat-start marker (0x50)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kerumina
