#pragma once
// The file the program belongs to, and the editor's memory of program files:
// the recent list and the folder last used, kept in the settings file.

#include <QObject>
#include <QString>
#include <QStringList>

class DocumentFile : public QObject {
    Q_OBJECT
public:
    explicit DocumentFile(QObject* parent = nullptr);  // reads the settings

    // Empty when the program belongs to no file: at start, after New and
    // after a restore from the recovery file.
    const QString& currentFile() const { return current_; }
    // The program was opened from or saved to this file: it becomes the
    // current file, heads the recent list and its folder is the last used.
    void setCurrentFile(const QString& fileName);
    void clearCurrentFile();

    const QStringList& recentFiles() const { return recent_; }
    void forgetRecentFile(const QString& fileName);
    void clearRecentFiles();

    // Where Open and both saves start.
    QString dialogFolder() const;

signals:
    void changed();  // the current file or the recent list

private:
    void store();

    QString current_;
    QStringList recent_;
    QString lastFolder_;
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
