/*
 * Walks a program record and describes in words each value that breaks the editor's rules, without
 * changing the record. One Checker makes a single pass: first the global values, then each menu's
 * markers and Steps, then the repeat markers of the main menu, then the tabs. Each cell is tested
 * alone against what its row may hold, and then the cells of a Step against each other. Findings
 * gather in one list in that order, and an empty list means nothing was found.
 */
#include "files/programcheck.h"

#include <cstdio>
#include <string>

#include "model/cellcode.h"
#include "model/editorstate.h"

namespace kerumina {
namespace {

// Indexed by menu number, so the order must match the numbers that MenuOf takes.
const char* const kMenuNames[kMenuCount] = {"MenuMain", "MenuSub1", "MenuSub2"};

// The cast to unsigned prints a negative code as its 32-bit pattern: -1 becomes 0xFFFFFFFF, which
// fits the buffer with room to spare.
std::string Hex(std::int32_t code) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(static_cast<std::uint32_t>(code)));
    return text;
}

bool IsTimeItem(CellCode code) {
    for (int j = 0; j < kTimePresetCount; ++j)
        if (code == TimeItemCode(j)) return true;
    return false;
}
// The range includes the sensor reference at its upper end. Where that code is not allowed, as in
// a sub menu's condition, the caller has to exclude it itself.
bool IsSensorItem(CellCode code) { return code >= SensorItemCode(0) && code <= kSensorReferenceCode; }
bool IsBasicItem(CellCode code) { return code >= BasicItemCode(0) && code <= BasicItemCode(3); }
bool IsCallOrTouch(CellCode code) { return code == kSub1CallCode || code == kSub2CallCode || code == kTouchCode; }
// One of the 27 palette codes, exactly as the palette items carry them.
bool IsItem(CellCode code) {
    return IsBasicItem(code) || IsTimeItem(code) || IsSensorItem(code) || IsCallOrTouch(code) || code == kRepeatCode ||
           code == kRepeatStartCode;
}

class Checker {
public:
    explicit Checker(const ProgramRecord& r) : r_(r) {}

    std::vector<std::string> run() {
        globals();
        for (int m = 0; m < kMenuCount; ++m) menu(m);
        repeatMarkers();
        tabs();
        // Moves the list out, so a Checker is good for one run.
        return std::move(findings_);
    }

private:
    void add(const std::string& where, const std::string& what) { findings_.push_back(where + ": " + what); }
    static std::string stepName(int m, int s) { return std::string(kMenuNames[m]) + " Step " + std::to_string(s + 1); }
    static std::string markerName(int m, int k, int steps) {
        const std::string menu = kMenuNames[m];
        // Markers sit between Steps, so there can be one more of them than Steps. With 3 Steps, k
        // = 0 is "before Step 1" and k = 3 is "after Step 3".
        return k < steps ? menu + " marker before Step " + std::to_string(k + 1)
                         : menu + " marker after Step " + std::to_string(steps);
    }
    // The row refuses a code: either it is no item at all, or not one for this row.
    void refuse(const std::string& where, const char* row, std::int32_t code) {
        const auto c = static_cast<CellCode>(code);
        // The blocked code is no palette item but is a known code, so it gets the "cannot hold"
        // wording. The empty code does not come here, since each row accepts it.
        if (IsItem(c) || c == kBlockedCode) {
            add(where, std::string(row) + " cannot hold " + Hex(code));
        } else {
            add(where, std::string(row) + " holds " + Hex(code) + ", which is no item");
        }
    }

    void globals() {
        for (int j = 0; j < kTimePresetCount; ++j) {
            const std::int32_t v = r_.timePresets[static_cast<std::size_t>(j)];
            if (v < 5 || v > 255)
                add("TimePreset " + std::to_string(j + 1), "value " + std::to_string(v) + " out of range 5..255");
        }
        if (r_.repeatCount < 1 || r_.repeatCount > 255)
            add("RepeatCount", "value " + std::to_string(r_.repeatCount) + " out of range 1..255");
    }

