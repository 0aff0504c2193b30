#include "files/programfile.h"

#include <algorithm>
#include <array>

#include "model/record.h"

namespace kerumina {
namespace {

// The file is little-endian on every host, so integers go byte by byte.
class ByteWriter {
public:
    explicit ByteWriter(std::vector<std::uint8_t>& out) : out_(out) {}

    void ints(std::span<const std::int32_t> values) {
        for (const std::int32_t v : values) {
            const auto u = static_cast<std::uint32_t>(v);
            for (int shift = 0; shift < 32; shift += 8) out_.push_back(static_cast<std::uint8_t>(u >> shift));
        }
    }
    void bytes(std::span<const std::uint8_t> values) { out_.insert(out_.end(), values.begin(), values.end()); }

private:
    std::vector<std::uint8_t>& out_;
};

class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> in) : in_(in) {}

    void ints(std::span<std::int32_t> values) {
        for (std::int32_t& v : values) {
            std::uint32_t u = 0;
            for (int shift = 0; shift < 32; shift += 8) u |= static_cast<std::uint32_t>(in_[pos_++]) << shift;
            v = static_cast<std::int32_t>(u);
        }
    }
    void bytes(std::span<std::uint8_t> values) {
        for (std::uint8_t& v : values) v = in_[pos_++];
    }
    std::uint8_t byte() { return in_[pos_++]; }

private:
    std::span<const std::uint8_t> in_;
    std::size_t pos_ = 0;
};

constexpr std::size_t kSignatureSize = kProgramFileSignature.size();
static_assert(kSignatureSize == 13);

// The signature is the text before the first zero byte of the first 13 bytes.
bool HasSignature(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kSignatureSize) return false;
    const auto head = bytes.first(kSignatureSize);
    const auto end = std::find(head.begin(), head.end(), std::uint8_t{0});
    const std::string text(head.begin(), end);
    return text == kProgramFileSignature;
}

}  // namespace

std::vector<std::uint8_t> RecordFileBytes(const ProgramRecord& record) {
    std::vector<std::uint8_t> out;
    out.reserve(kProgramFileSize);
    out.insert(out.end(), kProgramFileSignature.begin(), kProgramFileSignature.end());
    ByteWriter w(out);
    w.ints(record.timePresets);
    w.ints(std::span(&record.repeatCount, 1));
    for (int m = 0; m < kMenuCount; ++m) {
        const ConstRecordMenu menu = MenuOf(record, m);
        w.ints(menu.markers);
        w.ints(menu.actions);
        w.ints(menu.conditions);
        w.ints(menu.values);
        // A sub menu keeps one ValueKind per Step, its Steps being 8.
        w.bytes(menu.valueKinds.first(menu.actions.size()));
    }
    const std::array<std::uint8_t, 2> tabs{record.paletteTab, record.menuTab};
    w.bytes(tabs);
    return out;
}

std::vector<std::uint8_t> ProgramFileBytes(const EditorState& state) {
    return RecordFileBytes(CaptureRecord(state, /*packAllPlaces=*/true));
}

bool WriteProgramFile(const EditorState& state, std::ostream& out) {
    const auto bytes = ProgramFileBytes(state);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    return static_cast<bool>(out);
}

ReadResult ReadProgramFile(std::span<const std::uint8_t> bytes, ProgramRecord& working) {
    if (!HasSignature(bytes)) return ReadResult::BadSignature;
    if (bytes.size() < kProgramFileSize) return ReadResult::TooShort;

    // Read into a copy so that the working record changes all at once.
    ProgramRecord record = working;
    ByteReader r(bytes.subspan(kSignatureSize, kProgramFileSize - kSignatureSize));
    r.ints(record.timePresets);
    r.ints(std::span(&record.repeatCount, 1));
    for (int m = 0; m < kMenuCount; ++m) {
        const RecordMenu menu = MenuOf(record, m);
        r.ints(menu.markers);
        r.ints(menu.actions);
        r.ints(menu.conditions);
        r.ints(menu.values);
        // Entries 8..23 of a sub menu's ValueKinds are not in the file and keep what they held.
        r.bytes(menu.valueKinds.first(menu.actions.size()));
    }
    record.paletteTab = r.byte();
    record.menuTab = r.byte();
    working = record;
    return ReadResult::Ok;
}

ReadResult ReadProgramFile(std::istream& in, ProgramRecord& working) {
    // Only the first 739 bytes matter; the rest of the stream is left unread.
    std::vector<std::uint8_t> bytes(kProgramFileSize);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return ReadProgramFile(bytes, working);
}

}  // namespace kerumina
