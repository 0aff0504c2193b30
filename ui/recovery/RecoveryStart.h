#pragma once
#include <QObject>

class RecoveryFile;
class TFrmMain;

// At start, once the window has been painted: the recovery folder is looked
// through on a thread of its own, within a bounded time, and each program an
// editor left behind when it ended without saving is offered, newest first,
// with the question "復元" naming the time it was written. はい loads it as
// Open does (it counts as changed and becomes this editor's recovery file;
// a changed program is asked about first, as before Open), いいえ deletes it,
// no answer keeps it for the next start. A damaged or impossible copy is
// deleted without a question, a copy whose editor still runs is left alone.
// Then `recovery` follows the window: every shown change, the close the user
// agreed to, a session end that allows no question; a copy that cannot be
// written is said once in a notice. `recovery` sends offersDone() when the
// offers of this start are over.
void StartRecovery(TFrmMain& window, RecoveryFile& recovery);
