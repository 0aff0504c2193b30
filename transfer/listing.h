#pragma once
// The program as Japanese text, rendered from the decoded MenuBytes a
// transfer sends.

#include <string>
#include <vector>

#include "transfer/menubytes.h"
#include "transfer/menuentries.h"

namespace kerumina {

// Every line of the listing window, from "動作開始!" to "動作終了!" (UTF-8).
std::vector<std::string> ListProgram(const MenuBytes& menus);

// Appends the numbered lines of one RobotMenu (1 MenuMain, 2 MenuSub1,
// 3 MenuSub2), expanding sub menu calls in place. A sub menu that is already
// being expanded further up the call chain is not expanded again: its call
// line is listed and nothing more, so a file whose sub menus call themselves
// or each other still lists in finite time. A lone trailing byte (an entry
// cut in half) is ignored and uses no number.
void ListMenu(int menuNumber, const MenuBytes& menus, std::vector<std::string>& lines);

// The listing's line of one entry ("07. \tリピート開始点：いいえ\t前進 \t1.0 秒"),
// or an empty string for an entry the listing shows no line for.
std::string ListingLine(const MenuEntry& entry);

}  // namespace kerumina
