/*
 * Creates the controls of the three menu grids, copies the editor state onto them, and turns mouse
 * and key events into signals that name a cell or Step. BuildGrid must run first, because the Sync
 * functions, ShowDropBoundary and gridPoint follow the pointers it stores in menus_. Cells report
 * presses and keys through the connections made in newCell; Step numbers report through
 * eventFilter, which also moves the focus frame. Nothing here changes the EditorState: it is only
 * read. Positions are handled in design units and pass through PlaceAt, DesignGeometry and
 * ToDesign.
 */
#include "ui/GridView.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVariant>

#include "model/geometry.h"
#include "ui/support/ZoomMap.h"
#include "ui/widgets/FlatImage.h"
#include "ui/widgets/GridScrollBox.h"
#include "ui/widgets/TntLabel.h"

namespace {

using namespace kerumina;

QRect ToQRect(const Rect& r) { return {r.left, r.top, r.width, r.height}; }

// The outline of the DropTarget: a 1-pixel red pen, a clear brush, and no
// say in the mouse, so a right press still reaches the cell below.
class TargetFrame : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // One design pixel wide, inside the cell's edge.
        const int pen = Zoomed(1);
        // Subtracting the shrunken rectangle leaves just the border, so the outline stays inside
        // the widget at any thickness. With a pen of 2 on a 40 x 40 frame, the inner 36 x 36 is
        // left unpainted.
        for (const QRect& band : QRegion(rect()).subtracted(QRegion(rect().adjusted(pen, pen, -pen, -pen))))
            painter.fillRect(band, Qt::red);
    }
};

// The keyboard focus of the shown menu's cells, drawn above every cell, the
// filler and the target frame, so even MarkerCell 25 under the filler shows it.
class FocusFrame : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        FlatImage::PaintFocusFrame(painter, rect());
    }
};

// The selected Steps, tinted; the cells stay readable through it.
class SelectionFrame : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0, 120, 215, 60));
        painter.setPen(QColor(0, 90, 180));
        // With a one-pixel pen drawRect reaches one pixel beyond the given width and height, so
        // the rectangle is shrunk by one to keep the right and bottom edges inside the widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

QRect CellRect(Row row, int index) { return ToQRect(grid::CellRect(row, index)); }

// Menu and index both count from 0 and are joined without a separator: prefix "KepImg1", menu 1,
// index 12 gives "KepImg1112". The names stay unambiguous while the menu number has one digit.
QString Name(const char* prefix, int menu, int index) {
    return QString::fromLatin1(prefix) + QString::number(menu) + QString::number(index);
}

}  // namespace

// The font must be given in pixels at its design size: BuildGrid passes its pixelSize() to
// SetDesignFont, and Qt returns -1 there for a font set in points. The height measured here goes
// into StepLabelRect.
GridView::GridView(const std::array<GridScrollBox*, kMenuCount>& scrollBoxes, const QFont& labelFont, QObject* parent)
    : QObject(parent), labelFont_(labelFont), labelHeight_(QFontMetrics(labelFont).height()) {
    for (int m = 0; m < kMenuCount; ++m) menus_[static_cast<std::size_t>(m)].scrollBox = scrollBoxes[static_cast<std::size_t>(m)];
}

// The menu's content widget must exist already, as it becomes the cell's parent; eventFilter later
// finds the menu by that parent. Menu, row and index are captured by value, so each signal carries
// the cell's address without a lookup.
FlatImage* GridView::newCell(int m, const char* prefix, int index, QRect rect, Picture picture, Row row) {
    GridMenu& menu = menus_[static_cast<std::size_t>(m)];
    auto* cell = new FlatImage(menu.content);
    cell->setObjectName(Name(prefix, m, index));
    PlaceAt(cell, rect);
    cell->setPicture(picture);
    // Keys reach a cell once it has the focus; Tab goes by the window's own order.
    cell->setFocusPolicy(Qt::ClickFocus);
    // The menu's shared focusFrame marks the focused cell instead, placed by eventFilter when the
    // cell gets FocusIn.
    cell->setShowsFocus(false);
    cell->installEventFilter(this);
    connect(cell, &FlatImage::keyPressed, this,
            [this, m, row, index](QKeyEvent* event) { emit cellKeyPressed(CellRef{m, row, index}, event); });
    connect(cell, &FlatImage::pressed, this, [this, m, row, index](Qt::MouseButton button, QPoint, QPoint global) {
        emit cellPressed(CellRef{m, row, index}, button, global);
    });
    return cell;
}

