#pragma once
// Fonts of the editor. The designed face comes first; the Japanese fallbacks
// are named explicitly so every caption renders the same whatever the
// system's font configuration would pick. Characters a face lacks come from
// the next one: IPA Gothic has no simplified Chinese, so the Chinese file
// messages take 错, 误 and 败 from Noto Sans CJK, every face of which holds
// the Chinese and the Japanese characters alike.

#include <QFont>
#include <QStringList>

// The family list in order of preference.
const QStringList& UiFontFamilies();
// A font of the given pixel height (the window itself uses 11 pixels).
QFont UiFont(int pixelSize, bool bold = false);
