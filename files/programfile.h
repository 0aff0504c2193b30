#pragma once
// The 739-byte program file: the signature "Tesvorin V1.0" and the fields of a
// program record, packed without gaps, little-endian.

#include <cstddef>
#include <cstdint>
#include <istream>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "model/editorstate.h"

namespace kerumina {

inline constexpr std::size_t kProgramFileSize = 739;

enum class ReadResult { Ok, BadSignature, TooShort };

// The live program as file bytes (the ValueWords carry the labels' places).
std::vector<std::uint8_t> ProgramFileBytes(const EditorState& state);
// Writes those bytes; false when the stream failed.
bool WriteProgramFile(const EditorState& state, std::ostream& out);

// Reads a file's bytes into `working` (the working record); on any result
// but Ok nothing is changed.
ReadResult ReadProgramFile(std::span<const std::uint8_t> bytes, ProgramRecord& working);
ReadResult ReadProgramFile(std::istream& in, ProgramRecord& working);

}  // namespace kerumina
