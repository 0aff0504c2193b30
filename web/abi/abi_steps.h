#pragma once
// The facade's whole-Step commands: the selection, copy, cut, paste,
// duplicate and a Step dragged by its number; what was copied, as the
// clipboard's two kinds; and where the selection and a drag's line are drawn.

#include "web/abi/kerumina_abi.h"

#ifdef __cplusplus
extern "C" {
#endif

// Each answers the outcome as the other commands do; a refusal's words (the
// placement rule's, where one refused) come from kerumina_steps_refusal_text.
int KERUMINA_EXPORT(kerumina_select_steps)(int menu, int row, int index, int extend);
int KERUMINA_EXPORT(kerumina_extend_selection)(int menu, int row, int index, int delta);
int KERUMINA_EXPORT(kerumina_copy_steps)(int menu, int row, int index);
int KERUMINA_EXPORT(kerumina_copy_whole_menu)(int menu);
int KERUMINA_EXPORT(kerumina_cut_steps)(int menu, int row, int index);
// `bytes` is what the clipboard held (the editor's kind, else its text).
int KERUMINA_EXPORT(kerumina_paste_steps)(int menu, int row, int index, const uint8_t* bytes, size_t size);
int KERUMINA_EXPORT(kerumina_duplicate_steps)(int menu, int row, int index);
int KERUMINA_EXPORT(kerumina_move_steps)(int menu, int row, int index, int boundary, int copy);
void KERUMINA_EXPORT(kerumina_steps_refusal_text)(void);

// The last copy or cut: its bytes (the editor's own kind, empty for none) and
// its listing lines for text/plain.
void KERUMINA_EXPORT(kerumina_copied_bytes)(void);
void KERUMINA_EXPORT(kerumina_copied_text)(void);
// The boundary nearest to x (unscrolled grid coordinates of `menu`).
int KERUMINA_EXPORT(kerumina_step_boundary)(int menu, int x);
// JSON {menu, first, last, frame: rect} of the selection (menu -1 for none),
// and the drag's line in front of Step `boundary`: {line: rect}.
void KERUMINA_EXPORT(kerumina_selection)(void);
void KERUMINA_EXPORT(kerumina_boundary_line)(int boundary);

#ifdef __cplusplus
}
#endif
