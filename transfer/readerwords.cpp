/*
 * Builds the spoken phrases from the current EditorState without changing it. Item and cell
 * phrases run through Content, which turns a CellCode into words with the help of the wording
 * functions, while Step supplies the prefix of menu caption and step number. The caller picks the
 * time Content speaks: the palette's preset or the cell's own value. Carry adds the placement
 * verdict to PaletteItem's words, and the tab functions read nothing but a TabStrip.
 */
#include "transfer/readerwords.h"

#include "model/palette.h"
#include "model/placement.h"
#include "transfer/entry.h"
#include "transfer/menubytes.h"
#include "transfer/wording.h"

namespace kerumina::readerwords {

namespace {

constexpr const char* kSensorReference = "センサー基準の設定";

// "時間①" … "時間⑨": the time items are told apart by their circled number.
std::string TimeItem(int preset) {
    // U+2460 + preset in UTF-8: E2 91 A0+preset (preset < 9 stays in one byte).
    std::string words = "時間";
    words += '\xE2';
    words += '\x91';
    // The sum is an int of 160 or more, hence the cast to one raw byte: preset 2 gives A2, the
    // last byte of ③.
    words += static_cast<char>(0xA0 + preset);
    return words;
}

std::string TimeWords(int preset, int tenths) { return TimeItem(preset) + ' ' + wording::Time(tenths); }

// What a cell or palette item with this code shows; `tenths` is the time a
// time item stands for where it is.
std::string Content(const EditorState& state, CellCode code, int tenths) {
    // Empty and blocked codes get their words before the code is split into kind and index, so the
    // switch deals with items only.
    if (IsEmpty(code)) return "空き";
    if (IsBlocked(code)) return "使用不可";
    switch (ItemKind(code)) {
    case kind::kBasic:
    case kind::kSub1Call:
    case kind::kSub2Call:
    case kind::kTouch:
        // The cell code is first turned into the robot's action number, because wording::Action is
        // indexed by that number and not by the code.
        return wording::Action(ActionNumberOf(code));
    case kind::kTime:
        return TimeWords(ItemIndex(code), tenths);
    case kind::kSensor:
        // The listing keeps the robot's own spelling of the sensor reference;
        // the editor's other words write センサー.
        if (ItemIndex(code) == entry::kSensorReferenceValue) return kSensorReference;
        // A sensor item's index is the light value itself: 5 reads "左側のセンサーが黒色を検出するまで".
        return wording::Light(ItemIndex(code));
    case kind::kRepeat:
        // The count comes from the one repeat label in the state, so every repeat cell reads the
        // same current count; `tenths` plays no part.
        return wording::Action(entry::kRepeat) + ' ' + wording::RepeatCount(state.repeatLabel.value);
    case kind::kRepeatStart:
        return wording::kRepeatStart;
    default:
        return "不明な項目";  // a code only a foreign file can bring
    }
}

// `step` counts from 0 and is spoken from 1: step 2 of MenuMain reads "メニュー ステップ 3".
std::string Step(const EditorState& state, int menu, int step) {
    return state.menuTabs.caption(menu) + " ステップ " + std::to_string(step + 1);
}

}  // namespace

std::string PaletteItem(const EditorState& state, int item) {
    const CellCode code = kPaletteItems[static_cast<std::size_t>(item)].code;
    // Only a time item's index may select a time label; a sensor item's index is a light value.
    // The other kinds pass 0, which Content ignores.
    const int tenths =
        ItemKind(code) == kind::kTime ? state.timeLabels[static_cast<std::size_t>(ItemIndex(code))].value : 0;
    return Content(state, code, tenths);
}

std::string PaletteItemDescription(const EditorState& state, int item) {
    return "パレット " + state.paletteTabs.spokenCaption(kPaletteItems[static_cast<std::size_t>(item)].page);
}

std::string TimeLabel(const EditorState& state, int preset) {
    return TimeWords(preset, state.timeLabels[static_cast<std::size_t>(preset)].value);
}

// Goes through Content's repeat case, so the label and the palette's repeat item cannot drift
// apart in wording.
std::string RepeatLabel(const EditorState& state) { return Content(state, kRepeatCode, 0); }

std::string Cell(const EditorState& state, CellRef cell) {
    const RobotMenu& menu = state.menus[static_cast<std::size_t>(cell.menu)];
    const auto i = static_cast<std::size_t>(cell.index);
    switch (cell.row) {
    case Row::Marker: {
        // A marker stands in front of its Step; MenuMain's last one behind the last Step.
        const std::string where = cell.index < menu.stepCount ? Step(state, cell.menu, cell.index) + " の前: "
                                                              : Step(state, cell.menu, menu.lastStep()) + " の後: ";
        return where + Content(state, menu.markers[i].code, 0);
    }
    case Row::Action:
        return Step(state, cell.menu, cell.index) + " 動作: " + Content(state, menu.actions[i].code, 0);
    // The time spoken here is the one stored for this step in `values`, not the palette's preset
    // as in PaletteItem.
    case Row::Condition:
        return Step(state, cell.menu, cell.index) +
               " 条件: " + Content(state, menu.conditions[i].code, menu.values[i].value);
    }
    // Reached only by a Row outside the three cases; the switch has no default, so a compiler can
    // warn when a new Row is not handled.
    return {};
}

std::string CellDescription(Row row) {
    switch (row) {
    case Row::Marker:
        return "リピートの目印の欄";
    case Row::Action:
        return "動作の欄";
    case Row::Condition:
        return "条件の欄";
    }
    return {};
}

std::string RowName(Row row) {
    switch (row) {
    case Row::Marker:
        return "目印";
    case Row::Action:
        return "動作";
    case Row::Condition:
        return "条件";
    }
    return {};
}

std::string ValueLabel(const EditorState& state, int menu, int step) {
    const RobotMenu& m = state.menus[static_cast<std::size_t>(menu)];
    const auto i = static_cast<std::size_t>(step);
    // `value` is read as tenths of a second only beside a time condition: 15 reads "1.5 秒". Beside
    // any other condition the label's caption is spoken as it stands.
    const bool time = ItemKind(m.conditions[i].code) == kind::kTime;
    return Step(state, menu, step) + " 値: " + (time ? wording::Time(m.values[i].value) : m.values[i].caption);
}

std::string Carry(const EditorState& state, const KeyboardState& keys, CellRef cell) {
    // A negative `carried` means that no item is carried; it must be ruled out before it is used
    // as an index below.
    if (keys.carried < 0 || !(cell == keys.gridCell)) return {};
    const CellCode code = kPaletteItems[static_cast<std::size_t>(keys.carried)].code;
    const std::string item = PaletteItem(state, keys.carried);
    const PlaceRefusal why = WhyNotPlace(state, code, cell.menu, cell.row, cell.index);
    if (why == PlaceRefusal::None) return item + "を置けます";
    // What refuses it, so a reader hears what to do instead.
    return item + "はここには置けません。" + PlaceRefusalText(why);
}

std::string SelectedTab(const TabStrip& strip) {
    // An index at or past count() yields an empty string instead of a caption lookup out of range.
    const int selected = strip.absoluteTabIndex();
    return selected < strip.count() ? strip.spokenCaption(selected) : std::string();
}

std::string TabsDescription(const TabStrip& strip, const std::string& what) {
    std::string shown;
    for (int t = 0; t < strip.count(); ++t) {
        // Hidden tabs are skipped before the separator is added, so a hidden first tab leaves no
        // leading "、". With every tab hidden the result is just `what` and ": ".
        if (strip.isHidden(t)) continue;
        if (!shown.empty()) shown += "、";
        shown += strip.spokenCaption(t);
    }
    return what + ": " + shown;
}

std::string PickedUp(const EditorState& state, int item) {
    return PaletteItem(state, item) + ": 置くところを選んでください";
}
// Names the palette item, not the cell it went into, so a time item is spoken with its current
// preset.
std::string Placed(const EditorState& state, int item) { return PaletteItem(state, item) + "を置きました"; }

}  // namespace kerumina::readerwords
