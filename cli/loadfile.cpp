#include "cli/loadfile.h"

#include "files/loadprogram.h"
#include "model/record.h"

namespace kerumina {

LoadResult LoadProgramFile(const std::string& path, EditorState& state) {
    const LoadedProgram loaded = LoadProgram(path, state.workingRecord());
    switch (loaded.failure) {
    case LoadFailure::None: break;
    case LoadFailure::Missing: return {false, "no such file"};
    case LoadFailure::Folder: return {false, "is a folder"};
    case LoadFailure::NotRegular: return {false, "not a regular file"};
    case LoadFailure::Unreadable: return {false, "cannot be read: " + loaded.reason};
    case LoadFailure::BadContent:
        return {false, loaded.content == ReadResult::TooShort ? "not a program file (shorter than 739 bytes)"
                                                              : "not a program file (bad signature)"};
    }
    ApplyLoadedRecord(state, loaded.record, /*saved=*/false);
    return {true, {}};
}

}  // namespace kerumina
