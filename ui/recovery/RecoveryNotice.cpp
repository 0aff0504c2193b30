/*
 * Builds a notice sized to its text and shows it over the main window without blocking.
 * ShowCopyNotice creates the dialog, whose constructor measures both lines first, because the
 * frame and the button are placed from the resulting width. The notice lives until it is closed or
 * its parent window is destroyed.
 */
#include "ui/recovery/RecoveryNotice.h"

#include <algorithm>

#include <QFontMetrics>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

#include "files/documenttexts.h"
#include "ui/support/Fonts.h"
#include "ui/widgets/QuestionBands.h"
#include "ui/support/WindowPlacement.h"

namespace {

constexpr int kMinClientWidth = 491;
constexpr int kTextLeft = 57;

QLabel* TextLabel(QWidget* parent, const char* name, const QString& text, const QFont& font, QRect place) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setFont(font);
    QPalette pal = label->palette();
    // Set on the label itself, so the text stays black under a dark system palette.
    pal.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(pal);
    return label;
}

}  // namespace

TFrmCopyNotice::TFrmCopyNotice(const QString& reason, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName("FrmCopyNotice");
    setWindowTitle(QString::fromUtf8(kerumina::documenttexts::kRestoreTitle));
    setModal(false);
    const QString text = QString::fromUtf8(kerumina::documenttexts::kCopyNotSaved);
    const QFont textFont = UiFont(16, true);
    const QFont reasonFont = UiFont(12, false);
    // Measured with the fonts the labels use; they do not wrap, so the wider line decides.
    const int textWidth = std::max(QFontMetrics(textFont).horizontalAdvance(text),
                                   QFontMetrics(reasonFont).horizontalAdvance(reason)) + 4;
    // Up to a textWidth of 424 the minimum holds (57 + 424 + 10 = 491); a textWidth of 600 gives
    // 667.
    const int width = std::max(kMinClientWidth, kTextLeft + textWidth + 10);
    const QuestionFrame frame = BuildQuestionFrame(this, width);
    TntImage1 = frame.top;
    TntImage2 = frame.bottom;

    TntLabel2 = TextLabel(this, "TntLabel2", text, textFont, {kTextLeft, 20, textWidth, 19});
    TntLabel3 = TextLabel(this, "TntLabel3", reason, reasonFont, {kTextLeft, 46, textWidth, 17});

    // Placed from the right edge: at width 491 it spans 368 to 481, leaving 10 pixels.
    FlatButton1 = QuestionButton(this, "FlatButton1", QStringLiteral("OK"), {width - 123, 103, 113, 30});
    connect(FlatButton1, &QPushButton::clicked, this, &QDialog::accept);
}

TFrmCopyNotice* ShowCopyNotice(QWidget* mainWindow, const QString& reason) {
    auto* notice = new TFrmCopyNotice(reason, mainWindow);
    // OK deletes the notice too, since accept() honours this attribute; a caller keeping the
    // pointer needs a QPointer, as StartRecovery uses.
    notice->setAttribute(Qt::WA_DeleteOnClose);
    // Shown without taking the keys from the window the user works in.
    notice->setAttribute(Qt::WA_ShowWithoutActivating);
    CentreFrameOn(notice, mainWindow);
    notice->show();
    return notice;
}
