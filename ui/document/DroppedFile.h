#pragma once
// A program file dragged onto the window from a file manager. The palette's
// drag is the window's own mouse tracking, not Qt's drag and drop, so
// nothing here meets it.

#include <QString>

class QMimeData;

// The one local regular file the data names, or an empty string: several
// files, folders, remote places and text are refused.
QString DroppedProgramFile(const QMimeData* data);
