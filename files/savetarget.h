#pragma once
// Saving a program into a file the user chose (plain Save, Save As): a
// symbolic link is written through to its target, which it keeps pointing
// at; the temporary file is of the editor's own hidden pattern, and stale
// ones of that pattern left by an editor that died are swept away first,
// never any other file.

#include <cstdint>
#include <span>
#include <string>

#include "files/durablewrite.h"

namespace kerumina {

struct SaveTarget {
    bool ok = false;
    std::string path;    // the file to replace: `chosen`, or a link's target
    std::string reason;  // why there is none
};

// `chosen` itself, or the file its chain of links ends at (resolved once).
// A dangling link has no target to write: the user gets told, not a file
// put in the link's place.
SaveTarget ResolveSaveTarget(const std::string& chosen);

// The temporary name of a save in that folder: ".kerumina-save-" and six characters.
bool IsSaveTemporaryName(const std::string& name);

// Removes the temporaries of saves in `folder` that no living editor is
// writing: of the pattern above, regular files of this user, older than
// `minimumAgeSeconds` and not locked. Returns how many were removed.
int SweepStaleSaveTemporaries(const std::string& folder, int minimumAgeSeconds = 10);

// The save: resolve, sweep, then the durable write with the own pattern.
WriteOutcome SaveUserFile(const std::string& chosen, std::span<const std::uint8_t> bytes,
                          const WriteCall& write = {});

}  // namespace kerumina
