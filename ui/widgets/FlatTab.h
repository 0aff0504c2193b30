#pragma once
// The editor's own tab control: it shows a kerumina::TabStrip, whose hidden
// tabs take no place and cannot be clicked; the shown tabs are drawn one
// after another. Tabs sit on the left edge (captions written vertically, one
// space-separated piece a line) or on top. The pages are ordinary child
// widgets placed in the client area by the owner.

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "model/tabstrip.h"

class FlatTab : public QWidget {
    Q_OBJECT
public:
    enum class Side { Left, Top };
    // Sets a selection: the owner's rule stores it in the strip the control shows.
    using Selector = std::function<void(int shownPosition)>;
    // Whether the owner takes presses now (its window may be busy).
    using PressGate = std::function<bool()>;

    // The control shows `strip`, which belongs to its owner: a selection goes
    // through the owner's selector, which changes the strip.
    FlatTab(const kerumina::TabStrip& strip, Side side, QWidget* parent = nullptr);

    // Runs the selector (also when the value is unchanged) and repaints.
    void setTabIndex(int index);
    int tabIndex() const { return strip_.selection(); }
    int absoluteTabIndex() const { return strip_.absoluteTabIndex(); }
    void setSelector(Selector selector) { selector_ = std::move(selector); }
    void setPressGate(PressGate gate) { pressGate_ = std::move(gate); }

    // What a click on the tab at a shown position does, also for the keys and
    // screen readers: selects it unless it is the selected one, there is no
    // such tab or the gate is closed.
    void pressTab(int shownPosition);

    const kerumina::TabStrip& strip() const { return strip_; }
    // The tab (among all) at a shown position, or -1 when there is none.
    int tabAtShownPosition(int shownPosition) const;
    // A caption as the tab shows it: on the left edge its pieces stand one
    // below the other and read as one word.
    QString shownCaption(int tab) const;
    // Tells screen readers what changed in the strip since they were last
    // told (the selection, the shown tabs), as Qt's own tab bar does. The
    // owner calls it after changing the strip behind the control's back.
    void announceChanges();

    // Appearance, in design units: shown at the window's zoom.
    void setTabWidth(int width) { tabWidth_ = width; update(); }
    void setTabHeight(int height) { tabHeight_ = height; update(); }
    int tabHeight() const { return tabHeight_; }
    void setTabSpacing(int spacing) { spacing_ = spacing; update(); }
    int tabSpacing() const { return spacing_; }
    void setBackground(QColor colour) { background_ = colour; update(); }
    void setUnselectedColour(QColor colour) { unselected_ = colour; update(); }
    // Fill of the tab at each shown position (top tabs); empty uses the two colours above.
    void setPositionColours(std::vector<QColor> colours) { positionColours_ = std::move(colours); update(); }
    void setTabFont(const QFont& font) { tabFont_ = font; update(); }

    // The rectangle of the tab at a shown position (empty when there is none).
    QRect tabRect(int shownPosition) const;
    // The area beside (or below) the tabs where the pages lie.
    QRect clientRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // With the focus, the arrows select the previous/next shown tab, Home/End the first/last.
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int tabLength(int tab) const;  // width of a top tab from its caption, at the zoom
    QFont shownFont() const;       // the tab font at the zoom
    QColor tabFill(int shownPosition, bool selected) const;
    void drawCaption(QPainter& painter, const QRect& rect, int tab, bool selected) const;

    const kerumina::TabStrip& strip_;
    Side side_;
    Selector selector_;
    PressGate pressGate_;
    // What screen readers were last told: the shown tabs and the selected one.
    std::vector<int> announcedTabs_;
    int announcedSelection_ = -1;
    int tabWidth_ = 30;
    int tabHeight_ = 20;
    int spacing_ = 1;
    QColor background_{Qt::white};
    QColor unselected_{Qt::lightGray};
    std::vector<QColor> positionColours_;
    QFont tabFont_;
};
