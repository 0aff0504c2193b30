// Copy, cut, paste, duplicate and move of whole Steps through the session:
// each against the placement rules, refused with its reason and changing
// nothing, or done with the program below and exactly one snapshot.

#include "model/stepclip.h"

#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

#include "model/editsession.h"
#include "model/programcontent.h"
#include "model/record.h"
#include "model/stepedit.h"
#include "model/tabrules.h"
#include "tests/model/fixtures.h"
#include "transfer/steplisting.h"

namespace kerumina {
namespace {

// A menu as words, one per Step: F L R S (forward, left, right, stop) with a
// time preset 1..9 or s0..s7 for a light sensor; ref, c1, c2, t (touch); "."
// an empty Step; "[" in front for the repeat start, "]" behind for the
// repeat marker in the Step's MarkerCell (the stretch's last Step).
// Trailing empty Steps are left out.
void Build(EditorState& state, int menu, const std::string& words) {
    // Place is told a row and a Step but no menu, so the tab shown decides which menu is filled.
    SelectMenuTab(state, menu);
    std::istringstream in(words);
    std::string w;
    int repeatAt = -1;
    for (int s = 0; in >> w; ++s) {
        // The brackets are taken off before the word itself is compared. "[F1" places the repeat
        // start at this Step and goes on as "F1"; "[ref" would go on as "ref".
        if (w.front() == '[') {
            test::Place(state, kRepeatStartCode, Row::Marker, s);
            w.erase(0, 1);
        }
        // Only remembered here and placed after the loop, when the start and all the Steps of the
        // stretch are there. One variable holds it, so a second "]" in the same menu would replace
        // the first.
        if (w.back() == ']') {
            repeatAt = s;
            w.pop_back();
        }
        // The reference goes to Step 1 whatever the word's position, so "ref" has to be the first
        // word or the Steps behind it no longer match the text.
        if (w == "ref")
            test::Place(state, kSensorReferenceCode, Row::Condition, 0);
        else if (w == "c1")
            test::Place(state, kSub1CallCode, Row::Action, s);
        else if (w == "c2")
            test::Place(state, kSub2CallCode, Row::Action, s);
        else if (w == "t")
            test::Place(state, kTouchCode, Row::Action, s);
        else if (w != ".") {
            // The letter's position in FLRS is the item index, F being 0 and S 3. The digits count
            // differently: "L2" is action 1 with time item 1, since presets are written from 1,
            // while "Ls3" is sensor item 3, written from 0.
            const int action = std::string("FLRS").find(w[0]);
            test::Place(state, BasicItemCode(action), Row::Action, s);
            if (w[1] == 's')
                test::Place(state, SensorItemCode(w[2] - '0'), Row::Condition, s);
            else
                test::Place(state, TimeItemCode(w[1] - '1'), Row::Condition, s);
        }
    }
    if (repeatAt >= 0) test::Place(state, kRepeatCode, Row::Marker, repeatAt);
    // Leaves MenuMain shown after each menu, so a session starts on the same tab whatever was
    // built last.
    SelectMenuTab(state, kMenuMain);
}

// The reverse of Build, in the same words, so a result can be compared with the text it should be.
// A time Step whose value differs from its preset gets a "!", which no expected text contains, and
// the comparison fails without a check of its own.
std::string Describe(const EditorState& state, int m) {
    const RobotMenu& menu = state.menus[static_cast<std::size_t>(m)];
    // Empty Steps wait in pending until a filled one follows. For "F1 . . S4" the two dots are
    // written together with S4; for F1 alone the dots behind it are dropped.
    std::string out, pending;
    for (int s = 0; s < menu.stepCount; ++s) {
        const auto i = static_cast<std::size_t>(s);
        std::string w = ItemKind(menu.markers[i].code) == kind::kRepeatStart ? "[" : "";
        const CellCode a = menu.actions[i].code, c = menu.conditions[i].code;
        // The reference is known by its condition and not by its action, so it is asked for before
        // the actions are looked at.
        if (c == kSensorReferenceCode)
            w += "ref";
        else if (a == kSub1CallCode)
            w += "c1";
        else if (a == kSub2CallCode)
            w += "c2";
        else if (a == kTouchCode)
            w += "t";
        else if (a == kEmptyCode)
            w += ".";
        else {
            w += "FLRS"[ItemIndex(a)];
            // Adds back the 1 that Build took off: time index 1 is written "2", sensor index 3 is
            // written "s3".
            w += ItemKind(c) == kind::kTime ? std::to_string(ItemIndex(c) + 1) : "s" + std::to_string(ItemIndex(c));
            // A time Step shows its preset's value.
            if (ItemKind(c) == kind::kTime && menu.values[i].value != state.timeLabels[ItemIndex(c)].value) w += "!";
        }
        if (ItemKind(menu.markers[i].code) == kind::kRepeat) w += "]";
        pending += (pending.empty() && out.empty() ? "" : " ") + w;
        // An empty Step with a marker reads "[." or ".]" and not ".", so it counts as filled and
        // is written out. The exchange hands over the waiting text and empties it in one go.
        if (w != ".") out += std::exchange(pending, "");
    }
    return out;
}

// Serves as input and as expected result. Members left out are empty strings, which Build takes as
// an empty menu and Describe gives back for one, so {"F1"} also states that both sub menus are
// empty.
struct Setup {
    std::string main, sub1, sub2;
};

EditSession Session(const Setup& setup) {
    EditSession session;
    EditorState& state = session.stateForSetUp();
    Build(state, kMenuMain, setup.main);
    Build(state, kMenuSub1, setup.sub1);
    Build(state, kMenuSub2, setup.sub2);
    // The tests count snapshots from a fresh session, and the clipboard test expects exactly 0, so
    // nothing of the building may stay in the history.
    test::ForgetHistory(state);
    return session;
}

// The commands take a cell, not a Step number, so a Step is named by its ActionCell. Both numbers
// count from 0: Step(0, 3) is S4 in "F1 L2 R3 S4".
CellRef Step(int menu, int s) { return {menu, Row::Action, s}; }

void Show(EditSession& session, int menu) { session.selectMenuTab(menu); }

// Copies Steps first..last of `from` (a Shift selection when more than one).
void Copy(EditSession& session, int from, int first, int last) {
    Show(session, from);
    // The first call sets the anchor and the second extends to the other end, which may lie in
    // front: first 2 and last 1 select the Steps 1 to 2. A lone Step makes no valid selection, so
    // the cell given to copySteps has to name it.
    session.selectSteps(Step(from, first), false);
    if (last != first) session.selectSteps(Step(from, last), true);
    // An ASSERT in a helper leaves only the helper. The failure is recorded, but the calling test
    // runs on with whatever was copied before.
    ASSERT_TRUE(session.copySteps(Step(from, first)).done());
}

using Prepare = std::function<void(EditSession&)>;
using Command = std::function<Outcome(EditSession&)>;

// The two refusal fields allow three kinds of case. A placement rule gives its reason in why
// together with kRuled; another refusal leaves why at kOk and stands in refusal alone; with both
// None the command is done. The field after is read only in the last kind.
struct Case {
    const char* name;
    Setup before;
    Prepare prepare;  // what comes before the command: a copy, a selection
    Command command;
    PlaceRefusal why;  // None: not a placement rule's refusal
    Refusal refusal;   // None with why None: done
    Setup after = {};  // when done
};

Command PasteAt(int menu, int step) {
    // Captured by value, because the command is kept in the table and runs long after PasteAt has
    // returned. The bytes are asked for when it runs, so each paste goes through the serialised
    // clip that the prepare step left.
    return [=](EditSession& s) {
        Show(s, menu);
        return s.pasteSteps(Step(menu, step), s.copiedBytes());
    };
}
Prepare CopyOf(int menu, int first, int last) {
    return [=](EditSession& s) { Copy(s, menu, first, last); };
}
Prepare ShowMenu(int menu) {
    return [=](EditSession& s) { Show(s, menu); };
}

constexpr PlaceRefusal kOk = PlaceRefusal::None;
constexpr Refusal kDone = Refusal::None;
constexpr Refusal kRuled = Refusal::NotHere;

// Menu 0 is MenuMain with 24 Steps, 1 and 2 are the sub menus with 8. The number given to
// moveSteps is the Step to go in front of, counted before anything moves: F1 moved from 0 to 4 in
// "F1 [L2 R3] S4 F5" lands before F5. Moving Step 0 to 1 is therefore no change.
const Case kCases[] = {
    {"paste inserts before the Step",
     {"F1 L2 R3 S4"},
     CopyOf(0, 1, 2),
     PasteAt(0, 0),
     kOk,
     kDone,
     {"L2 R3 F1 L2 R3 S4"}},
    {"paste fills an empty stretch", {"F1 L2 . . S4"}, CopyOf(0, 0, 1), PasteAt(0, 2), kOk, kDone, {"F1 L2 F1 L2 S4"}},
    {"paste into the other menu", {"ref Ls3", "S9"}, CopyOf(0, 1, 1), PasteAt(1, 0), kOk, kDone, {"ref Ls3", "Ls3 S9"}},
    {"the sensor reference stays in Step 1",
     {"ref F1 L2"},
     CopyOf(0, 0, 1),
     PasteAt(0, 2),
     PlaceRefusal::ReferenceInStep1Only,
     kRuled},
    {"nothing goes in front of the sensor reference",
     {"ref F1 L2"},
     CopyOf(0, 1, 1),
     PasteAt(0, 0),
     PlaceRefusal::ReferenceInStep1Only,
     kRuled},
    {"a light sensor needs the reference",
     {"ref Fs2"},
     [](EditSession& s) {
         Copy(s, 0, 1, 1);
         // The reference in MenuMain also serves the sub menus, as the earlier paste of Ls3 shows.
         // It is cleared only after the copy, so that the paste finds a program without one.
         s.aimPopup({0, Row::Condition, 0});
         s.clearItem();
     },
     PasteAt(1, 0),
     PlaceRefusal::NeedsSensorReference,
     kRuled},
    {"a repeat pair into a menu that has one",
     {"[F1 L2] R3"},
     CopyOf(0, 0, 1),
     PasteAt(0, 2),
     PlaceRefusal::OneRepeatStart,
     kRuled},
    {"a repeat pair into a menu without one",
     {"[F1 L2] R3"},
     [](EditSession& s) {
         Copy(s, 0, 0, 1);
         // The cut takes the whole selection made by Copy, start and repeat together. Only R3 is
         // left, so the pair can go in again without meeting a second start.
         s.cutSteps(Step(0, 0));
     },
     PasteAt(0, 1),
     kOk,
     kDone,
     {"R3 [F1 L2]"}},
    {"repeats only in the main menu",
     {"[F1 L2] R3"},
     CopyOf(0, 0, 1),
     PasteAt(1, 0),
     PlaceRefusal::MarkersInMainOnly,
     kRuled},
    {"a sub menu call into a sub menu", {"F1 c2"}, CopyOf(0, 0, 1), PasteAt(1, 0), PlaceRefusal::CallInSubMenu, kRuled},
    {"the touch sensor into a sub menu", {"t"}, CopyOf(0, 0, 0), PasteAt(2, 0), PlaceRefusal::CallInSubMenu, kRuled},
    {"a paste that pushes a Step off the end",
     {"F1", "F1 F2 F3 F4 F5 F6 F7 F8"},
     CopyOf(0, 0, 0),
     PasteAt(1, 3),
     PlaceRefusal::StepsFull,
     kRuled},
    {"a paste whose end is empty pushes nothing off",
     {"F1", "F1 F2 F3 F4 F5 F6 F7"},
     CopyOf(0, 0, 0),
     PasteAt(1, 7),
     kOk,
     kDone,
     {"F1", "F1 F2 F3 F4 F5 F6 F7 F1"}},
    {"a paste that would push the repeat off MenuMain's end",
     {"[F1 . . . . . . . . . . . . . . . . . . . . . . S2]", "F3"},
     CopyOf(1, 0, 0),
     PasteAt(0, 0),
     PlaceRefusal::StepsFull,
     kRuled},
    {"the same paste into the empty Steps in front of it",
     {"[F1 . . . . . . . . . . . . . . . . . . . . . . S2]", "F3"},
     CopyOf(1, 0, 0),
     PasteAt(0, 5),
     kOk,
     kDone,
     {"[F1 . . . . F3 . . . . . . . . . . . . . . . . . S2]", "F3"}},
    {"a paste at the last Step of a full menu",
     {"F1", "F1 F2 F3 F4 F5 F6 F7 F8"},
     CopyOf(0, 0, 0),
     PasteAt(1, 7),
     PlaceRefusal::StepsFull,
     kRuled},
    {"more Steps than the menu has",
     {"F1 F2 F3 F4 F5 F6 F7 F8 F9"},
     CopyOf(0, 0, 8),
     PasteAt(1, 0),
     PlaceRefusal::StepsFull,
     kRuled},
    {"duplicate goes behind the range",
     {"F1 L2 R3"},
     CopyOf(0, 0, 1),
     [](EditSession& s) { return s.duplicateSteps(Step(0, 1)); },
     kOk,
     kDone,
     {"F1 L2 F1 L2 R3"}},
    {"duplicate of the last Step",
     {"", "F1 F2 F3 F4 F5 F6 F7 F8"},
     ShowMenu(1),
     [](EditSession& s) { return s.duplicateSteps(Step(1, 7)); },
     PlaceRefusal::StepsFull,
     kRuled},
    {"move a Step across the repeat stretch",
     {"F1 [L2 R3] S4 F5"},
     ShowMenu(0),
     [](EditSession& s) { return s.moveSteps(Step(0, 0), 4, false); },
     kOk,
     kDone,
     {"[L2 R3] S4 F1 F5"}},
    {"move a Step into the repeat stretch",
     {"F1 [L2 R3] S4"},
     ShowMenu(0),
     [](EditSession& s) { return s.moveSteps(Step(0, 3), 2, false); },
     kOk,
     kDone,
     {"F1 [L2 S4 R3]"}},
    {"move the stretch's start behind its end",
     {"F1 [L2 R3] S4"},
     ShowMenu(0),
     [](EditSession& s) { return s.moveSteps(Step(0, 1), 4, false); },
     PlaceRefusal::RepeatAfterStart,
     kRuled},
    {"move the whole stretch",
     {"F1 [L2 R3] S4"},
     CopyOf(0, 1, 2),
     [](EditSession& s) { return s.moveSteps(Step(0, 2), 0, false); },
     kOk,
     kDone,
     {"[L2 R3] F1 S4"}},
    {"move the sensor reference",
     {"ref F1"},
     ShowMenu(0),
     [](EditSession& s) { return s.moveSteps(Step(0, 0), 2, false); },
     PlaceRefusal::ReferenceInStep1Only,
     kRuled},
    {"a copying move (Ctrl)",
     {"F1 L2"},
     ShowMenu(0),
     [](EditSession& s) { return s.moveSteps(Step(0, 0), 2, true); },
     kOk,
     kDone,
     {"F1 L2 F1"}},
    {"cut closes the gap; the start's repeat goes with it",
     {"F1 [L2 R3] S4"},
     ShowMenu(0),
     [](EditSession& s) { return s.cutSteps(Step(0, 1)); },
     kOk,
     kDone,
     {"F1 R3 S4"}},
    {"cut of a selection",
     {"F1 L2 R3 S4"},
     CopyOf(0, 2, 1),
     [](EditSession& s) { return s.cutSteps(Step(0, 2)); },
     kOk,
     kDone,
     {"F1 S4"}},
    {"a whole sub menu into the other",
     {"", "F1 L2", "S9 S9 S9"},
     [](EditSession& s) { s.copyWholeMenu(1); },
     PasteAt(2, 2),
     kOk,
     kDone,
     {"", "F1 L2", "F1 L2"}},
    {"a whole main menu with a call into a sub menu",
     {"F1 c1"},
     [](EditSession& s) { s.copyWholeMenu(0); },
     PasteAt(2, 0),
     PlaceRefusal::CallInSubMenu,
     kRuled},
    {"paste on MenuMain's marker position 24",
     {"F1"},
     CopyOf(0, 0, 0),
     [](EditSession& s) {
         // Steps end at index 23, but the marker row has one position more. A cell there belongs
         // to no Step, which is refused before any placement rule has a say.
         return s.pasteSteps({0, Row::Marker, 24}, s.copiedBytes());
     },
     kOk,
     Refusal::NoStep},
    {"paste with nothing copied",
     {"F1"},
     ShowMenu(0),
     [](EditSession& s) { return s.pasteSteps(Step(0, 0), ""); },
     kOk,
     Refusal::NothingToPaste},
    {"a move to where the Step is",
     {"F1 L2"},
     ShowMenu(0),
     [](EditSession& s) { return s.moveSteps(Step(0, 0), 1, false); },
     kOk,
     kDone,
     {"F1 L2"}},
};

TEST(StepClip, CasesOverThePlacementRules) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EditSession session = Session(c.before);
        c.prepare(session);
        // Taken after prepare, because some preparations cut or clear and so change the program
        // and its history themselves. Measured earlier, their edits would be counted as the
        // command's.
        const ProgramRecord before = CaptureRecord(session.state(), false);
        const ProgramContent content = ContentOf(session.state());
        const int snapshots = session.state().snapshotCount;
        const Outcome outcome = c.command(session);
        // A reference into the session, so it shows the state after the command, while content and
        // snapshots are copies from before it.
        const EditorState& state = session.state();
        if (c.why != kOk || c.refusal != kDone) {
            EXPECT_FALSE(outcome.done());
            EXPECT_EQ(outcome.refusal, c.refusal);
            EXPECT_EQ(outcome.why, c.why);
            // A placement rule's text goes before the general one: for StepsFull the user is told
            // that reason and not just the text of NotHere.
            const std::string expected = c.why != kOk ? PlaceRefusalText(c.why) : RefusalText(c.refusal);
            EXPECT_EQ(outcome.text(), expected);
            // Two empty texts would be equal as well, so this makes sure that the user is told
            // something.
            EXPECT_NE(expected, "");
            // Never half done, and no snapshot.
            EXPECT_TRUE(ContentOf(state) == content);
            EXPECT_EQ(state.snapshotCount, snapshots);
            continue;
        }
        // Leaves the whole test, so the cases behind a failing one do not run.
        ASSERT_TRUE(outcome.done()) << outcome.text();
        EXPECT_EQ(Describe(state, 0), c.after.main);
        EXPECT_EQ(Describe(state, 1), c.after.sub1);
        EXPECT_EQ(Describe(state, 2), c.after.sub2);
        // Worked out from the program and not from the table. The move to where the Step is counts
        // as done, yet has to report no change and take no snapshot.
        const bool changed = ContentOf(state) != content;
        EXPECT_EQ(outcome.changes.program, changed);
        // One snapshot when something changed, none otherwise; Undo goes back.
        EXPECT_EQ(state.snapshotCount, snapshots + (changed ? 1 : 0));
        // Without a snapshot there is nothing of this command for undo to take back.
        if (!changed) continue;
        ASSERT_TRUE(session.undo().done());
        const ProgramRecord undone = CaptureRecord(session.state(), false);
        EXPECT_EQ(undone.mainMarkers, before.mainMarkers);
        EXPECT_EQ(undone.mainActions, before.mainActions);
        EXPECT_EQ(undone.mainConditions, before.mainConditions);
        EXPECT_EQ(undone.sub1Actions, before.sub1Actions);
        EXPECT_EQ(undone.sub2Conditions, before.sub2Conditions);
        // The record's lists above show which row went wrong; this compares the program's content
        // as a whole.
        EXPECT_TRUE(ContentOf(session.state()) == content);
    }
}

