/*
 * Presents a FlatTab to assistive technology as a list of page tabs, followed by the children
 * QAccessibleWidget already reports. Create() makes the interface of the control, and child()
 * makes and registers the item of a tab when it is first asked for. Two numberings meet here: an
 * item keeps its tab number, while child indices, tabRect() and pressTab() take shown positions.
 * An item therefore looks its position up in the strip whenever it needs one, and tabIds_ is keyed
 * by tab number.
 */
#include "ui/widgets/FlatTabAccessible.h"

#include <QPointer>

#include "ui/widgets/FlatTab.h"

namespace {

// One tab of the control. It belongs to no QObject of its own (as the tabs of
// Qt's tab bar), so it finds its control and its place each time it is asked.
class TabItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TabItemAccessible(FlatTab* tabs, int tab) : tabs_(tabs), tab_(tab) {}

    // A negative position makes the item invalid without deleting it, so an interface the reader
    // still holds works again once its tab has a position.
    bool isValid() const override { return tabs_ && shownPosition() >= 0; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return parent() ? parent()->window() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(tabs_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::PageTab; }

    QString text(QAccessible::Text t) const override {
        return isValid() && t == QAccessible::Name ? tabs_->shownCaption(tab_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        if (!isValid()) return {};
        const QRect local = tabs_->tabRect(shownPosition());
        return {tabs_->mapToGlobal(local.topLeft()), local.size()};
    }

    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        // tabIndex() is compared as a shown position, not a tab number: if tab 0 is hidden and tab
        // 1 stands at position 0, tab 1 is selected when tabIndex() is 0.
        const bool current = shownPosition() == tabs_->tabIndex();
        s.selectable = true;
        s.selected = current;
        s.focusable = true;  // the window's Tab key reaches the control
        s.focused = current && tabs_->hasFocus();
        s.invisible = !tabs_->isVisible();
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast shifts the pointer to the action base; a plain this would lose its type in the
        // void* and point at the wrong base.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        // The control's own click path: its owner's rules and refusals apply.
        if (name == pressAction() && isValid()) tabs_->pressTab(shownPosition());
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    int tab() const { return tab_; }
    const FlatTab* tabs() const { return tabs_.data(); }
    int shownPosition() const { return tabs_ ? tabs_->strip().shownPosition(tab_) : -1; }

private:
    // Becomes null when the control is destroyed, which turns shownPosition() into -1 and the item
    // invalid.
    QPointer<FlatTab> tabs_;
    int tab_;
};

}  // namespace

FlatTabAccessible::FlatTabAccessible(FlatTab* tabs) : QAccessibleWidget(tabs, QAccessible::PageTabList) {}

FlatTabAccessible::~FlatTabAccessible() {
    // Qt's registry holds the items, so they are deleted through their ids; the map has only the
    // numbers.
    for (const auto& [tab, id] : tabIds_) QAccessible::deleteAccessibleInterface(id);
}

QAccessibleInterface* FlatTabAccessible::Create(const QString& className, QObject* object) {
    // A null result lets Qt go on to other factories. The name check comes first because the cast
    // below relies on it.
    if (className != QLatin1String("FlatTab") || !object || !object->isWidgetType()) return nullptr;
    return new FlatTabAccessible(static_cast<FlatTab*>(object));
}

FlatTab* FlatTabAccessible::tabs() const { return static_cast<FlatTab*>(widget()); }

int FlatTabAccessible::shownTabCount() const { return tabs()->strip().shownCount(); }

int FlatTabAccessible::childCount() const { return shownTabCount() + QAccessibleWidget::childCount(); }

QAccessibleInterface* FlatTabAccessible::child(int index) const {
    const int shown = shownTabCount();
    // With 3 shown tabs, index 3 is child 0 of the base class.
    if (index >= shown) return QAccessibleWidget::child(index - shown);
    const int tab = tabs()->tabAtShownPosition(index);
    if (tab < 0) return nullptr;
    // A single lookup both finds and reserves the entry; the empty id is replaced at once when the
    // entry is new.
    auto [at, made] = tabIds_.try_emplace(tab, QAccessible::Id{});
    if (made) at->second = QAccessible::registerAccessibleInterface(new TabItemAccessible(tabs(), tab));
    return QAccessible::accessibleInterface(at->second);
}

int FlatTabAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (!child) return -1;
    if (const auto* item = dynamic_cast<const TabItemAccessible*>(child))
        return item->tabs() == tabs() ? item->shownPosition() : -1;
    const int index = QAccessibleWidget::indexOfChild(child);
    // The -1 must not be shifted: with 3 shown tabs it would become 2, the index of a real tab.
    return index < 0 ? -1 : shownTabCount() + index;
}

QAccessibleInterface* FlatTabAccessible::childAt(int x, int y) const {
    // The point arrives in screen coordinates, while tabRect() is in the control's own.
    const QPoint local = tabs()->mapFromGlobal(QPoint(x, y));
    for (int shown = 0; shown < shownTabCount(); ++shown)
        if (tabs()->tabRect(shown).contains(local)) return child(shown);
    return QAccessibleWidget::childAt(x, y);
}

QAccessibleInterface* FlatTabAccessible::focusChild() const {
    // The tabs are drawn by one widget, so focus on the control is reported as focus on its
    // current tab.
    if (tabs()->hasFocus() && tabs()->tabIndex() < shownTabCount()) return child(tabs()->tabIndex());
    return QAccessibleWidget::focusChild();
}
