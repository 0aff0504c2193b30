#pragma once
// Finds what no editing command could have put into a program: foreign or
// damaged files. Each finding names the RobotMenu, the Step and the value.

#include <string>
#include <vector>

#include "model/programrecord.h"

namespace kerumina {

// One line per finding, in file order, without the file name; none for a
// program the editor could have saved.
std::vector<std::string> CheckProgram(const ProgramRecord& record);

}  // namespace kerumina
