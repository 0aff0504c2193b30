/*
 * Puts a question in a modal window and returns the choice as an Answer. The constructor lays out
 * text and buttons, the buttons end exec() with different result codes, and answer() turns the
 * code into the enum. Ask covers the plain case; AskOverwriteChanged builds the form itself
 * because it must move the default button before the window opens.
 */
#include "ui/windows/AskFrm.h"

#include <algorithm>

#include <QDateTime>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>

#include "files/documenttexts.h"
#include "model/windowwords.h"
#include "ui/support/Fonts.h"
#include "ui/widgets/QuestionBands.h"
#include "ui/support/WindowPlacement.h"
#include "ui/support/ZoomMap.h"

namespace {

constexpr int kMinClientWidth = 491;
constexpr int kTextLeft = 57;
// QDialog uses 0 for Rejected and 1 for Accepted, so this code must differ from both for answer()
// to tell them apart.
constexpr int kNoResult = 2;  // QDialog::Accepted is はい, Rejected is キャンセル

TFrmAsk::Answer Ask(QWidget* mainWindow, const QString& caption, const QString& text, bool withCancel) {
    TFrmAsk form(caption, text, withCancel, mainWindow);
    CentreFrameOn(&form, mainWindow);
    form.exec();
    return form.answer();
}

}  // namespace

TFrmAsk::TFrmAsk(const QString& caption, const QString& text, bool withCancel, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName("FrmAsk");
    setWindowTitle(caption);
    // As wide as the overwrite question, or wider, so the text stays on one line.
    const QFont textFont = UiFont(16, true);
    const int textWidth = QFontMetrics(textFont).horizontalAdvance(text) + 4;
    // A text measuring 300 gives 57 + 304 + 10 = 371, so the minimum of 491 holds; one measuring
    // 500 gives 571.
    const int width = std::max(kMinClientWidth, kTextLeft + textWidth + 10);
    const QuestionFrame frame = BuildQuestionFrame(this, width);
    TntImage1 = frame.top;
    TntImage2 = frame.bottom;

    TntLabel2 = new QLabel(text, this);
    TntLabel2->setObjectName("TntLabel2");
    // 57 + 424 is 10 short of the minimum width, so the label ends 10 pixels before the window's
    // edge in the narrow case as in the wide one.
    TntLabel2->setGeometry(kTextLeft, 29, std::max(424, textWidth), 19);
    TntLabel2->setAttribute(Qt::WA_TranslucentBackground);
    TntLabel2->setFont(textFont);
    QPalette textPalette = TntLabel2->palette();
    textPalette.setColor(QPalette::WindowText, Qt::black);
    TntLabel2->setPalette(textPalette);

    // The buttons end at the right edge, as in the overwrite question.
    const int left = width - (withCancel ? 363 : 243);
    // At width 491 with Cancel the buttons start at 128, 248 and 368; without it at 248 and 368.
    // Either way the last one ends at 481.
    FlatButton1 = QuestionButton(this, "FlatButton1", QString::fromUtf8(kerumina::windowwords::kYes), {left, 103, 113, 30});
    FlatButton2 = QuestionButton(this, "FlatButton2", QString::fromUtf8(kerumina::windowwords::kNo), {left + 120, 103, 113, 30});
    FlatButton1->setDefault(true);
    connect(FlatButton1, &QPushButton::clicked, this, &QDialog::accept);
    connect(FlatButton2, &QPushButton::clicked, this, [this] { done(kNoResult); });
    AnswerByLetters(this, FlatButton1, FlatButton2);
    setTabOrder(FlatButton1, FlatButton2);
    if (withCancel) {
        FlatButton3 = QuestionButton(this, "FlatButton3", QString::fromUtf8(kerumina::windowwords::kCancel), {left + 240, 103, 113, 30});
        connect(FlatButton3, &QPushButton::clicked, this, &QDialog::reject);
        setTabOrder(FlatButton2, FlatButton3);
    }
    FlatButton1->setFocus();
    // Comes last, when all the children stand at their design positions.
    ZoomBuiltWindow(this);
}

// Escape and the title bar's close button reject the dialog, so they give Cancel even when the
// window has no such button.
TFrmAsk::Answer TFrmAsk::answer() const {
    if (result() == QDialog::Accepted) return Answer::Yes;
    if (result() == kNoResult) return Answer::No;
    return Answer::Cancel;
}

TFrmAsk::Answer AskSaveChanges(QWidget* mainWindow) {
    return Ask(mainWindow, QString::fromUtf8(kerumina::documenttexts::kConfirmTitle),
               QString::fromUtf8(kerumina::documenttexts::kSaveChanges), true);
}

TFrmAsk::Answer AskOverwriteChanged(QWidget* mainWindow, const QString& fileName) {
    TFrmAsk form(QString::fromUtf8(kerumina::documenttexts::kConfirmTitle),
                 QString::fromStdString(kerumina::documenttexts::OverwriteChangedQuestion(fileName.toStdString())),
                 true, mainWindow);
    // Enter must not destroy the other program: いいえ is the default.
    form.FlatButton1->setDefault(false);
    form.FlatButton2->setDefault(true);
    // The constructor left the focus on the yes button, where the space bar would press it, so the
    // focus has to move along with the default.
    form.FlatButton2->setFocus();
    CentreFrameOn(&form, mainWindow);
    form.exec();
    return form.answer();
}

TFrmAsk::Answer AskRestore(QWidget* mainWindow, const QDateTime& written) {
    return AskRestore(mainWindow, written, QDate::currentDate());
}

// Taking today as an argument makes the wording depend on the arguments alone. Only its year is
// passed on, and the seconds of the written time are dropped.
TFrmAsk::Answer AskRestore(QWidget* mainWindow, const QDateTime& written, const QDate& today) {
    const QDate date = written.date();
    const QTime time = written.time();
    return Ask(mainWindow, QString::fromUtf8(kerumina::documenttexts::kRestoreTitle),
               QString::fromStdString(kerumina::documenttexts::RestoreQuestion(
                   date.year(), date.month(), date.day(), time.hour(), time.minute(), today.year())),
               false);
}
