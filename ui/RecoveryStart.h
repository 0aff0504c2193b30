#pragma once
class RecoveryFile;
class TFrmMain;

// At start: offers, with the question "復元", a program that an editor left
// behind when it ended without saving. はい loads it as Open does (it counts
// as changed and becomes this editor's recovery file), いいえ deletes it. A
// damaged or foreign file is deleted without a question, and a file whose
// editor still runs is left alone. Then `recovery` follows the window: every
// shown change, the close the user agreed to, and a session end that allows
// no question.
void StartRecovery(TFrmMain& window, RecoveryFile& recovery);
