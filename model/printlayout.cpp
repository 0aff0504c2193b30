/*
 * Turns the program in an EditorState and its listing into pages of positioned blocks, measured in
 * points, without drawing anything. PlanPrint plans both orientations in full through PlanPrintIn
 * and keeps one. PlanPrintIn works out how many Steps and presets fit a row, builds a MenuDrawing
 * per printed menu, then hands menus, presets and listing to a PageFiller in that order. The
 * filler appends to the plan's pages and carries its vertical position from block to block, so the
 * order of those calls is the order on paper.
 */
#include "model/printlayout.h"

#include <algorithm>
#include <cmath>

#include "model/cellcode.h"
#include "model/picture.h"

namespace kerumina::print {

namespace {

constexpr int kPresetItems = kTimePresetCount + 1;  // the nine times and the count
// Half of MenuMain: two even rows, and landscape's width.
constexpr int kMostStepsPerRow = 12;
// A listing split over pages keeps this many lines on either side.
constexpr int kMinListingLines = 4;

double GridRowHeight() { return kGridHeight * kGridScale; }

// Ten drawn Steps at eight a row give rows {0, 8} and {8, 2} and a height of 18 + 2 * 154.8 + 6 =
// 333.6. An empty menu gets no rows, only its title's height and a note covering every Step; the
// max keeps its missing row gap from counting as negative.
MenuDrawing DrawingOf(const RobotMenu& menu, int index, int stepsPerRow) {
    MenuDrawing d;
    d.menu = index;
    d.stepCount = menu.stepCount;
    d.drawnSteps = UsedSteps(menu);
    for (int first = 0; first < d.drawnSteps; first += stepsPerRow)
        d.rows.push_back({first, std::min(stepsPerRow, d.drawnSteps - first)});
    if (d.drawnSteps < d.stepCount) d.emptyNote = EmptyStepsNote(d.drawnSteps, d.stepCount - 1);
    const auto rows = static_cast<double>(d.rows.size());
    d.height = kMenuTitleHeight + rows * GridRowHeight() + std::max(0.0, rows - 1) * kGridRowGap;
    return d;
}

// Fills pages top to bottom; a block moves to a new page when it does not
// fit below what is there, the listing is split between lines.
class PageFiller {
public:
    // Holds a reference, so the vector must outlive the filler. The first page is opened here
    // because pageEmpty and put use pages_.back().
    PageFiller(std::vector<PrintPage>& pages, double height) : pages_(pages), bottom_(height - kFooterHeight) {
        newPage();
    }

    void place(Block block) {
        // On an empty page the block is placed even when it is too tall, since another new page
        // would offer no more room.
        if (!fits(block.height) && !pageEmpty()) newPage();
        put(block);
    }

    void listing(const std::vector<std::string>& lines) {
        const int n = static_cast<int>(lines.size());
        int i = 0;
        while (i < n) {
            // Whole lines left on this page; the small tolerance absorbs rounding in the summed
            // heights. The result can be negative, as the gap after a block may carry y_ past
            // bottom_, and then a new page follows.
            const int fit = static_cast<int>(std::floor((bottom_ - y_ + 1e-6) / kListingLineHeight));
            if (n - i <= fit) {
                putLines(i, n - i);
                return;
            }
            // With 51 lines left and room for 49, at most 47 go here, so that 4 remain for the
            // next page.
            const int most = std::min(fit, n - i - kMinListingLines);
            if (most < kMinListingLines && !pageEmpty()) {
                newPage();
                continue;
            }
            // Break before a blank line (where a sub menu's lines begin or
            // end) when that fills at least half of the room; else at a line.
            int k = std::max(1, most);
            // Searches upwards from the lowest possible break. With room for 49 and most at 47 it
            // tries offsets 47 down to 24; a blank line at 40 puts 40 lines here, and the blank
            // itself is skipped below.
            for (int at = most; at >= std::max(1, fit / 2); --at)
                if (lines[static_cast<std::size_t>(i + at)].empty()) {
                    k = at;
                    break;
                }
            putLines(i, k);
            newPage();
            i += k;
            if (i < n && lines[static_cast<std::size_t>(i)].empty()) ++i;  // no blank line heads a page
        }
    }

private:
    bool fits(double h) const { return y_ + h <= bottom_ + 1e-6; }
    bool pageEmpty() const { return pages_.back().blocks.empty(); }
    void newPage() {
        pages_.emplace_back();
        y_ = kHeadingHeight;
    }
    void put(Block block) {
        block.top = y_;
        pages_.back().blocks.push_back(block);
        y_ += block.height + kBlockGap;
    }
    void putLines(int first, int count) {
        Block b;
        b.kind = BlockKind::Listing;
        b.firstLine = first;
        b.lineCount = count;
        b.height = count * kListingLineHeight;
        put(b);
    }

