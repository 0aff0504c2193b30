/*
 * Draws the two target pictures of the transfer position from the editor state and builds the
 * controls around them. The constructor creates a set of hidden picture widgets, places two of
 * them through SyncPositions, then adds the title and the scroll bar. What the user sees of the
 * targets comes from paintEvent, which reads the shared state afresh at each paint and not from
 * the hidden widgets. A changed position therefore needs both SyncPositions and a repaint.
 */
#include "ui/transfer/TransferPanel.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include "model/tabrules.h"
#include "model/windowlayout.h"
#include "transfer/transferwords.h"
#include "ui/support/Artwork.h"
#include "ui/support/Fonts.h"
#include "ui/support/ZoomMap.h"
#include "ui/widgets/FlatImage.h"

namespace {

using kerumina::Picture;

// Hidden images that only serve as picture sources; they keep their designed names.
struct Template {
    const char* name;
    Picture picture;
};
constexpr Template kTemplates[] = {
    {"FlatImage32", Picture::EmptyCell},          {"FlatImage33", Picture::EmptyMarker},
    {"FlatImage40", Picture::BlockedCell},        {"FlatImage41", Picture::BlockedMarker},
    {"FlatImage35", Picture::RepeatMarker},       {"FlatImage39", Picture::RepeatStartMarker},
    {"FlatImage42", Picture::RowTitleMainMarker}, {"FlatImage43", Picture::RowTitleMainAction},
    {"FlatImage36", Picture::RowTitleSub1Marker}, {"FlatImage45", Picture::RowTitleSub2Marker},
    {"FlatImage44", Picture::RowTitleSubAction},  {"FlatImage37", Picture::TransferTarget},
    {"FlatImage38", Picture::TransferTarget},
};

}  // namespace

// Keeps a reference to `state`, not a copy, so the state must outlive the panel.
TransferPanel::TransferPanel(const kerumina::EditorState& state, QWidget* parent) : QWidget(parent), state_(state) {
    setObjectName(QStringLiteral("FlatPanel3"));
    PlaceAt(this, kerumina::windowlayout::kTransferPanel);
    // Every pixel comes from the off-screen picture.
    setAttribute(Qt::WA_OpaquePaintEvent);

    for (const Template& t : kTemplates) {
        auto* image = new FlatImage(this);
        image->setObjectName(QLatin1String(t.name));
        image->setPicture(t.picture);
        // Needs the picture set first: without one, fitToPicture returns and leaves the size
        // alone.
        image->fitToPicture();
        image->hide();
        // Found by name, so the table must keep both entries; otherwise the pointer stays null
        // when SyncPositions places it.
        if (image->objectName() == QLatin1String("FlatImage37")) FlatImage37 = image;
        if (image->objectName() == QLatin1String("FlatImage38")) FlatImage38 = image;
    }
    SyncPositions();

    TntPanel1 = new QLabel(QString::fromUtf8(kerumina::transferwords::kPositionTitle), this);
    TntPanel1->setObjectName(QStringLiteral("TntPanel1"));
    PlaceAt(TntPanel1, QRect(16, 8, 185, 23));
    TntPanel1->setAlignment(Qt::AlignCenter);
    SetDesignFont(TntPanel1, 14);
    // A label leaves its background unpainted by default; without this the white below has no
    // effect and a target picture could show through the title.
    TntPanel1->setAutoFillBackground(true);
    QPalette palette = TntPanel1->palette();
    palette.setColor(QPalette::Window, Qt::white);
    TntPanel1->setPalette(palette);

    FlatScrollbar2 = new FlatScrollbar(QString::fromUtf8(kerumina::transferwords::kPositionName), this);
    FlatScrollbar2->setObjectName(QStringLiteral("FlatScrollbar2"));
    PlaceAt(FlatScrollbar2, QRect(10, 455, 191, 17));
    FlatScrollbar2->setRange(0, 100);
    FlatScrollbar2->setSingleStep(1);
    FlatScrollbar2->setPageStep(1);
    FlatScrollbar2->setValue(0);
    FlatScrollbar2->setKeyPageStep(10);  // a tenth of the range
    FlatScrollbar2->setDescriber(
        [](int p) { return QString::fromStdString(kerumina::transferwords::PositionDescription(p)); });
    FlatScrollbar2->setToolTip(QString::fromUtf8(kerumina::transferwords::kPositionTip));
}

void TransferPanel::SyncPositions() {
    const QSize image(kerumina::kTransferImageRect.width, kerumina::kTransferImageRect.height);
    // Design coordinates, which PlaceAt converts; paintEvent's rectangles are already in widget
    // pixels, so the two can differ when zoomed.
    PlaceAt(FlatImage37, QRect(QPoint(kerumina::kTransferImageRect.left, kerumina::ClockImageTop(state_)), image));
    PlaceAt(FlatImage38, QRect(QPoint(kerumina::kTransferImageRect.left, kerumina::DataImageTop(state_)), image));
}

// Uses the same TransferPatchesAt call as TransferOverlay::placePatches, which keeps pictures and
// patches aligned; change both together.
void TransferPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // Where the transfer's patches will flash, at their size: the robot is put on them.
    const kerumina::TransferPatchPlaces places = kerumina::TransferPatchesAt(state_, UiZoom());
    // QRect's four-number form takes width and height, not the right and bottom edges, so the
    // fields pass straight through.
    const auto place = [](const kerumina::Rect& r) { return QRect(r.left, r.top, r.width, r.height); };
    const QRect data = place(places.data);
    const QRect clock = place(places.clock);
    // The lower image first, so the upper one shows where they overlap.
    painter.drawPixmap(data.topLeft(), ArtworkPixmap(Picture::TransferTarget, devicePixelRatioF(), data.size()));
    painter.drawPixmap(clock.topLeft(), ArtworkPixmap(Picture::TransferTarget, devicePixelRatioF(), clock.size()));
}
