#include "ui/AccessibleNames.h"

#include <QStringList>

#include "model/palette.h"
#include "model/placement.h"
#include "transfer/entry.h"
#include "transfer/menubytes.h"
#include "transfer/wording.h"
#include "ui/widgets/FlatImage.h"
#include "ui/widgets/FlatTab.h"
#include "ui/GridView.h"
#include "ui/PalettePages.h"
#include "ui/widgets/TntLabel.h"

using namespace kerumina;

namespace {

QString Words(const std::string& utf8) { return QString::fromStdString(utf8); }

// "時間①" … "時間⑨": the time items are told apart by their circled number.
QString TimeItemWords(int preset) { return QStringLiteral("時間") + QChar(0x2460 + preset); }

QString TimeWords(int preset, int tenths) { return TimeItemWords(preset) + u' ' + Words(wording::Time(tenths)); }

// What a cell or palette item with this code shows; `tenths` is the time a
// time item stands for where it is.
QString ContentWords(const EditorState& state, CellCode code, int tenths) {
    if (IsEmpty(code)) return QStringLiteral("空き");
    if (IsBlocked(code)) return QStringLiteral("使用不可");
    switch (ItemKind(code)) {
    case kind::kBasic:
    case kind::kSub1Call:
    case kind::kSub2Call:
    case kind::kTouch: return Words(wording::Action(ActionNumberOf(code)));
    case kind::kTime: return TimeWords(ItemIndex(code), tenths);
    case kind::kSensor: return Words(wording::Light(ItemIndex(code)));
    case kind::kRepeat:
        return Words(wording::Action(entry::kRepeat)) + u' ' + Words(wording::RepeatCount(state.repeatLabel.value));
    case kind::kRepeatStart: return Words(wording::kRepeatStart);
    default: return QStringLiteral("不明な項目");  // a code only a foreign file can bring
    }
}

QString MenuWords(const EditorState& state, int menu) { return Words(state.menuTabs.caption(menu)); }

QString StepWords(const EditorState& state, int menu, int step) {
    return MenuWords(state, menu) + QStringLiteral(" ステップ ") + QString::number(step + 1);
}

// Sets a widget's name and description where they differ. Qt announces each
// change itself (NameChanged, DescriptionChanged through
// QAccessible::updateAccessibility), so an unchanged widget stays quiet.
void Apply(QWidget* widget, const QString& name, const QString& description) {
    if (!widget) return;
    if (widget->accessibleName() != name) widget->setAccessibleName(name);
    if (widget->accessibleDescription() != description) widget->setAccessibleDescription(description);
}

// The selected tab's caption as the name, every shown tab in the description;
// the tabs themselves are told as children of the control (FlatTabAccessible).
void ApplyTabs(FlatTab* tabs, const TabStrip& strip, const QString& what) {
    if (!tabs) return;
    tabs->announceChanges();
    QStringList shown;
    for (int t = 0; t < strip.count(); ++t)
        if (!strip.isHidden(t)) shown << Words(strip.caption(t));
    const int selected = strip.absoluteTabIndex();
    Apply(tabs, selected < strip.count() ? Words(strip.caption(selected)) : QString(),
          what + QStringLiteral(": ") + shown.join(QStringLiteral("、")));
}

}  // namespace

QString PaletteItemAccessibleName(const EditorState& state, int item) {
    const CellCode code = kPaletteItems[static_cast<std::size_t>(item)].code;
    const int tenths =
        ItemKind(code) == kind::kTime ? state.timeLabels[static_cast<std::size_t>(ItemIndex(code))].value : 0;
    return ContentWords(state, code, tenths);
}

QString CellAccessibleName(const EditorState& state, CellRef cell) {
    const RobotMenu& menu = state.menus[static_cast<std::size_t>(cell.menu)];
    const auto i = static_cast<std::size_t>(cell.index);
    switch (cell.row) {
    case Row::Marker: {
        // A marker stands in front of its Step; MenuMain's last one behind the last Step.
        const QString where = cell.index < menu.stepCount
                                  ? StepWords(state, cell.menu, cell.index) + QStringLiteral(" の前: ")
                                  : StepWords(state, cell.menu, menu.lastStep()) + QStringLiteral(" の後: ");
        return where + ContentWords(state, menu.markers[i].code, 0);
    }
    case Row::Action:
        return StepWords(state, cell.menu, cell.index) + QStringLiteral(" 動作: ") +
               ContentWords(state, menu.actions[i].code, 0);
    case Row::Condition:
        return StepWords(state, cell.menu, cell.index) + QStringLiteral(" 条件: ") +
               ContentWords(state, menu.conditions[i].code, menu.values[i].value);
    }
    return {};
}

