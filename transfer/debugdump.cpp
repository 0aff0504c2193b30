/*
 * Turns the three transmitted strings into one text by running the same line formatter over each
 * in turn.
 */
#include "transfer/debugdump.h"

#include <cstdio>

namespace kerumina {
namespace {

constexpr std::size_t kBytesPerLine = 10;

void AppendLines(std::string& out, const Bytes& bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%.2X", static_cast<unsigned>(bytes[i]));
        out += hex;
        // Twelve bytes give a line of ten and a line of two: CRLF follows the tenth and the
        // twelfth, a comma each of the others.
        const bool lineEnds = (i + 1) % kBytesPerLine == 0 || i + 1 == bytes.size();
        out += lineEnds ? "\r\n" : ",";
    }
}

}  // namespace

std::string DebugDumpText(const MenuBytes& transmitted) {
    std::string out;
    AppendLines(out, transmitted.main);
    out += "\r\n";
    AppendLines(out, transmitted.sub1);
    out += "\r\n";
    AppendLines(out, transmitted.sub2);
    return out;
}

}  // namespace kerumina
