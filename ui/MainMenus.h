#pragma once
// The main window's menu bar and the grid's context menu, as tables: each
// command's design name, caption and keys on one line. What a command does
// is the window's: the menus only say which command was chosen.

#include <functional>

#include "ui/MainControls.h"

class QMainWindow;

enum class MenuCommand {
    New, Open, Save, SaveAs, Print, ExportPdf, Exit, ClearRecent,  // ファイル
    Undo, Redo, ResetMenus, ResetTimes, Listing,                   // 編集
    ZoomIn, ZoomOut, ZoomReset, ZoomFit,                           // 表示
    Transfer, Simulate,                                            // 実行
    Usage, About,                                                  // ヘルプ
    Clear, DeleteStep, InsertStep,                                 // the context menu
    Cut, Copy, Paste, Duplicate,                                   // 編集: Steps at the grid's focus
    CutHere, CopyHere, PasteHere, DuplicateHere, CopyMenu,         // the context menu: at its cell
};

// Builds the menus into `controls` (the recent files' sub menu empty) and
// PopupMenu1; choosing a command calls `chosen`.
void BuildMainMenus(QMainWindow* window, MainControls& controls, std::function<void(MenuCommand)> chosen);
