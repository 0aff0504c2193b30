/*
 * Pins down the 739-byte program file: where each field lies, which bytes are refused, and what
 * survives a trip through writing and reading. The layout tests fill a record with distinct
 * numbers and look for them at fixed offsets. The signature tests run every input through the byte
 * reader and the stream reader and expect the same answer from both. The last tests go through a
 * whole EditorState, where reading fills only its working record and RefreshFromRecord must follow
 * before menus and labels show the result.
 */
#include "files/programfile.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "model/captions.h"
#include "model/record.h"
#include "model/tabrules.h"

namespace kerumina {
namespace {

using ByteVec = std::vector<std::uint8_t>;

// Nothing is checked against the end of the bytes, so callers assert the file size first.
ByteVec Slice(const ByteVec& bytes, std::size_t offset, std::size_t size) {
    return {bytes.begin() + static_cast<std::ptrdiff_t>(offset),
            bytes.begin() + static_cast<std::ptrdiff_t>(offset + size)};
}

// A record in which every field holds something different from its neighbours.
ProgramRecord PatternRecord() {
    ProgramRecord r;
    std::uint32_t n = 1;
    // Each value repeats its running number in all four bytes: the first preset is 0x01010101, the
    // second 0x02020202. A field read at an offset that is off by even one byte therefore mixes
    // two numbers and fails to match.
    auto fill = [&n](auto& values) {
        for (auto& v : values) v = static_cast<std::remove_reference_t<decltype(v)>>(n++ * 0x01010101u);
    };
    fill(r.timePresets);
    // Stored as FE FF FF FF, this value shows both the byte order and that a negative count is
    // kept.
    r.repeatCount = -2;
    for (int m = 0; m < kMenuCount; ++m) {
        RecordMenu menu = MenuOf(r, m);
        fill(menu.markers);
        fill(menu.actions);
        fill(menu.conditions);
        fill(menu.values);
        // The kind array of a sub menu is longer than its list of steps. Only one entry per step
        // is filled, as only those reach the file.
        for (std::size_t s = 0; s < menu.actions.size(); ++s) menu.valueKinds[s] = static_cast<std::uint8_t>(n++);
    }
    r.paletteTab = 0xA1;
    r.menuTab = 0xB2;
    return r;
}

TEST(ProgramFileLayout, EmptyProgramStartsWithSignaturePresetsAndCount) {
    const ByteVec bytes = ProgramFileBytes(MakeStartupState());
    ASSERT_EQ(bytes.size(), kProgramFileSize);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 13), "Tesvorin V1.0");
    // Nine presets from 10 to 90 in steps of 10, then the repeat count 5, each a four-byte
    // little-endian integer. 13 + 9 * 4 = 49 is where the count begins.
    const ByteVec expected{0x0A, 0, 0, 0, 0x14, 0, 0, 0, 0x1E, 0, 0, 0, 0x28, 0, 0, 0, 0x32, 0, 0, 0,
                           0x3C, 0, 0, 0, 0x46, 0, 0, 0, 0x50, 0, 0, 0, 0x5A, 0, 0, 0, 0x05, 0, 0, 0};
    EXPECT_EQ(Slice(bytes, 13, 40), expected);
    EXPECT_EQ(bytes[737], 0);
    EXPECT_EQ(bytes[738], 0);
    // Every code and ValueKind is zero; ValueWords keep only the labels' places.
    for (std::size_t i = 53; i < 345; ++i) EXPECT_EQ(bytes[i], 0) << "main cell byte " << i;
    // Stepping by four looks at the lowest byte of each of the 24 value words, the part that holds
    // the value. The upper bytes may be nonzero and are left unchecked.
    for (std::size_t i = 345; i < 441; i += 4) EXPECT_EQ(bytes[i], 0) << "main value byte " << i;
    for (std::size_t i = 441; i < 465; ++i) EXPECT_EQ(bytes[i], 0) << "main kind byte " << i;
}

struct FieldCase {
    const char* name;
    std::size_t offset;
    std::int32_t (*pick)(const ProgramRecord&);  // the int stored at that offset
};

// Runs one test per row of the offset table below, named after the field.
class ProgramFileOffsets : public ::testing::TestWithParam<FieldCase> {};

