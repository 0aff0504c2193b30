#pragma once
// Reading a program file from disk, the one way Open, a file given at start,
// a file dropped on the window, the command line tool and the recovery start
// all use: a regular file only (a pipe or a device could block or never
// end), its first 739 bytes and one more, and the program file reader.

#include <cstddef>
#include <string>

#include "files/filestamp.h"
#include "files/programfile.h"
#include "model/programrecord.h"

namespace kerumina {

enum class LoadFailure {
    None,
    Missing,     // no such file
    Folder,      // a folder
    NotRegular,  // a pipe, a device, a socket, or a symbolic link when links are not followed
    Unreadable,  // the system refused to open or read it (reason holds its text)
    BadContent,  // read, but not a program file (content says which way)
};

struct LoadedProgram {
    LoadFailure failure = LoadFailure::None;
    std::string reason;                   // the system's text for Unreadable
    int error = 0;                        // and its errno
    ReadResult content = ReadResult::Ok;  // for BadContent
    bool longer = false;                  // the file goes on after its last field
    ProgramRecord record;                 // the file's program when failure is None
    FileStamp stamp;                      // of the file as it was read, when failure is None
    bool ok() const { return failure == LoadFailure::None; }
};

struct LoadRules {
    bool followLinks = true;  // false: a symbolic link is NotRegular and never opened
    bool exactSize = false;   // true: a file of any other size than 739 bytes is BadContent
};

// `working` is the record that fields missing from the file keep (the
// window's working record); it is not changed.
LoadedProgram LoadProgram(const std::string& path, const ProgramRecord& working, LoadRules rules = {});

}  // namespace kerumina
