#pragma once
// The C facade of kerumina.wasm: plain functions over one EditSession.
// It holds no rule: every command goes to the session, and the view model
// is the session's state written out as JSON.
//
// Commands answer an outcome: bits 0..6 what changed (program, view,
// target, keys, drag, file, history), bits 8..15 the refusal (0 none).
// Texts and bytes come back through one buffer: kerumina_out() and
// kerumina_out_size() after the call that filled it.
// Cells are (menu, row, index) with row 1 marker, 2 action, 3 condition.

#include <stddef.h>
#include <stdint.h>

#define KERUMINA_EXPORT(name) __attribute__((export_name(#name))) name

#ifdef __cplusplus
extern "C" {
#endif

void* KERUMINA_EXPORT(kerumina_alloc)(size_t size);
void KERUMINA_EXPORT(kerumina_free)(void* block);
const char* KERUMINA_EXPORT(kerumina_out)(void);
size_t KERUMINA_EXPORT(kerumina_out_size)(void);

// Writes into the buffer: the view model, the static layout (palette items
// and grid geometry), a refusal's words, the listing, the file bytes.
void KERUMINA_EXPORT(kerumina_view)(void);
void KERUMINA_EXPORT(kerumina_layout)(void);
// What a screen reader says for each palette item and cell (JSON); they
// change only with the program.
void KERUMINA_EXPORT(kerumina_words)(void);
void KERUMINA_EXPORT(kerumina_refusal_text)(int refusal);
// The document's and the windows' texts: product, error title, the questions and their buttons, headings and names
// (JSON).
void KERUMINA_EXPORT(kerumina_texts)(void);
// The recent list (names one a line) with `name` put in front, or removed;
// the list comes back one a line.
void KERUMINA_EXPORT(kerumina_recent_list)(const char* list, const char* name, int remove);
// A recent entry's caption: "1 name.dat".
void KERUMINA_EXPORT(kerumina_recent_caption)(int index, const char* name);
// The message of a file that could not be opened, naming it: `failure` as the
// core's LoadFailure (1 missing, 5 not a program), `content` the read verdict.
void KERUMINA_EXPORT(kerumina_open_failure_text)(int failure, int content, const char* name);
// The message of a file that could not be saved, naming it.
void KERUMINA_EXPORT(kerumina_save_failure_text)(const char* name);
// The question for a crash copy written at that local time.
void KERUMINA_EXPORT(kerumina_restore_question)(int year, int month, int day, int hour, int minute, int thisYear);
// A menu entry's caption by its design name ("New1" → "新規作成 (N)").
void KERUMINA_EXPORT(kerumina_menu_caption)(const char* name);
// The listing window's description: "プログラムの一覧 N 行" of the listing's lines.
void KERUMINA_EXPORT(kerumina_listing_description)(void);
// Why bytes are not a program file (a verdict of open, restore or check).
void KERUMINA_EXPORT(kerumina_read_verdict)(int verdict);
// What is said once palette item `item` is taken up (placed 0) or placed (1).
void KERUMINA_EXPORT(kerumina_item_words)(int item, int placed);
// The value dialog of a time or repeat item showing `value` (JSON: title,
// unit, digit words, limits, the three digits, the value's words).
void KERUMINA_EXPORT(kerumina_value_dialog)(int item, int value);
// The dragged item's panel {panel: [left, top, width, height], caption} with the pointer at
// (x, y), the drag having started at (startX, startY) over the item lying at
// (itemLeft, itemTop); client coordinates.
void KERUMINA_EXPORT(kerumina_drag_panel)(int item, int itemLeft, int itemTop, int startX, int startY, int x, int y);
void KERUMINA_EXPORT(kerumina_listing)(void);
void KERUMINA_EXPORT(kerumina_save_bytes)(void);
// The check of a file's bytes: 0 read (findings in the buffer, one a line),
// 1 bad signature, 2 too short.
int KERUMINA_EXPORT(kerumina_check_bytes)(const uint8_t* bytes, size_t size);

// The program's life. open and restore answer -1 when the bytes are not a
// program file (1 bad signature, 2 too short) and leave everything as it was.
int KERUMINA_EXPORT(kerumina_new)(void);
int KERUMINA_EXPORT(kerumina_open)(const uint8_t* bytes, size_t size, const char* name, int* verdict);
int KERUMINA_EXPORT(kerumina_restore)(const uint8_t* bytes, size_t size, int* verdict);
int KERUMINA_EXPORT(kerumina_saved_as)(const char* name);
int KERUMINA_EXPORT(kerumina_undo)(void);
int KERUMINA_EXPORT(kerumina_redo)(void);
int KERUMINA_EXPORT(kerumina_reset_menus)(void);
int KERUMINA_EXPORT(kerumina_reset_times)(void);

int KERUMINA_EXPORT(kerumina_aim_popup)(int menu, int row, int index);
int KERUMINA_EXPORT(kerumina_can_clear)(int menu, int row, int index);
int KERUMINA_EXPORT(kerumina_clear_item)(void);
int KERUMINA_EXPORT(kerumina_delete_step)(void);
int KERUMINA_EXPORT(kerumina_insert_step)(void);
int KERUMINA_EXPORT(kerumina_clear_cell)(int menu, int row, int index);

int KERUMINA_EXPORT(kerumina_begin_value_edit)(int item, int fromDoubleClick);
// hasValue 0: the dialog was cancelled.
int KERUMINA_EXPORT(kerumina_end_value_edit)(int item, int hasValue, int value);
// Item `item`'s value dialog's digit button: the value after `delta` on digit
// `position` (0 hundreds, 1 tens, 2 units), kept within the dialog's limits.
int KERUMINA_EXPORT(kerumina_change_digit)(int item, int value, int position, int delta);

int KERUMINA_EXPORT(kerumina_select_palette_tab)(int shownPosition);
int KERUMINA_EXPORT(kerumina_select_menu_tab)(int shownPosition);
int KERUMINA_EXPORT(kerumina_show_grid)(void);
int KERUMINA_EXPORT(kerumina_scroll_grid)(int position);
int KERUMINA_EXPORT(kerumina_turn_wheel)(int angleDelta, int pixelDelta);
int KERUMINA_EXPORT(kerumina_set_transfer_position)(int position);

// button: 0 left, 1 right, 2 middle.
int KERUMINA_EXPORT(kerumina_press_item)(int button, int x, int y);
int KERUMINA_EXPORT(kerumina_move_item)(int item, int x, int y);
int KERUMINA_EXPORT(kerumina_aim_drag)(int left, int top, int width, int height);
int KERUMINA_EXPORT(kerumina_release_item)(int button);

// key: 0 Left, 1 Right, 2 Up, 3 Down, 4 Home, 5 End.
int KERUMINA_EXPORT(kerumina_focus_palette_item)(int item);
int KERUMINA_EXPORT(kerumina_move_palette_focus)(int item, int key);
int KERUMINA_EXPORT(kerumina_step_palette_tab)(int delta);
int KERUMINA_EXPORT(kerumina_step_menu_tab)(int delta);
int KERUMINA_EXPORT(kerumina_pick_up)(int item);
int KERUMINA_EXPORT(kerumina_focus_cell)(int menu, int row, int index);
int KERUMINA_EXPORT(kerumina_move_grid_focus)(int menu, int row, int index, int key);
int KERUMINA_EXPORT(kerumina_drop_carried)(int menu, int row, int index);
int KERUMINA_EXPORT(kerumina_end_carry)(void);

#ifdef __cplusplus
}
#endif