TEST_P(ProgramFileOffsets, FieldSitsAtItsOffsetLittleEndian) {
    const ProgramRecord r = PatternRecord();
    const ByteVec bytes = RecordFileBytes(r);
    ASSERT_EQ(bytes.size(), kProgramFileSize);
    // Going through unsigned keeps the shifts free of the sign: -2 becomes 0xFFFFFFFE and its
    // lowest byte, FE, comes first.
    const auto u = static_cast<std::uint32_t>(GetParam().pick(r));
    const ByteVec expected{static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
                           static_cast<std::uint8_t>(u >> 16), static_cast<std::uint8_t>(u >> 24)};
    EXPECT_EQ(Slice(bytes, GetParam().offset, 4), expected);
}

// The offsets follow from the sizes. The main menu has 25 markers from 53, then 24 actions from
// 153, conditions from 249, values from 345 and one-byte kinds from 441, which ends at 465. A sub
// menu has 8 of each: four lists of 32 bytes and 8 kinds make 136, so the second one begins at 601
// and the two tab bytes at 737.
INSTANTIATE_TEST_SUITE_P(
    Table, ProgramFileOffsets,
    ::testing::Values(FieldCase{"timePresets0", 13, [](const ProgramRecord& r) { return r.timePresets[0]; }},
                      FieldCase{"repeatCount", 49, [](const ProgramRecord& r) { return r.repeatCount; }},
                      FieldCase{"mainMarkers0", 53, [](const ProgramRecord& r) { return r.mainMarkers[0]; }},
                      FieldCase{"mainMarkers24", 149, [](const ProgramRecord& r) { return r.mainMarkers[24]; }},
                      FieldCase{"mainActions0", 153, [](const ProgramRecord& r) { return r.mainActions[0]; }},
                      FieldCase{"mainConditions0", 249, [](const ProgramRecord& r) { return r.mainConditions[0]; }},
                      FieldCase{"mainValues23", 437, [](const ProgramRecord& r) { return r.mainValues[23]; }},
                      FieldCase{"sub1Markers0", 465, [](const ProgramRecord& r) { return r.sub1Markers[0]; }},
                      FieldCase{"sub1Actions0", 497, [](const ProgramRecord& r) { return r.sub1Actions[0]; }},
                      FieldCase{"sub1Conditions0", 529, [](const ProgramRecord& r) { return r.sub1Conditions[0]; }},
                      FieldCase{"sub1Values7", 589, [](const ProgramRecord& r) { return r.sub1Values[7]; }},
                      FieldCase{"sub2Markers0", 601, [](const ProgramRecord& r) { return r.sub2Markers[0]; }},
                      FieldCase{"sub2Actions7", 661, [](const ProgramRecord& r) { return r.sub2Actions[7]; }},
                      FieldCase{"sub2Values7", 725, [](const ProgramRecord& r) { return r.sub2Values[7]; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProgramFileLayout, ByteFieldsSitAtTheirOffsets) {
    const ProgramRecord r = PatternRecord();
    const ByteVec bytes = RecordFileBytes(r);
    // Checking the first and last kind of each menu fixes both ends of the byte runs between the
    // integer fields.
    EXPECT_EQ(bytes[441], r.mainValueKinds[0]);
    EXPECT_EQ(bytes[464], r.mainValueKinds[23]);
    EXPECT_EQ(bytes[593], r.sub1ValueKinds[0]);
    EXPECT_EQ(bytes[600], r.sub1ValueKinds[7]);
    EXPECT_EQ(bytes[729], r.sub2ValueKinds[0]);
    EXPECT_EQ(bytes[736], r.sub2ValueKinds[7]);
    EXPECT_EQ(bytes[737], 0xA1);
    EXPECT_EQ(bytes[738], 0xB2);
}

TEST(ProgramFileRead, RecordRoundTripsAndKeepsUnstoredKindEntries) {
    const ProgramRecord written = PatternRecord();
    ProgramRecord working;
    // The file stores 8 kinds for a sub menu, while the record has room for 24. Entries 8 and 23
    // are the first and last of the unstored range, so a read that cleared or overwrote that range
    // would be caught.
    working.sub1ValueKinds[8] = 0x77;
    working.sub2ValueKinds[23] = 0x66;
    ASSERT_EQ(ReadProgramFile(RecordFileBytes(written), working), ReadResult::Ok);

    ProgramRecord expected = written;
    // Past the stored eight, the result must show the working record's entries and not those of
    // the written one.
    for (std::size_t i = 8; i < 24; ++i) expected.sub1ValueKinds[i] = expected.sub2ValueKinds[i] = 0;
    expected.sub1ValueKinds[8] = 0x77;
    expected.sub2ValueKinds[23] = 0x66;
    EXPECT_EQ(working, expected);
}

struct SignatureCase {
    const char* name;
    ByteVec bytes;
    ReadResult result;
};

ByteVec ValidFile() { return RecordFileBytes(PatternRecord()); }
// Puts other bytes at the front of a valid file. A larger size is padded with 0x5A, a smaller one
// cuts the file; the head must fit into the size. A head shorter than 13 bytes leaves the rest of
// the real signature standing.
ByteVec WithHead(std::string head, std::size_t size = kProgramFileSize) {
    ByteVec bytes = ValidFile();
    bytes.resize(size, 0x5A);
    std::copy(head.begin(), head.end(), bytes.begin());
    return bytes;
}
// Meant for sizes up to 739, since a larger one would append zeros instead of cutting.
ByteVec Truncated(std::size_t size) {
    ByteVec bytes = ValidFile();
    bytes.resize(size);
    return bytes;
}

class ProgramFileSignature : public ::testing::TestWithParam<SignatureCase> {};

TEST_P(ProgramFileSignature, RefusesOrAcceptsAndChangesNothingWhenRefused) {
    const SignatureCase& c = GetParam();
    ProgramRecord working = MakeStartupState().workingRecord();
    working.timePresets[0] = 42;  // something a refused read must keep
    // Kept for the refused cases and as a fresh start for the stream reader.
    const ProgramRecord before = working;

    const ReadResult result = ReadProgramFile(c.bytes, working);
    EXPECT_EQ(result, c.result);
    if (c.result == ReadResult::Ok) {
        EXPECT_EQ(working.mainActions, PatternRecord().mainActions);
        EXPECT_EQ(working.menuTab, 0xB2);
    } else {
        // The whole record is compared, so a reader that stored some fields before refusing would
        // fail here.
        EXPECT_EQ(working, before);
    }

    // The stream reader gives the same answer.
    std::istringstream in(std::string(c.bytes.begin(), c.bytes.end()));
    // Starts from the copy made before the first read; the working record already holds that
    // read's result and would hide a stream reader that stored nothing.
    ProgramRecord viaStream = before;
    EXPECT_EQ(ReadProgramFile(in, viaStream), c.result);
    EXPECT_EQ(viaStream, working);
}

// The rows mark the borders between the verdicts. Up to 12 bytes cannot hold the signature and
// give BadSignature, 13 to 738 bytes with a good one give TooShort, and from 739 on the file is
// accepted with the rest ignored. The row with a zero inside passes the length 13 explicitly,
// because the string would otherwise end at the zero.
INSTANTIATE_TEST_SUITE_P(
    Table, ProgramFileSignature,
    ::testing::Values(SignatureCase{"OneCharacterOff", WithHead("Tesvorin V1.1"), ReadResult::BadSignature},
                      SignatureCase{"LowerCase", WithHead("tesvorin v1.0"), ReadResult::BadSignature},
                      SignatureCase{"ZeroInsideSignature", WithHead(std::string("Tesvorin\0V1.0", 13)),
                                    ReadResult::BadSignature},
                      SignatureCase{"TwelveBytes", Truncated(12), ReadResult::BadSignature},
                      SignatureCase{"Empty", ByteVec{}, ReadResult::BadSignature},
                      SignatureCase{"OtherFormat", WithHead("\x89PNG\r\n\x1a\n"), ReadResult::BadSignature},
                      SignatureCase{"SignatureOnly", Truncated(13), ReadResult::TooShort},
                      SignatureCase{"EndsOneByteEarly", Truncated(738), ReadResult::TooShort},
                      SignatureCase{"ExactSize", ValidFile(), ReadResult::Ok},
                      SignatureCase{"LongerThanAFile", WithHead("Tesvorin V1.0", 4096), ReadResult::Ok}),
    [](const auto& info) { return std::string(info.param.name); });

// A program using every palette code in a row that can hold it, values on
// every Step that shows one, changed presets and count, and MenuSub2 shown.
EditorState FullProgram() {
    EditorState state = MakeStartupState();
    const std::vector<CellCode> markers{kEmptyCode, kRepeatCode, kRepeatStartCode, kBlockedCode};
    std::vector<CellCode> actions{kEmptyCode, kRepeatCode, kSub1CallCode, kSub2CallCode, kTouchCode, kBlockedCode};
    std::vector<CellCode> conditions{kEmptyCode, kBlockedCode};
    for (int i = 0; i < 4; ++i) actions.push_back(BasicItemCode(i));
    for (int j = 0; j < 9; ++j) conditions.push_back(TimeItemCode(j));
    for (int j = 0; j < 9; ++j) conditions.push_back(SensorItemCode(j));

    // The step counter runs on across the menus. Their 24, 8 and 8 steps make 40, so the 10
    // actions come round four times and the 20 conditions twice.
    int n = 0;
    for (int m = 0; m < kMenuCount; ++m) {
        RobotMenu& menu = state.menus[static_cast<std::size_t>(m)];
        // Adding the menu's number shifts the cycle, so the three menus begin with different
        // markers.
        for (int k = 0; k < menu.markerCount; ++k) menu.markers[static_cast<std::size_t>(k)].code = markers[(k + m) % 4];
        for (int s = 0; s < menu.stepCount; ++s, ++n) {
            const auto i = static_cast<std::size_t>(s);
            menu.actions[i].code = actions[static_cast<std::size_t>(n) % actions.size()];
            menu.conditions[i].code = conditions[static_cast<std::size_t>(n) % conditions.size()];
            ValueLabel& label = menu.values[i];
            // Gives values from 5 to 255, which fit in one byte. 37 and 251 share no factor, so no
            // value repeats within the 40 steps: step 0 gets 5, step 1 gets 42, step 7 gets 5 +
            // 259 % 251 = 13.
            const int value = 5 + (n * 37) % 251;
            // A repeat action is asked first, so a step that also has a time condition shows a
            // count. The label keeps its place in either case.
            if (ItemKind(menu.actions[i].code) == kind::kRepeat) {
                label = {value, FormatCount(value), true, label.place};
            } else if (ItemKind(menu.conditions[i].code) == kind::kTime) {
                label = {value, FormatTime(value), true, label.place};
            }
        }
    }
    // The presets become 5, 32, 59 and so on up to 221, all different from the startup values, so
    // presets that were not loaded would be noticed.
    for (int j = 0; j < kTimePresetCount; ++j) {
        const int value = 5 + 27 * j;
        state.timeLabels[static_cast<std::size_t>(j)] = {value, FormatTime(value)};
    }
    // 255 is the largest value that fits in the single byte a value is read from.
    state.repeatLabel = {255, FormatCount(255)};
    SelectMenuTab(state, 2);
    return state;
}

TEST(ProgramFileRoundTrip, FullProgramComesBackThroughAMemoryStream) {
    const EditorState source = FullProgram();
    std::ostringstream out;
    ASSERT_TRUE(WriteProgramFile(source, out));
    ASSERT_EQ(out.str().size(), kProgramFileSize);

    EditorState target = MakeStartupState();
    TakeSnapshot(target);  // Open leaves the history alone
    std::istringstream in(out.str());
    ASSERT_EQ(ReadProgramFile(in, target.workingRecord()), ReadResult::Ok);
    // The read changed only the working record. This call carries it into the menus, labels and
    // captions compared below, which would otherwise still show the startup program.
    RefreshFromRecord(target, false);

    for (int m = 0; m < kMenuCount; ++m) {
        const RobotMenu& a = source.menus[static_cast<std::size_t>(m)];
        const RobotMenu& b = target.menus[static_cast<std::size_t>(m)];
        for (int k = 0; k < a.markerCount; ++k)
            EXPECT_EQ(b.markers[static_cast<std::size_t>(k)].code, a.markers[static_cast<std::size_t>(k)].code)
                << "menu " << m << " marker " << k;
        for (int s = 0; s < a.stepCount; ++s) {
            const auto i = static_cast<std::size_t>(s);
            EXPECT_EQ(b.actions[i].code, a.actions[i].code) << "menu " << m << " step " << s;
            EXPECT_EQ(b.conditions[i].code, a.conditions[i].code) << "menu " << m << " step " << s;
            EXPECT_EQ(b.values[i].value, a.values[i].value) << "menu " << m << " step " << s;
            EXPECT_EQ(b.values[i].visible, a.values[i].visible) << "menu " << m << " step " << s;
            // The caption of a hidden label is not displayed, so it need not come back.
            if (a.values[i].visible) {
                EXPECT_EQ(b.values[i].caption, a.values[i].caption) << "menu " << m << " step " << s;
            }
        }
    }
    for (int j = 0; j < kTimePresetCount; ++j) {
        EXPECT_EQ(target.timeLabels[static_cast<std::size_t>(j)].value, source.timeLabels[static_cast<std::size_t>(j)].value);
        EXPECT_EQ(target.timeLabels[static_cast<std::size_t>(j)].caption,
                  source.timeLabels[static_cast<std::size_t>(j)].caption);
    }
    EXPECT_EQ(target.repeatLabel.value, 255);
    EXPECT_EQ(target.repeatLabel.caption, "255");
    EXPECT_EQ(ShownMenu(target), 2);
    // Still the one snapshot taken before the read, so neither the read nor the refresh added
    // another.
    EXPECT_EQ(target.snapshotCount, 1);
}

// A value word as stored in the file with its kind, and the value and caption that must come out
// of it.
struct ValueWordCase {
    std::uint32_t word;
    std::uint8_t kind;
    std::int32_t value;
    const char* caption;
};

class ProgramFileValueWords : public ::testing::TestWithParam<ValueWordCase> {};

TEST_P(ProgramFileValueWords, UpperBitsAreIgnored) {
    const ValueWordCase& c = GetParam();
    ProgramRecord r = MakeStartupState().workingRecord();
    // The step gets an item that fits the kind, a repeat action for a count or a time condition
    // for a time, since the label's visibility is checked too.
    r.mainActions[3] = c.kind == kValueKindCount ? static_cast<std::int32_t>(kRepeatCode) : 0;
    r.mainConditions[3] = c.kind == kValueKindTime ? static_cast<std::int32_t>(TimeItemCode(0)) : 0;
    r.mainValues[3] = static_cast<std::int32_t>(c.word);
    r.mainValueKinds[3] = c.kind;
    // The same word also goes to another step of the second sub menu, so the main and the sub menu
    // layout are both covered.
    r.sub2Actions[5] = r.mainActions[3];
    r.sub2Conditions[5] = r.mainConditions[3];
    r.sub2Values[5] = static_cast<std::int32_t>(c.word);
    r.sub2ValueKinds[5] = c.kind;

    EditorState state = MakeStartupState();
    ASSERT_EQ(ReadProgramFile(RecordFileBytes(r), state.workingRecord()), ReadResult::Ok);
    RefreshFromRecord(state, false);
    // Menu 0 is the main menu and menu 2 the second sub menu, matching the two steps filled above.
    for (const ValueLabel& label : {state.menus[0].values[3], state.menus[2].values[5]}) {
        EXPECT_EQ(label.value, c.value);
        EXPECT_TRUE(label.visible);
        EXPECT_EQ(label.caption, c.caption);
    }
}

// Only the lowest byte counts: 0x7F01230A gives 0x0A, which is 10 and reads "1.0" in tenths.
// 0x80000005 is negative as a signed integer and still gives 5, shown as a count padded to three
// digits.
INSTANTIATE_TEST_SUITE_P(Table, ProgramFileValueWords,
                         ::testing::Values(ValueWordCase{0x0000000A, kValueKindTime, 10, "1.0"},
                                           ValueWordCase{0x7F01230A, kValueKindTime, 10, "1.0"},
                                           ValueWordCase{0xFFFFFF05, kValueKindTime, 5, "0.5"},
                                           ValueWordCase{0x80000005, kValueKindCount, 5, "005"},
                                           ValueWordCase{0xFFFFFFFF, kValueKindCount, 255, "255"}));

}  // namespace
}  // namespace kerumina
