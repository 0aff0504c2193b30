#pragma once
// The editor's memory of program files: the recent list and the folder last
// used, kept in the settings file with the transfer position. (Which file the program belongs to is the
// editing session's.)

#include <QString>
#include <QStringList>

class DocumentFile {
public:
    DocumentFile();  // reads the settings

    // A program was opened from or saved to this file: it heads the recent
    // list and its folder is the last used.
    void noteUsed(const QString& fileName);
    const QStringList& recentFiles() const { return recent_; }
    void forgetRecentFile(const QString& fileName);
    void clearRecentFiles();

    // The transfer position the robot was last given.
    int transferPosition() const { return transferPosition_; }
    void noteTransferPosition(int position);
    // The zoom the window was last shown at.
    int zoomPercent() const { return zoomPercent_; }
    void noteZoom(int percent);

    // Where Open and both saves start, for the program's current file (or none).
    QString dialogFolder(const QString& currentFile) const;

private:
    void store();

    QStringList recent_;
    QString lastFolder_;
    int transferPosition_ = 0;
    int zoomPercent_ = 100;
};

// The folder of the current file; without one, the folder last used (if it
// still exists); else the user's documents folder, created when missing. The
// executable's folder never: an installed editor's folder is no place for a
// child's programs.
QString FileDialogFolder(const QString& currentFile, const QString& lastFolder);

// The window title with Qt's modified placeholder in front:
// "[*]NAME - ケルミナ", or "[*]ケルミナ" without a file. A name longer than
// 60 characters gives up its middle.
QString DocumentTitle(const QString& currentFile);
