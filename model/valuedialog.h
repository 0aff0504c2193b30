#pragma once
// What the time and repeat count dialogs show and allow: the title, the unit,
// the words a screen reader says for each digit, and the limits the digit
// wheel keeps (UTF-8).

#include <array>
#include <string>

#include "model/cellcode.h"

namespace kerumina {

struct ValueDialogRules {
    std::string title;                      // "①時間設定", "リピート回数"
    const char* unit;                       // "秒", "回"
    std::array<const char*, 3> digitWords;  // hundreds, tens, units: "10 秒の位", ...
    int minimum;
    int maximum;
    bool tenths;  // a time: the units digit is tenths of a second
};

// Time and repeat items open a dialog of their value (double-click, F2).
constexpr bool HasValueDialog(CellCode code) {
    return ItemKind(code) == kind::kTime || ItemKind(code) == kind::kRepeat;
}

ValueDialogRules TimeDialogRules(int preset);
ValueDialogRules RepeatDialogRules();
// The dialog of a time or repeat item's code; the repeat dialog for any other.
ValueDialogRules ValueDialogRulesFor(CellCode code);

}  // namespace kerumina
