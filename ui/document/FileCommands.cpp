#include "ui/document/FileCommands.h"

#include <algorithm>
#include <cerrno>
#include <span>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>

#include "files/documenttexts.h"
#include "files/durablewrite.h"
#include "files/loadprogram.h"
#include "files/programfile.h"
#include "files/savetarget.h"
#include "ui/document/FileNames.h"
#include "ui/windows/MsgFrm.h"

using namespace kerumina;

namespace {

// Wide enough for the caption beside a title bar's icon and buttons.
constexpr int kMessageWidth = 240;

void ShowError(QWidget* mainWindow, const QString& text, const QString& toolTip = {}) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(documenttexts::kErrorTitle), text, QMessageBox::Ok,
                    mainWindow);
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

// A message box grows to about half the screen (500 pixels at most) and a
// name does not wrap: a longer one loses its middle, and the full path is the
// tooltip. The system's own reason comes in the system's language (or in
// English): shown beside the Japanese sentence it would mix two languages, so
// it is only in the tooltip, after the path.
int ShownNameWidth(QWidget* mainWindow) {
    const QScreen* screen = mainWindow ? mainWindow->screen() : QGuiApplication::primaryScreen();
    return std::min(screen ? screen->availableGeometry().width() / 2 : 500, 500) - 80;
}

QString ShownName(QWidget* mainWindow, const QString& fileName) {
    return QFontMetrics(QApplication::font("QMessageBox"))
        .elidedText(ReadableFileName(BareFileName(fileName)), Qt::ElideMiddle, ShownNameWidth(mainWindow));
}

// The core's sentence names the file and says why; the full path and the
// system's reason are the tooltip.
void ShowFailure(QWidget* mainWindow, const std::string& sentence, const QString& fileName, const QString& reason) {
    const QString path = QDir::toNativeSeparators(ReadableFileName(fileName));
    ShowError(mainWindow, QString::fromUtf8(sentence), reason.isEmpty() ? path : path + QLatin1Char('\n') + reason);
}

void ShowSaveFailureOf(QWidget* mainWindow, const QString& fileName, int error, const QString& reason) {
    ShowFailure(mainWindow, documenttexts::SaveFailureText(error, ShownName(mainWindow, fileName).toStdString()),
                fileName, reason);
}

// A save through a symbolic link that cannot be done: the core's sentence
// names the link and the file it points to (shortened like any name).
void ShowLinkFailure(QWidget* mainWindow, const QString& link, const std::string& sentence, const QString& reason) {
    const QString path = QDir::toNativeSeparators(ReadableFileName(link));
    ShowError(mainWindow, QString::fromUtf8(sentence), reason.isEmpty() ? path : path + QLatin1Char('\n') + reason);
}

QString ShownTarget(QWidget* mainWindow, const QString& target) {
    return QFontMetrics(QApplication::font("QMessageBox"))
        .elidedText(ReadableFileName(target), Qt::ElideMiddle, ShownNameWidth(mainWindow));
}

// What a link names, as written in it (a dangling link has no more).
QString LinkText(const QString& link) {
    char buffer[4096];
    const ssize_t n = ::readlink(LocalFileName(link).c_str(), buffer, sizeof buffer);
    return n < 0 ? QString() : FileNameFromBytes(QByteArray(buffer, static_cast<qsizetype>(n)));
}

QString ChooseFileName(QWidget* mainWindow, QFileDialog::AcceptMode mode, const QString& title, const QString& folder,
                       const QString& currentFile) {
    QFileDialog dialog(mainWindow, title);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("プログラム ファイル (*.dat)"));
    dialog.setDefaultSuffix(QStringLiteral("dat"));
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDirectory(folder);
    // Shown as the dialog shows the folder's names, so that the choice is found
    // again by RecoverFileName below.
    if (mode == QFileDialog::AcceptSave && !currentFile.isEmpty())
        dialog.selectFile(QFile::decodeName(FileNameBytes(BareFileName(currentFile))));
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return {};
    // The dialog lists names as Qt decodes them: a name that is not UTF-8
    // comes back with U+FFFD and is found again by its bytes.
    return RecoverFileName(chosen.constFirst());
}

// Writes into a new file beside the target and renames it over the target
// only when every step succeeded, so a failed save leaves the old file whole;
// the file and then its folder are synced, so the saved name survives a power cut.
// A link is written through to its target and stays a link.
WriteOutcome WriteAtomically(const QString& fileName, std::span<const std::uint8_t> bytes, FileStamp* stamp) {
    const WriteOutcome outcome = SaveUserFile(LocalFileName(fileName), bytes);
    if (outcome.ok && stamp) *stamp = outcome.stamp;
    return outcome;
}

}  // namespace

std::optional<ProgramRecord> ReadProgramForOpen(QWidget* mainWindow, const QString& fileName,
                                                const ProgramRecord& working, FileStamp* stamp) {
    // Only regular files: a folder cannot be read and a pipe or device could block or never end.
    const LoadedProgram loaded = LoadProgram(LocalFileName(fileName), working);
    if (loaded.ok()) {
        if (stamp) *stamp = loaded.stamp;
        return loaded.record;
    }
    const std::string name = ShownName(mainWindow, fileName).toStdString();
    ShowFailure(mainWindow, documenttexts::OpenFailureText(loaded, name), fileName,
                QString::fromLocal8Bit(loaded.reason));
    return std::nullopt;
}

bool SaveProgramFile(QWidget* mainWindow, const EditorState& state, const QString& fileName, bool askOverwrite,
                     FileStamp* stamp) {
    if (IsFolderName(fileName)) {
        ShowSaveFailureOf(mainWindow, fileName, EISDIR, {});
        return false;
    }
    if (askOverwrite && ExistsFileName(fileName) && !ConfirmOverwrite(mainWindow, ReadableFileName(fileName)))
        return false;

    const SaveTarget target = ResolveSaveTarget(LocalFileName(fileName));
    if (!target.ok) {
        ShowLinkFailure(mainWindow, fileName,
                        documenttexts::DanglingLinkText(ReadableFileName(BareFileName(fileName)).toStdString(),
                                                        ShownTarget(mainWindow, LinkText(fileName)).toStdString()),
                        QString::fromLocal8Bit(target.reason));
        return false;
    }
    const auto bytes = ProgramFileBytes(state);
    const WriteOutcome outcome = WriteAtomically(fileName, bytes, stamp);
    if (outcome.ok) return true;
    const QString reason = QString::fromLocal8Bit(outcome.reason);
    if (target.path != LocalFileName(fileName))
        ShowLinkFailure(
            mainWindow, fileName,
            documenttexts::LinkSaveFailureText(outcome.error, ReadableFileName(BareFileName(fileName)).toStdString(),
                                               ShownTarget(mainWindow, FileNameFromBytes(target.path)).toStdString()),
            reason);
    else
        ShowSaveFailureOf(mainWindow, fileName, outcome.error, reason);
    return false;
}

QString ChooseProgramToOpen(QWidget* mainWindow, const QString& folder) {
    return ChooseFileName(mainWindow, QFileDialog::AcceptOpen, QStringLiteral("プログラムを開く"), folder, {});
}

QString ChooseProgramToSave(QWidget* mainWindow, const QString& folder, const QString& currentFile) {
    return ChooseFileName(mainWindow, QFileDialog::AcceptSave, QStringLiteral("プログラムを保存"), folder, currentFile);
}

void ShowSaveFailure(QWidget* mainWindow, const QString& fileName, int error, const QString& reason) {
    ShowSaveFailureOf(mainWindow, fileName, error, reason);
}
