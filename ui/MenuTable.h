#pragma once
// Menus built from a table: each line is a command (its design name as the
// object name, its caption, its keys and what it runs), a separator (a name
// only) or a sub menu already made. What a command runs is given by the
// table's owner; the builder knows nothing of any window.

#include <QKeySequence>
#include <QList>
#include <QString>
#include <functional>
#include <span>

class QAction;
class QMenu;
class QObject;

struct MenuLine {
    QAction** action = nullptr;  // receives the made command; null for a separator or a sub menu
    const char* name = nullptr;  // the design's object name
    QString caption;
    QList<QKeySequence> keys;
    std::function<void()> run;
    QMenu* subMenu = nullptr;    // put here instead of a command
};

// Fills `menu` with the lines, in their order; `context` owns the connections.
void FillMenu(QMenu* menu, std::span<const MenuLine> lines, QObject* context);
