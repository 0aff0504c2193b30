#pragma once
// Fonts of the editor. The designed face comes first; the Japanese fallbacks
// are named explicitly so every caption renders the same whatever the
// system's font configuration would pick. Characters a face lacks come from
// the next one: Noto Sans CJK, every face of which holds the Chinese and the
// Japanese characters alike, fills what IPA Gothic lacks.
//
// Qt resolves a font's face and its fallbacks for each new font it meets, and
// a family it lacks costs it a search of the whole system each time. So the
// editor's fonts are made here once, from the families this system has, and
// every window shares them.

#include <QFont>
#include <QStringList>

// The family list in order of preference, as designed.
const QStringList& UiFontFamilies();
// The families of that list this system has, in the same order (the whole
// list when it has none, so Qt's own fallback still applies). Looked up once.
const QStringList& InstalledUiFontFamilies();
// The font of the given pixel height (the window itself uses 11 pixels). Each
// height and weight is made once; every caller gets a copy of that one font.
QFont UiFont(int pixelSize, bool bold = false);
