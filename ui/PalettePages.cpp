/*
 * Builds the two palette pages inside the tab control and keeps their value labels in step with
 * the editor state. BuildPalettePages makes the pages, then headings and frames, then the items,
 * and last the labels, which find their item by name through FindPaletteControl and take their
 * place from it. SyncPaletteLabels fills in the captions at the end and can be called again when
 * the state changes. PalettePages holds plain pointers; the widgets belong to their Qt parents.
 */
#include "ui/PalettePages.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>

#include "model/geometry.h"
#include "model/windowlayout.h"
#include "model/windowwords.h"
#include "ui/support/Cursors.h"
#include "ui/support/Fonts.h"
#include "ui/widgets/FlatImage.h"
#include "ui/support/ZoomMap.h"

namespace {

using namespace kerumina;

// ApplyMainColours gives the same constant to FlatTab1, so the pages match the control around
// them.
const QColor kPageColour = QColor::fromRgb(windowlayout::kPaletteColour);

QRect ToQRect(const Rect& r) { return {r.left, r.top, r.width, r.height}; }
// Uses the width and height, not right() and bottom(): a QRect with left 10 and width 5 has
// right() 14, not 15.
Rect ToRect(const QRect& r) { return {r.left(), r.top(), r.width(), r.height()}; }

// A rounded frame with a clear brush around a group of items.
class Shape : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(Qt::NoBrush);
        const qreal pen = Zoomed(1);
        painter.setPen(QPen(Qt::black, pen));
        // A stroke is centred on its outline, so the outline is moved in by half the pen. With a
        // pen of 2 on a widget 100 wide it runs from 1 to 99 and the stroke fills 0 to 100;
        // without the inset the outer half would be clipped.
        painter.drawRoundedRect(QRectF(rect()).adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2), Zoomed(8), Zoomed(8));
    }
};

QWidget* NewPage(QWidget* tabControl, const char* name) {
    auto* page = new QWidget(tabControl);
    page->setObjectName(QLatin1String(name));
    PlaceAt(page, windowlayout::kPalettePage);
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, kPageColour);
    page->setPalette(palette);
    return page;
}

void NewHeading(QWidget* page, const char* name, const QString& text, QPoint place) {
    auto* heading = new QLabel(text, page);
    heading->setObjectName(QLatin1String(name));
    // Sized at the design's font, then placed like every control.
    heading->setFont(UiFont(16, true));
    // Without this, heading->size() would be a new widget's default size and not that of the text.
    heading->adjustSize();
    PlaceAt(heading, QRect(place, heading->size()));
    // Size and weight must equal those of the font measured above, or the text no longer fits its
    // box.
    SetDesignFont(heading, 16, true);
}

void NewShape(QWidget* page, const char* name, QRect place) {
    auto* shape = new Shape(page);
    shape->setObjectName(QLatin1String(name));
    PlaceAt(shape, place);
    // The frame spans its whole group, so mouse events inside it have to pass through to what lies
    // beneath.
    shape->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// A transparent value label at the bottom edge of an item.
QLabel* NewItemLabel(QWidget* page, const QString& name, const QRect& item, int dy, QColor colour) {
    auto* label = new QLabel(page);
    label->setObjectName(name);
    SetDesignFont(label, 12, true);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    // The label is a sibling lying over the item, not its child, so it needs the palette cursor
    // set for itself.
    label->setCursor(ScreenCursor(kPaletteCursor));
    const int height = QFontMetrics(UiFont(12, true)).height();  // at the design's size
    // The item's rectangle, the height and dy are all at the design's size, which is why callers
    // pass DesignGeometry(item) and not its geometry on screen.
    PlaceAt(label, PlaceValueLabel(ToRect(item), height, 0, dy));
    return label;
}

}  // namespace

