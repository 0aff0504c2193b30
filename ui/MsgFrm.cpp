/*
 * Asks whether an existing file may be overwritten and returns the answer as a bool.
 * ConfirmOverwrite builds the dialog on the stack, has askAbout fit the file name into the
 * question, centres the window and runs it modally. The constructor lays everything out at fixed
 * pixel positions, so a change to one size usually means changing its neighbours too.
 */
#include "ui/MsgFrm.h"
#include "ui/Fonts.h"
#include "ui/QuestionBands.h"
#include "ui/WindowPlacement.h"

#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QKeySequence>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>

namespace {

constexpr int kClientWidth = 491;
constexpr int kClientHeight = 143;

}  // namespace

TFrmMsg::TFrmMsg(QWidget* parent) : QDialog(parent) {
    setObjectName("FrmMsg");
    setWindowTitle(QStringLiteral("名前を付けて保存の確認"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(kClientWidth, kClientHeight);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));  // silver
    setPalette(pal);
    setAutoFillBackground(true);

    const qreal ratio = devicePixelRatioF();
    TntImage1 = new QLabel(this);
    TntImage1->setObjectName("TntImage1");
    TntImage1->setGeometry(0, 0, 489, 83);
    TntImage1->setPixmap(QuestionBand({489, 83}, Qt::white, ratio, true));

    // The lower band starts at 143 - 58 = 85 and the upper one ends at 83, so two rows of the
    // silver window show between them.
    TntImage2 = new QLabel(this);
    TntImage2->setObjectName("TntImage2");
    TntImage2->setGeometry(0, kClientHeight - 58, kClientWidth, 58);
    TntImage2->setPixmap(QuestionBand({kClientWidth, 58}, QColor(224, 224, 224), ratio, false));

    // Made after TntImage1, so it stacks above that band and the text shows over it.
    TntLabel2 = new QLabel(this);
    TntLabel2->setObjectName("TntLabel2");
    TntLabel2->setGeometry(57, 29, 424, 19);
    TntLabel2->setAttribute(Qt::WA_TranslucentBackground);
    TntLabel2->setFont(UiFont(16, true));
    QPalette text = TntLabel2->palette();
    text.setColor(QPalette::WindowText, Qt::black);
    TntLabel2->setPalette(text);

    FlatButton1 = QuestionButton(this, "FlatButton1", QStringLiteral("はい（Y）"), {248, 103, 113, 30});
    FlatButton2 = QuestionButton(this, "FlatButton2", QStringLiteral("いいえ（N）"), {368, 103, 113, 30});
    // QuestionButton turns autoDefault off, so the default stays on はい even when the focus moves
    // to いいえ.
    FlatButton1->setDefault(true);
    connect(FlatButton1, &QPushButton::clicked, this, &QDialog::accept);
    connect(FlatButton2, &QPushButton::clicked, this, &QDialog::reject);
    // The letters in the buttons' captions answer the question from the keyboard.
    connect(new QShortcut(QKeySequence(Qt::Key_Y), this), &QShortcut::activated, this, &QDialog::accept);
    connect(new QShortcut(QKeySequence(Qt::Key_N), this), &QShortcut::activated, this, &QDialog::reject);

    setTabOrder(FlatButton1, FlatButton2);
    FlatButton1->setFocus();
}

void TFrmMsg::askAbout(const QString& fullFileName) {
    // The label keeps its designed width: a name too long for it loses its
    // middle, so that its start, its extension and the whole question show.
    const QString question = QStringLiteral("は既に存在します。上書きしますか？");
    const QFontMetrics metrics(TntLabel2->font());
    // The name gets what the question leaves of the label's 424 pixels. Both are measured with the
    // label's font, so the font must be set before this runs.
    const int room = TntLabel2->width() - metrics.horizontalAdvance(question);
    TntLabel2->setText(metrics.elidedText(BareFileName(fullFileName), Qt::ElideMiddle, room) + question);
    TntLabel2->setToolTip(QDir::toNativeSeparators(fullFileName));
}

// For "C:/a/b.dat" the last slash is at 4, so mid(5) gives "b.dat". With no slash lastIndexOf
// gives -1, and mid(0) keeps the whole name.
QString BareFileName(const QString& fullFileName) {
    return fullFileName.mid(fullFileName.lastIndexOf(QLatin1Char('/')) + 1);
}

bool ConfirmOverwrite(QWidget* mainWindow, const QString& fullFileName) {
    // Parented to the main window so that it opens centred on it.
    TFrmMsg form(mainWindow);
    form.askAbout(fullFileName);
    CentreFrameOn(&form, mainWindow);
    // Escape and the title bar's close button also end in a rejection, so they count as いいえ.
    return form.exec() == QDialog::Accepted;
}
