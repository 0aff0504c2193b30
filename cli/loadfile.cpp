#include "cli/loadfile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "files/programfile.h"
#include "model/record.h"

namespace kerumina {

LoadResult LoadProgramFile(const std::string& path, EditorState& state) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (status.type() == fs::file_type::not_found) return {false, "no such file"};
    if (ec) return {false, "cannot be read: " + ec.message()};
    if (status.type() == fs::file_type::directory) return {false, "is a folder"};
    if (status.type() != fs::file_type::regular) return {false, "not a regular file"};

    std::ifstream in(path, std::ios::binary);
    if (!in) return {false, std::string("cannot be read: ") + std::strerror(errno)};
    const ReadResult result = ReadProgramFile(in, state.workingRecord());
    if (in.bad()) return {false, "cannot be read: read error"};
    switch (result) {
    case ReadResult::BadSignature: return {false, "not a program file (bad signature)"};
    case ReadResult::TooShort: return {false, "not a program file (shorter than 739 bytes)"};
    case ReadResult::Ok: break;
    }
    RefreshFromRecord(state, /*fromUndo=*/false);
    return {true, {}};
}

}  // namespace kerumina
