/*
 * Supplies the captions, digit words and limits of the two value dialogs, chosen by item kind.
 */
#include "model/valuedialog.h"

#include "model/presets.h"

namespace kerumina {

ValueDialogRules TimeDialogRules(int preset) {
    // Values count tenths, so 5 to 255 means 0.5 s to 25.5 s.
    return {TimeDialogCaption(preset), "秒", {"10 秒の位", "1 秒の位", "0.1 秒の位"}, 5, 255, true};
}

ValueDialogRules RepeatDialogRules() { return {"リピート回数", "回", {"百の位", "十の位", "一の位"}, 1, 255, false}; }

ValueDialogRules ValueDialogRulesFor(CellCode code) {
    return ItemKind(code) == kind::kTime ? TimeDialogRules(ItemIndex(code)) : RepeatDialogRules();
}
}  // namespace kerumina
