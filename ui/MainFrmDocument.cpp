// The main window's document life: the title with the current file and the
// changed mark, New, plain Save, the recent files, printing and PDF export.

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>

#include "ui/document/DocumentFile.h"
#include "ui/document/FileCommands.h"
#include "ui/document/FileNames.h"
#include "ui/MainFrm.h"
#include "ui/document/ProgramPrint.h"
#include "ui/document/RecentFiles.h"
#include "ui/document/UnsavedChanges.h"

using namespace kerumina;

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
        entry->setToolTip(QDir::toNativeSeparators(ReadableFileName(path)));
        entry->setStatusTip(QDir::toNativeSeparators(ReadableFileName(path)));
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