PalettePages BuildPalettePages(QWidget* tabControl, const EditorState& state) {
    PalettePages pages;
    pages.pages[0] = NewPage(tabControl, "FlatPanel1");
    pages.pages[1] = NewPage(tabControl, "FlatPanel2");

    const auto heading = [](int i) {
        return QString::fromUtf8(windowwords::kPaletteHeadings[static_cast<std::size_t>(i)]);
    };
    const char* const headingNames[] = {"TntLabel100", "TntLabel200", "TntLabel300"};
    const char* const shapeNames[] = {"Shape1", "Shape2", "Shape3"};
    for (int i = 0; i < 3; ++i) {
        const auto [x, y] = windowlayout::kHeadings[static_cast<std::size_t>(i)];
        NewHeading(pages.pages[0], headingNames[i], heading(i), {x, y});
        NewShape(pages.pages[1], shapeNames[i], ToQRect(windowlayout::kShapes[static_cast<std::size_t>(i)]));
    }

    // items[i] belongs to kPaletteItems[i], so one index serves both arrays.
    for (std::size_t i = 0; i < kPaletteItems.size(); ++i) {
        const PaletteItem& item = kPaletteItems[i];
        auto* image = new FlatImage(pages.pages[static_cast<std::size_t>(item.page)]);
        image->setObjectName(QLatin1String(item.name));
        PlaceAt(image, item.place);
        image->setPicture(item.picture);
        image->setCursor(ScreenCursor(kPaletteCursor));
        image->setFocusPolicy(Qt::ClickFocus);  // Tab goes by the window's own order
        pages.items[i] = image;
    }
    // The labels lie over their items, so they are made after them.
    for (int j = 0; j < kTimePresetCount; ++j) {
        // Preset j sits on the item numbered 5 + j and is named from 73 on: j = 0 pairs FlatImage5
        // with Label73, j = 8 pairs FlatImage13 with Label81. Renumbering items in kPaletteItems
        // breaks this lookup.
        const QWidget* item = FindPaletteControl(pages, kBasicPage, 5 + j, PaletteControl::FlatImage);
        pages.timeLabels[static_cast<std::size_t>(j)] =
            NewItemLabel(pages.pages[0], QStringLiteral("Label%1").arg(73 + j), DesignGeometry(item),
                         windowlayout::kTimeLabelDy, Qt::black);
    }
    const QWidget* repeatItem = FindPaletteControl(pages, kAdvancedPage, 23, PaletteControl::FlatImage);
    pages.repeatLabel = NewItemLabel(pages.pages[1], QStringLiteral("Label154"), DesignGeometry(repeatItem),
                                     windowlayout::kRepeatLabelDy, Qt::white);
    SyncPaletteLabels(pages, state);
    return pages;
}

QWidget* FindPaletteControl(const PalettePages& pages, int page, int number, PaletteControl control) {
    const QString name =
        (control == PaletteControl::FlatImage ? QStringLiteral("FlatImage") : QStringLiteral("Label")) +
        QString::number(number);
    for (QObject* child : pages.pages[static_cast<std::size_t>(page)]->children()) {
        // children() can also list objects that are not widgets, so the type test comes before the
        // cast. The whole name must match: number 2 does not find FlatImage23.
        if (child->isWidgetType() && child->objectName() == name) return static_cast<QWidget*>(child);
    }
    return nullptr;
}

// Needs the labels to exist already. A caption is written only when it differs, so repeated calls
// with an unchanged state leave the labels alone.
void SyncPaletteLabels(const PalettePages& pages, const EditorState& state) {
    for (int j = 0; j < kTimePresetCount; ++j) {
        QLabel* label = pages.timeLabels[static_cast<std::size_t>(j)];
        const QString caption = QString::fromStdString(state.timeLabels[static_cast<std::size_t>(j)].caption);
        if (label->text() != caption) label->setText(caption);
    }
    const QString count = QString::fromStdString(state.repeatLabel.caption);
    if (pages.repeatLabel->text() != count) pages.repeatLabel->setText(count);
}
