#pragma once
// Whether a name is a regular file: what the editor opens, keeps or deletes
// by name is never a folder, a pipe, a device or a socket.

#include <string>

namespace kerumina {

enum class Links {
    Follow,  // a symbolic link counts as what it points to
    Refuse,  // a symbolic link is no regular file, whatever it points to
};

// True when `path` names a regular file; false when it is anything else or
// cannot be looked at.
bool IsRegularFile(const std::string& path, Links links);

}  // namespace kerumina