// What another program (or a tampered clipboard) holds is refused whole.
TEST(StepClip, HostileClipboardIsRefused) {
    const std::string good = "KERUMINA-STEPS 1\nmenu 0\nwhole 0\nstep 10 a20 0 0 10\nend\n";
    const std::string hostile[] = {
        "前進 1.0 秒",                                                   // a worksheet's text
        "KERUMINA-STEPS 2\nmenu 0\nwhole 0\nstep 10 a20 0 0 10\nend\n",  // a later version
        "KERUMINA-STEPS 1\nmenu 0\nwhole 0\nstep 10 a20 0 0 10\n",       // cut short
        "KERUMINA-STEPS 1\nmenu 0\nwhole 0\nend\n",                      // no Step
        "KERUMINA-STEPS 1\nmenu 7\nwhole 0\nstep 10 a20 0 0 10\nend\n",  // no such menu
        "KERUMINA-STEPS 1\nmenu 0\nwhole 0\nstep 19 a20 0 0 10\nend\n",  // no such action
        "KERUMINA-STEPS 1\nmenu 0\nwhole 0\nstep 10 0 0 0 0\nend\n",     // an action without its condition
        "KERUMINA-STEPS 1\nmenu 0\nwhole 0\nstep 60 a20 0 0 10\nend\n",  // a condition under a call
        "KERUMINA-STEPS 1\nmenu 0\nwhole 0\nstep 10 a21 0 0 10\nend\n",  // a time code no item has
        "KERUMINA-STEPS 1\nmenu 0\nwhole 0\nstep 10 a20 0 0 0\nend\n",   // a time without its value
        "KERUMINA-STEPS 1\nmenu 0\nwhole 0\nstep 10 a20 0 0 -5\nend\n",  // a negative value
        "KERUMINA-STEPS 1\nmenu 0\nwhole 0\nstep 10 a20 1 0 10\nstep 10 a20 1 0 10\nend\n",  // two starts
        "KERUMINA-STEPS 1\nmenu 0\nwhole 0\nstep ffffffff 38 1 0 0\nend\n",  // a repeat start on the reference
        "KERUMINA-STEPS 1\nmenu 0\nwhole 0\nstep 10 a20 0 0 10\nend\nmore",  // something after the end
        good + std::string(5000, ' '),                                       // too long to be ours
    };
    // If this clip were refused too, the rows above would be refused for a reason that has nothing
    // to do with their one mistake.
    ASSERT_TRUE(ParseClip(good)) << "the well-formed clip the others are built from";
    std::string many = "KERUMINA-STEPS 1\nmenu 0\nwhole 0\n";
    // 25 Steps, one more than MenuMain's 24. Each line is well formed by itself, so only the
    // number of them can be the reason.
    for (int i = 0; i < 25; ++i) many += "step 10 a20 0 0 10\n";
    EXPECT_FALSE(ParseClip(many + "end\n")) << "more Steps than any menu has";

    for (const std::string& bytes : hostile) {
        // Cut to 80 bytes because the last row carries 5000 blanks.
        SCOPED_TRACE(bytes.substr(0, 80));
        EXPECT_FALSE(ParseClip(bytes));
        // A new session for each row, so that a clip wrongly let in cannot change what the next
        // row starts from.
        EditSession session = Session({"F1 L2"});
        const ProgramContent before = ContentOf(session.state());
        const Outcome outcome = session.pasteSteps(Step(0, 0), bytes);
        EXPECT_EQ(outcome.refusal, Refusal::NotOurSteps);
        EXPECT_EQ(outcome.text(), std::string(RefusalText(Refusal::NotOurSteps)));
        EXPECT_TRUE(ContentOf(session.state()) == before);
        EXPECT_EQ(session.state().snapshotCount, 0);
    }
}

