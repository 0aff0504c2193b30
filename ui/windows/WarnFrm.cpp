#include "ui/windows/WarnFrm.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <memory>

#include "ui/support/Artwork.h"
#include "ui/windows/DigitDialog.h"
#include "ui/support/WindowPlacement.h"

namespace {

constexpr int kClientWidth = 464;
constexpr int kClientHeight = 312;
constexpr int kButtonWidth = 96;
constexpr int kButtonHeight = 28;

}  // namespace

TFrmWarn::TFrmWarn(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName("FrmWarn");
    setWindowTitle(QStringLiteral("メニュー転送"));
    setFixedSize(kClientWidth, kClientHeight);

    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setGeometry(0, 0, kClientWidth, kClientHeight);
    const QPixmap picture =
        SvgPixmap(QStringLiteral(":/dialogs/notice.svg"), {kClientWidth, kClientHeight}, devicePixelRatioF());
    if (!picture.isNull())
        Image1->setPixmap(picture);
    else
        Image1->setStyleSheet("background: white;");

    FlatButton1 = new QPushButton(QStringLiteral("OK"), this);
    FlatButton1->setObjectName("FlatButton1");
    FlatButton1->setGeometry((kClientWidth - kButtonWidth) / 2, kClientHeight - kButtonHeight - 14, kButtonWidth,
                             kButtonHeight);
    FlatButton1->setFont(JapaneseFont(13, true));
    FlatButton1->setStyleSheet(
        "QPushButton { background: white; color: black; border: 1px solid black;"
        " border-right-width: 2px; border-bottom-width: 2px; } QPushButton:pressed { background: silver; }"
        " QPushButton:focus { background: #fff3c4; }");
    // Enter starts the transfer.
    FlatButton1->setDefault(true);
    FlatButton1->setAutoDefault(true);
    setFocusProxy(FlatButton1);
    connect(FlatButton1, &QPushButton::clicked, this, &TFrmWarn::FlatButton1Click);
}

void TFrmWarn::centreOn(QWidget* mainWindow) {
    CentreFrameOn(this, mainWindow);
}

void TFrmWarn::FlatButton1Click() {
    okClicked_ = true;
    accept();
}

bool ShowTransferNotice(QWidget* mainWindow) {
    const auto notice = std::make_unique<TFrmWarn>();
    notice->centreOn(mainWindow);
    notice->FlatButton1->setFocus();
    // Escape and the close box reject; only the button counts.
    return notice->exec() == QDialog::Accepted && notice->okClicked();
}
