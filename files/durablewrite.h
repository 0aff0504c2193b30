#pragma once
// A file replaced so that a crash, a power cut or a full disk never leaves
// less than before: the bytes go into a new file beside the target, every
// write and the final flush are checked, the new file is synced, renamed
// over the target, and then the folder is synced so the new name itself is
// on disk. On any failure the new file is removed and the target is as it was.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <sys/types.h>

#include "files/filestamp.h"

namespace kerumina {

struct WriteOutcome {
    bool ok = false;
    int error = 0;       // errno of the failed step
    std::string reason;  // that step's error text, for a message
    FileStamp stamp;     // of the file written, when ok
};

// The one write(2) of the bytes; tests pass one that fails part way.
using WriteCall = std::function<ssize_t(int fd, const void* data, std::size_t size)>;

// The temporary file is named "<target>.XXXXXX" (six characters chosen by
// mkstemp); a name of that shape left by a crash is a stray. The new file
// gets `mode` when it is given (not negative), else the old target's mode,
// else what the umask allows of 0666.
WriteOutcome WriteFileDurably(const std::string& target, std::span<const std::uint8_t> bytes, int mode = -1,
                              const WriteCall& write = {});

// The same with the temporary file named by `tempTemplate` (a name in the
// target's folder ending in "XXXXXX"). The temporary is locked (flock) while
// it is written, so a stale one can be told from one another editor is writing.
WriteOutcome WriteFileDurablyVia(const std::string& target, std::string tempTemplate,
                                 std::span<const std::uint8_t> bytes, int mode = -1, const WriteCall& write = {});

// Syncs the folder that holds `path`, so a rename or a removal in it is on
// disk; false with errno set when it could not be synced.
bool SyncFolderOf(const std::string& path);

// Whether `name` (no folder) is a temporary file of WriteFileDurably for
// `target` (no folder either): the target's name, a dot and six characters.
bool IsTemporaryNameOf(const std::string& name, const std::string& target);

}  // namespace kerumina
