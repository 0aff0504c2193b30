#include "ui/GridView.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>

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

QRect CellRect(Row row, int index) { return ToQRect(grid::CellRect(row, index)); }

QString Name(const char* prefix, int menu, int index) {
    return QString::fromLatin1(prefix) + QString::number(menu) + QString::number(index);
}

}  // namespace

GridView::GridView(const std::array<GridScrollBox*, kMenuCount>& scrollBoxes, const QFont& labelFont, QObject* parent)
    : QObject(parent), labelFont_(labelFont), labelHeight_(QFontMetrics(labelFont).height()) {
    for (int m = 0; m < kMenuCount; ++m) menus_[static_cast<std::size_t>(m)].scrollBox = scrollBoxes[static_cast<std::size_t>(m)];
}

FlatImage* GridView::newCell(int m, const char* prefix, int index, QRect rect, Picture picture, Row row) {
    GridMenu& menu = menus_[static_cast<std::size_t>(m)];
    auto* cell = new FlatImage(menu.content);
    cell->setObjectName(Name(prefix, m, index));
    PlaceAt(cell, rect);
    cell->setPicture(picture);
    // Keys reach a cell once it has the focus; Tab goes by the window's own order.
    cell->setFocusPolicy(Qt::ClickFocus);
    cell->setShowsFocus(false);
    cell->installEventFilter(this);
    connect(cell, &FlatImage::keyPressed, this,
            [this, m, row, index](QKeyEvent* event) { emit cellKeyPressed(CellRef{m, row, index}, event); });
    connect(cell, &FlatImage::pressed, this, [this, m, row, index](Qt::MouseButton button, QPoint, QPoint global) {
        emit cellPressed(CellRef{m, row, index}, button, global);
    });
    return cell;
}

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

void GridView::BuildGrid(const EditorState& state) {
    for (int m = 0; m < kMenuCount; ++m) {
        GridMenu& menu = menus_[static_cast<std::size_t>(m)];
        const RobotMenu& robotMenu = state.menus[static_cast<std::size_t>(m)];
        const int range = m == kMenuMain ? grid::MainMenuRange() : grid::SubMenuRange();
        menu.content = new QWidget;
        menu.content->setObjectName(menu.scrollBox->objectName() + QStringLiteral("Area"));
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

        menu.scrollBox->setWidget(menu.content);
    }
}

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
            if (label->isVisibleTo(menu.content) != value.visible) label->setVisible(value.visible);
        }
    }
    SyncTargetFrames(state.dropTarget);
}

void GridView::SyncTargetFrames(const DropTarget& target) {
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
    shownTarget_ = target;
}

// The focus frame follows the focus over the cells.
bool GridView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut) return false;
    auto* cell = static_cast<QWidget*>(watched);
    for (GridMenu& menu : menus_) {
        if (menu.content != cell->parentWidget()) continue;
        if (event->type() == QEvent::FocusIn) {
            PlaceAt(menu.focusFrame, DesignGeometry(cell));
            menu.focusFrame->raise();
            menu.focusFrame->show();
        } else {
            menu.focusFrame->hide();
        }
    }
    return false;
}
