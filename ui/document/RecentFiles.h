#pragma once
// The list behind "最近使ったファイル (&R)": most recent first, each file
// once, at most eight.

#include <QString>
#include <QStringList>

inline constexpr int kRecentFileLimit = 8;

// How the list names a file: its canonical path when it exists (links and
// "..\" resolved), else its absolute path.
QString RecentFileKey(const QString& fileName);
// The file goes to the front; an older entry for the same file goes.
QStringList WithRecentFile(const QStringList& list, const QString& fileName);
QStringList WithoutRecentFile(const QStringList& list, const QString& fileName);
// Menu caption of entry `index` (0-based): "&1 name.dat" … "&8 name.dat".
QString RecentFileCaption(int index, const QString& fileName);
