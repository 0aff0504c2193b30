/*
 * Builds the menu bar and the grid's context menu from tables of MenuLine, which FillMenu turns
 * into menu entries. A command's line ties a slot in MainControls to an object name, a caption
 * looked up by that name, its keys and a closure that passes one MenuCommand to the shared
 * callback. No command is carried out here; the receiver of the callback tells them apart.
 */
#include "ui/MainMenus.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "model/menucaptions.h"
#include "ui/MenuTable.h"

namespace {

// MenuCaption returns a view, which need not end in a null character, so its length is passed
// along. The bytes are read as UTF-8.
QString Caption(const char* name) {
    const std::string_view caption = kerumina::MenuCaption(name);
    return QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
}

}  // namespace

// The menus stand on the bar in the order of the menu() calls below. The closures outlive this
// call, so whatever `chosen` refers to must live as long as the actions can be triggered.
void BuildMainMenus(QMainWindow* window, MainControls& c, std::function<void(MenuCommand)> chosen) {
    // The outer lambda may hold a reference because it is used only inside this function. The
    // inner one copies `chosen`, since it runs after the parameter is gone.
    const auto command = [&chosen](MenuCommand which) { return [chosen, which] { chosen(which); }; };
    const auto key = [](QKeyCombination combination) { return QList<QKeySequence>{QKeySequence(combination)}; };
    const auto menu = [window](const char* name, const QString& caption) {
        QMenu* made = window->menuBar()->addMenu(caption);
        made->setObjectName(QLatin1String(name));
        return made;
    };

    c.File1 = menu("File1", Caption("File1"));
    // File1 is made before its table, unlike the other menus, because Recent1 needs it as parent
    // and the table needs Recent1.
    c.Recent1 = new QMenu(Caption("Recent1"), c.File1);
    c.Recent1->setObjectName(QStringLiteral("Recent1"));
    c.Recent1->menuAction()->setObjectName(QStringLiteral("Recent1"));
    c.Recent1->setToolTipsVisible(true);
    // This action stands in no table, so it is named and connected by hand. The window owns it, so
    // a QMenu::clear() on Recent1 would take it out without deleting it.
    c.ClearRecent1 = new QAction(Caption("ClearRecent1"), window);
    c.ClearRecent1->setObjectName(QStringLiteral("ClearRecent1"));
    QObject::connect(c.ClearRecent1, &QAction::triggered, window, command(MenuCommand::ClearRecent));
    // The MenuCommand decides what is sent, not the object name: Close1 sends SaveAs.
    const MenuLine file[] = {
        {&c.New1, "New1", Caption("New1"), key(Qt::CTRL | Qt::Key_N), command(MenuCommand::New)},
        {&c.Open1, "Open1", Caption("Open1"), key(Qt::CTRL | Qt::Key_O), command(MenuCommand::Open)},
        {nullptr, "Recent1", {}, {}, {}, c.Recent1},
        {&c.Save1, "Save1", Caption("Save1"), key(Qt::CTRL | Qt::Key_S), command(MenuCommand::Save)},
        {&c.Close1, "Close1", Caption("Close1"), key(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
         command(MenuCommand::SaveAs)},
        {nullptr, "N1"},
        {&c.Print1, "Print1", Caption("Print1"), key(Qt::CTRL | Qt::Key_P), command(MenuCommand::Print)},
        {&c.ExportPdf1, "ExportPdf1", Caption("ExportPdf1"), {}, command(MenuCommand::ExportPdf)},
        {nullptr, "N8"},
        // Through closeEvent, like the close button.
        {&c.Exit1, "Exit1", Caption("Exit1"), key(Qt::CTRL | Qt::Key_Q), command(MenuCommand::Exit)},
    };
    // The span only borrows the local array, so it must not be kept after this function returns.
    FillMenu(c.File1, file, window);

    // Undo, Cut, Copy and Paste take the platform's standard key. Redo1 spells out two sequences,
    // so both are bound whatever the platform's own redo key is.
    const MenuLine edit[] = {
        {&c.Undo1, "Undo1", Caption("Undo1"), {QKeySequence::Undo}, command(MenuCommand::Undo)},
        {&c.Redo1, "Redo1", Caption("Redo1"),
         {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
         command(MenuCommand::Redo)},
        {nullptr, "N2"},
        {&c.Cut1, "Cut1", Caption("Cut1"), {QKeySequence::Cut}, command(MenuCommand::Cut)},
        {&c.Copy1, "Copy1", Caption("Copy1"), {QKeySequence::Copy}, command(MenuCommand::Copy)},
        {&c.Paste1, "Paste1", Caption("Paste1"), {QKeySequence::Paste}, command(MenuCommand::Paste)},
        {&c.Duplicate1, "Duplicate1", Caption("Duplicate1"), key(Qt::CTRL | Qt::Key_D), command(MenuCommand::Duplicate)},
        {nullptr, "N9"},
        {&c.InitialMenu1, "InitialMenu1", Caption("InitialMenu1"), {}, command(MenuCommand::ResetMenus)},
        {&c.InitialTime1, "InitialTime1", Caption("InitialTime1"), {}, command(MenuCommand::ResetTimes)},
        {nullptr, "N3"},
        {&c.extShow1, "extShow1", Caption("extShow1"), {}, command(MenuCommand::Listing)},
    };
    c.Edit1 = menu("Edit1", Caption("Edit1"));
    FillMenu(c.Edit1, edit, window);

    const MenuLine view[] = {
        {&c.ZoomIn1, "ZoomIn1", Caption("ZoomIn1"),
         {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal),
          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Plus)},  // "+" typed with Shift, as on most layouts
         command(MenuCommand::ZoomIn)},
        {&c.ZoomOut1, "ZoomOut1", Caption("ZoomOut1"), key(Qt::CTRL | Qt::Key_Minus), command(MenuCommand::ZoomOut)},
        {&c.ZoomReset1, "ZoomReset1", Caption("ZoomReset1"), key(Qt::CTRL | Qt::Key_0),
         command(MenuCommand::ZoomReset)},
        {&c.ZoomFit1, "ZoomFit1", Caption("ZoomFit1"), {}, command(MenuCommand::ZoomFit)},
    };
    c.View1 = menu("View1", Caption("View1"));
    FillMenu(c.View1, view, window);

    const MenuLine perform[] = {
        {&c.DataSend1, "DataSend1", Caption("DataSend1"),
         {QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_T)}, command(MenuCommand::Transfer)},
        {&c.Simulate1, "Simulate1", Caption("Simulate1"), {}, command(MenuCommand::Simulate)},
    };
    c.Perform1 = menu("Perform1", Caption("Perform1"));
    FillMenu(c.Perform1, perform, window);

    const MenuLine help[] = {
        {&c.Usage1, "Usage1", Caption("Usage1"), key(Qt::Key_F1), command(MenuCommand::Usage)},
        {&c.Abort1, "Abort1", Caption("Abort1"), {}, command(MenuCommand::About)},
    };
    c.Help1 = menu("Help1", Caption("Help1"));
    FillMenu(c.Help1, help, window);

    // These lines have no keys: Qt treats a shortcut shared by two active actions as ambiguous and
    // triggers neither, so the cut key belongs to Cut1 and not to Cut2. N4, N6 and N7 are
    // commands, while the bare names N5 and N10 are separators.
    const MenuLine popup[] = {
        {&c.N4, "N4", Caption("N4"), {}, command(MenuCommand::Clear)},
        {nullptr, "N5"},
        {&c.N6, "N6", Caption("N6"), {}, command(MenuCommand::DeleteStep)},
        {&c.N7, "N7", Caption("N7"), {}, command(MenuCommand::InsertStep)},
        {nullptr, "N10"},
        {&c.Cut2, "Cut2", Caption("Cut2"), {}, command(MenuCommand::CutHere)},
        {&c.Copy2, "Copy2", Caption("Copy2"), {}, command(MenuCommand::CopyHere)},
        {&c.Paste2, "Paste2", Caption("Paste2"), {}, command(MenuCommand::PasteHere)},
        {&c.Duplicate2, "Duplicate2", Caption("Duplicate2"), {}, command(MenuCommand::DuplicateHere)},
        {&c.CopyMenu2, "CopyMenu2", Caption("CopyMenu2"), {}, command(MenuCommand::CopyMenu)},
    };
    // Made directly, because menu() would also put it on the menu bar.
    c.PopupMenu1 = new QMenu(window);
    c.PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    FillMenu(c.PopupMenu1, popup, window);
}
