/*
 * Builds a fixed-size notice dialog in design units, zooms it as a whole at the end of the
 * constructor, and reports whether its button was pressed. ShowTransferNotice owns the dialog for
 * a single modal run: it creates it, places it over the main window, focuses the button and waits.
 * The click handler leaves its mark in okClicked_, which is read after exec() returns and before
 * the dialog is destroyed.
 */
#include "ui/windows/WarnFrm.h"

#include <memory>

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "transfer/noticewords.h"
#include "transfer/transferwords.h"
#include "ui/support/Artwork.h"
#include "ui/support/WindowPlacement.h"
#include "ui/support/ZoomMap.h"
#include "ui/windows/DigitDialog.h"

namespace {

constexpr int kClientWidth = 464;
constexpr int kPictureHeight = 312;
// Split evenly between two labels of 26 units each, so the whole client area is 312 + 52 = 364
// units high.
constexpr int kLinesHeight = 52;  // where the robot stands and how long it takes, under the picture
constexpr int kClientHeight = kPictureHeight + kLinesHeight;
constexpr int kButtonWidth = 96;
constexpr int kButtonHeight = 28;

}  // namespace

TFrmWarn::TFrmWarn(QWidget* parent, const QString& duration)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName("FrmWarn");
    setWindowTitle(QString::fromUtf8(kerumina::transferwords::kNoticeTitle));
    setFixedSize(kClientWidth, kClientHeight);

    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setGeometry(0, 0, kClientWidth, kPictureHeight);
    // Rendered at the zoomed size and the screen's pixel ratio, although the label's geometry
    // above is still in design units.
    const QPixmap picture =
        SvgPixmap(QStringLiteral(":/dialogs/notice.svg"), Zoomed(QSize(kClientWidth, kPictureHeight)), devicePixelRatioF());
    // Without a picture the label turns plain white; the steps remain available through the
    // accessible description.
    if (!picture.isNull())
        Image1->setPixmap(picture);
    else
        Image1->setStyleSheet("background: white;");
    // The picture's steps, for a screen reader.
    Image1->setAccessibleName(QStringLiteral("メニューの転送方法"));
    Image1->setAccessibleDescription(QString::fromUtf8(kerumina::noticewords::kSteps));

    const auto line = [this](const char* name, const QString& text, int top) {
        auto* label = new QLabel(text, this);
        label->setObjectName(QLatin1String(name));
        label->setGeometry(0, top, kClientWidth, kLinesHeight / 2);
        label->setAlignment(Qt::AlignCenter);
        label->setFont(JapaneseFont(11, false));
        label->setStyleSheet("background: white; color: black;");
        return label;
    };
    WhereLabel = line("WhereLabel", QString::fromUtf8(kerumina::noticewords::kWhereRobotStands), kPictureHeight);
    // An empty duration leaves this strip blank and white; the layout does not close up.
    DurationLabel = line("DurationLabel", duration, kPictureHeight + kLinesHeight / 2);
    // Reads WhereLabel's text, so it must follow that label's creation.
    setAccessibleDescription(QString::fromUtf8(kerumina::noticewords::kSteps) + WhereLabel->text() +
                             QStringLiteral("。") + duration);

    // Created after Image1, which it overlaps, because later siblings stack on top. Its top edge
    // is 312 - 28 - 14 = 270.
    FlatButton1 = new QPushButton(QStringLiteral("OK"), this);
    FlatButton1->setObjectName("FlatButton1");
    // Where the picture leaves room for it, above its lines.
    FlatButton1->setGeometry((kClientWidth - kButtonWidth) / 2, kPictureHeight - kButtonHeight - 14, kButtonWidth,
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
    // Comes last, when the children, their geometry and their fonts are all set.
    ZoomBuiltWindow(this);
}

void TFrmWarn::centreOn(QWidget* mainWindow) { CentreFrameOn(this, mainWindow); }

void TFrmWarn::FlatButton1Click() {
    okClicked_ = true;
    accept();
}

bool ShowTransferNotice(QWidget* mainWindow, const QString& duration) {
    // No parent is passed, so the unique_ptr is the sole owner; mainWindow serves only for
    // placement.
    const auto notice = std::make_unique<TFrmWarn>(nullptr, duration);
    notice->centreOn(mainWindow);
    notice->FlatButton1->setFocus();
    // Escape and the close box reject; only the button counts.
    return notice->exec() == QDialog::Accepted && notice->okClicked();
}
