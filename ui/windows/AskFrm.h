#pragma once
#include <QDialog>
#include <QString>

class QDate;
class QDateTime;

class QLabel;
class QPushButton;

// A question about the whole program, in the look of the overwrite question:
// a white band with a warning triangle and the text, a grey band with the
// buttons はい (&Y), いいえ (&N) and, when asked for, キャンセル.
class TFrmAsk : public QDialog {
    Q_OBJECT
public:
    enum class Answer { Yes, No, Cancel };

    TFrmAsk(const QString& caption, const QString& text, bool withCancel, QWidget* parent = nullptr);
    // Escape and the title bar's close box answer Cancel.
    Answer answer() const;

    QLabel* TntImage1;
    QLabel* TntImage2;
    QLabel* TntLabel2;
    QPushButton* FlatButton1;            // はい (&Y)
    QPushButton* FlatButton2;            // いいえ (&N)
    QPushButton* FlatButton3 = nullptr;  // キャンセル
};

// "確認": the program is changed; save it? Yes, No or Cancel.
TFrmAsk::Answer AskSaveChanges(QWidget* mainWindow);
// "確認": the file `fileName` was changed by another program since it was
// read or saved; overwrite it? はい overwrites, いいえ (the default) saves
// under another name, キャンセル does nothing.
TFrmAsk::Answer AskOverwriteChanged(QWidget* mainWindow, const QString& fileName);
// "復元": a program was left unsaved, at `written`, by an editor that ended;
// restore it? Closing the question without an answer gives Cancel.
// The year is named when the copy is not from the year of `today`.
TFrmAsk::Answer AskRestore(QWidget* mainWindow, const QDateTime& written, const QDate& today);
TFrmAsk::Answer AskRestore(QWidget* mainWindow, const QDateTime& written);
