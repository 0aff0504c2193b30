#pragma once
// The common body of the time and repeat count dialogs: a frameless 298 x 298
// window with three black digit panels, a plus and a minus button on each, and
// OK / Cancel. The digits obey kerumina::DigitWheel.

#include <array>

#include <QDialog>
#include <QFrame>
#include <QPoint>
#include <QString>

#include "model/digitwheel.h"
#include "ui/support/Fonts.h"

class QAbstractButton;
class QLabel;

// Everything the two dialogs lay out differently.
struct DigitDialogLayout {
    int minimum = 1;
    int maximum = 255;
    int titleWidth = 281;
    std::array<int, 3> panelX{};
    int panelY = 0;
    std::array<const char*, 3> panelNames{};
    std::array<const char*, 6> digitButtonNames{};  // plus, minus of each panel, left to right
    std::array<QString, 3> digitWords;               // what a screen reader calls each digit: "10 秒の位"
    bool tenths = false;                             // the value counts tenths of a second, not times
    QString unitText;
    QPoint unitPos;
    int unitPixelSize = 15;
    bool decimalPoint = false;
    const char* okName = "";
    const char* cancelName = "";
    int buttonsY = 0;
};

// A black panel that shows one digit as its caption, with its two buttons inside.
class DigitPanel : public QFrame {
    Q_OBJECT
public:
    explicit DigitPanel(QWidget* parent);
    QString caption() const;
    void setCaption(const QString& text);
    void setCurrent(bool current);  // the digit whose buttons have the focus
    bool isCurrent() const { return current_; }
    QAbstractButton* plusButton() const { return plus_; }
    QAbstractButton* minusButton() const { return minus_; }

private:
    QLabel* caption_;
    QAbstractButton* plus_;
    QAbstractButton* minus_;
    bool current_ = false;
};

class DigitDialog : public QDialog {
    Q_OBJECT
public:
    // `initial` is shown as it is: hundreds may exceed 9 (300 shows 3, 0, 0).
    DigitDialog(const DigitDialogLayout& layout, const QString& title, int initial, QWidget* parent = nullptr);

    // Digit `position` (0 hundreds, 1 tens, 2 units) moved by `delta`,
    // then the whole number kept within the dialog's limits.
    void ChangeDigit(int position, int delta);
    // What OK hands back: read from the captions, not clamped again.
    int value() const { return value_; }
    // The digit whose buttons have the focus; -1 while OK or Cancel has it.
    int currentDigit() const { return current_; }
    // The whole value in words, as a screen reader hears it: "2.0 秒", "005 回".
    QString valueWords() const;
    DigitPanel* panel(int position) const { return panels_[position]; }
    // Places the dialog's centre on the centre of `window`'s frame.
    void centreOver(const QWidget* window);

protected:
    // The windows connect their named handlers to these buttons.
    void OkClick();
    void CancelClick();
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    QAbstractButton* okButton() const { return ok_; }
    QAbstractButton* cancelButton() const { return cancel_; }

private:
    void showDigits();
    void setCurrentDigit(int position);
    void moveFocusAlong(int direction);
    int captionValue() const;

    kerumina::DigitWheel wheel_;
    std::array<DigitPanel*, 3> panels_{};
    QAbstractButton* ok_ = nullptr;
    QAbstractButton* cancel_ = nullptr;
    int current_ = 0;
    int value_ = 0;
    bool tenths_ = false;
};

// Kept for windows that already use it; new code calls UiFont.
inline QFont JapaneseFont(int pixelSize, bool bold = false) { return UiFont(pixelSize, bold); }
