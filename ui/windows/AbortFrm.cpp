#include "ui/windows/AbortFrm.h"

#include <memory>

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "ui/support/Artwork.h"
#include "ui/support/Fonts.h"
#include "ui/support/WindowPlacement.h"
#include "ui/support/ZoomMap.h"

namespace {

constexpr int kClientWidth = 427;
constexpr int kClientHeight = 318;

}  // namespace

TFrmAbout::TFrmAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName("FrmAbout");
    setWindowTitle(QStringLiteral("ケルミナ"));
    setFixedSize(kClientWidth, kClientHeight);

    TntImage1 = new QLabel(this);
    TntImage1->setObjectName("TntImage1");
    TntImage1->setGeometry(0, 0, kClientWidth, kClientHeight);
    const QPixmap picture =
        SvgPixmap(QStringLiteral(":/dialogs/about.svg"), Zoomed(QSize(kClientWidth, kClientHeight)), devicePixelRatioF());
    if (!picture.isNull())
        TntImage1->setPixmap(picture);
    else  // no artwork built in: the picture's blue ground alone
        TntImage1->setStyleSheet("background: #1f4f9f;");

    // The licence as text over the picture, so a screen reader says it too;
    // in the light blue of the picture's own small lettering.
    Label1 = new QLabel(QStringLiteral("GPL-3.0-or-later のもとで配布されます"), this);
    Label1->setObjectName("Label1");
    Label1->setGeometry(0, 240, kClientWidth, 18);
    Label1->setAlignment(Qt::AlignCenter);
    // Latin letters in the picture's DejaVu Sans, the kana in the window's face.
    QFont licenceFont = UiFont(12);
    licenceFont.setFamilies(QStringList{QStringLiteral("DejaVu Sans")} + InstalledUiFontFamilies());
    Label1->setFont(licenceFont);
    Label1->setStyleSheet("QLabel { color: #d6e6fb; background: transparent; }");

    FlatButton1 = new QPushButton(QStringLiteral("OK"), this);
    FlatButton1->setObjectName("FlatButton1");
    FlatButton1->setGeometry(168, 212, 89, 25);
    FlatButton1->setFont(UiFont(13, true));
    FlatButton1->setStyleSheet(
        "QPushButton { background: white; color: black; border: 1px solid black;"
        " border-right-width: 2px; border-bottom-width: 2px; } QPushButton:pressed { background: silver; }");
    FlatButton1->setDefault(true);
    connect(FlatButton1, &QPushButton::clicked, this, &TFrmAbout::FlatButton1Click);
    ZoomBuiltWindow(this);
}

void ShowAboutBox(QWidget* mainWindow) {
    const auto box = std::make_unique<TFrmAbout>(mainWindow);
    CentreFrameOn(box.get(), mainWindow);
    box->exec();
}
