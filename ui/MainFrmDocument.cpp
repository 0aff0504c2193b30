// The main window's document life: the File menu, the title with the
// current file and the changed mark, New, plain Save, the recent files,
// printing and PDF export.

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>

#include "ui/document/DocumentFile.h"
#include "ui/document/FileCommands.h"
#include "ui/MainFrm.h"
#include "ui/document/ProgramPrint.h"
#include "ui/document/RecentFiles.h"
#include "ui/document/UnsavedChanges.h"

using namespace kerumina;

void TFrmMain::BuildFileMenu() {
    File1 = menuBar()->addMenu(QStringLiteral("ファイル (&F) "));
    File1->setObjectName(QStringLiteral("File1"));
    New1 = File1->addAction(QStringLiteral("新規作成 (&N)"), this, &TFrmMain::New1Click);
    New1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    Open1 = File1->addAction(QStringLiteral("開く (&O)"), this, &TFrmMain::Open1Click);
    Open1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    Recent1 = File1->addMenu(QStringLiteral("最近使ったファイル (&R)"));
    Recent1->setObjectName(QStringLiteral("Recent1"));
    Recent1->menuAction()->setObjectName(QStringLiteral("Recent1"));
    Recent1->setToolTipsVisible(true);
    ClearRecent1 = new QAction(QStringLiteral("一覧を消去 (&C)"), this);
    ClearRecent1->setObjectName(QStringLiteral("ClearRecent1"));
    connect(ClearRecent1, &QAction::triggered, this, [this] { Run([this] { document_->clearRecentFiles(); }); });
    Save1 = File1->addAction(QStringLiteral("上書き保存 (&W)"), this, &TFrmMain::Save1Click);
    Save1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    Close1 = File1->addAction(QStringLiteral("名前をつけて保存 (&S)"), this, &TFrmMain::Close1Click);
    Close1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    File1->addSeparator()->setObjectName(QStringLiteral("N1"));
    Print1 = File1->addAction(QStringLiteral("印刷 (&P)..."), this, &TFrmMain::Print1Click);
    Print1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    ExportPdf1 = File1->addAction(QStringLiteral("PDF に書き出し (&D)..."), this, &TFrmMain::ExportPdf1Click);
    File1->addSeparator()->setObjectName(QStringLiteral("N8"));
    Exit1 = File1->addAction(QStringLiteral("終了 (&X)"), this, &TFrmMain::Exit1Click);
    Exit1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));  // through closeEvent, like the close button

    const std::pair<QAction*, const char*> names[] = {
        {New1, "New1"},     {Open1, "Open1"},   {Save1, "Save1"},           {Close1, "Close1"},
        {Print1, "Print1"}, {Exit1, "Exit1"},   {ExportPdf1, "ExportPdf1"},
    };
    for (const auto& [action, name] : names) action->setObjectName(QLatin1String(name));

    FillRecentMenu();
}

void TFrmMain::SyncTitle() {
    const QString title = DocumentTitle(currentFile());
    if (windowTitle() != title) setWindowTitle(title);
    setWindowModified(session_.changed());
}

void TFrmMain::FillRecentMenu() {
    Recent1->clear();
    const QStringList files = document_->recentFiles();
    shownRecentFiles_ = files;
    for (int i = 0; i < files.size(); ++i) {
        const QString path = files[i];
        QAction* entry = Recent1->addAction(RecentFileCaption(i, path), this, [this, path] { OpenRecentFile(path); });
        entry->setObjectName(QStringLiteral("Recent%1").arg(i + 1));
        entry->setToolTip(QDir::toNativeSeparators(path));
        entry->setStatusTip(QDir::toNativeSeparators(path));
    }
    Recent1->addSeparator();
    Recent1->addAction(ClearRecent1);
    Recent1->menuAction()->setEnabled(!files.isEmpty());
}

void TFrmMain::New1Click() {
    Run([this] { return ConfirmDiscard() ? session_.newProgram() : Outcome{}; });
}

// A file that is gone or refused shows its message and leaves the list.
void TFrmMain::OpenRecentFile(const QString& fileName) {
    Run([&] {
        if (ConfirmDiscard() && !OpenChecked(fileName)) document_->forgetRecentFile(fileName);
    });
}

void TFrmMain::Save1Click() {
    Run([this] { SaveProgram(); });
}

// Printing and export read the program only; they run as commands so they
// are refused like every command during a transfer or a drag (the view they
// show again afterwards is unchanged).
void TFrmMain::Print1Click() {
    Run([this] {
        QPrinter printer(QPrinter::HighResolution);
        SetUpPage(printer);
        printer.setDocName(HeadingFor(currentFile()).name);
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() != QDialog::Accepted) return;
        PaintProgram(printer, state(), HeadingFor(currentFile()));
    });
}

void TFrmMain::ExportPdf1Click() {
    Run([this] {
        const PrintHeading heading = HeadingFor(currentFile());
        QFileDialog dialog(this, QStringLiteral("PDF に書き出し"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilter(QStringLiteral("PDF (*.pdf)"));
        dialog.setDefaultSuffix(QStringLiteral("pdf"));
        dialog.setDirectory(document_->dialogFolder(currentFile()));
        dialog.selectFile(QFileInfo(heading.name).completeBaseName() + QStringLiteral(".pdf"));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
        const QString fileName = dialog.selectedFiles().constFirst();
        QString error;
        if (!WriteProgramPdf(state(), heading, fileName, error)) ShowSaveFailure(this, fileName, error);
    });
}