// The index is checked against the array size, not against the menu's own count. A Step that only
// a longer menu has lands on a slot that BuildGrid never filled, which is still null, so both
// cases give null.
FlatImage* GridView::cellWidget(const CellRef& cell) const {
    if (cell.menu < 0 || cell.menu >= kMenuCount || cell.index < 0) return nullptr;
    const GridMenu& menu = menus_[static_cast<std::size_t>(cell.menu)];
    const auto i = static_cast<std::size_t>(cell.index);
    switch (cell.row) {
    case Row::Marker: return i < menu.markerCells.size() ? menu.markerCells[i] : nullptr;
    case Row::Action: return i < menu.actionCells.size() ? menu.actionCells[i] : nullptr;
    case Row::Condition: break;
    }
    return i < menu.conditionCells.size() ? menu.conditionCells[i] : nullptr;
}

// The marker and Step counts of `state` decide how many controls are made. Sync loops to the
// counts of the state it is given, so these must not be larger than the ones used here, or it
// would follow null pointers.
void GridView::BuildGrid(const EditorState& state) {
    for (int m = 0; m < kMenuCount; ++m) {
        GridMenu& menu = menus_[static_cast<std::size_t>(m)];
        const RobotMenu& robotMenu = state.menus[static_cast<std::size_t>(m)];
        const int range = m == kMenuMain ? grid::MainMenuRange() : grid::SubMenuRange();
        menu.content = new QWidget;
        menu.content->setObjectName(menu.scrollBox->objectName() + QStringLiteral("Area"));
        // The area is at least kBoxWidth wide, even when the menu's range is shorter.
        FixSizeAt(menu.content, QSize(std::max(range, grid::kBoxWidth), grid::kBoxHeight));
        menu.content->setAutoFillBackground(true);
        menu.content->setPalette(menu.scrollBox->palette());

        for (int s = 0; s < robotMenu.markerCount; ++s) {
            FlatImage* marker = newCell(m, "KepImg1", s, CellRect(Row::Marker, s), Picture::EmptyMarker, Row::Marker);
            // The sub menus' MarkerCells exist but are never shown.
            marker->setVisible(m == kMenuMain);
            menu.markerCells[static_cast<std::size_t>(s)] = marker;
        }
        if (m == kMenuMain) {
            filler_ = new FlatImage(menu.content);
            filler_->setObjectName(QStringLiteral("FlatImage46"));
            PlaceAt(filler_, grid::MarkerFillerRect());
            filler_->setFill(QColor(201, 229, 253));
            filler_->raise();  // hides the 25th MarkerCell completely
        }
        for (int s = 0; s < robotMenu.stepCount; ++s) {
            const auto i = static_cast<std::size_t>(s);
            menu.actionCells[i] = newCell(m, "KepImg2", s, CellRect(Row::Action, s), Picture::EmptyCell, Row::Action);
            menu.conditionCells[i] =
                newCell(m, "KepImg3", s, CellRect(Row::Condition, s), Picture::EmptyCell, Row::Condition);

            auto* value = new TntLabel(menu.content);
            value->setObjectName(Name("KepLbl1", m, s));
            SetDesignFont(value, labelFont_.pixelSize(), labelFont_.bold());
            value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            PlaceAt(value, robotMenu.values[i].place);
            // Stays hidden until Sync finds the value marked visible in the state.
            value->hide();
            connect(value, &TntLabel::pressed, this, [this, m, s](Qt::MouseButton button, QPoint global) {
                emit valueLabelPressed(m, s, button, global);
            });
            menu.valueLabels[i] = value;

            auto* step = new QLabel(QString::number(s + 1), menu.content);
            step->setObjectName(Name("KepLbl2", m, s));
            SetDesignFont(step, labelFont_.pixelSize(), labelFont_.bold());
            step->setAlignment(Qt::AlignCenter);
            PlaceAt(step, grid::StepLabelRect(s, labelHeight_));
            // A Step is dragged to another place by its number.
            step->setCursor(Qt::OpenHandCursor);
            // A QLabel has no signal for a press, so the number carries its address as properties
            // for eventFilter. The Step counts from 0 here: the label showing "5" carries 4.
            step->setProperty("kerumina.menu", m);
            step->setProperty("kerumina.step", s);
            step->installEventFilter(this);
            menu.stepLabels[i] = step;
        }
        // Made after the cells, so its outline lies above them.
        menu.targetFrame = new TargetFrame(menu.content);
        menu.targetFrame->setObjectName(QStringLiteral("targetFrame%1").arg(m));
        menu.targetFrame->setAttribute(Qt::WA_TransparentForMouseEvents);
        menu.targetFrame->hide();
        menu.focusFrame = new FocusFrame(menu.content);
        menu.focusFrame->setObjectName(QStringLiteral("focusFrame%1").arg(m));
        menu.focusFrame->setAttribute(Qt::WA_TransparentForMouseEvents);
        menu.focusFrame->hide();
        menu.selectionFrame = new SelectionFrame(menu.content);
        menu.selectionFrame->setObjectName(QStringLiteral("selectionFrame%1").arg(m));
        // This frame covers whole Steps, so without the attribute it would take the clicks meant
        // for the selected cells.
        menu.selectionFrame->setAttribute(Qt::WA_TransparentForMouseEvents);
        menu.selectionFrame->hide();
        menu.boundaryLine = new QWidget(menu.content);
        menu.boundaryLine->setObjectName(QStringLiteral("boundaryLine%1").arg(m));
        menu.boundaryLine->setAttribute(Qt::WA_TransparentForMouseEvents);
        // A plain QWidget is enough for the line: Qt fills it with the palette's Window colour,
        // and without this flag a child widget would show its parent through.
        menu.boundaryLine->setAutoFillBackground(true);
        QPalette line = menu.boundaryLine->palette();
        line.setColor(QPalette::Window, QColor(0, 90, 180));
        menu.boundaryLine->setPalette(line);
        menu.boundaryLine->hide();

        // The area goes in with its children already made. Qt shows such children together with
        // their parent, while those added to a visible parent need their own show().
        menu.scrollBox->setWidget(menu.content);
    }
}

