#pragma once
// Loads a program file the way Open does: read into the working record, then
// rebuild the editor state from it.

#include <string>

#include "model/editorstate.h"

namespace kerumina {

struct LoadResult {
    bool ok = false;
    std::string reason;  // why the file was refused, for one line on standard error
};

// Only a regular file is read (a pipe or a device could block or never end),
// and only its first 739 bytes.
LoadResult LoadProgramFile(const std::string& path, EditorState& state);

}  // namespace kerumina
