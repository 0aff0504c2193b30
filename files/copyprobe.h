#pragma once
// The cheap look at the recovery folder that lets a copy through during the
// pause after a failed try (see files/copyretry.h): a few stat calls and a
// statvfs, nothing written.

#include <cstddef>
#include <string>

#include "files/copyretry.h"

namespace kerumina {

// `folder` is the recovery folder, `lockName` this editor's lock file in it,
// `copySize` the bytes of one copy.
CopyProbe ProbeCopyFolder(const std::string& folder, const std::string& lockName, std::size_t copySize);

}  // namespace kerumina