// Needs the controls from BuildGrid. Captions, places and visibility are compared first, so an
// unchanged label is not laid out or repainted again.
void GridView::Sync(const EditorState& state) {
    for (int m = 0; m < kMenuCount; ++m) {
        GridMenu& menu = menus_[static_cast<std::size_t>(m)];
        const RobotMenu& robotMenu = state.menus[static_cast<std::size_t>(m)];
        for (int s = 0; s < robotMenu.markerCount; ++s)
            menu.markerCells[static_cast<std::size_t>(s)]->setPicture(robotMenu.markers[static_cast<std::size_t>(s)].picture);
        for (int s = 0; s < robotMenu.stepCount; ++s) {
            const auto i = static_cast<std::size_t>(s);
            menu.actionCells[i]->setPicture(robotMenu.actions[i].picture);
            menu.conditionCells[i]->setPicture(robotMenu.conditions[i].picture);
            const ValueLabel& value = robotMenu.values[i];
            TntLabel* label = menu.valueLabels[i];
            const QString caption = QString::fromStdString(value.caption);
            if (label->text() != caption) label->setText(caption);
            const QRect place = ToQRect(value.place);
            if (DesignGeometry(label) != place) PlaceAt(label, place);
            // isVisibleTo asks whether the label would show if the area did. isVisible() would be
            // false for every label while the area is off screen, and would wrongly report a
            // difference.
            if (label->isVisibleTo(menu.content) != value.visible) label->setVisible(value.visible);
        }
    }
    SyncTargetFrames(state.dropTarget);
    SyncSelection(state.view.selection);
}

// A selection belongs to one menu, so the frames of the others are hidden, and all of them when it
// is not valid.
void GridView::SyncSelection(const StepSelection& selection) {
    for (int m = 0; m < kMenuCount; ++m) {
        QWidget* frame = menus_[static_cast<std::size_t>(m)].selectionFrame;
        if (!selection.valid() || selection.menu != m) {
            frame->hide();
            continue;
        }
        const Rect first = grid::MarkerCellRect(selection.first());
        const Rect last = grid::ConditionCellRect(selection.last());
        // The frame runs from the marker row to the condition row with a margin of 2 units all
        // round. With a first left of 100 and a last right of 220, it starts at 98 and is 124
        // wide, ending at 222.
        const QRect place(first.left - 2, first.top - 2, last.right() - first.left + 4, last.bottom() - first.top + 4);
        // isHidden() tells whether the frame itself was hidden, even while its menu is off screen.
        // A frame already in place also keeps its stacking order.
        if (!frame->isHidden() && DesignGeometry(frame) == place) continue;
        PlaceAt(frame, place);
        frame->show();
        // Over the cells, under the target and focus frames.
        frame->raise();
        // raise() puts a widget above all its siblings, so the order of the three calls sets the
        // stack, with the focus frame on top.
        menus_[static_cast<std::size_t>(m)].targetFrame->raise();
        menus_[static_cast<std::size_t>(m)].focusFrame->raise();
    }
}

