#pragma once
// The program as Japanese text, decoded from the MenuBytes a transfer sends.

#include <string>
#include <vector>

#include "transfer/menubytes.h"

namespace kerumina {

// Every line of the listing window, from "動作開始!" to "動作終了!" (UTF-8).
std::vector<std::string> ListProgram(const MenuBytes& menus);

}  // namespace kerumina
