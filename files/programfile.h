#pragma once
// The 739-byte program file: the signature "Tesvorin V1.0" and the fields of a
// program record, packed without gaps, little-endian.

#include <cstddef>
#include <cstdint>
#include <istream>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/editorstate.h"

namespace kerumina {

inline constexpr std::size_t kProgramFileSize = 739;
inline constexpr std::string_view kProgramFileSignature = "Tesvorin V1.0";

// BadSignature: not a program file. TooShort: the signature is right but the
// file ends before its last field; it is refused like a bad signature, since
// reading it would leave a mix of the file and an older record.
enum class ReadResult { Ok, BadSignature, TooShort };

// A record as file bytes (sub menus keep only ValueKind entries 0..7).
std::vector<std::uint8_t> RecordFileBytes(const ProgramRecord& record);
// The live program as file bytes (the ValueWords carry the labels' places).
std::vector<std::uint8_t> ProgramFileBytes(const EditorState& state);
// Writes those bytes; false when the stream failed.
bool WriteProgramFile(const EditorState& state, std::ostream& out);

// Reads a file's bytes into `working` (the working record); on any result
// but Ok nothing is changed. Bytes after the last field are ignored.
ReadResult ReadProgramFile(std::span<const std::uint8_t> bytes, ProgramRecord& working);
ReadResult ReadProgramFile(std::istream& in, ProgramRecord& working);

}  // namespace kerumina
