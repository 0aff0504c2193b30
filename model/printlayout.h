#pragma once
// The printed page's plan, shared by the desktop's print and PDF export and
// the browser's print style sheet: which Steps of each RobotMenu are drawn,
// how many to a row, which block goes on which page, and the orientation.
// Everything is in points (1/72 inch) on A4, measured from the top left of
// the printable area (inside the margins); a front end only draws it.

#include <array>
#include <string>
#include <vector>

#include "model/editorstate.h"

namespace kerumina::print {

enum class Orientation { Portrait, Landscape };

// A4 and its margins.
inline constexpr double kPaperShort = 595.276;
inline constexpr double kPaperLong = 841.89;
inline constexpr double kMargin = 28.35;  // 10 mm

// Points per window pixel of the grid: an ActionCell (57 pixels) becomes
// 17.3 mm, eight Steps fill a portrait row and twelve a landscape one.
inline constexpr double kGridScale = 0.86;
inline constexpr int kStepPitch = 71;      // window pixels from Step to Step
inline constexpr int kRowTitleWidth = 32;  // window pixels before the first Step
inline constexpr int kRowEnd = 14;         // window pixels after the last Step
inline constexpr int kGridHeight = 180;    // window pixels, marker row to below the condition row

inline constexpr double kHeadingHeight = 28;  // file name and date, on every page
inline constexpr double kFooterHeight = 16;   // page number, on every page
inline constexpr double kMenuTitleHeight = 18;
inline constexpr double kGridRowGap = 6;
inline constexpr double kBlockGap = 10;
inline constexpr double kPresetWidth = 76;  // a stopwatch (or the repeat picture) and its value
inline constexpr double kPresetHeight = 28;
inline constexpr double kPresetIcon = 24;
inline constexpr double kListingLineHeight = 15;
inline constexpr double kListingFontSize = 11;

struct GridRow {
    int first = 0;  // Step index
    int count = 0;
};

// One RobotMenu on paper: the Steps up to the last one used, in rows.
struct MenuDrawing {
    int menu = 0;
    std::vector<GridRow> rows;
    int drawnSteps = 0;  // Steps 0 .. drawnSteps - 1
    int stepCount = 0;
    std::string emptyNote;  // "ステップ 13–24 は空です", or empty when every Step is drawn
    double height = 0;      // title and rows
};

enum class BlockKind { Menu, Presets, Listing };

struct Block {
    BlockKind kind = BlockKind::Menu;
    double top = 0;  // from the top of the printable area
    double height = 0;
    int menu = 0;       // Menu: index into PrintPlan::menus
    int firstLine = 0;  // Listing: the lines firstLine .. firstLine + lineCount - 1
    int lineCount = 0;
};

struct PrintPage {
    std::vector<Block> blocks;
};

struct PrintPlan {
    Orientation orientation = Orientation::Portrait;
    double paperWidth = kPaperShort;
    double paperHeight = kPaperLong;
    double width = 0;  // printable area
    double height = 0;
    int stepsPerRow = 0;
    int presetsPerRow = 0;  // of the nine presets and the count
    std::vector<MenuDrawing> menus;
    std::vector<PrintPage> pages;
    int gridRows = 0;  // all menus together
};

// Index after the last Step of `menu` that holds anything (0: none does).
int UsedSteps(const RobotMenu& menu);

// "ステップ 13–24 は空です" for Steps first..last (0-based, inclusive).
std::string EmptyStepsNote(int first, int last);

// The preset or count beside its picture: "1.0 秒" for j 0..8, "005 回" for 9.
std::string PresetText(const EditorState& state, int j);
// The picture of each preset and of the count (j 9).
Picture PresetPicture(int j);

// The pictures before a menu's rows: marker, action and condition row.
std::array<Picture, 3> RowTitlePictures(int menu);

// The heading's name for a file name without its folder: "無題" for none.
std::string PrintTitle(const std::string& bareFileName);

// The plan in one orientation, for a listing of these lines (the listing
// window's, blank lines included).
PrintPlan PlanPrintIn(Orientation orientation, const EditorState& state, const std::vector<std::string>& listing);

// The orientation that fits best: the one with fewer pages; on equal pages
// the one with fewer grid rows (landscape takes twelve Steps a row, portrait
// eight); on equal rows portrait.
PrintPlan PlanPrint(const EditorState& state, const std::vector<std::string>& listing);

}  // namespace kerumina::print
