#pragma once
// The desktop's recent list over files/recentlist.h: files keyed by their
// canonical path.

#include <QString>
#include <QStringList>
#include <functional>

#include "files/recentlist.h"

inline constexpr int kRecentFileLimit = static_cast<int>(kerumina::kRecentListLimit);

// How the list names a file: its canonical path when it exists (links and
// "..\" resolved), else its absolute path.
QString RecentFileKey(const QString& fileName);
// The file goes to the front; an older entry for the same file goes.
QStringList WithRecentFile(const QStringList& list, const QString& fileName);
QStringList WithoutRecentFile(const QStringList& list, const QString& fileName);
// Menu caption of entry `index` (0-based): "&1 name.dat" … "&8 name.dat".
QString RecentFileCaption(int index, const QString& fileName);

class QAction;
class QMenu;
// Fills the sub menu with the files (each opening through `open`), a
// separator and `clearList`; disabled when the list is empty.
void FillRecentMenu(QMenu* menu, const QStringList& files, QAction* clearList,
                    const std::function<void(const QString&)>& open);
