#pragma once
// The page's part of the facade: where the main window's parts lie and their
// colours, the words of the page's own controls, and what a key means.

#include "web/abi/kerumina_abi.h"

#ifdef __cplusplus
extern "C" {
#endif

// The window's design geometry and colours (JSON): client size, the transfer
// panel, the palette's tab control, tabs, pages, headings, frames and item
// labels, the menus' tab control, scroll boxes, row titles and scroll bar.
void KERUMINA_EXPORT(kerumina_page_layout)(void);
// The words of the page's own controls (JSON): OK, 閉じる, the tab lists'
// and the rows' names, the new version's notice and its button.
void KERUMINA_EXPORT(kerumina_page_words)(void);
// What a key means (JSON {action, nav, tabStep, menu}); on a grid cell
// (`onCell` 1) as the cell takes it while an item is carried or not.
// action: 0 none, 1 move, 2 step tab, 3 edit value, 4 activate, 5 cancel,
// 6 clear, 7 context menu, 8 menu command (`menu` its design name).
void KERUMINA_EXPORT(kerumina_key)(const char* key, int control, int shift, int alt, int onCell);
// The shown tab a focused tab list (`menuTabs` 0 the palette's, 1 the menus')
// goes to on a key, or -1.
int KERUMINA_EXPORT(kerumina_tab_key)(int menuTabs, const char* key, int control, int shift, int alt);
// A menu command's shortcuts as aria-keyshortcuts names them ("Control+N").
void KERUMINA_EXPORT(kerumina_menu_shortcuts)(const char* menu);

#ifdef __cplusplus
}
#endif
