/*
 * Turns a StepClip into lines of text and back. SerialiseClip writes a magic line, the menu, the
 * whole-menu flag, one line per Step and a closing "end"; ParseClip reads them in that fixed order
 * and gives up at the first thing that does not fit. IsEditorStep is the rule for a single Step,
 * so text from elsewhere meets the same test as a Step copied from the grid. Nothing here touches
 * the editor's state.
 */
#include "model/stepclip.h"

#include <array>
#include <charconv>

#include "model/editorstate.h"

namespace kerumina {
namespace {

constexpr std::string_view kMagic = "KERUMINA-STEPS 1";
constexpr std::size_t kMaxBytes = 4096;  // 24 Steps take well under 1 KB

// Rebuilding the code from its index admits only the exact code of an existing preset, not one
// that merely shares kind and index with it. GridStepOf later looks up a preset by such a code.
bool IsTimeCode(CellCode code) {
    const int j = ItemIndex(code);
    return ItemKind(code) == kind::kTime && j < kTimePresetCount && code == TimeItemCode(j);
}
bool IsLightSensor(CellCode code) { return code >= SensorItemCode(0) && code < kSensorReferenceCode; }
bool IsBasic(CellCode code) { return code >= kForwardCode && code <= kStopCode; }
bool BlocksCondition(CellCode code) { return code == kSub1CallCode || code == kSub2CallCode || code == kTouchCode; }

// Splits off the next line; false at the end.
bool NextLine(std::string_view& rest, std::string_view& line) {
    if (rest.empty()) return false;
    const std::size_t end = rest.find('\n');
    line = rest.substr(0, end);
    // A closing line feed gives no extra empty line: after "end\n" the rest is empty, which is how
    // ParseClip sees that nothing follows.
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // a clipboard may turn the ends into CR LF
    return true;
}

// "word n1 n2 ..." with exactly `count` numbers of the given base.
template <std::size_t N>
bool ReadFields(std::string_view line, std::string_view word, std::array<std::uint32_t, N>& out, int base) {
    if (line.substr(0, word.size()) != word) return false;
    line.remove_prefix(word.size());
    for (std::uint32_t& value : out) {
        // Exactly one space goes before each number. from_chars takes no leading blank or plus,
        // and no minus for an unsigned value, so a doubled space and "menu -1" both fail.
        if (line.empty() || line.front() != ' ') return false;
        line.remove_prefix(1);
        const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value, base);
        if (error != std::errc{} || end == line.data()) return false;
        line.remove_prefix(static_cast<std::size_t>(end - line.data()));
    }
    return line.empty();
}

std::string Hex(std::uint32_t value) {
    char buffer[16];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, 16);
    return std::string(buffer, end);
}

}  // namespace

bool IsEditorStep(const ClipStep& s) {
    if (s.startsRepeat && s.endsRepeat) return false;  // one MarkerCell
    const bool reference = s.condition == kSensorReferenceCode;
    if (reference) return s.action == kBlockedCode && !s.startsRepeat && s.value == 0;
    if (s.action == kEmptyCode) return s.condition == kEmptyCode && s.value == 0;
    if (BlocksCondition(s.action)) return s.condition == kBlockedCode && s.value == 0;
    if (!IsBasic(s.action)) return false;
    if (IsTimeCode(s.condition)) return s.value > 0 && s.value <= 255;
    return IsLightSensor(s.condition) && s.value == 0;
}

std::string SerialiseClip(const StepClip& clip) {
    std::string out(kMagic);
    out += "\nmenu " + std::to_string(clip.menu) + "\nwhole " + (clip.wholeMenu ? "1" : "0") + "\n";
    for (const ClipStep& s : clip.steps) {
        out += "step " + Hex(s.action) + " " + Hex(s.condition) + " " + (s.startsRepeat ? "1" : "0") + " " +
               (s.endsRepeat ? "1" : "0") + " " + std::to_string(s.value) + "\n";
    }
    out += "end\n";
    return out;
}

std::optional<StepClip> ParseClip(std::string_view bytes) {
    if (bytes.size() > kMaxBytes) return std::nullopt;
    std::string_view rest = bytes, line;
    if (!NextLine(rest, line) || line != kMagic) return std::nullopt;
    StepClip clip;
    std::array<std::uint32_t, 1> one{};
    if (!NextLine(rest, line) || !ReadFields(line, "menu", one, 10) || one[0] >= kMenuCount) return std::nullopt;
    clip.menu = static_cast<int>(one[0]);
    if (!NextLine(rest, line) || !ReadFields(line, "whole", one, 10) || one[0] > 1) return std::nullopt;
    clip.wholeMenu = one[0] == 1;
    int starts = 0, ends = 0;
    // When the text runs out, NextLine leaves the previous line in place, so the test after the
    // loop sees something other than "end".
    while (NextLine(rest, line) && line != "end") {
        std::array<std::uint32_t, 5> f{};
        if (!ReadFields(line, "step", f, 16) || f[2] > 1 || f[3] > 1) return std::nullopt;
        ClipStep step{f[0], f[1], f[2] == 1, f[3] == 1, 0};
        // The value was written in decimal: read again as such.
        const std::string_view last = line.substr(line.rfind(' ') + 1);
        // In base 16 "15" passed above as 21; here it becomes 15, and "1a" is refused because
        // reading stops at the a. The first pass let at most eight significant digits through, so
        // the decimal number fits step.value.
        if (std::from_chars(last.data(), last.data() + last.size(), step.value).ptr != last.data() + last.size())
            return std::nullopt;
        if (!IsEditorStep(step) || clip.steps.size() == kMaxSteps) return std::nullopt;
        starts += step.startsRepeat;
        ends += step.endsRepeat;
        clip.steps.push_back(step);
    }
    // Cut short, empty, or more than the one repeat pair a menu may hold.
    if (line != "end" || !rest.empty() || clip.steps.empty() || starts > 1 || ends > 1) return std::nullopt;
    return clip;
}

}  // namespace kerumina
