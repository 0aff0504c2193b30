#pragma once
// What the window tests share: the bytes of a file on disk and of a program,
// a program of one Step, a change made in the window, and the answers a user
// gives to the editor's questions and file dialogs (from a timer, see
// whenmodal.h), and the recovery's start. The model tests' builders
// (tests/model/fixtures.h) report through GoogleTest; these through Qt Test.

#include <functional>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "files/programfile.h"
#include "model/editorstate.h"
#include "model/palette.h"
#include "model/placement.h"
#include "model/presets.h"
#include "model/programcontent.h"
#include "model/record.h"
#include "tests/ui/whenmodal.h"
#include "ui/MainFrm.h"
#include "ui/recovery/RecoveryFile.h"
#include "ui/recovery/RecoveryStart.h"
#include "ui/windows/AskFrm.h"
#include "ui/windows/MsgFrm.h"

// --- Bytes -----------------------------------------------------------------

// The bytes of a file on disk; "<unreadable>" when it is missing or cannot
// be read, so that a missing file never equals an empty one.
inline QByteArray DiskBytes(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

inline void WriteDiskBytes(const QString& fileName, const QByteArray& bytes) {
    QFile file(fileName);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(fileName));
    QCOMPARE(file.write(bytes), bytes.size());
}

inline QByteArray AsBytes(const std::vector<std::uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())};
}

// The program file the editor writes for `state`.
inline QByteArray ProgramBytes(const kerumina::EditorState& state) {
    return AsBytes(kerumina::ProgramFileBytes(state));
}

// --- Programs --------------------------------------------------------------

// A palette item dropped on the ActionCell of `step` in `menu`, through the
// drop the window makes.
inline bool DropInStep(kerumina::EditorState& state, kerumina::CellCode code, int step = 0,
                       int menu = kerumina::kMenuMain) {
    for (const kerumina::PaletteItem& item : kerumina::kPaletteItems) {
        if (item.code != code) continue;
        state.dropTarget = {menu, step, kerumina::Row::Action};
        return kerumina::DropOnTarget(state, code, kerumina::DragPicture(item));
    }
    return false;
}

// The start program with one Step: `code` (forward unless said) in Step 1 of MenuMain.
inline kerumina::EditorState OneStepProgram(kerumina::CellCode code = kerumina::kForwardCode) {
    kerumina::EditorState state = kerumina::MakeStartupState();
    if (!DropInStep(state, code)) qFatal("code %d refused in Step 1", int(code));
    return state;
}

// An undoable change of the window's program (the repeat count one up), shown.
inline void ChangeProgram(TFrmMain& window) {
    kerumina::EditorState& state = window.session().stateForSetUp();
    kerumina::TakeSnapshot(state);
    kerumina::SetRepeatCount(state, state.repeatLabel.value + 1);
    window.syncView();
    QVERIFY(kerumina::IsChanged(state));
}

// --- The window ------------------------------------------------------------

// A command of the menu bar by its object name ("New1", "Open1", "Save1", …).
inline QAction* MenuCommand(QWidget* window, const char* name) {
    QAction* action = window->findChild<QAction*>(QLatin1String(name));
    if (!action) qWarning("no command %s", name);
    return action;
}

// The title a desktop shows: Qt's "[*]" resolved to "*" or nothing.
inline QString ShownTitle(QWidget* window) { return window->windowHandle()->title(); }

// --- Answers ---------------------------------------------------------------

enum class Reply { Yes, No, CancelButton, Escape, CloseBox };
Q_DECLARE_METATYPE(Reply)

