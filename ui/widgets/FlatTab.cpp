/*
 * Shows the tabs of a strip it does not own and turns clicks and keys into selections. Mouse and
 * keyboard both end in pressTab, which drops requests that lead nowhere and passes the rest to
 * setTabIndex; that runs the owner's selector, then tells screen readers and repaints from
 * whatever the strip now holds. Two numberings are in play: a tab's index among all tabs and its
 * position among the shown ones, with tabAtShownPosition leading from the second to the first.
 * Painting and hit testing share tabRect, so a tab is clicked where it is drawn.
 */
#include "ui/widgets/FlatTab.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include "model/keymap.h"
#include "ui/widgets/FlatImage.h"
#include "ui/widgets/FlatTabAccessible.h"
#include "ui/support/ZoomMap.h"

// The strip is kept by reference, not copied, so it has to outlive the control.
FlatTab::FlatTab(const kerumina::TabStrip& strip, Side side, QWidget* parent)
    : QWidget(parent), strip_(strip), side_(side), tabFont_(font()) {
    // A function-local static runs its initialiser once, so the first FlatTab installs the factory
    // and later ones do not add it again. The comma only gives the static a value to hold.
    static const bool readersKnowTabs = (QAccessible::installFactory(FlatTabAccessible::Create), true);
    Q_UNUSED(readersKnowTabs);
}

void FlatTab::setTabIndex(int index) {
    // The index goes to the selector unchecked; range checks are in pressTab. Without a selector
    // the strip stays as it is.
    if (selector_) selector_(index);
    announceChanges();
    update();
}

void FlatTab::pressTab(int shownPosition) {
    // A gate that was never set counts as open.
    if (pressGate_ && !pressGate_()) return;
    if (shownPosition < 0 || shownPosition >= strip_.shownCount() || shownPosition == strip_.selection()) return;
    setTabIndex(shownPosition);
}

QString FlatTab::shownCaption(int tab) const { return QString::fromStdString(strip_.spokenCaption(tab)); }

// Works by comparing the strip with what was last announced, so calling it when nothing changed
// sends nothing. Tabs are remembered by their index among all tabs: of four tabs with tab 1
// hidden, the list is 0, 2, 3.
void FlatTab::announceChanges() {
    std::vector<int> shown;
    for (int tab = 0; tab < strip_.count(); ++tab)
        if (!strip_.isHidden(tab)) shown.push_back(tab);
    const int selected = strip_.absoluteTabIndex();
    const bool reordered = shown != announcedTabs_;
    if (!reordered && selected == announcedSelection_) return;
    const int previous = announcedSelection_;
    // Stored before any event goes out, so a call that comes back in during the announcements
    // finds nothing new to tell.
    announcedTabs_ = std::move(shown);
    announcedSelection_ = selected;
    if (reordered) {
        QAccessibleEvent event(this, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&event);
    }
    // The tab selected before, where it still shows, is told it no longer is.
    if (previous != selected && previous >= 0 && previous < strip_.count() && !strip_.isHidden(previous)) {
        QAccessibleEvent deselected(this, QAccessible::SelectionRemove);
        // Child numbers are shown positions, while previous is an index among all tabs, hence the
        // conversion.
        deselected.setChild(strip_.shownPosition(previous));
        QAccessible::updateAccessibility(&deselected);
    }
    // The selection may point past the shown tabs: then no tab is current.
    const int position = strip_.selection();
    if (position >= strip_.shownCount()) return;
    if (hasFocus()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(position);
        QAccessible::updateAccessibility(&focus);
    }
    QAccessibleEvent selection(this, QAccessible::Selection);
    selection.setChild(position);
    QAccessible::updateAccessibility(&selection);
}

QFont FlatTab::shownFont() const {
    QFont font = tabFont_;
    // pixelSize() is -1 for a font set in points; such a font is left at its own size.
    if (font.pixelSize() > 0) font.setPixelSize(Zoomed(font.pixelSize()));
    return font;
}

// Measured with the already zoomed font, so callers must not zoom the result again.
int FlatTab::tabLength(int tab) const {
    const QFontMetrics metrics(shownFont());
    return metrics.horizontalAdvance(QString::fromStdString(strip_.caption(tab))) + 16;
}

int FlatTab::tabAtShownPosition(int shownPosition) const {
    for (int tab = 0, shown = 0; tab < strip_.count(); ++tab) {
        if (strip_.isHidden(tab)) continue;
        // Counts shown tabs only: with tab 1 of four hidden, position 1 gives tab 2. A negative
        // position never matches and ends in -1.
        if (shown++ == shownPosition) return tab;
    }
    return -1;
}

QRect FlatTab::tabRect(int shownPosition) const {
    // Left tabs start one spacing down, so two of them fill spacing + 2 x height + 1.
    // Design units for the left tabs' edges, so they fill the zoomed control as they fill the design.
    int offset = side_ == Side::Left ? spacing_ : 0;
    for (int tab = 0, shown = 0; tab < strip_.count(); ++tab) {
        if (strip_.isHidden(tab)) continue;
        if (side_ == Side::Left) {
            // Left tabs add up in design units and are zoomed once, here. With the default sizes
            // position 0 starts at y 1 and position 1 at 1 + 20 + 1 = 22.
            if (shown == shownPosition) return Zoomed(QRect(0, offset, tabWidth_, tabHeight_));
            offset += tabHeight_ + spacing_;
            ++shown;
            continue;
        }
        const int length = tabLength(tab);
        if (shown == shownPosition) return QRect(offset, 0, length, Zoomed(tabHeight_));
        // For top tabs the offset is already in zoomed pixels, because the length is; only the
        // spacing still needs zooming.
        offset += length + Zoomed(spacing_);
        ++shown;
    }
    // A null rectangle stands for "no such tab"; paintEvent tests for it.
    return {};
}

