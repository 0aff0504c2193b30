#pragma once
// The ends that come from outside the window: SIGTERM, SIGHUP, SIGINT and a
// lost display connection (the platform then calls exit()). Each writes the
// recovery copy still on its way before the process ends; a normal quit is
// not one of them. The signal handler only writes the signal's number into
// a pipe; the work is done on the window thread.

class RecoveryFile;
class TFrmMain;

void KeepCopyAtOutsideEnds(TFrmMain& window, RecoveryFile& recovery);