    void menu(int m) {
        const ConstRecordMenu menu = MenuOf(r_, m);
        const bool main = m == kMenuMain;
        // The number of actions is the number of Steps. step() uses the same index for markers,
        // conditions, values and value kinds, so those rows must be at least as long.
        const int steps = static_cast<int>(menu.actions.size());
        for (int k = 0; k < static_cast<int>(menu.markers.size()); ++k) {
            const auto code = static_cast<CellCode>(menu.markers[static_cast<std::size_t>(k)]);
            // A blocked marker belongs to the sensor reference in the Step that follows it, so the
            // main menu allows it before a Step but not behind the last one.
            const bool fits =
                code == kEmptyCode ||
                (main && (code == kRepeatCode || code == kRepeatStartCode || (code == kBlockedCode && k < steps)));
            if (!fits) refuse(markerName(m, k, steps), "marker", menu.markers[static_cast<std::size_t>(k)]);
        }
        for (int s = 0; s < steps; ++s) step(m, s, menu);
    }

    void step(int m, int s, const ConstRecordMenu& menu) {
        const auto i = static_cast<std::size_t>(s);
        const bool main = m == kMenuMain;
        const std::string where = stepName(m, s);
        const auto action = static_cast<CellCode>(menu.actions[i]);
        const auto condition = static_cast<CellCode>(menu.conditions[i]);
        const auto marker = static_cast<CellCode>(menu.markers[i]);
        // The low byte alone is used, so the value lies in 0..255 and only the lower limit of 5
        // needs a test further down.
        const int value = menu.values[i] & 0xFF;

        // A call inside a sub menu gets a message of its own. A touch or blocked action there
        // falls through to the general refusal.
        if (!main && (action == kSub1CallCode || action == kSub2CallCode)) {
            add(where, "a sub menu calls a sub menu (" + Hex(menu.actions[i]) + ")");
        } else if (!(action == kEmptyCode || IsBasicItem(action) ||
                     (main && (IsCallOrTouch(action) || action == kBlockedCode)))) {
            refuse(where, "action", menu.actions[i]);
        }
        // Sub menus accept time items and plain sensor items; the sensor reference and the blocked
        // code fit the main menu alone.
        const bool conditionFits = condition == kEmptyCode || IsTimeItem(condition) ||
                                   (IsSensorItem(condition) && (main || condition != kSensorReferenceCode)) ||
                                   (main && condition == kBlockedCode);
        if (!conditionFits) refuse(where, "condition", menu.conditions[i]);

        // The cells of one Step change together: these pairs always come along.
        if (condition == kSensorReferenceCode && main && (action != kBlockedCode || marker != kBlockedCode))
            add(where, "sensor reference " + Hex(menu.conditions[i]) + " without its blocked marker and action");
        // The reverse of the check before it. The pair checks ask for `main` because in a sub menu
        // these codes have already been refused by their own row, and one cell would be reported
        // twice.
        if ((action == kBlockedCode || marker == kBlockedCode) && main && condition != kSensorReferenceCode)
            add(where, "blocked cell without the sensor reference in its condition");
        if (IsCallOrTouch(action) && condition != kBlockedCode && main)
            add(where,
                "action " + Hex(menu.actions[i]) + " over condition " + Hex(menu.conditions[i]) + ", expected blocked");
        // Together with the check above, this ties the two cells both ways: a call or touch needs
        // a blocked condition, and a blocked condition needs a call or touch.
        if (condition == kBlockedCode && main && !IsCallOrTouch(action))
            add(where, "blocked condition under action " + Hex(menu.actions[i]));
        // A blocked condition is left out because it has been reported by now, either as a
        // mismatched pair or as a refused code. An empty condition under a basic action is
        // reported here.
        if (IsBasicItem(action) && !IsTimeItem(condition) && !IsSensorItem(condition) && condition != kBlockedCode)
            add(where, "action " + Hex(menu.actions[i]) + " without a condition");
        if (action == kEmptyCode && condition != kEmptyCode && condition != kBlockedCode)
            add(where, "condition " + Hex(menu.conditions[i]) + " without an action");

        // The value shows only under a time condition, and then lies in 5..255
        // and is a copy of its TimePreset: a changed preset renews every copy.
        if (IsTimeItem(condition) && value < 5) {
            add(where, "time value " + std::to_string(value) + " out of range 5..255");
        } else if (IsTimeItem(condition)) {
            // The condition's item index picks the preset that the value must equal. A preset
            // outside the byte range, such as 300, can match no Step, so each Step using it is
            // reported besides the preset itself.
            const int j = ItemIndex(condition);
            const std::int32_t preset = r_.timePresets[static_cast<std::size_t>(j)];
            if (value != preset)
                add(where, "time value " + std::to_string(value) + " differs from TimePreset " + std::to_string(j + 1) +
                               " (" + std::to_string(preset) + ")");
        }
        // A leftover value is reported even though it does not show: a Step with a sensor
        // condition and value 20 gives a finding, with value 0 none.
        if (!IsTimeItem(condition) && value != 0)
            add(where, "value " + std::to_string(value) + " without a time condition");
        // The action is asked first, so an action of the repeat kind expects a count even over a
        // time condition. A time condition expects the time kind, and anything else expects none.
        const std::uint8_t expectedKind = ItemKind(action) == kind::kRepeat    ? kValueKindCount
                                          : ItemKind(condition) == kind::kTime ? kValueKindTime
                                                                               : kValueKindNone;
        if (menu.valueKinds[i] != expectedKind)
            add(where,
                "ValueKind " + std::to_string(menu.valueKinds[i]) + ", expected " + std::to_string(expectedKind));
    }

