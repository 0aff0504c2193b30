// The main window's zoom: the menu commands, Ctrl + wheel, maximize, and
// showing every control again at the new zoom.
#include <QApplication>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QWheelEvent>
#include <QWindowStateChangeEvent>

#include "ui/MainFrm.h"
#include "ui/document/DocumentFile.h"
#include "ui/support/ZoomMap.h"
#include "ui/windows/HelpFrm.h"

using namespace kerumina;

namespace {

// The application's own font (Qt's dialogs, the menus, tool tips) as it was at the design's size.
const QFont& DesignApplicationFont() {
    static const QFont font = QApplication::font();
    return font;
}

QFont ZoomedApplicationFont(Zoom zoom) {
    QFont font = DesignApplicationFont();
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * zoom.percent / 100.0);
    else if (font.pixelSize() > 0)
        font.setPixelSize(kerumina::Zoomed(font.pixelSize(), zoom));
    return font;
}

}  // namespace

void TFrmMain::ZoomTo(Zoom zoom) {
    Run([&] { return session_.setZoom(zoom); });
    document_->noteZoom(state().view.zoom.percent);
}

Zoom TFrmMain::ZoomThatFitsScreen(Zoom wanted) const {
    const QScreen* shownOn = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!shownOn) return wanted;
    const QRect available = shownOn->availableGeometry();
    // The frame the window manager adds does not grow with the zoom. The menu
    // and status bars do, with the application's font: they are counted as
    // growing with the client area (their margins, which do not, make that
    // a little more than they take, never less).
    const QSize frame = frameGeometry().size() - geometry().size();
    const int bars =
        menuBar()->sizeHint().height() + (statusBar()->isVisibleTo(this) ? statusBar()->sizeHint().height() : 0);
    const int designBars = (bars * kZoomDesignPercent + shownZoom_.percent - 1) / shownZoom_.percent;
    return ZoomThatFits(wanted, 901, 507 + designBars, available.width() - frame.width(),
                        available.height() - frame.height());
}

void TFrmMain::ShowZoom(Zoom zoom) {
    SetUiZoom(zoom);
    shownZoom_ = zoom;
    DesignApplicationFont();  // taken before the first change
    QApplication::setFont(ZoomedApplicationFont(zoom));
    ApplyZoom(this);
    if (auto* help = findChild<TFrmHelp*>(QStringLiteral("TFrmHelp"), Qt::FindDirectChildrenOnly)) help->ShowZoom();
    for (QWidget* widget : findChildren<QWidget*>()) widget->update();
    if (isMaximized() || isFullScreen()) return;
    layout()->activate();
    resize(minimumSizeHint());
    KeepOnScreen();
}

// A window grown past the screen's right or bottom edge moves back as far as
// its left and top edges allow, so the grown part shows.
void TFrmMain::KeepOnScreen() {
    const QScreen* shownOn = screen();
    if (!shownOn || !isVisible()) return;
    const QRect available = shownOn->availableGeometry();
    QRect frame = frameGeometry();
    frame.setSize(frame.size() - geometry().size() + size());  // the size just asked for
    const int dx = std::max(available.left() - frame.left(), std::min(0, available.right() - frame.right()));
    const int dy = std::max(available.top() - frame.top(), std::min(0, available.bottom() - frame.bottom()));
    if (dx != 0 || dy != 0) move(pos() + QPoint(dx, dy));
}

void TFrmMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    const bool was = change->oldState() & Qt::WindowMaximized;
    if (isMaximized() && !was) {
        zoomBeforeMaximized_ = state().view.zoom;
        Run([this] { return session_.setZoom(ZoomThatFitsScreen(Zoom{kZoomSteps.back()})); });
    } else if (!isMaximized() && was && zoomBeforeMaximized_) {
        const Zoom before = *zoomBeforeMaximized_;
        zoomBeforeMaximized_.reset();
        Run([&] { return session_.setZoom(before); });
    }
}

bool TFrmMain::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Wheel || !watched->isWidgetType()) return false;
    auto* wheel = static_cast<QWheelEvent*>(event);
    if (!(wheel->modifiers() & Qt::ControlModifier) || static_cast<QWidget*>(watched)->window() != this) return false;
    // Once per turn: the filter sees the event at each widget it passes.
    if (wheel->angleDelta().y() > 0) ZoomTo(NextZoom(state().view.zoom));
    if (wheel->angleDelta().y() < 0) ZoomTo(PreviousZoom(state().view.zoom));
    wheel->accept();
    return true;
}
