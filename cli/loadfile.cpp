/*
 * Reads through the shared loader with the state's working record as the base, turns each failure
 * into one line of English, and touches the editor state only after a complete read.
 */
#include "cli/loadfile.h"

#include "files/documenttexts.h"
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
    case LoadFailure::BadContent: return {false, documenttexts::ReadVerdict(loaded.content)};
    }
    // Each refusal has returned above, so a refused file leaves the open program as it was.
    ApplyLoadedRecord(state, loaded.record, /*saved=*/false);
    return {true, {}};
}

}  // namespace kerumina
