#include "ui/MainMenus.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "ui/MenuTable.h"

void BuildMainMenus(QMainWindow* window, MainControls& c, std::function<void(MenuCommand)> chosen) {
    const auto command = [&chosen](MenuCommand which) { return [chosen, which] { chosen(which); }; };
    const auto key = [](QKeyCombination combination) { return QList<QKeySequence>{QKeySequence(combination)}; };
    const auto menu = [window](const char* name, const QString& caption) {
        QMenu* made = window->menuBar()->addMenu(caption);
        made->setObjectName(QLatin1String(name));
        return made;
    };

    c.File1 = menu("File1", QStringLiteral("ファイル (&F) "));
    c.Recent1 = new QMenu(QStringLiteral("最近使ったファイル (&R)"), c.File1);
    c.Recent1->setObjectName(QStringLiteral("Recent1"));
    c.Recent1->menuAction()->setObjectName(QStringLiteral("Recent1"));
    c.Recent1->setToolTipsVisible(true);
    c.ClearRecent1 = new QAction(QStringLiteral("一覧を消去 (&C)"), window);
    c.ClearRecent1->setObjectName(QStringLiteral("ClearRecent1"));
    QObject::connect(c.ClearRecent1, &QAction::triggered, window, command(MenuCommand::ClearRecent));
    const MenuLine file[] = {
        {&c.New1, "New1", QStringLiteral("新規作成 (&N)"), key(Qt::CTRL | Qt::Key_N), command(MenuCommand::New)},
        {&c.Open1, "Open1", QStringLiteral("開く (&O)"), key(Qt::CTRL | Qt::Key_O), command(MenuCommand::Open)},
        {nullptr, "Recent1", {}, {}, {}, c.Recent1},
        {&c.Save1, "Save1", QStringLiteral("上書き保存 (&W)"), key(Qt::CTRL | Qt::Key_S), command(MenuCommand::Save)},
        {&c.Close1, "Close1", QStringLiteral("名前をつけて保存 (&S)"), key(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
         command(MenuCommand::SaveAs)},
        {nullptr, "N1"},
        {&c.Print1, "Print1", QStringLiteral("印刷 (&P)..."), key(Qt::CTRL | Qt::Key_P), command(MenuCommand::Print)},
        {&c.ExportPdf1, "ExportPdf1", QStringLiteral("PDF に書き出し (&D)..."), {}, command(MenuCommand::ExportPdf)},
        {nullptr, "N8"},
        // Through closeEvent, like the close button.
        {&c.Exit1, "Exit1", QStringLiteral("終了 (&X)"), key(Qt::CTRL | Qt::Key_Q), command(MenuCommand::Exit)},
    };
    FillMenu(c.File1, file, window);

    const MenuLine edit[] = {
        {&c.Undo1, "Undo1", QStringLiteral("元に戻す (&U)"), {QKeySequence::Undo}, command(MenuCommand::Undo)},
        {&c.Redo1, "Redo1", QStringLiteral("やり直し (&R)"),
         {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
         command(MenuCommand::Redo)},
        {nullptr, "N2"},
        {&c.InitialMenu1, "InitialMenu1", QStringLiteral("メニュー初期化 (&P)"), {}, command(MenuCommand::ResetMenus)},
        {&c.InitialTime1, "InitialTime1", QStringLiteral("時間初期化(&T)"), {}, command(MenuCommand::ResetTimes)},
        {nullptr, "N3"},
        {&c.extShow1, "extShow1", QStringLiteral("テキスト表示(&Z)"), {}, command(MenuCommand::Listing)},
    };
    c.Edit1 = menu("Edit1", QStringLiteral("編集 (&E)"));
    FillMenu(c.Edit1, edit, window);

    const MenuLine perform[] = {
        {&c.DataSend1, "DataSend1", QStringLiteral("メニュー転送 (&T)"),
         {QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_T)}, command(MenuCommand::Transfer)},
        {&c.Simulate1, "Simulate1", QStringLiteral("シミュレーション (&S)"), {}, command(MenuCommand::Simulate)},
    };
    c.Perform1 = menu("Perform1", QStringLiteral("実行 (&R)"));
    FillMenu(c.Perform1, perform, window);

    const MenuLine help[] = {
        {&c.Abort1, "Abort1", QStringLiteral("バージョン情報 (&A)"), {}, command(MenuCommand::About)},
    };
    c.Help1 = menu("Help1", QStringLiteral("ヘルプ (&H)"));
    FillMenu(c.Help1, help, window);

    const MenuLine popup[] = {
        {&c.N4, "N4", QStringLiteral("消去 (&X)"), {}, command(MenuCommand::Clear)},
        {nullptr, "N5"},
        {&c.N6, "N6", QStringLiteral("１行削除 (&Y)"), {}, command(MenuCommand::DeleteStep)},
        {&c.N7, "N7", QStringLiteral("１行挿入 (&Z)"), {}, command(MenuCommand::InsertStep)},
    };
    c.PopupMenu1 = new QMenu(window);
    c.PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    FillMenu(c.PopupMenu1, popup, window);
}
