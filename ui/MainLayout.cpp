/*
 * Creates the controls of the main window's client area, colours them and lines the row titles up
 * with the grid. BuildMainLayout makes ClientArea first because the other controls hang under it,
 * and shares them through MainControls; Qt's parent links own the widgets. It ends with
 * ApplyMainColours, which needs the tabs, boxes and panel to exist. PlaceRowTitles runs later
 * still, as it reads the first cells of a finished grid.
 */
#include "ui/MainLayout.h"

#include <algorithm>

#include <QMainWindow>
#include <QStatusBar>

#include "model/windowlayout.h"
#include "model/windowwords.h"
#include "ui/GridView.h"
#include "ui/support/Fonts.h"
#include "ui/support/ZoomMap.h"
#include "ui/transfer/TransferPanel.h"
#include "ui/widgets/FlatImage.h"
#include "ui/widgets/FlatScrollbar.h"
#include "ui/widgets/FlatTab.h"
#include "ui/widgets/GridScrollBox.h"

namespace {

using namespace kerumina;

// What the grid's flat bar shows, for a screen reader: the first Step whose
// left edge is in view.
QString FirstStepShownWords(int position) {
    // Rounds up, so a Step cut off at the left edge does not count as shown. At position StepX(0)
    // the quotient is (kStepPitch - 1) / kStepPitch = 0, told as Step 1; one pixel further it is
    // 1, told as Step 2. The max keeps positions before the first Step at 0.
    const int step = std::max(0, (position - grid::StepX(0) + grid::kStepPitch - 1) / grid::kStepPitch);
    return QStringLiteral("ステップ %1 から表示").arg(step + 1);
}

// A plain child QWidget does not paint its Window colour unless autoFillBackground is on, so the
// two are set together.
void SetBackground(QWidget* widget, QColor colour) {
    QPalette colours = widget->palette();
    colours.setColor(QPalette::Window, colour);
    widget->setPalette(colours);
    widget->setAutoFillBackground(true);
}

QRect ToQRect(const Rect& r) { return {r.left, r.top, r.width, r.height}; }
QColor Colour(unsigned rgb) { return QColor::fromRgb(rgb); }

template <class Widget>
Widget* Named(Widget* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

}  // namespace

// NewItemLabel in PalettePages writes out the same 12 and bold for itself, so a change here has to
// be made there too.
QFont GridLabelFont() { return UiFont(12, true); }

void BuildMainLayout(QMainWindow* window, const EditorState& state, MainControls& c) {
    c.ClientArea = Named(new QWidget(window), "ClientArea");
    FixSizeAt(c.ClientArea, {windowlayout::kClientWidth, windowlayout::kClientHeight});
    window->setCentralWidget(c.ClientArea);
    // Where a refused drop or the end of a transfer is told for a few seconds.
    window->statusBar()->setObjectName(QStringLiteral("StatusBar"));
    window->statusBar()->setSizeGripEnabled(false);

    c.FlatPanel3 = new TransferPanel(state, c.ClientArea);

    c.FlatTab1 = Named(new FlatTab(state.paletteTabs, FlatTab::Side::Left, c.ClientArea), "FlatTab1");
    PlaceAt(c.FlatTab1, ToQRect(windowlayout::kPaletteTabs));
    c.FlatTab1->setTabWidth(windowlayout::kPaletteTabWidth);
    c.FlatTab1->setTabSpacing(windowlayout::kPaletteTabSpacing);
    c.FlatTab1->setTabFont(UiFont(14, true));
    c.palette = BuildPalettePages(c.FlatTab1, state);

    c.FlatTab2 = Named(new FlatTab(state.menuTabs, FlatTab::Side::Top, c.ClientArea), "FlatTab2");
    PlaceAt(c.FlatTab2, ToQRect(windowlayout::kMenuTabs));
    c.FlatTab2->setTabHeight(windowlayout::kMenuTabHeight);
    c.FlatTab2->setTabFont(UiFont(14));
    for (int m = 0; m < kMenuCount; ++m) {
        auto* box = new GridScrollBox(c.FlatTab2);
        box->setObjectName(QStringLiteral("ScrollBox%1").arg(m + 1));
        PlaceAt(box, ToQRect(windowlayout::kScrollBox));
        c.ScrollBoxes[static_cast<std::size_t>(m)] = box;
    }

    // The three row titles get no place or picture yet: their tops depend on the grid's cells, so
    // PlaceRowTitles sets both.
    c.FlatImage28 = Named(new FlatImage(c.ClientArea), "FlatImage28");
    c.FlatImage29 = Named(new FlatImage(c.ClientArea), "FlatImage29");
    c.FlatImage30 = Named(new FlatImage(c.ClientArea), "FlatImage30");

    // It lies over the bottom 17 pixels of the scroll boxes, in place of their own bar.
    c.FlatScrollbar1 =
        Named(new FlatScrollbar(QString::fromUtf8(windowwords::kGridScrollName), c.ClientArea), "FlatScrollbar1");
    // The bar is a child of ClientArea made after FlatTab2, so Qt stacks it above that control and
    // the scroll boxes inside it.
    PlaceAt(c.FlatScrollbar1, ToQRect(windowlayout::kGridScrollbar));
    c.FlatScrollbar1->setSingleStep(1);
    c.FlatScrollbar1->setPageStep(30);
    // Both key steps are multiples of the pitch. The page step relies on integer division dropping
    // the remainder: a box 500 wide with a pitch of 60 would give 8 * 60 = 480.
    c.FlatScrollbar1->setKeyStep(grid::kStepPitch);  // an arrow key moves the grid by a Step, as a wheel notch does
    // A page key moves it by the Steps that fit in the box.
    c.FlatScrollbar1->setKeyPageStep(grid::kBoxWidth / grid::kStepPitch * grid::kStepPitch);
    c.FlatScrollbar1->setDescriber([](int position) { return FirstStepShownWords(position); });

    // BuildGrid, in its order.
    c.FlatTab1->setTabHeight((DesignGeometry(c.FlatTab1).height() - c.FlatTab1->tabSpacing()) / 2);
    // Halving can drop a pixel, so the height is rebuilt from the tab height. With a spacing of 1,
    // a height of 100 gives tabs of 49 and stays 1 + 98 + 1 = 100, while 101 gives tabs of 50 and
    // becomes 102.
    const QRect palette = DesignGeometry(c.FlatTab1);
    PlaceAt(c.FlatTab1, QRect(palette.topLeft(), QSize(palette.width(), c.FlatTab1->tabSpacing() + 2 * c.FlatTab1->tabHeight() + 1)));
    ApplyMainColours(c);  // the scroll boxes' colours pass on to the grid areas
}

void ApplyMainColours(MainControls& c) {
    using namespace windowlayout;
    SetBackground(c.ClientArea, Colour(kClientColour));
    c.FlatTab1->setBackground(Colour(kPaletteColour));
    c.FlatTab1->setUnselectedColour(Colour(kPaletteTabColour));
    const QColor menuColours[] = {Colour(kMenuColours[0]), Colour(kMenuColours[1]), Colour(kMenuColours[2])};
    for (int m = 0; m < kMenuCount; ++m) {
        GridScrollBox* box = c.ScrollBoxes[static_cast<std::size_t>(m)];
        SetBackground(box, menuColours[m]);
        // A box may have no content widget yet; then only the box itself is coloured.
        if (QWidget* area = box->widget()) SetBackground(area, menuColours[m]);
    }
    c.FlatTab2->setBackground(Colour(kMenuTabsColour));
    c.FlatTab2->setUnselectedColour(Colour(kMenuTabColour));
    c.FlatTab2->setPositionColours({menuColours[0], menuColours[1], menuColours[2]});
    SetBackground(c.FlatPanel3, Colour(kTransferPanelColour));
}

void PlaceRowTitles(MainControls& c, const GridView& grid) {
    const FlatImage* marker = grid.menu(kMenuMain).markerCells[0];
    const FlatImage* action = grid.menu(kMenuMain).actionCells[0];
    const FlatImage* condition = grid.menu(kMenuMain).conditionCells[0];
    // From unscrolled scroll-box coordinates to the client area (the three boxes lie on one place).
    const GridScrollBox* box = c.ScrollBoxes[kMenuMain];
    // Adds the cell's top in its box, the box's top in FlatTab2 and that control's top in the
    // client area: 40, 30 and 10 would give 80.
    const auto clientY = [box](const QWidget* cell) {
        return DesignGeometry(box).y() + DesignGeometry(box->parentWidget()).y() + DesignGeometry(cell).y();
    };
    const struct {
        FlatImage* title;
        const FlatImage* cell;
        int height;
        Picture picture;
    } rows[] = {
        {c.FlatImage28, marker, windowlayout::kRowTitleHeights[0], Picture::RowTitleMainMarker},
        {c.FlatImage29, action, windowlayout::kRowTitleHeights[1], Picture::RowTitleMainAction},
        {c.FlatImage30, condition, windowlayout::kRowTitleHeights[2], Picture::RowTitleCondition},
    };
    for (const auto& row : rows) {
        PlaceAt(row.title, QRect(windowlayout::kRowTitleLeft, clientY(row.cell), windowlayout::kRowTitleWidth,
                                 row.height));
        row.title->setPicture(row.picture);
        // Has to follow setPicture, as it fits the title to the picture just set.
        row.title->fitToPicture();
    }
}