    std::vector<PrintPage>& pages_;
    double bottom_;
    double y_ = 0;
};

}  // namespace

// Unused Steps in between still count: items in Steps 0 and 5 alone give 6.
int UsedSteps(const RobotMenu& menu) {
    int used = 0;
    for (int s = 0; s < menu.stepCount; ++s) {
        const auto k = static_cast<std::size_t>(s);
        if (menu.actions[k].code != kEmptyCode || menu.conditions[k].code != kEmptyCode ||
            (s < menu.markerCount && menu.markers[k].code != kEmptyCode))
            used = s + 1;
    }
    // A marker behind the last Step belongs to that Step's drawing.
    for (int m = menu.stepCount; m < menu.markerCount; ++m)
        if (menu.markers[static_cast<std::size_t>(m)].code != kEmptyCode) used = menu.stepCount;
    return used;
}

std::string EmptyStepsNote(int first, int last) {
    const std::string range =
        first == last ? std::to_string(first + 1) : std::to_string(first + 1) + "\u2013" + std::to_string(last + 1);
    return "ステップ " + range + " は空です";
}

std::string PresetText(const EditorState& state, int j) {
    return j < kTimePresetCount ? state.timeLabels[static_cast<std::size_t>(j)].caption + " 秒"
                                : state.repeatLabel.caption + " 回";
}

Picture PresetPicture(int j) { return j < kTimePresetCount ? TimePicture(j) : Picture::Repeat; }

// The sub menus differ only in their marker picture, and the condition picture is the same for all
// menus.
std::array<Picture, 3> RowTitlePictures(int menu) {
    const Picture marker = menu == kMenuMain   ? Picture::RowTitleMainMarker
                           : menu == kMenuSub1 ? Picture::RowTitleSub1Marker
                                               : Picture::RowTitleSub2Marker;
    return {marker, menu == kMenuMain ? Picture::RowTitleMainAction : Picture::RowTitleSubAction,
            Picture::RowTitleCondition};
}

std::string PrintTitle(const std::string& bareFileName) { return bareFileName.empty() ? "無題" : bareFileName; }

PrintPlan PlanPrintIn(Orientation orientation, const EditorState& state, const std::vector<std::string>& listing) {
    PrintPlan plan;
    plan.orientation = orientation;
    const bool landscape = orientation == Orientation::Landscape;
    plan.paperWidth = landscape ? kPaperLong : kPaperShort;
    plan.paperHeight = landscape ? kPaperShort : kPaperLong;
    plan.width = plan.paperWidth - 2 * kMargin;
    plan.height = plan.paperHeight - 2 * kMargin;
    // What remains after the row title and row end, in window pixels, divided by the pitch and cut
    // to whole Steps: portrait has 580 / 71, so 8, and landscape 867 / 71, so 12.
    const int fitting = static_cast<int>((plan.width / kGridScale - kRowTitleWidth - kRowEnd) / kStepPitch);
    plan.stepsPerRow = std::clamp(fitting, 1, kMostStepsPerRow);
    // Both divisions round up. Ten items need 760 points: portrait's 538 takes two rows of 5,
    // landscape's 785 one row of 10.
    const int presetRows = (kPresetItems * static_cast<int>(kPresetWidth) + static_cast<int>(plan.width) - 1) /
                           static_cast<int>(plan.width);
    plan.presetsPerRow = (kPresetItems + presetRows - 1) / presetRows;

    for (int m = 0; m < kMenuCount; ++m) {
        const RobotMenu& menu = state.menus[static_cast<std::size_t>(m)];
        // A sub menu only when it holds something; MenuMain always.
        if (m != kMenuMain && UsedSteps(menu) == 0) continue;
        plan.menus.push_back(DrawingOf(menu, m, plan.stepsPerRow));
        plan.gridRows += static_cast<int>(plan.menus.back().rows.size());
    }

    PageFiller filler(plan.pages, plan.height);
    for (std::size_t i = 0; i < plan.menus.size(); ++i) {
        Block b;
        b.kind = BlockKind::Menu;
        // The position in plan.menus, not the menu's number: with MenuSub1 empty and left out,
        // MenuSub2 is 1 here while its drawing's menu field is 2.
        b.menu = static_cast<int>(i);
        b.height = plan.menus[i].height;
        filler.place(b);
    }
    Block presets;
    presets.kind = BlockKind::Presets;
    presets.height = ((kPresetItems + plan.presetsPerRow - 1) / plan.presetsPerRow) * kPresetHeight;
    filler.place(presets);
    filler.listing(listing);
    return plan;
}

PrintPlan PlanPrint(const EditorState& state, const std::vector<std::string>& listing) {
    PrintPlan portrait = PlanPrintIn(Orientation::Portrait, state, listing);
    PrintPlan landscape = PlanPrintIn(Orientation::Landscape, state, listing);
    // With 24 Steps used in MenuMain alone, 7 listing lines fit one page either way and landscape
    // wins with 2 grid rows against 3; 9 lines need a second landscape page, so portrait wins.
    if (landscape.pages.size() != portrait.pages.size())
        return landscape.pages.size() < portrait.pages.size() ? landscape : portrait;
    return landscape.gridRows < portrait.gridRows ? landscape : portrait;
}

}  // namespace kerumina::print
