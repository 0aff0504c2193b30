// The printed page's plan: which Steps are drawn, the rows, the pages and
// the orientation, for programs from nothing to every Step used.

#include "model/printlayout.h"

#include <gtest/gtest.h>

#include "model/cellcode.h"
#include "model/editorstate.h"
#include "model/picture.h"
#include "transfer/listing.h"
#include "transfer/menubytes.h"

namespace kerumina::print {
namespace {

void Fill(RobotMenu& menu, int step, CellCode action, Picture actionPicture, CellCode condition,
          Picture conditionPicture) {
    const auto s = static_cast<std::size_t>(step);
    menu.actions[s] = {action, actionPicture};
    menu.conditions[s] = {condition, conditionPicture};
}

// MenuMain's first `steps` Steps forward for a time; `subs` also fills both
// sub menus and calls them from Steps 6 and 10; `repeat` repeats them all
// (a line more in the listing).
EditorState Program(int steps, bool subs = false, bool repeat = false) {
    EditorState state = MakeStartupState();
    if (repeat) {
        state.menus[kMenuMain].markers[0] = {kRepeatStartCode, Picture::RepeatStartMarker};
        state.menus[kMenuMain].markers[static_cast<std::size_t>(steps - 1)] = {kRepeatCode, Picture::RepeatMarker};
    }
    for (int s = 0; s < steps; ++s)
        Fill(state.menus[kMenuMain], s, BasicItemCode(s % 4), BasicPicture(s % 4), TimeItemCode(s % 9),
             TimePicture(s % 9));
    if (subs) {
        Fill(state.menus[kMenuMain], 5, kSub1CallCode, Picture::Sub1Call, kBlockedCode, Picture::BlockedCell);
        Fill(state.menus[kMenuMain], 9, kSub2CallCode, Picture::Sub2Call, kBlockedCode, Picture::BlockedCell);
        for (int m = kMenuSub1; m <= kMenuSub2; ++m)
            for (int s = 0; s < 8; ++s)
                Fill(state.menus[static_cast<std::size_t>(m)], s, kStopCode, Picture::Stop, TimeItemCode(1),
                     Picture::Time1);
    }
    return state;
}

std::vector<std::string> Listing(const EditorState& state) { return ListProgram(EncodeMenus(state)); }

// What holds for every plan: each listing line once and in order, every
// block inside its page, no menu's row wider than the page, cells of 15 mm.
void ExpectSound(const PrintPlan& plan, const std::vector<std::string>& listing) {
    int next = 0;
    for (const PrintPage& page : plan.pages)
        for (const Block& b : page.blocks) {
            EXPECT_GE(b.top, kHeadingHeight);
            EXPECT_LE(b.top + b.height, plan.height - kFooterHeight + 1e-6);
            if (b.kind != BlockKind::Listing) continue;
            // Only a blank line may be left out, where a page breaks.
            if (b.firstLine == next + 1) {
                EXPECT_TRUE(listing[static_cast<std::size_t>(next)].empty());
            } else {
                EXPECT_EQ(b.firstLine, next);
            }
            next = b.firstLine + b.lineCount;
            if (plan.pages.size() > 1) {
                EXPECT_GE(b.lineCount, 4) << "a few lines alone on a page";
            }
        }
    EXPECT_EQ(next, static_cast<int>(listing.size()));
    for (const MenuDrawing& m : plan.menus)
        for (const GridRow& row : m.rows) EXPECT_LE(row.count, plan.stepsPerRow);
    const double rowWidth = (kRowTitleWidth + kStepPitch * plan.stepsPerRow + kRowEnd) * kGridScale;
    EXPECT_LE(rowWidth, plan.width);
    EXPECT_GE(57 * kGridScale / 72 * 25.4, 15.0);  // an ActionCell in mm
}

struct Case {
    const char* name;
    int steps;
    bool subs;
    bool repeat;
    Orientation orientation;
    std::size_t pages;
    std::vector<int> rowsPerMenu;  // drawn menus, MenuMain first
    std::vector<std::string> notes;
};

TEST(PrintLayout, PagesRowsAndOrientationByProgram) {
    const std::vector<Case> cases = {
        {"empty", 0, false, false, Orientation::Portrait, 1, {0}, {"ステップ 1–24 は空です"}},
        // Eight Steps fit a portrait row as well as a landscape one.
        {"five Steps", 5, false, false, Orientation::Portrait, 1, {1}, {"ステップ 6–24 は空です"}},
        {"nine Steps", 9, false, false, Orientation::Landscape, 1, {1}, {"ステップ 10–24 は空です"}},
        {"twelve Steps", 12, false, false, Orientation::Landscape, 1, {1}, {"ステップ 13–24 は空です"}},
        // The most MenuMain alone can list with twelve Steps: one repeat, 18 lines.
        {"twelve Steps repeated", 12, false, true, Orientation::Landscape, 1, {1}, {"ステップ 13–24 は空です"}},
        {"23 Steps", 23, false, false, Orientation::Landscape, 2, {2}, {"ステップ 24 は空です"}},
        {"24 Steps", 24, false, false, Orientation::Landscape, 2, {2}, {""}},
        // Landscape would need a fourth page: the sub menus cannot share MenuMain's.
        {"every Step, both sub menus", 24, true, false, Orientation::Portrait, 3, {3, 1, 1}, {"", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EditorState state = Program(c.steps, c.subs, c.repeat);
        const std::vector<std::string> listing = Listing(state);
        const PrintPlan plan = PlanPrint(state, listing);
        EXPECT_EQ(plan.orientation, c.orientation);
        EXPECT_EQ(plan.pages.size(), c.pages);
        ASSERT_EQ(plan.menus.size(), c.rowsPerMenu.size());
        for (std::size_t m = 0; m < plan.menus.size(); ++m) {
            EXPECT_EQ(plan.menus[m].rows.size(), static_cast<std::size_t>(c.rowsPerMenu[m]));
            EXPECT_EQ(plan.menus[m].emptyNote, c.notes[m]);
        }
        ExpectSound(plan, listing);
        ExpectSound(PlanPrintIn(Orientation::Portrait, state, listing), listing);
        ExpectSound(PlanPrintIn(Orientation::Landscape, state, listing), listing);
    }
}

TEST(PrintLayout, RowsHoldEightStepsPortraitAndTwelveLandscape) {
    EXPECT_EQ(Listing(Program(12, false, true)).size(), 18u);
    const EditorState state = Program(24, true);
    const PrintPlan portrait = PlanPrintIn(Orientation::Portrait, state, Listing(state));
    const PrintPlan landscape = PlanPrintIn(Orientation::Landscape, state, Listing(state));
    EXPECT_EQ(portrait.stepsPerRow, 8);
    EXPECT_EQ(landscape.stepsPerRow, 12);
    EXPECT_EQ(landscape.pages.size(), 4u);
    ASSERT_EQ(landscape.menus[0].rows.size(), 2u);
    EXPECT_EQ(landscape.menus[0].rows[1].first, 12);
    EXPECT_EQ(landscape.menus[0].rows[1].count, 12);
    // A sub menu holding Steps 1–3 draws three and says what is left out.
    EditorState sub = Program(2);
    for (int s = 0; s < 3; ++s)
        Fill(sub.menus[kMenuSub2], s, kStopCode, Picture::Stop, TimeItemCode(0), Picture::Time0);
    const PrintPlan plan = PlanPrint(sub, Listing(sub));
    ASSERT_EQ(plan.menus.size(), 2u);
    EXPECT_EQ(plan.menus[1].menu, kMenuSub2);
    EXPECT_EQ(plan.menus[1].drawnSteps, 3);
    EXPECT_EQ(plan.menus[1].emptyNote, "ステップ 4–8 は空です");
}

TEST(PrintLayout, TheListingStaysWithTheGridsAndNeverEndsAlone) {
    const EditorState state = Program(24, true);
    const std::vector<std::string> listing = Listing(state);
    const PrintPlan plan = PlanPrint(state, listing);
    // The listing starts on the page of the last grid, below the presets.
    const PrintPage& second = plan.pages[1];
    ASSERT_GE(second.blocks.size(), 3u);
    EXPECT_EQ(second.blocks[0].kind, BlockKind::Menu);
    EXPECT_EQ(second.blocks[1].kind, BlockKind::Presets);
    EXPECT_EQ(second.blocks[2].kind, BlockKind::Listing);
    // The page breaks where a sub menu's lines begin or end.
    const Block& first = second.blocks[2];
    EXPECT_TRUE(listing[static_cast<std::size_t>(first.firstLine + first.lineCount)].empty());
    EXPECT_EQ(listing.back(), "動作終了!");
}

TEST(PrintLayout, MarkersCountAsUsedSteps) {
    EditorState state = MakeStartupState();
    EXPECT_EQ(UsedSteps(state.menus[kMenuMain]), 0);
    state.menus[kMenuMain].markers[6] = {kRepeatStartCode, Picture::RepeatStartMarker};
    EXPECT_EQ(UsedSteps(state.menus[kMenuMain]), 7);
    state.menus[kMenuMain].markers[24] = {kRepeatStartCode, Picture::RepeatStartMarker};
    EXPECT_EQ(UsedSteps(state.menus[kMenuMain]), 24);
    EXPECT_EQ(PrintTitle(""), "無題");
    EXPECT_EQ(PrintTitle("a.dat"), "a.dat");
}

}  // namespace
}  // namespace kerumina::print
