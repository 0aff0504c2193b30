/*
 * Turns the current editing session into one JSON object in the shared out buffer. The exported
 * function encodes and lists the menus, has the core plan the pages from that listing, then
 * formats menus, presets, lines and page blocks separately before assembling them. The helpers
 * return finished JSON fragments, so they can be nested freely, but text has to pass through
 * abi::Quoted before it is joined. The session is only read, and each call replaces what the
 * buffer held.
 */
#include "web/abi/abi_print.h"

#include <cstdio>
#include <string>
#include <vector>

#include "files/documenttexts.h"
#include "model/printlayout.h"
#include "transfer/listing.h"
#include "transfer/menubytes.h"
#include "web/abi/abi_shared.h"

using namespace kerumina;

namespace {

// JSON pieces: numbers (points with three decimals) and strings.
std::string Num(double value) {
    char text[32];
    // The three decimals are fixed: 12.5 becomes "12.500".
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

// A picture travels as its enum's integer value, so renumbering Picture changes what the page
// receives.
std::string Pic(Picture picture) { return std::to_string(static_cast<int>(picture)); }

// Adds brackets and commas but no quotes or escapes: items "1" and "2" give [1,2], and no items
// give [].
std::string Join(const std::vector<std::string>& items) {
    std::string text = "[";
    for (std::size_t i = 0; i < items.size(); ++i) text += (i ? "," : "") + items[i];
    return text + "]";
}

std::string Menu(const EditorState& st, const print::MenuDrawing& d) {
    // d.menu is used as an index without a check, so the plan must name an existing menu.
    const RobotMenu& menu = st.menus[static_cast<std::size_t>(d.menu)];
    std::vector<std::string> rows;
    // Each grid row becomes a pair, [first, count].
    for (const print::GridRow& r : d.rows) rows.push_back(Join({std::to_string(r.first), std::to_string(r.count)}));
    std::vector<std::string> steps;
    // Stops at the plan's drawnSteps, not at the end of the menu's arrays; with zero, "steps" is
    // an empty array.
    for (int s = 0; s < d.drawnSteps; ++s) {
        const auto k = static_cast<std::size_t>(s);
        const ValueLabel& v = menu.values[k];
        // Markers are taken for the main menu alone; other menus send -1. A value label that is
        // not visible sends an empty string, whatever its caption holds.
        steps.push_back("{\"marker\":" + (d.menu == kMenuMain ? Pic(menu.markers[k].picture) : std::string("-1")) +
                        ",\"action\":" + Pic(menu.actions[k].picture) +
                        ",\"condition\":" + Pic(menu.conditions[k].picture) +
                        ",\"value\":" + abi::Quoted(v.visible ? v.caption : std::string()) + "}");
    }
    std::vector<std::string> titles;
    for (const Picture p : print::RowTitlePictures(d.menu)) titles.push_back(Pic(p));
    return "{\"menu\":" + std::to_string(d.menu) + ",\"title\":" + abi::Quoted(st.menuTabs.caption(d.menu)) +
           ",\"note\":" + abi::Quoted(d.emptyNote) + ",\"height\":" + Num(d.height) + ",\"rowTitles\":" + Join(titles) +
           ",\"rows\":" + Join(rows) + ",\"steps\":" + Join(steps) + "}";
}

std::string Block(const print::Block& b) {
    // Any kind other than Menu or Presets is written as "listing".
    const char* kind = b.kind == print::BlockKind::Menu      ? "menu"
                       : b.kind == print::BlockKind::Presets ? "presets"
                                                             : "listing";
    // The same fields are written for every kind, so the reader has to look at "kind" first to
    // know which of them matter.
    return std::string("{\"kind\":\"") + kind + "\",\"top\":" + Num(b.top) + ",\"height\":" + Num(b.height) +
           ",\"menu\":" + std::to_string(b.menu) + ",\"first\":" + std::to_string(b.firstLine) +
           ",\"count\":" + std::to_string(b.lineCount) + "}";
}

}  // namespace

extern "C" void kerumina_print_page(void) {
    const EditSession& session = AbiSession();
    const EditorState& st = session.state();
    // Made once and used twice, for the plan and for the "listing" array below, so line positions
    // in the plan and entries in the array come from the same text.
    const std::vector<std::string> listing = ListProgram(EncodeMenus(st));
    const print::PrintPlan plan = print::PlanPrint(st, listing);

    std::vector<std::string> menus;
    for (const print::MenuDrawing& d : plan.menus) menus.push_back(Menu(st, d));
    std::vector<std::string> presets;
    // The bound is inclusive: presets run from 0 to kTimePresetCount, which makes one entry more
    // than the constant says.
    for (int j = 0; j <= kTimePresetCount; ++j)
        presets.push_back("{\"picture\":" + Pic(print::PresetPicture(j)) +
                          ",\"text\":" + abi::Quoted(print::PresetText(st, j)) + "}");
    std::vector<std::string> lines;
    // One string for each listing line, in the same order; dropping or merging lines here would
    // shift the positions that blocks refer to.
    for (const std::string& line : listing) lines.push_back(abi::Quoted(line));
    std::vector<std::string> pages;
    // Pages become an array of arrays: the outer order is the page order, the inner one the order
    // of blocks on that page.
    for (const print::PrintPage& page : plan.pages) {
        std::vector<std::string> blocks;
        for (const print::Block& b : page.blocks) blocks.push_back(Block(b));
        pages.push_back(Join(blocks));
    }

    std::string& out = AbiOut();
    // This assignment discards the previous answer. The layout constants are sent along with the
    // plan, so the page can draw with the measures the core uses.
    out = "{\"orientation\":" +
          abi::Quoted(plan.orientation == print::Orientation::Landscape ? "landscape" : "portrait") +
          ",\"paper\":" + Join({Num(plan.paperWidth), Num(plan.paperHeight)}) + ",\"margin\":" + Num(print::kMargin) +
          ",\"width\":" + Num(plan.width) + ",\"height\":" + Num(plan.height) + ",\"scale\":" + Num(print::kGridScale) +
          ",\"stepPitch\":" + std::to_string(print::kStepPitch) +
          ",\"rowTitleWidth\":" + std::to_string(print::kRowTitleWidth) +
          ",\"rowEnd\":" + std::to_string(print::kRowEnd) + ",\"gridHeight\":" + std::to_string(print::kGridHeight) +
          ",\"headingHeight\":" + Num(print::kHeadingHeight) + ",\"footerHeight\":" + Num(print::kFooterHeight) +
          ",\"menuTitleHeight\":" + Num(print::kMenuTitleHeight) + ",\"gridRowGap\":" + Num(print::kGridRowGap) +
          ",\"presetWidth\":" + Num(print::kPresetWidth) + ",\"presetHeight\":" + Num(print::kPresetHeight) +
          ",\"presetIcon\":" + Num(print::kPresetIcon) + ",\"presetsPerRow\":" + std::to_string(plan.presetsPerRow) +
          ",\"lineHeight\":" + Num(print::kListingLineHeight) + ",\"fontSize\":" + Num(print::kListingFontSize) +
          ",\"title\":" + abi::Quoted(print::PrintTitle(documenttexts::TitleName(session.currentFile()))) +
          ",\"menus\":" + Join(menus) + ",\"presets\":" + Join(presets) + ",\"listing\":" + Join(lines) +
          ",\"pages\":" + Join(pages) + "}";
}