// The bytes go from one editor to another; a pasted time Step takes the
// preset of the program it goes into, as a dropped time item does.
TEST(StepClip, PasteIntoAnotherEditorTakesItsPresets) {
    EditSession from = Session({"ref [F2 Ls1] c1"});
    EditSession to = Session({"ref S3"});
    // Has to come before the paste: it makes the second preset differ between the two editors, and
    // that is the one F2 uses. The 25 is shown as "2.5".
    to.beginValueEdit(5, false);  // time item ②
    to.endValueEdit(5, 25);
    Copy(from, 0, 1, 2);
    const std::string bytes = from.copiedBytes();
    ASSERT_EQ(ParseClip(bytes), from.copied()) << "the serialised form reads back as it was";
    ASSERT_TRUE(to.pasteSteps(Step(0, 1), bytes).done());
    EXPECT_EQ(Describe(to.state(), 0), "ref [F2 Ls1] S3");
    // Describe only says that the value agrees with the preset; the number shows that it is the
    // receiving editor's 25 and not the value F2 was copied with.
    EXPECT_EQ(to.state().menus[0].values[1].value, 25);
    EXPECT_EQ(to.state().menus[0].values[1].caption, "2.5");
    EXPECT_TRUE(to.state().menus[0].values[1].visible);
    // Describe reads codes only, so the pictures that go with them are checked here.
    EXPECT_EQ(to.state().menus[0].markers[1].picture, Picture::RepeatStartMarker);
    EXPECT_EQ(to.state().menus[0].markers[2].picture, Picture::RepeatMarker);
    EXPECT_EQ(to.state().menus[0].actions[1].picture, Picture::Forward);
    // The pasted Steps are the selection now.
    EXPECT_EQ(to.state().view.selection, (StepSelection{0, 1, 2}));
}

