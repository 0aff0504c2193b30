#pragma once
// The grid controls of the three RobotMenus, each in its own scroll box:
// MarkerCells, StepLabels, ActionCells, ConditionCells, ValueLabels and the
// red target frame. Built once; Sync() shows the state and touches only
// what changed.

#include <QFont>
#include <QKeyEvent>
#include <QObject>
#include <QPoint>
#include <array>

#include "model/editorstate.h"

class FlatImage;
class GridScrollBox;
class QLabel;
class QWidget;
class TntLabel;

// The grid control table of one RobotMenu; slots a sub menu does not fill stay null.
struct GridMenu {
    GridScrollBox* scrollBox = nullptr;
    QWidget* content = nullptr;  // the scrolled area holding the cells
    std::array<FlatImage*, kerumina::kMaxMarkers> markerCells{};
    std::array<QLabel*, kerumina::kMaxSteps> stepLabels{};
    std::array<FlatImage*, kerumina::kMaxSteps> actionCells{};
    std::array<FlatImage*, kerumina::kMaxSteps> conditionCells{};
    std::array<TntLabel*, kerumina::kMaxSteps> valueLabels{};
    QWidget* targetFrame = nullptr;
    QWidget* focusFrame = nullptr;      // where the keyboard focus is
    QWidget* selectionFrame = nullptr;  // over the selected Steps
    QWidget* boundaryLine = nullptr;    // where a Step dragged by its number would go
};

class GridView : public QObject {
    Q_OBJECT
public:
    // scrollBoxes are ScrollBox1..3, already placed; labelHeight is one line of labelFont.
    GridView(const std::array<GridScrollBox*, kerumina::kMenuCount>& scrollBoxes, const QFont& labelFont,
             QObject* parent = nullptr);

    // BuildGrid: every control of the three RobotMenus, named prefix + menu + step.
    void BuildGrid(const kerumina::EditorState& state);
    const GridMenu& menu(int m) const { return menus_[static_cast<std::size_t>(m)]; }
    FlatImage* filler() const { return filler_; }  // FlatImage46
    // The control of a cell, or null when the menu has no such cell.
    FlatImage* cellWidget(const kerumina::CellRef& cell) const;

    // Cells, pictures and ValueLabels of every menu, then the target frames.
    void Sync(const kerumina::EditorState& state);
    // Only the frames: shown at the DropTarget cell, moved only when it changes.
    void SyncTargetFrames(const kerumina::DropTarget& target);
    // The selected Steps drawn highlighted.
    void SyncSelection(const kerumina::StepSelection& selection);
    // The line in front of Step `boundary` of a menu while a Step is dragged
    // by its number; -1 hides it.
    void ShowDropBoundary(int menu, int boundary);
    // A point of a StepLabel in its menu's unscrolled grid coordinates.
    QPoint gridPoint(int menu, QWidget* from, QPoint pos) const;

signals:
    void cellPressed(kerumina::CellRef cell, Qt::MouseButton button, QPoint globalPos);
    void valueLabelPressed(int menu, int step, Qt::MouseButton button, QPoint globalPos);
    // A key on the focused cell; accept the event to keep it.
    void cellKeyPressed(kerumina::CellRef cell, QKeyEvent* event);
    // The left button on a Step number, its moves (x in the menu's grid
    // coordinates) and its release: a Step dragged to another place.
    void stepNumberPressed(int menu, int step, QPoint globalPos);
    void stepNumberMoved(int menu, int x, QPoint globalPos);
    void stepNumberReleased(int menu, int x, Qt::KeyboardModifiers modifiers);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FlatImage* newCell(int menu, const char* prefix, int index, QRect rect, kerumina::Picture picture, kerumina::Row row);

    std::array<GridMenu, kerumina::kMenuCount> menus_{};
    FlatImage* filler_ = nullptr;
    QFont labelFont_;
    int labelHeight_ = 0;
    kerumina::DropTarget shownTarget_;  // the target the frames show
};
