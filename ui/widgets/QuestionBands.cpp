/*
 * Builds the parts the question dialogs have in common, in design coordinates. BuildQuestionFrame
 * comes first and fixes the dialog's size and bands, QuestionButton then places the buttons above
 * them, and AnswerByLetters ties the letter keys to two finished buttons.
 */
#include "ui/widgets/QuestionBands.h"
#include "ui/support/ZoomMap.h"

#include <QDialog>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QShortcut>

QPixmap QuestionBand(QSize size, QColor fill, qreal ratio, bool withTriangle) {
    QPixmap pixmap(size * ratio);
    // With the ratio set before the painter opens, drawing stays in logical units: a 489 x 83 band
    // at ratio 2 holds 978 x 166 pixels, yet the triangle keeps its coordinates.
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

QuestionFrame BuildQuestionFrame(QDialog* dialog, int width) {
    dialog->setFixedSize(width, kQuestionHeight);
    QPalette pal = dialog->palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));  // silver
    dialog->setPalette(pal);
    dialog->setAutoFillBackground(true);

    const qreal ratio = dialog->devicePixelRatioF();
    auto band = [&](const char* name, QRect place, QColor fill, bool withTriangle) {
        auto* label = new QLabel(dialog);
        label->setObjectName(name);
        label->setGeometry(place);
        label->setPixmap(QuestionBand(Zoomed(place.size()), fill, ratio, withTriangle));  // the band at the zoom the dialog takes
        return label;
    };
    // The white band covers rows 0 to 82 and the grey one starts at 143 - 58 = 85, so two silver
    // rows show between them.
    return {band("TntImage1", {0, 0, width - 2, 83}, Qt::white, true),
            band("TntImage2", {0, kQuestionHeight - 58, width, 58}, QColor(224, 224, 224), false)};
}

QPushButton* QuestionButton(QWidget* parent, const char* name, const QString& text, QRect place) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(place);
    // Push buttons in a dialog are auto-default, which lets the default follow the focus. Turned
    // off, it stays where setDefault puts it.
    button->setAutoDefault(false);
    return button;
}

namespace {

// A caption with "&Y" has Alt+Y already; a second shortcut on it would make
// both ambiguous, and then neither would fire.
void AnswerKey(QDialog* dialog, QPushButton* button, Qt::Key letter) {
    const auto press = [button] { button->click(); };
    QObject::connect(new QShortcut(QKeySequence(letter), dialog), &QShortcut::activated, button, press);
    if (QKeySequence::mnemonic(button->text()).isEmpty())
        QObject::connect(new QShortcut(QKeySequence(Qt::ALT | letter), dialog), &QShortcut::activated, button, press);
}

}  // namespace

// Call it once per dialog and after the button texts are set, since the Alt shortcut depends on
// the mnemonic found in the text at that moment.
void AnswerByLetters(QDialog* dialog, QPushButton* yes, QPushButton* no) {
    AnswerKey(dialog, yes, Qt::Key_Y);
    AnswerKey(dialog, no, Qt::Key_N);
}