// The text a worksheet gets: the listing's lines of the copied Steps.
TEST(StepClip, PlainTextIsTheListingOfTheSteps) {
    EditSession session = Session({"ref [Rs5 S2] c2"});
    Copy(session, 0, 1, 3);
    // Three Steps give four lines, because the repeat at the end of the stretch has a line of its
    // own behind S2. The numbers start at 01 with the first copied Step, although it is Step 2 of
    // the menu.
    EXPECT_EQ(StepsListingText(*session.copied(), session.state()),
              "01. \tリピート開始点：はい  \t右折 \t左側のセンサーが黒色を検出するまで\n"
              "02. \tリピート開始点：いいえ\t停止 \t2.0 秒\n"
              "03. \tリピート開始点：いいえ\tリピート \t005 回\n"
              "04. \tリピート開始点：いいえ\tサブ２\t\n");
}

// Shift+Right and Shift+Left grow and shrink the selection from the focus.
TEST(StepClip, ShiftArrowsSelect) {
    EditSession session = Session({"F1 L2 R3 S4"});
    session.selectSteps(Step(0, 1), false);
    // The cell given is where the focus stands, the number the direction. From Step 1 the
    // selection grows to 1–2 and then to 1–3, counted from 0.
    session.extendSelection(Step(0, 1), 1);
    Outcome grown = session.extendSelection(Step(0, 2), 1);
    EXPECT_TRUE(grown.changes.view);
    EXPECT_EQ(session.state().view.selection, (StepSelection{0, 1, 3}));
    // The focus goes along to the moving end, so the next arrow starts from there; going back from
    // 3 shrinks the selection to 1–2.
    EXPECT_EQ(session.keys().gridCell, Step(0, 3));
    session.extendSelection(Step(0, 3), -1);
    EXPECT_EQ(session.state().view.selection, (StepSelection{0, 1, 2}));
    // A Step inside the selection stands for all of it, so a command given on Step 2 takes 1 to 2.
    EXPECT_EQ(*session.stepRange(Step(0, 2)), std::make_pair(1, 2));
    EXPECT_EQ(*session.stepRange(Step(0, 3)), std::make_pair(3, 3)) << "a Step outside the selection alone";
    session.extendSelection(Step(0, 0), -1);  // at Step 1 it stays
    // Choosing a Step without extending drops the old selection, and one Step alone does not count
    // as a new one.
    session.selectSteps(Step(0, 3), false);
    EXPECT_FALSE(session.state().view.selection.valid());
}

}  // namespace
}  // namespace kerumina
