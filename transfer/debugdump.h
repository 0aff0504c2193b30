#pragma once
// The debug dump written at every transfer: the three transmitted strings in
// hexadecimal, ten bytes a line, MenuMain first (not the wire order).

#include <string>

#include "transfer/menubytes.h"

namespace kerumina {

// "0x2C,0x20,..." lines ending in CRLF: MenuMain, an empty line, MenuSub1, an
// empty line, MenuSub2. An empty string gives no line of its own.
std::string DebugDumpText(const MenuBytes& transmitted);

}  // namespace kerumina
