/*
 * Gives the page the editor's core as plain C functions over one EditSession and one out buffer.
 * Commands turn their numbers into the core's types, run on the session and answer an Outcome
 * packed by Encode, from which the page learns what to fetch again. Queries write JSON, text or
 * file bytes to the buffer, which the page reads with kerumina_out and kerumina_out_size before
 * the next query overwrites it. The facade's other files reach the same session and buffer through
 * the Abi functions at the end.
 */
#include "web/abi/kerumina_abi.h"

#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/documenttexts.h"
#include "files/programcheck.h"
#include "files/programfile.h"
#include "files/recentlist.h"
#include "model/artwork.h"
#include "model/digitwheel.h"
#include "model/dragpanel.h"
#include "model/editsession.h"
#include "model/menucaptions.h"
#include "model/palette.h"
#include "model/valuedialog.h"
#include "model/windowwords.h"
#include "transfer/listing.h"
#include "transfer/menubytes.h"
#include "transfer/readerwords.h"
#include "transfer/wording.h"
#include "web/abi/abi_shared.h"

using namespace kerumina;

namespace {

// Static storage: the session holds two EditorStates' worth of records, more
// than a stack frame should carry.
EditSession& Session() {
    // Made at the first call and kept from then on, so all callers work on the same program,
    // history and focus.
    static EditSession session;
    return session;
}

// Each query replaces the whole content. It can hold zero bytes, as a saved file may, so its
// length must come from kerumina_out_size and not from a search for the end.
std::string out;

using abi::Json;

// Bits 0 to 6 say what changed, bit 7 stays 0 and the refusal's number starts at bit 8. A change
// of program, view and history gives 1 + 2 + 64 = 67; refusal 3 without changes gives 768. The
// page relies on these places, so a new flag must not move the old ones.
int Encode(const Outcome& o) {
    const Changes& c = o.changes;
    return (c.program ? 1 : 0) | (c.view ? 2 : 0) | (c.target ? 4 : 0) | (c.keys ? 8 : 0) | (c.drag ? 16 : 0) |
           (c.file ? 32 : 0) | (c.history ? 64 : 0) | (static_cast<int>(o.refusal) << 8);
}

// The casts here and in the next two functions check nothing: the page must send the enums' own
// numbers.
CellRef At(int menu, int row, int index) { return {menu, static_cast<Row>(row), index}; }
NavKey Key(int key) { return static_cast<NavKey>(key); }
MouseButton Button(int button) { return static_cast<MouseButton>(button); }

// The three lists run over all the tabs, hidden ones included, so one index means the same tab in
// each of them.
void Tabs(Json& j, const char* name, const TabStrip& strip) {
    j.key(name).open('{');
    j.key("captions").open('[');
    for (int t = 0; t < strip.count(); ++t) j.str(strip.caption(t));
    j.close(']').key("spoken").open('[');
    for (int t = 0; t < strip.count(); ++t) j.str(strip.spokenCaption(t));
    j.close(']').key("hidden").open('[');
    for (int t = 0; t < strip.count(); ++t) j.flag(strip.isHidden(t));
    j.close(']').key("selection").num(strip.selection()).key("absolute").num(strip.absoluteTabIndex());
    j.close('}');
}

// A template, so that it takes the marker, action and condition rows whatever their container
// types. The count is the part in use and must not exceed the container's size; each cell becomes
// a pair of code and picture number.
void Cells(Json& j, const char* name, const auto& cells, int count) {
    j.key(name).open('[');
    for (int i = 0; i < count; ++i) {
        const auto& cell = cells[static_cast<std::size_t>(i)];
        j.open('[').num(cell.code).num(static_cast<int>(cell.picture)).close(']');
    }
    j.close(']');
}

// The reader's words of one row of a menu's cells.
void CellWords(Json& j, const char* name, const EditorState& st, int menu, Row row, int count) {
    j.key(name).open('[');
    // Indexed like the cells written by Cells, so word i belongs to cell i as long as both are
    // asked with the same count.
    for (int i = 0; i < count; ++i) j.str(readerwords::Cell(st, {menu, row, i}));
    j.close(']');
}

// Fills the caller's record, so callers pass a copy and hand it to a session only after true. The
// verdict is written on success and failure alike, and a null pointer leaves it out.
bool Read(const uint8_t* bytes, size_t size, ProgramRecord& record, int* verdict) {
    const ReadResult result = ReadProgramFile(std::span(bytes, size), record);
    if (verdict) *verdict = static_cast<int>(result);
    return result == ReadResult::Ok;
}

}  // namespace