QString ValueLabelAccessibleName(const EditorState& state, int menu, int step) {
    const RobotMenu& m = state.menus[static_cast<std::size_t>(menu)];
    const auto i = static_cast<std::size_t>(step);
    const bool time = ItemKind(m.conditions[i].code) == kind::kTime;
    return StepWords(state, menu, step) + QStringLiteral(" 値: ") +
           (time ? Words(wording::Time(m.values[i].value)) : Words(m.values[i].caption));
}

QString CarryDescription(const EditorState& state, const KeyboardState& keys, CellRef cell) {
    if (keys.carried < 0 || !(cell == keys.gridCell)) return {};
    const CellCode code = kPaletteItems[static_cast<std::size_t>(keys.carried)].code;
    const QString item = PaletteItemAccessibleName(state, keys.carried);
    const PlaceRefusal why = WhyNotPlace(state, code, cell.menu, cell.row, cell.index);
    if (why == PlaceRefusal::None) return item + QStringLiteral("を置けます");
    // What refuses it, so a reader hears what to do instead.
    return item + QStringLiteral("はここには置けません。") + QString::fromUtf8(PlaceRefusalText(why));
}

void SyncCellDescriptions(const EditorState& state, const GridView& grid, const KeyboardState& keys) {
    const auto described = [&](CellRef cell, const QString& usual) {
        const QString carry = CarryDescription(state, keys, cell);
        return carry.isEmpty() ? usual : carry;
    };
    for (int m = 0; m < kMenuCount; ++m) {
        const GridMenu& cells = grid.menu(m);
        const RobotMenu& menu = state.menus[static_cast<std::size_t>(m)];
        for (int i = 0; i < menu.markerCount; ++i) {
            QWidget* cell = cells.markerCells[static_cast<std::size_t>(i)];
            const QString text = described({m, Row::Marker, i}, QStringLiteral("リピートの目印の欄"));
            if (cell && cell->accessibleDescription() != text) cell->setAccessibleDescription(text);
        }
        for (int s = 0; s < menu.stepCount; ++s) {
            const auto i = static_cast<std::size_t>(s);
            const QString action = described({m, Row::Action, s}, QStringLiteral("動作の欄"));
            const QString condition = described({m, Row::Condition, s}, QStringLiteral("条件の欄"));
            if (cells.actionCells[i] && cells.actionCells[i]->accessibleDescription() != action)
                cells.actionCells[i]->setAccessibleDescription(action);
            if (cells.conditionCells[i] && cells.conditionCells[i]->accessibleDescription() != condition)
                cells.conditionCells[i]->setAccessibleDescription(condition);
        }
    }
}

void SyncAccessibleNames(const EditorState& state, const PalettePages& palette, const GridView& grid,
                         FlatTab* paletteTabs, FlatTab* menuTabs, const KeyboardState& keys) {
    for (int item = 0; item < kPaletteItemCount; ++item) {
        const int page = kPaletteItems[static_cast<std::size_t>(item)].page;
        Apply(palette.items[static_cast<std::size_t>(item)], PaletteItemAccessibleName(state, item),
              QStringLiteral("パレット ") + Words(state.paletteTabs.caption(page)));
    }
    // The palette's value labels read like the items they belong to.
    for (int j = 0; j < kTimePresetCount; ++j)
        Apply(palette.timeLabels[static_cast<std::size_t>(j)],
              TimeWords(j, state.timeLabels[static_cast<std::size_t>(j)].value), QStringLiteral("時間の表示"));
    Apply(palette.repeatLabel, ContentWords(state, kRepeatCode, 0), QStringLiteral("リピート回数の表示"));
    for (int m = 0; m < kMenuCount; ++m) {
        const GridMenu& cells = grid.menu(m);
        const RobotMenu& menu = state.menus[static_cast<std::size_t>(m)];
        for (int i = 0; i < menu.markerCount; ++i) {
            QWidget* cell = cells.markerCells[static_cast<std::size_t>(i)];
            if (cell && cell->accessibleName() != CellAccessibleName(state, {m, Row::Marker, i}))
                cell->setAccessibleName(CellAccessibleName(state, {m, Row::Marker, i}));
        }
        for (int s = 0; s < menu.stepCount; ++s) {
            const auto i = static_cast<std::size_t>(s);
            Apply(cells.actionCells[i], CellAccessibleName(state, {m, Row::Action, s}),
                  cells.actionCells[i] ? cells.actionCells[i]->accessibleDescription() : QString());
            Apply(cells.conditionCells[i], CellAccessibleName(state, {m, Row::Condition, s}),
                  cells.conditionCells[i] ? cells.conditionCells[i]->accessibleDescription() : QString());
            Apply(cells.valueLabels[i], ValueLabelAccessibleName(state, m, s), QStringLiteral("時間の表示"));
        }
    }
    SyncCellDescriptions(state, grid, keys);
    ApplyTabs(paletteTabs, state.paletteTabs, QStringLiteral("パレットのタブ"));
    ApplyTabs(menuTabs, state.menuTabs, QStringLiteral("メニューのタブ"));
}
