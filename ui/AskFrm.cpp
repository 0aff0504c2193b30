/*
 * Asks the user a question in a modal window with two or three buttons and reports the answer.
 * AskSaveChanges and AskRestore pass their texts to Ask, which builds the dialog, places it, runs
 * it and reads answer() before it is destroyed. The constructor measures the text first, because
 * the window width, the bands and the button positions follow from it.
 */
#include "ui/AskFrm.h"

#include <algorithm>

#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>

#include "ui/WindowPlacement.h"

namespace {

constexpr int kMinClientWidth = 491;
constexpr int kClientHeight = 143;
constexpr int kTextLeft = 57;
// Accepted is 1 and Rejected 0, so 2 stays distinct from both.
constexpr int kNoResult = 2;  // QDialog::Accepted is はい, Rejected is キャンセル

// Drawn in code at the screen's pixel ratio, like the overwrite question's bands.
QPixmap Band(QSize size, QColor fill, qreal ratio, bool withTriangle) {
    QPixmap pixmap(size * ratio);
    // The pixmap is allocated in device pixels; with the ratio set before painting, the drawing
    // below keeps to design units. A 489 x 83 band at ratio 2 has 978 x 166 pixels.
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(fill);
    if (withTriangle) {
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath triangle;
        triangle.moveTo(30, 21);
        triangle.lineTo(49, 55);
        triangle.lineTo(11, 55);
        triangle.closeSubpath();
        p.setPen(QPen(QColor(120, 90, 0), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(255, 214, 0));
        p.drawPath(triangle);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawRoundedRect(QRectF(28.5, 31, 3, 14), 1.2, 1.2);
        p.drawEllipse(QPointF(30, 49.5), 1.9, 1.9);
    }
    return pixmap;
}

QFont QuestionFont(QFont font) {
    font.setPixelSize(16);
    font.setBold(true);
    return font;
}

QPushButton* FlatButton(QWidget* parent, const char* name, const QString& text, int left) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(left, 103, 113, 30);
    button->setAutoDefault(false);
    return button;
}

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
    const QFont textFont = QuestionFont(font());
    // Measured with the same font the label gets, or the width would not fit. The minimum holds up
    // to a textWidth of 424 (57 + 424 + 10 = 491); a textWidth of 500 makes the window 567 wide.
    const int textWidth = QFontMetrics(textFont).horizontalAdvance(text) + 4;
    const int width = std::max(kMinClientWidth, kTextLeft + textWidth + 10);
    setFixedSize(width, kClientHeight);
    QPalette pal = palette();
    // This grey shows where no band lies: the upper one ends at 83 and the lower starts at 143 -
    // 58 = 85, which leaves a two-pixel line.
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(pal);
    setAutoFillBackground(true);

    const qreal ratio = devicePixelRatioF();
    TntImage1 = new QLabel(this);
    TntImage1->setObjectName("TntImage1");
    TntImage1->setGeometry(0, 0, width - 2, 83);
    TntImage1->setPixmap(Band({width - 2, 83}, Qt::white, ratio, true));

    TntImage2 = new QLabel(this);
    TntImage2->setObjectName("TntImage2");
    TntImage2->setGeometry(0, kClientHeight - 58, width, 58);
    TntImage2->setPixmap(Band({width, 58}, QColor(224, 224, 224), ratio, false));

    // Created after the bands so that it is stacked above them.
    TntLabel2 = new QLabel(text, this);
    TntLabel2->setObjectName("TntLabel2");
    TntLabel2->setGeometry(kTextLeft, 29, std::max(424, textWidth), 19);
    TntLabel2->setAttribute(Qt::WA_TranslucentBackground);
    TntLabel2->setFont(textFont);
    QPalette textPalette = TntLabel2->palette();
    textPalette.setColor(QPalette::WindowText, Qt::black);
    TntLabel2->setPalette(textPalette);

    // The buttons end at the right edge, as in the overwrite question.
    const int left = width - (withCancel ? 363 : 243);
    // Steps of 120 with buttons 113 wide leave a right margin of 10: at width 491 three buttons
    // start at 128, 248 and 368, two at 248 and 368.
    FlatButton1 = FlatButton(this, "FlatButton1", QStringLiteral("はい (&Y)"), left);
    FlatButton2 = FlatButton(this, "FlatButton2", QStringLiteral("いいえ (&N)"), left + 120);
    FlatButton1->setDefault(true);
    connect(FlatButton1, &QPushButton::clicked, this, &QDialog::accept);
    connect(FlatButton2, &QPushButton::clicked, this, [this] { done(kNoResult); });
    setTabOrder(FlatButton1, FlatButton2);
    if (withCancel) {
        FlatButton3 = FlatButton(this, "FlatButton3", QStringLiteral("キャンセル"), left + 240);
        connect(FlatButton3, &QPushButton::clicked, this, &QDialog::reject);
        setTabOrder(FlatButton2, FlatButton3);
    }
    FlatButton1->setFocus();
}

TFrmAsk::Answer TFrmAsk::answer() const {
    // Escape and the close box reject the dialog, so they count as Cancel, as does a form that was
    // never run.
    if (result() == QDialog::Accepted) return Answer::Yes;
    if (result() == kNoResult) return Answer::No;
    return Answer::Cancel;
}

TFrmAsk::Answer AskSaveChanges(QWidget* mainWindow) {
    return Ask(mainWindow, QStringLiteral("確認"), QStringLiteral("プログラムが変更されています。保存しますか？"),
               true);
}

// Even without a third button the answer can be Cancel, through Escape or the close box, so
// callers must handle it.
TFrmAsk::Answer AskRestore(QWidget* mainWindow) {
    return Ask(mainWindow, QStringLiteral("復元"),
               QStringLiteral("前回保存されずに終了したプログラムがあります。復元しますか？"), false);
}