extern "C" {

// malloc(0) may answer null, which would look like lack of memory, so an empty request gets one
// byte. The page gives each block back through kerumina_free.
void* kerumina_alloc(size_t size) { return std::malloc(size ? size : 1); }
void kerumina_free(void* block) { std::free(block); }
// The pointer holds only until the buffer is next written: the string may then move its storage,
// so the page must ask again after each query.
const char* kerumina_out(void) { return out.data(); }
size_t kerumina_out_size(void) { return out.size(); }

// Writes the whole changeable state at once, so the page can redraw from one answer without
// keeping a model of its own. Fixed geometry comes from kerumina_layout and the reader's words for
// items and cells from kerumina_words.
void kerumina_view(void) {
    const EditSession& s = Session();
    const EditorState& st = s.state();
    Json j(out);
    j.open('{');
    j.key("changed").flag(s.changed()).key("file").str(s.currentFile());
    // The star for unsaved changes is put in front of the finished window title, while the file
    // key above keeps the bare name.
    j.key("title").str((s.changed() ? "*" : "") +
                       documenttexts::WindowTitle(documenttexts::TitleName(s.currentFile())));
    j.key("undo").flag(st.undoEnabled).key("redo").flag(st.redoEnabled);
    Tabs(j, "paletteTabs", st.paletteTabs);
    Tabs(j, "menuTabs", st.menuTabs);
    j.key("shownMenu").num(ShownMenu(st));
    const ViewState& v = st.view;
    j.key("pages").open('[').flag(v.basicPageVisible).flag(v.advancedPageVisible).close(']');
    j.key("menuBoxes").open('[');
    for (const bool shown : v.menuBoxVisible) j.flag(shown);
    j.close(']');
    j.key("sensorReference").flag(v.sensorReferenceItemVisible);
    j.key("gridBar").open('{').key("visible").flag(v.gridScrollbarVisible);
    j.key("min").num(v.gridScrollbar.minimum).key("max").num(v.gridScrollbar.maximum);
    j.key("pos").num(v.gridScrollbar.position).close('}');
    j.key("markerTitle").num(static_cast<int>(v.markerRowTitle));
    j.key("actionTitle").num(static_cast<int>(v.actionRowTitle));
    j.key("transfer").num(v.transferPosition);
    j.key("times").open('[');
    // Each label goes out three ways: the number to calculate with, the caption to show and the
    // words to read aloud.
    for (const ValueText& t : st.timeLabels)
        j.open('{')
            .key("value")
            .num(t.value)
            .key("caption")
            .str(t.caption)
            .key("words")
            .str(wording::Time(t.value))
            .close('}');
    j.close(']');
    j.key("repeat").open('{').key("value").num(st.repeatLabel.value).key("caption").str(st.repeatLabel.caption);
    j.key("words").str(wording::RepeatCount(st.repeatLabel.value)).close('}');
    j.key("menus").open('[');
    for (const RobotMenu& m : st.menus) {
        // The markers have a count of their own, so their list may differ in length from the
        // actions and conditions. Only the cells in use are written.
        j.open('{').key("steps").num(m.stepCount).key("markerCount").num(m.markerCount).key("scroll").num(m.scrollPos);
        Cells(j, "markers", m.markers, m.markerCount);
        Cells(j, "actions", m.actions, m.stepCount);
        Cells(j, "conditions", m.conditions, m.stepCount);
        j.key("values").open('[');
        // One entry per Step, even where no value is shown, so the index is the Step's; the page
        // must look at the visible flag before it uses the caption or words.
        for (int i = 0; i < m.stepCount; ++i) {
            const ValueLabel& l = m.values[static_cast<std::size_t>(i)];
            j.open('{').key("visible").flag(l.visible).key("caption").str(l.caption).key("value").num(l.value);
            j.key("words").str(wording::Time(l.value)).key("place").rect(l.place).close('}');
        }
        j.close(']').close('}');
    }
    j.close(']');
    const DropTarget& t = st.dropTarget;
    // Target, popup and gridFocus share one form: menu, row number, index.
    j.key("target").open('[').num(t.menu).num(static_cast<int>(t.row)).num(t.step).close(']');
    const CellRef& p = st.popupTarget;
    j.key("popup").open('[').num(p.menu).num(static_cast<int>(p.row)).num(p.index).close(']');
    const KeyboardState& k = s.keys();
    j.key("carried").num(k.carried).key("paletteFocus").num(k.paletteItem);
    j.key("gridFocus")
        .open('[')
        .num(k.gridCell.menu)
        .num(static_cast<int>(k.gridCell.row))
        .num(k.gridCell.index)
        .close(']');
    j.key("dragged").num(s.draggedItem());
    j.key("itemShown").open('[');
    // One flag per palette item in the palette's order, matching the items list of
    // kerumina_layout.
    for (int item = 0; item < kPaletteItemCount; ++item) j.flag(PaletteItemShown(st, item));
    j.close(']');
    // Only the focused cell is described while the keys carry an item.
    j.key("carry").str(readerwords::Carry(st, k, k.gridCell));
    j.close('}');
}

// The spoken words for each palette item and each cell in use. They are made from the current
// state and use the same counts as kerumina_view, so the two answers match index by index only if
// no command ran between them.
void kerumina_words(void) {
    const EditorState& st = Session().state();
    Json j(out);
    j.open('{').key("items").open('[');
    for (int item = 0; item < kPaletteItemCount; ++item) j.str(readerwords::PaletteItem(st, item));
    j.close(']').key("menus").open('[');
    for (int menu = 0; menu < kMenuCount; ++menu) {
        const RobotMenu& m = st.menus[static_cast<std::size_t>(menu)];
        j.open('{');
        CellWords(j, "markers", st, menu, Row::Marker, m.markerCount);
        CellWords(j, "actions", st, menu, Row::Action, m.stepCount);
        CellWords(j, "conditions", st, menu, Row::Condition, m.stepCount);
        j.close('}');
    }
    j.close(']').close('}');
}

// Takes nothing from the session, so the answer stays good while the program changes.
void kerumina_layout(void) {
    Json j(out);
    j.open('{').key("items").open('[');
    for (const PaletteItem& item : kPaletteItems) {
        j.open('{').key("name").str(item.name).key("page").num(item.page).key("place").rect(item.place);
        j.key("code").num(item.code).key("kind").num(ItemKind(item.code)).key("index").num(ItemIndex(item.code));
        j.key("picture").num(static_cast<int>(item.picture));
        j.key("dragPicture").num(static_cast<int>(DragPicture(item)));
        j.key("valueDialog").flag(HasValueDialog(item.code));
        j.close('}');
    }
    j.close(']');
    j.key("markers").open('[');
    // Places go out for the largest possible program, not for the Steps in use, so the page can
    // show an added Step without asking again. Markers have their own maximum.
    for (int s = 0; s < kMaxMarkers; ++s) j.rect(grid::MarkerCellRect(s));
    j.close(']').key("actions").open('[');
    for (int s = 0; s < kMaxSteps; ++s) j.rect(grid::ActionCellRect(s));
    j.close(']').key("conditions").open('[');
    for (int s = 0; s < kMaxSteps; ++s) j.rect(grid::ConditionCellRect(s));
    j.close(']').key("stepLabels").open('[');
    for (int s = 0; s < kMaxSteps; ++s) j.rect(grid::StepLabelRect(s, grid::kDefaultLabelHeight));
    j.close(']');
    j.key("markerFiller").rect(grid::MarkerFillerRect());
    j.key("box").open('[').num(grid::kBoxWidth).num(grid::kBoxHeight).num(grid::kFlatScrollbarHeight).close(']');
    j.key("conditionTitle").num(static_cast<int>(Picture::RowTitleCondition));
    // The main menu's scroll range first, then the one the sub menus share.
    j.key("ranges").open('[').num(grid::MainMenuRange()).num(grid::SubMenuRange()).close(']');
    j.key("rowWords").open('[');
    for (const Row row : {Row::Marker, Row::Action, Row::Condition}) j.str(readerwords::CellDescription(row));
    j.close(']');
    // Picture id → the artwork's file under artwork/ (without ".svg").
    j.key("pictures").open('[');
    // A picture is sent elsewhere as its bare number, which the page uses as an index here. The
    // table must therefore keep the order of the Picture enum.
    for (const PictureArt& art : kPictureArt) j.str(art.name);
    j.close(']');
    j.key("markerPanel").num(kMarkerPanelSize);
    j.close('}');
}

// Takes the refusal's number as it stands above bit 8 of a command's answer: from 768 the page
// passes 768 >> 8 = 3.
void kerumina_refusal_text(int refusal) { out = RefusalText(static_cast<Refusal>(refusal)); }

void kerumina_texts(void) {
    Json j(out);
    j.open('{').key("product").str(documenttexts::kProduct).key("errorTitle").str(documenttexts::kErrorTitle);
    j.key("confirmTitle").str(documenttexts::kConfirmTitle).key("saveChanges").str(documenttexts::kSaveChanges);
    j.key("restoreTitle").str(documenttexts::kRestoreTitle);
    j.key("yes").str(PlainCaption(windowwords::kYes)).key("no").str(PlainCaption(windowwords::kNo));
    j.key("cancel").str(windowwords::kCancel).key("paletteHeadings").open('[');
    for (const char* heading : windowwords::kPaletteHeadings) j.str(heading);
    j.close(']').key("listingName").str(windowwords::kListingName);
    j.key("gridScrollName").str(windowwords::kGridScrollName);
    j.close('}');
}

// Both reasons come in as numbers; the content is a ReadResult, the same kind that kerumina_open
// leaves in its verdict.
void kerumina_open_failure_text(int failure, int content, const char* name) {
    out = documenttexts::OpenFailureText(static_cast<LoadFailure>(failure), static_cast<ReadResult>(content), false, 0,
                                         name ? name : "");
}

void kerumina_save_failure_text(const char* name) { out = documenttexts::SaveFailureText(0, name ? name : ""); }

void kerumina_restore_question(int year, int month, int day, int hour, int minute, int thisYear) {
    out = documenttexts::RestoreQuestion(year, month, day, hour, minute, thisYear);
}

// The page keeps the list; nothing of it is stored here. The old list comes in with one name per
// line and the new one goes out with a newline after each name, so an answer can be passed back as
// the next list.
void kerumina_recent_list(const char* list, const char* name, int remove) {
    std::vector<std::string> entries;
    for (std::string_view rest = list ? list : ""; !rest.empty();) {
        // "a\nb\n" gives a and then b: the closing newline leaves an empty rest, which ends the
        // loop and adds no entry. An empty line in the middle does become an empty entry.
        const std::size_t end = rest.find('\n');
        entries.emplace_back(rest.substr(0, end));
        // The last name may lack a newline. Without this check npos + 1 would wrap to 0, the rest
        // would never shrink and the loop would not end.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    // Copied, like the entries, before the buffer is cleared.
    const std::string file = name ? name : "";
    out.clear();
    for (const std::string& entry : remove ? WithoutRecentFile(entries, file) : WithRecentFile(entries, file)) {
        out += entry;
        out += '\n';
    }
}

void kerumina_recent_caption(int index, const char* name) {
    out = RecentFileCaption(static_cast<std::size_t>(index), name ? name : "", false);
}

void kerumina_menu_caption(const char* name) { out = PlainMenuCaption(name ? name : ""); }

void kerumina_listing_description(void) {
    // Builds the full listing just to count its lines, so the number agrees with what
    // kerumina_listing writes for the same program.
    out = windowwords::ListingDescription(ListProgram(EncodeMenus(Session().state())).size());
}

void kerumina_read_verdict(int verdict) { out = documenttexts::ReadVerdict(static_cast<ReadResult>(verdict)); }

void kerumina_item_words(int item, int placed) {
    const EditorState& st = Session().state();
    out = placed ? readerwords::Placed(st, item) : readerwords::PickedUp(st, item);
}

// Describes the dialog for a palette item, without touching the session. The item must be a valid
// index, as it is looked up unchecked; kerumina_layout tells which items have a value dialog.
void kerumina_value_dialog(int item, int value) {
    const ValueDialogRules rules = ValueDialogRulesFor(kPaletteItems[static_cast<std::size_t>(item)].code);
    DigitWheel wheel;
    // The wheel serves here to split the value into the digits the dialog shows.
    wheel.setValue(value);
    Json j(out);
    j.open('{').key("title").str(rules.title).key("unit").str(rules.unit);
    j.key("digitWords").open('[');
    for (const char* words : rules.digitWords) j.str(words);
    j.close(']').key("minimum").num(rules.minimum).key("maximum").num(rules.maximum);
    j.key("tenths").flag(rules.tenths).key("digits").open('[');
    for (const int digit : wheel.digits) j.num(digit);
    // The tenths flag also picks the wording: a time if it is set, a number of repeats if not.
    j.close(']').key("words").str(rules.tenths ? wording::Time(value) : wording::RepeatCount(value));
    j.close('}');
}

// Works the panel out from the start of the drag at each call and keeps nothing in between, so a
// skipped mouse move does not put the later ones off.
void kerumina_drag_panel(int item, int itemLeft, int itemTop, int startX, int startY, int x, int y) {
    const PaletteItem& info = kPaletteItems[static_cast<std::size_t>(item)];
    // The page says where the item lies now; its size is the palette's own.
    const Rect itemRect{itemLeft, itemTop, info.place.width, info.place.height};
    Json j(out);
    j.open('{').key("panel").rect(FollowDragPanel(StartDragPanel(info, itemRect, startX, startY), x, y));
    j.key("caption").str(DragPanelCaption(Session().state(), info)).close('}');
}

void kerumina_listing(void) {
    out.clear();
    for (const std::string& line : ListProgram(EncodeMenus(Session().state()))) {
        out += line;
        out += '\n';
    }
}

void kerumina_save_bytes(void) {
    const std::vector<std::uint8_t> bytes = ProgramFileBytes(Session().state());
    // Copied by length, so zero bytes in the file do not cut it short.
    out.assign(bytes.begin(), bytes.end());
}

// Answers 0 for a file that could be read, whether or not something was found: the findings stand
// in the buffer, one per line, and an empty buffer means none. An unreadable file answers its
// verdict. The program being edited is not touched.
int kerumina_check_bytes(const uint8_t* bytes, size_t size) {
    // The check reads the file into a fresh program, as kerumina-cli does.
    static EditSession scratch;
    // The scratch session lives on between calls, so it is emptied first; otherwise an earlier
    // file's program would be the start of this check.
    scratch.newProgram();
    ProgramRecord record = scratch.state().records[0];
    int verdict = 0;
    // Cleared before the read, so a failed one does not leave the last query's text to pass for
    // findings.
    out.clear();
    if (!Read(bytes, size, record, &verdict)) return verdict;
    // The record goes through openProgram, so what is checked is the program as a session holds
    // it.
    scratch.openProgram(record, {});
    for (const std::string& finding : CheckProgram(scratch.state().records[0])) {
        out += finding;
        out += '\n';
    }
    return 0;
}

int kerumina_new(void) { return Encode(Session().newProgram()); }

int kerumina_open(const uint8_t* bytes, size_t size, const char* name, int* verdict) {
    // Reads into a copy, so a file that fails leaves the open program as it was. The -1 cannot be
    // mistaken for an outcome, whose packed bits are not negative.
    ProgramRecord record = Session().state().records[0];
    if (!Read(bytes, size, record, verdict)) return -1;
    return Encode(Session().openProgram(record, name ? name : ""));
}

// Like kerumina_open, but the program goes in as a restored one and brings no file name.
int kerumina_restore(const uint8_t* bytes, size_t size, int* verdict) {
    ProgramRecord record = Session().state().records[0];
    if (!Read(bytes, size, record, verdict)) return -1;
    return Encode(Session().restoreProgram(record));
}

int kerumina_saved_as(const char* name) { return Encode(Session().savedAs(name ? name : "")); }
int kerumina_undo(void) { return Encode(Session().undo()); }
int kerumina_redo(void) { return Encode(Session().redo()); }
int kerumina_reset_menus(void) { return Encode(Session().resetMenus()); }
int kerumina_reset_times(void) { return Encode(Session().resetTimes()); }

// Has to come before kerumina_clear_item, kerumina_delete_step and kerumina_insert_step, which
// take no cell themselves. kerumina_clear_cell names its cell and needs no aiming.
int kerumina_aim_popup(int menu, int row, int index) { return Encode(Session().aimPopup(At(menu, row, index))); }
int kerumina_can_clear(int menu, int row, int index) { return Session().canClear(At(menu, row, index)) ? 1 : 0; }
int kerumina_clear_item(void) { return Encode(Session().clearItem()); }
int kerumina_delete_step(void) { return Encode(Session().deleteStep()); }
int kerumina_insert_step(void) { return Encode(Session().insertStep()); }
int kerumina_clear_cell(int menu, int row, int index) { return Encode(Session().clearCell(At(menu, row, index))); }

int kerumina_begin_value_edit(int item, int fromDoubleClick) {
    // The session's own number goes out as it is, not through Encode, so the page must not read
    // change bits from it.
    return Session().beginValueEdit(item, fromDoubleClick != 0);
}
int kerumina_end_value_edit(int item, int hasValue, int value) {
    // Without hasValue the edit ends with no value and the number is ignored. The separate flag
    // lets 0 be told from no value.
    return Encode(Session().endValueEdit(item, hasValue ? std::optional<int>(value) : std::nullopt));
}

// Turns one digit of a value the page holds and answers the new value. The wheel is built afresh
// each time and the session learns nothing until kerumina_end_value_edit.
int kerumina_change_digit(int item, int value, int position, int delta) {
    const ValueDialogRules rules = ValueDialogRulesFor(kPaletteItems[static_cast<std::size_t>(item)].code);
    DigitWheel wheel;
    // The item's limits go in before the value and the turn, so both happen under that item's
    // range.
    wheel.minimum = rules.minimum;
    wheel.maximum = rules.maximum;
    wheel.setValue(value);
    wheel.ChangeDigit(position, delta);
    return wheel.value();
}

int kerumina_select_palette_tab(int shownPosition) { return Encode(Session().selectPaletteTab(shownPosition)); }
int kerumina_select_menu_tab(int shownPosition) { return Encode(Session().selectMenuTab(shownPosition)); }
int kerumina_show_grid(void) { return Encode(Session().showGrid()); }
int kerumina_scroll_grid(int position) { return Encode(Session().scrollGrid(position)); }
int kerumina_turn_wheel(int angleDelta, int pixelDelta) { return Encode(Session().turnWheel(angleDelta, pixelDelta)); }
int kerumina_set_transfer_position(int position) { return Encode(Session().setTransferPosition(position)); }

// The press carries only the button and the point; which item is dragged comes with
// kerumina_move_item.
int kerumina_press_item(int button, int x, int y) { return Encode(Session().pressItem(Button(button), x, y)); }
int kerumina_move_item(int item, int x, int y) { return Encode(Session().moveItem(item, x, y)); }
int kerumina_aim_drag(int left, int top, int width, int height) {
    // Takes a whole rectangle and not just the pointer, so the drop target is found from an area.
    return Encode(Session().aimDrag({left, top, width, height}));
}
int kerumina_release_item(int button) { return Encode(Session().releaseItem(Button(button))); }

// The calls from here on are the keyboard's way to do what the mouse does: focus an item, pick it
// up, move over the grid, then drop it or end the carry.
int kerumina_focus_palette_item(int item) { return Encode(Session().focusPaletteItem(item)); }
int kerumina_move_palette_focus(int item, int key) { return Encode(Session().movePaletteFocus(item, Key(key))); }
int kerumina_step_palette_tab(int delta) { return Encode(Session().stepPaletteTab(delta)); }
int kerumina_step_menu_tab(int delta) { return Encode(Session().stepMenuTab(delta)); }
int kerumina_pick_up(int item) { return Encode(Session().pickUp(item)); }
int kerumina_focus_cell(int menu, int row, int index) { return Encode(Session().focusCell(At(menu, row, index))); }
int kerumina_move_grid_focus(int menu, int row, int index, int key) {
    return Encode(Session().moveGridFocus(At(menu, row, index), Key(key)));
}
int kerumina_drop_carried(int menu, int row, int index) { return Encode(Session().dropCarried(At(menu, row, index))); }
int kerumina_end_carry(void) { return Encode(Session().endCarry()); }

}  // extern "C"

// The session and the out buffer, for the facade's other files (abi_shared.h).
kerumina::EditSession& AbiSession() { return Session(); }
// Hands out the buffer itself, so what another file writes is what the page next reads through
// kerumina_out.
std::string& AbiOut() { return out; }
// Encode is local to this file; this lets the other files pack outcomes in the same way, so the
// page needs one decoder for all commands.
int AbiEncode(const kerumina::Outcome& outcome) { return Encode(outcome); }