QRect FlatTab::clientRect() const {
    const int tabWidth = Zoomed(tabWidth_);
    const int tabHeight = Zoomed(tabHeight_);
    return side_ == Side::Left ? QRect(tabWidth, 0, width() - tabWidth, height())
                               : QRect(0, tabHeight, width(), height() - tabHeight);
}

QColor FlatTab::tabFill(int shownPosition, bool selected) const {
    // Once position colours are set, selection no longer affects the fill. With two colours and
    // three shown tabs, the third takes the unselected colour.
    if (!positionColours_.empty()) {
        const auto i = static_cast<std::size_t>(shownPosition);
        return i < positionColours_.size() ? positionColours_[i] : unselected_;
    }
    return selected ? background_ : unselected_;
}

void FlatTab::drawCaption(QPainter& painter, const QRect& rect, int tab, bool selected) const {
    painter.setPen(selected ? Qt::red : Qt::black);
    const QString caption = QString::fromStdString(strip_.caption(tab));
    if (side_ == Side::Top) {
        painter.drawText(rect, Qt::AlignCenter, caption);
        return;
    }
    // One piece a line, the lines stacked and centred in the tab.
    const QStringList pieces = caption.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QFontMetrics metrics(shownFont());
    const int lineHeight = metrics.height();
    // Three pieces of line height 16 in a rectangle 58 high start (58 - 48) / 2 = 5 below its top.
    // If the lines are taller than the rectangle the difference is negative and they start above
    // it.
    int y = rect.top() + (rect.height() - lineHeight * static_cast<int>(pieces.size())) / 2;
    for (const QString& piece : pieces) {
        painter.drawText(QRect(rect.left(), y, rect.width(), lineHeight), Qt::AlignCenter, piece);
        y += lineHeight;
    }
}

void FlatTab::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), background_);
    painter.setFont(shownFont());
    const QRect client = clientRect();
    const int selected = strip_.selection();
    for (int shown = 0; shown < strip_.shownCount(); ++shown) {
        const QRect tab = tabRect(shown);
        const bool isSelected = shown == selected;
        painter.fillRect(tab, tabFill(shown, isSelected));
        painter.setPen(Qt::black);
        // drawRect with a one pixel pen reaches one pixel past the rectangle's width and height,
        // so it is shrunk to keep the outline inside the tab.
        painter.drawRect(tab.adjusted(0, 0, -1, -1));
        drawCaption(painter, tab.adjusted(1, 1, -1, -1), tabAtShownPosition(shown), isSelected);
    }
    painter.setPen(Qt::black);
    painter.drawRect(client.adjusted(0, 0, -1, -1));
    // The selected tab opens into the page: no border line between them.
    const QRect open = tabRect(selected);
    if (hasFocus() && !open.isNull()) FlatImage::PaintFocusFrame(painter, open);
    if (!open.isNull()) {
        // Goes over the client border, so it must come after it. The tab's own fill is used
        // because position colours can differ from the background.
        painter.setPen(tabFill(selected, true));
        if (side_ == Side::Left)
            painter.drawLine(client.left(), open.top() + 1, client.left(), open.bottom() - 1);
        else
            painter.drawLine(open.left() + 1, client.top(), open.right() - 1, client.top());
    }
}

void FlatTab::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    for (int shown = 0; shown < strip_.shownCount(); ++shown) {
        // A press between two tabs or in the client area matches no rectangle and changes nothing.
        if (tabRect(shown).contains(event->position().toPoint())) {
            pressTab(shown);
            return;
        }
    }
}

void FlatTab::keyPressEvent(QKeyEvent* event) {
    // Keys its pages or the grid inside did not take pass through it untouched.
    if (!hasFocus() || (event->modifiers() & ~Qt::KeypadModifier)) {
        event->ignore();
        return;
    }
    using kerumina::NavKey;
    NavKey key = NavKey::Left;
    switch (event->key()) {
    case Qt::Key_Left:
        key = NavKey::Left;
        break;
    case Qt::Key_Up:
        key = NavKey::Up;
        break;
    case Qt::Key_Right:
        key = NavKey::Right;
        break;
    case Qt::Key_Down:
        key = NavKey::Down;
        break;
    case Qt::Key_Home:
        key = NavKey::Home;
        break;
    case Qt::Key_End:
        key = NavKey::End;
        break;
    default:
        event->ignore();
        return;
    }
    // Only a shown tab other than the selected one, as a click would choose.
    pressTab(kerumina::TabAfterKey(strip_, key));
}

void FlatTab::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // A reader names the current tab, not only the list: told once Qt has
    // told the list itself of the focus, so the tab is the last word.
    QTimer::singleShot(0, this, [this] {
        // Checked again because the focus or the strip may have changed before the timer fired.
        if (!hasFocus() || strip_.selection() >= strip_.shownCount()) return;
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(strip_.selection());
        QAccessible::updateAccessibility(&focus);
    });
    update();
}

void FlatTab::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}
