#pragma once
// What a screen reader sees of a FlatTab: a page tab list whose first
// children are the shown tabs, one page tab each, named by its caption as
// drawn, selected when it is the current one; pressing one selects it the
// way a click does. The pages inside follow the tabs as further children, as
// the scroll buttons follow the tabs of Qt's own tab bar, so the palette and
// the grid stay in the reader's tree. Hidden tabs are no children.

#include <QAccessibleWidget>
#include <map>

class FlatTab;

class FlatTabAccessible : public QAccessibleWidget {
public:
    explicit FlatTabAccessible(FlatTab* tabs);
    ~FlatTabAccessible() override;

    // The factory QAccessible::installFactory takes: an interface for every FlatTab.
    static QAccessibleInterface* Create(const QString& className, QObject* object);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

private:
    FlatTab* tabs() const;
    int shownTabCount() const;

    // One interface per tab (all tabs), made when first asked for, so a tab
    // keeps its identity while others are hidden and shown around it.
    mutable std::map<int, QAccessible::Id> tabIds_;
};
