/*
 * Turns table lines into menu entries in their order: a sub menu takes precedence, a line with no
 * action pointer becomes a separator, and otherwise the new QAction is handed back through that
 * pointer.
 */
#include "ui/MenuTable.h"

#include <QAction>
#include <QMenu>

void FillMenu(QMenu* menu, std::span<const MenuLine> lines, QObject* context) {
    for (const MenuLine& line : lines) {
        if (line.subMenu) {
            menu->addMenu(line.subMenu);
            continue;
        }
        if (!line.action) {
            menu->addSeparator()->setObjectName(QLatin1String(line.name));
            continue;
        }
        QAction* action = menu->addAction(line.caption, context, line.run);
        action->setObjectName(QLatin1String(line.name));
        action->setShortcuts(line.keys);
        *line.action = action;
    }
}