// Answers the next question window (TFrmAsk: "確認", "復元") and keeps its
// title, text and button captions in `seen`.
inline void AnswerQuestion(QObject* scope, Reply reply, QStringList* seen = nullptr) {
    WhenModalOf(scope, "TFrmAsk", [reply, seen](QWidget* w) {
        auto* form = static_cast<TFrmAsk*>(w);
        if (seen) {
            seen->append(form->windowTitle());
            seen->append(form->TntLabel2->text());
            QString buttons = form->FlatButton1->text() + "|" + form->FlatButton2->text();
            if (form->FlatButton3) buttons += "|" + form->FlatButton3->text();
            seen->append(buttons);
        }
        switch (reply) {
        case Reply::Yes:
            form->FlatButton1->click();
            break;
        case Reply::No:
            form->FlatButton2->click();
            break;
        case Reply::CancelButton:
            QVERIFY(form->FlatButton3);
            form->FlatButton3->click();
            break;
        case Reply::Escape:
            QTest::keyClick(form, Qt::Key_Escape);
            break;
        case Reply::CloseBox:
            form->close();
            break;
        }
    });
}

// Answers the next overwrite question (TFrmMsg) with はい or いいえ and keeps its text.
inline void AnswerOverwriteQuestion(QObject* scope, bool yes, QString* question = nullptr) {
    WhenModalOf(scope, "TFrmMsg", [yes, question](QWidget* w) {
        auto* form = static_cast<TFrmMsg*>(w);
        if (question) *question = form->TntLabel2->text();
        (yes ? form->FlatButton1 : form->FlatButton2)->click();
    });
}

// Answers the next message box with OK and keeps its text.
inline void AnswerMessageBox(QObject* scope, QString* text) {
    WhenModalOf(scope, "QMessageBox", [text](QWidget* w) {
        auto* box = static_cast<QMessageBox*>(w);
        if (text) *text = box->text();
        box->button(QMessageBox::Ok)->click();
    });
}

// Types a full file name into a file dialog and accepts it; an empty name cancels.
inline void ChooseInFileDialog(QFileDialog* dialog, const QString& fileName) {
    if (fileName.isEmpty()) {
        dialog->reject();
        return;
    }
    auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
    QVERIFY(edit);
    edit->setText(fileName);
    QMetaObject::invokeMethod(dialog, "accept");
}

// The file dialogs of one test: each is answered by its mode with the name
// given for it, or cancelled when there is none.
struct FileDialogs {
    QString save;
    QString open;
    bool saveShown = false;
    bool openShown = false;
};

inline void AnswerFileDialogs(QObject* scope, FileDialogs* dialogs) {
    WhenModalOf(scope, "QFileDialog", [scope, dialogs](QWidget* w) {
        auto* dialog = static_cast<QFileDialog*>(w);
        const bool save = dialog->acceptMode() == QFileDialog::AcceptSave;
        (save ? dialogs->saveShown : dialogs->openShown) = true;
        AnswerFileDialogs(scope, dialogs);  // the next one
        ChooseInFileDialog(dialog, save ? dialogs->save : dialogs->open);
    });
}

// Every modal window that comes up while `scope` lives is handed to `act`,
// one after the other; one that `act` leaves open is closed.
inline void WhenEveryModal(QObject* scope, std::function<void(QWidget*)> act) {
    QTimer::singleShot(10, scope, [scope, act] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            const QPointer<QWidget> guard(modal);
            act(modal);
            if (guard && QApplication::activeModalWidget() == guard && guard->isVisible()) guard->close();
        }
        WhenEveryModal(scope, act);
    });
}

// --- Recovery --------------------------------------------------------------

// A file name of the editor's own pattern in the recovery folder, for a copy
// left by an editor that ended without saving.
inline QString LeftBehind(const QString& folder, int n = 1) {
    return folder + QStringLiteral("/0a1b2c3d-0000-4000-8000-%1.dat").arg(n, 12, 10, QLatin1Char('0'));
}

// The recovery as the editor's start sets it up. The look through the folder
// runs after the first paint, on a thread of its own: this waits until its
// offers are over.
inline void StartRecoveryAndWait(TFrmMain& window, RecoveryFile& recovery) {
    QSignalSpy done(&recovery, &RecoveryFile::offersDone);
    StartRecovery(window, recovery);
    QVERIFY(done.wait(10000));
}
