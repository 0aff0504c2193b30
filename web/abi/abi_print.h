#pragma once
// The printed page for the browser's print style sheet: the core's plan with
// everything it draws, as JSON in the out buffer (kerumina_abi.h).

#include "web/abi/kerumina_abi.h"

#ifdef __cplusplus
extern "C" {
#endif

// {orientation, paper, margin, width, height, geometry…, title, menus (their
// rows and drawn cells' pictures and values), presets, listing, pages (the
// blocks of each page)}; sizes in points.
void KERUMINA_EXPORT(kerumina_print_page)(void);

#ifdef __cplusplus
}
#endif