    // The commands keep at most one marker of each kind, but not their order:
    // an inserted Step can push the repeat-start marker out of position 23
    // while the repeat marker stays at 24, a sensor reference dropped on
    // Step 1 covers a marker, and a repeat-start marker may then be dropped
    // anywhere, behind a repeat marker too.
    void repeatMarkers() {
        const ConstRecordMenu main = MenuOf(r_, kMenuMain);
        const int steps = static_cast<int>(main.actions.size());
        // Each flag remembers that its kind was seen. The first marker of a kind passes and every
        // later one is reported at its own place: start, repeat, start gives one finding, at the
        // third marker.
        bool start = false;
        bool repeat = false;
        for (int k = 0; k < static_cast<int>(main.markers.size()); ++k) {
            const std::int32_t marker = main.markers[static_cast<std::size_t>(k)];
            const auto code = static_cast<CellCode>(marker);
            if (code == kRepeatStartCode) {
                if (start) add(markerName(kMenuMain, k, steps), "second repeat-start marker (" + Hex(marker) + ")");
                start = true;
            } else if (code == kRepeatCode) {
                if (repeat) add(markerName(kMenuMain, k, steps), "second repeat marker (" + Hex(marker) + ")");
                repeat = true;
            }
        }
    }

    void tabs() {
        // Tabs count from 0, so the palette accepts 0 and 1 and the menus accept 0 to 2.
        if (r_.paletteTab > 1) add("palette tab", "byte " + std::to_string(r_.paletteTab) + " past its 2 tabs");
        if (r_.menuTab > 2) add("menu tab", "byte " + std::to_string(r_.menuTab) + " past its 3 tabs");
    }

    // Held by reference, not copied: the record must outlive the Checker and stay unchanged during
    // the run.
    const ProgramRecord& r_;
    std::vector<std::string> findings_;
};

}  // namespace

// The temporary Checker lives until run() has returned, and the findings are moved out of it
// before it goes.
std::vector<std::string> CheckProgram(const ProgramRecord& record) { return Checker(record).run(); }

}  // namespace kerumina