// Visits every menu, so a line left in another menu disappears when the boundary moves to this
// one; a negative boundary hides them all, whatever the menu.
void GridView::ShowDropBoundary(int menu, int boundary) {
    for (int m = 0; m < kMenuCount; ++m) {
        QWidget* line = menus_[static_cast<std::size_t>(m)].boundaryLine;
        if (m != menu || boundary < 0) {
            line->hide();
            continue;
        }
        // Between the Step in front and the one behind, over the MarkerCell's middle.
        const int x = grid::MarkerCellRect(boundary).left + grid::kMarkerWidth / 2 - 2;
        // The line is 4 units wide and x lies 2 left of the marker's middle, which centres it: a
        // middle of 110 gives 108 to 112.
        PlaceAt(line, QRect(x, grid::kMarkerTop, 4, grid::ConditionCellRect(0).bottom() - grid::kMarkerTop));
        line->show();
        line->raise();
    }
}

// In design units, as the core's rules take it.
QPoint GridView::gridPoint(int menu, QWidget* from, QPoint pos) const {
    // Mapping to the content rather than to the scroll box's visible part takes the scroll offset
    // into account. `from` must lie inside that content, as mapTo requires; `pos` may lie outside
    // `from`, as it does during a drag.
    return ToDesign(from->mapTo(menus_[static_cast<std::size_t>(menu)].content, pos));
}

void GridView::SyncTargetFrames(const DropTarget& target) {
    // Two targets that are not valid count as the same, whatever their other fields hold.
    const bool same = target.valid() == shownTarget_.valid() &&
                      (!target.valid() || (target.menu == shownTarget_.menu && target.step == shownTarget_.step &&
                                           target.row == shownTarget_.row));
    if (same) return;
    for (int m = 0; m < kMenuCount; ++m) {
        QWidget* frame = menus_[static_cast<std::size_t>(m)].targetFrame;
        if (target.valid() && target.menu == m) {
            PlaceAt(frame, CellRect(target.row, target.step));
            frame->show();
        } else {
            frame->hide();
        }
    }
    // Frames and shownTarget_ must change together, since the next call returns early on this
    // value alone.
    shownTarget_ = target;
}

// The focus frame follows the focus over the cells; a Step number's mouse
// events are a drag of its Step.
bool GridView::eventFilter(QObject* watched, QEvent* event) {
    // Only Step numbers carry this property; on a cell it is an invalid QVariant and the focus
    // part below applies. Testing isValid() rather than the value keeps Step 0 working.
    if (const QVariant step = watched->property("kerumina.step"); step.isValid()) {
        const int m = watched->property("kerumina.menu").toInt();
        auto* label = static_cast<QWidget*>(watched);
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);  // only once the type says it is one
        switch (type) {
        case QEvent::MouseButtonPress:
            if (mouse->button() != Qt::LeftButton) return false;
            emit stepNumberPressed(m, step.toInt(), mouse->globalPosition().toPoint());
            // Returning true ends the press here. A plain QLabel would ignore it, and Qt would
            // offer it to the parent.
            return true;
        case QEvent::MouseMove:
            // A move has no button() of its own, so the held buttons are asked; a drag with only
            // the right button is left alone.
            if (!(mouse->buttons() & Qt::LeftButton)) return false;
            // Qt keeps sending the moves to the label where the press began, so the position is
            // relative to that label and may be negative. At 100% zoom, a label at 300 with a
            // position of -120 gives 180.
            emit stepNumberMoved(m, gridPoint(m, label, mouse->position().toPoint()).x(),
                                 mouse->globalPosition().toPoint());
            return true;
        case QEvent::MouseButtonRelease:
            // Here button() is the one let go, so releasing the right button during a left drag
            // does not end the drag.
            if (mouse->button() != Qt::LeftButton) return false;
            emit stepNumberReleased(m, gridPoint(m, label, mouse->position().toPoint()).x(), mouse->modifiers());
            return true;
        default:
            return false;
        }
    }
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut) return false;
    auto* cell = static_cast<QWidget*>(watched);
    for (GridMenu& menu : menus_) {
        if (menu.content != cell->parentWidget()) continue;
        // Qt sends FocusOut to the old cell before FocusIn to the new one, so a move within a menu
        // hides the frame and then shows it at the new place.
        if (event->type() == QEvent::FocusIn) {
            PlaceAt(menu.focusFrame, DesignGeometry(cell));
            menu.focusFrame->raise();
            menu.focusFrame->show();
        } else {
            menu.focusFrame->hide();
        }
    }
    // The cell still receives its own focus event.
    return false;
}
