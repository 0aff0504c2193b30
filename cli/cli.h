#pragma once
// kerumina-cli: a program file read exactly as Open reads it, then shown as
// the listing, the MenuBytes, the bytes on the wire, the debug dump or the
// signal, or checked for content the editor could never have produced.

#include <ostream>
#include <string>
#include <vector>

namespace kerumina {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFindings = 1;  // check found something
inline constexpr int kExitBadInput = 2;  // unreadable file, not a program file, bad usage

// args without the program name. Output is UTF-8.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace kerumina
