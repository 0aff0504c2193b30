#include "ui/FileCommands.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <span>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

#include "files/programfile.h"
#include "model/programcontent.h"
#include "model/record.h"
#include "ui/MsgFrm.h"

using namespace kerumina;

namespace {

const QString kMissingText = QStringLiteral("文件不存在...");
const QString kBadContentText = QStringLiteral("文件内容错误...");
const QString kOpenFailedText = QStringLiteral("文件无法打开...");
const QString kSaveFailedText = QStringLiteral("文件保存失败...");

void ShowError(QWidget* mainWindow, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("错误"), text, QMessageBox::Ok, mainWindow);
    box.exec();
}

// A failure the platform reports: the short text, then the file and the reason.
void ShowFailure(QWidget* mainWindow, const QString& text, const QString& fileName, const QString& reason) {
    ShowError(mainWindow, text + QLatin1Char('\n') + QDir::toNativeSeparators(fileName) + QLatin1Char('\n') + reason);
}

// Both dialogs start in the executable's folder every time and leave the
// existence check and the overwrite question to the commands.
QString ChooseFileName(QWidget* mainWindow, QFileDialog::AcceptMode mode, const QString& title) {
    QFileDialog dialog(mainWindow, title);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("data file (*.dat)"));
    dialog.setDefaultSuffix(QStringLiteral("dat"));
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDirectory(QCoreApplication::applicationDirPath());
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.constFirst();
}

// Writes into a new file beside the target and renames it over the target
// only when every step succeeded, so a failed save leaves the old file whole.
bool WriteAtomically(const QString& fileName, std::span<const std::uint8_t> bytes, QString& error) {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    const auto size = static_cast<qint64>(bytes.size());
    const qint64 written = file.write(reinterpret_cast<const char*>(bytes.data()), size);
    if (written != size || !file.flush() || file.error() != QFileDevice::NoError) {
        error = file.errorString();
        file.cancelWriting();
        return false;
    }
#ifdef Q_OS_UNIX
    // commit() syncs too but ignores a failure there; a full disk can show
    // up only at this point.
    if (::fsync(file.handle()) != 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        file.cancelWriting();
        return false;
    }
#endif
    if (!file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

}  // namespace

bool OpenProgramFile(QWidget* mainWindow, EditorState& state, const QString& fileName) {
    const QFileInfo info(fileName);
    if (!info.exists()) {
        ShowError(mainWindow, kMissingText);
        return false;
    }
    // Only regular files: a folder cannot be read and a pipe or device could block or never end.
    if (!info.isFile()) {
        ShowFailure(mainWindow, kOpenFailedText, fileName, QStringLiteral("not a regular file"));
        return false;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowFailure(mainWindow, kOpenFailedText, fileName, file.errorString());
        return false;
    }
    const QByteArray bytes = file.read(static_cast<qint64>(kProgramFileSize));
    if (file.error() != QFileDevice::NoError) {
        ShowFailure(mainWindow, kOpenFailedText, fileName, file.errorString());
        return false;
    }
    file.close();

    const std::span<const std::uint8_t> view(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                             static_cast<std::size_t>(bytes.size()));
    if (ReadProgramFile(view, state.workingRecord()) != ReadResult::Ok) {
        ShowError(mainWindow, kBadContentText);
        return false;
    }
    // Open takes no snapshot: Undo still goes back past it.
    RefreshFromRecord(state, /*fromUndo=*/false);
    MarkSaved(state);
    return true;
}

bool SaveProgramFile(QWidget* mainWindow, const EditorState& state, const QString& fileName) {
    const QFileInfo info(fileName);
    if (info.isDir()) {
        ShowFailure(mainWindow, kSaveFailedText, fileName, QStringLiteral("is a folder"));
        return false;
    }
    if (info.exists() && !ConfirmOverwrite(mainWindow, fileName)) return false;

    const auto bytes = ProgramFileBytes(state);
    QString error;
    if (!WriteAtomically(fileName, bytes, error)) {
        ShowFailure(mainWindow, kSaveFailedText, fileName, error);
        return false;
    }
    return true;
}

bool Open1Click(QWidget* mainWindow, EditorState& state) {
    const QString fileName = ChooseFileName(mainWindow, QFileDialog::AcceptOpen, QStringLiteral("Open Data File"));
    if (fileName.isEmpty()) return false;
    return OpenProgramFile(mainWindow, state, fileName);
}

bool Close1Click(QWidget* mainWindow, EditorState& state) {
    const QString fileName = ChooseFileName(mainWindow, QFileDialog::AcceptSave, QStringLiteral("Data file Save"));
    if (fileName.isEmpty()) return false;
    if (!SaveProgramFile(mainWindow, state, fileName)) return false;
    MarkSaved(state);
    return true;
}
