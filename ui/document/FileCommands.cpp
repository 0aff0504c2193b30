#include "ui/document/FileCommands.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>

#include <algorithm>
#include <span>

#include "files/documenttexts.h"
#include "files/durablewrite.h"
#include "files/loadprogram.h"
#include "files/programfile.h"
#include "files/savetarget.h"
#include "ui/windows/MsgFrm.h"

using namespace kerumina;

namespace {

const QString kMissingText = QString::fromUtf8(documenttexts::kMissing);
const QString kBadContentText = QString::fromUtf8(documenttexts::kBadContent);
const QString kOpenFailedText = QString::fromUtf8(documenttexts::kOpenFailed);
const QString kSaveFailedText = QString::fromUtf8(documenttexts::kSaveFailed);

// Wide enough for the caption beside a title bar's icon and buttons.
constexpr int kMessageWidth = 240;

void ShowError(QWidget* mainWindow, const QString& text, const QString& toolTip = {}) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(documenttexts::kErrorTitle), text, QMessageBox::Ok, mainWindow);
    box.setToolTip(toolTip);
    // The messages are short: without room, a window manager shortens the
    // caption in the title bar to "…". A minimum width keeps the box from
    // wrapping its lines, so it takes the widest of them too.
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        const QFontMetrics metrics(label->font());
        int width = kMessageWidth;
        for (const QString& line : text.split(QLatin1Char('\n')))
            width = std::max(width, metrics.horizontalAdvance(line));
        label->setMinimumWidth(width);
    }
    box.exec();
}

// A failure the platform reports: the short text, then the file on a line of
// its own. The box speaks Chinese, while the system's reason comes in the
// system's language (or in English): shown beside the Chinese text it would
// mix two languages, so it is only in the tooltip, after the path.
// A message box grows to about half the screen (500 pixels at most) and a path
// does not wrap: a longer one loses its middle, and the full path is the tooltip.
void ShowFailure(QWidget* mainWindow, const QString& text, const QString& fileName, const QString& reason) {
    const QScreen* screen = mainWindow ? mainWindow->screen() : QGuiApplication::primaryScreen();
    const int nameWidth = std::min(screen ? screen->availableGeometry().width() / 2 : 500, 500) - 80;
    const QString path = QDir::toNativeSeparators(fileName);
    const QString shown = QFontMetrics(QApplication::font("QMessageBox")).elidedText(path, Qt::ElideMiddle, nameWidth);
    ShowError(mainWindow, text + QLatin1Char('\n') + shown, reason.isEmpty() ? path : path + QLatin1Char('\n') + reason);
}

QString ChooseFileName(QWidget* mainWindow, QFileDialog::AcceptMode mode, const QString& title,
                       const QString& folder, const QString& currentFile) {
    QFileDialog dialog(mainWindow, title);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("data file (*.dat)"));
    dialog.setDefaultSuffix(QStringLiteral("dat"));
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDirectory(folder);
    if (mode == QFileDialog::AcceptSave && !currentFile.isEmpty()) dialog.selectFile(QFileInfo(currentFile).fileName());
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return {};
    return chosen.constFirst();
}

// Writes into a new file beside the target and renames it over the target
// only when every step succeeded, so a failed save leaves the old file whole;
// the file and then its folder are synced, so the saved name survives a power cut.
// A link is written through to its target and stays a link.
bool WriteAtomically(const QString& fileName, std::span<const std::uint8_t> bytes, QString& error,
                     FileStamp* stamp) {
    const WriteOutcome outcome = SaveUserFile(QFile::encodeName(fileName).toStdString(), bytes);
    if (!outcome.ok) error = QString::fromLocal8Bit(outcome.reason);
    if (outcome.ok && stamp) *stamp = outcome.stamp;
    return outcome.ok;
}

}  // namespace

std::optional<ProgramRecord> ReadProgramForOpen(QWidget* mainWindow, const QString& fileName,
                                                const ProgramRecord& working, FileStamp* stamp) {
    // Only regular files: a folder cannot be read and a pipe or device could block or never end.
    const LoadedProgram loaded = LoadProgram(QFile::encodeName(fileName).toStdString(), working);
    switch (loaded.failure) {
    case LoadFailure::None:
        if (stamp) *stamp = loaded.stamp;
        return loaded.record;
    case LoadFailure::Missing:
        ShowError(mainWindow, kMissingText);
        break;
    case LoadFailure::Folder:
    case LoadFailure::NotRegular:
        ShowFailure(mainWindow, kOpenFailedText, fileName, QStringLiteral("not a regular file"));
        break;
    case LoadFailure::Unreadable:
        ShowFailure(mainWindow, kOpenFailedText, fileName, QString::fromLocal8Bit(loaded.reason));
        break;
    case LoadFailure::BadContent:
        ShowError(mainWindow, kBadContentText);
        break;
    }
    return std::nullopt;
}

bool SaveProgramFile(QWidget* mainWindow, const EditorState& state, const QString& fileName, bool askOverwrite,
                     FileStamp* stamp) {
    const QFileInfo info(fileName);
    if (info.isDir()) {
        ShowFailure(mainWindow, kSaveFailedText, fileName, QStringLiteral("is a folder"));
        return false;
    }
    if (askOverwrite && info.exists() && !ConfirmOverwrite(mainWindow, fileName)) return false;

    const auto bytes = ProgramFileBytes(state);
    QString error;
    if (!WriteAtomically(fileName, bytes, error, stamp)) {
        ShowFailure(mainWindow, kSaveFailedText, fileName, error);
        return false;
    }
    return true;
}

QString ChooseProgramToOpen(QWidget* mainWindow, const QString& folder) {
    return ChooseFileName(mainWindow, QFileDialog::AcceptOpen, QStringLiteral("Open Data File"), folder, {});
}

QString ChooseProgramToSave(QWidget* mainWindow, const QString& folder, const QString& currentFile) {
    return ChooseFileName(mainWindow, QFileDialog::AcceptSave, QStringLiteral("Data file Save"), folder, currentFile);
}

void ShowSaveFailure(QWidget* mainWindow, const QString& fileName, const QString& reason) {
    ShowFailure(mainWindow, kSaveFailedText, fileName, reason);
}
