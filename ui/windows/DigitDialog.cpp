#include "ui/windows/DigitDialog.h"

#include <algorithm>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>

#include "model/windowwords.h"
#include "transfer/wording.h"
#include "ui/support/Artwork.h"
#include "ui/support/Fonts.h"
#include "ui/support/WindowPlacement.h"
#include "ui/support/ZoomMap.h"

namespace {

constexpr int kClientSize = 298;
constexpr int kPanelWidth = 33;
constexpr int kPanelHeight = 129;
constexpr int kDigitButtonSize = 33;
constexpr int kMinusButtonTop = 96;
constexpr QSize kButtonSize{98, 31};
constexpr int kOkLeft = 32;
constexpr int kCancelLeft = 168;

// Flat buttons: black border, silver face while pressed or hovered. Each is a
// Tab stop; the one with the focus has a silver face and a blue frame, the
// palette's focus colour, so the keyboard's place shows on the black panels too.
const char* const kFlatButtonStyle =
    "QToolButton, QPushButton { background: white; color: black; border: 1px solid black;"
    " border-right-width: 2px; border-bottom-width: 2px; }"
    " QToolButton:hover, QPushButton:hover, QToolButton:pressed, QPushButton:pressed { background: silver; }"
    " QToolButton:focus, QPushButton:focus { background: silver; border: 3px solid rgb(0, 90, 220); }";

QToolButton* DigitButton(QWidget* panel, const QString& glyph, int top) {
    auto* button = new QToolButton(panel);
    button->setText(glyph);
    button->setGeometry(0, top, kDigitButtonSize, kDigitButtonSize);
    button->setFont(UiFont(20, true));
    button->setFocusPolicy(Qt::StrongFocus);
    button->setStyleSheet(kFlatButtonStyle);
    return button;
}

QPushButton* CommandButton(QWidget* parent, const char* name, const QString& text, QPoint place) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(QRect(place, kButtonSize));
    button->setFont(UiFont(14, true));
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setStyleSheet(kFlatButtonStyle);
    return button;
}

QLabel* BoldLabel(QWidget* parent, const char* name, const QString& text, int pixelSize) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(UiFont(pixelSize, true));
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

}  // namespace

DigitPanel::DigitPanel(QWidget* parent) : QFrame(parent) {
    setAttribute(Qt::WA_StyledBackground);
    setCurrent(false);

    caption_ = new QLabel(this);
    caption_->setGeometry(0, kDigitButtonSize, kPanelWidth, kMinusButtonTop - kDigitButtonSize);
    caption_->setAlignment(Qt::AlignCenter);
    caption_->setFont(UiFont(16, true));
    caption_->setStyleSheet("color: white; background: transparent;");
    plus_ = DigitButton(this, QStringLiteral("+"), 0);
    minus_ = DigitButton(this, QStringLiteral("\u2212"), kMinusButtonTop);
}

QString DigitPanel::caption() const { return caption_->text(); }

void DigitPanel::setCaption(const QString& text) { caption_->setText(text); }

void DigitPanel::setCurrent(bool current) {
    current_ = current;
    // A silver frame marks the digit the arrow keys work on; black blends in.
    setStyleSheet(current ? "DigitPanel { background: black; border: 2px solid silver; }"
                          : "DigitPanel { background: black; border: 1px solid black; }");
}

DigitDialog::DigitDialog(const DigitDialogLayout& layout, const QString& title, int initial, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setFixedSize(kClientSize, kClientSize);
    setWindowTitle(title);
    setFocusPolicy(Qt::NoFocus);  // its buttons take the focus

    auto* background = new QLabel(this);
    background->setObjectName("Image1");
    background->setGeometry(0, 0, kClientSize, kClientSize);
    const QPixmap picture =
        SvgPixmap(QStringLiteral(":/dialogs/value-background.svg"), Zoomed(QSize(kClientSize, kClientSize)), devicePixelRatioF());
    if (!picture.isNull()) {
        background->setPixmap(picture);
    } else {  // no artwork built in: a plain grey face with a dark frame
        background->setStyleSheet("background: #d8d8d8; border: 1px solid #303030;");
    }

    QLabel* titleLabel = BoldLabel(this, "TntLabel2", title, 21);
    titleLabel->setGeometry(9, 9, layout.titleWidth, std::max(21, titleLabel->sizeHint().height()));

    for (int position = 0; position < 3; ++position) {
        auto* panel = new DigitPanel(this);
        panel->setObjectName(layout.panelNames[position]);
        panel->setGeometry(layout.panelX[position], layout.panelY, kPanelWidth, kPanelHeight);
        panel->plusButton()->setObjectName(layout.digitButtonNames[2 * position]);
        panel->minusButton()->setObjectName(layout.digitButtonNames[2 * position + 1]);
        // "+" and "−" alone tell a screen reader nothing: each names its digit.
        panel->plusButton()->setAccessibleName(layout.digitWords[position] + QStringLiteral(" +"));
        panel->minusButton()->setAccessibleName(layout.digitWords[position] + QStringLiteral(" \u2212"));
        panel->plusButton()->installEventFilter(this);
        panel->minusButton()->installEventFilter(this);
        panels_[position] = panel;
    }
    tenths_ = layout.tenths;

    if (layout.decimalPoint) {
        auto* point = new QLabel(this);
        point->setObjectName("Shape1");
        point->setGeometry(149, 167, 8, 8);
        point->setStyleSheet("background: black; border-radius: 4px;");
    }
    QLabel* unit = BoldLabel(this, "TntLabel1", layout.unitText, layout.unitPixelSize);
    unit->move(layout.unitPos);
    unit->adjustSize();

    ok_ = CommandButton(this, layout.okName, QStringLiteral("OK"), {kOkLeft, layout.buttonsY});
    cancel_ = CommandButton(this, layout.cancelName, QString::fromUtf8(kerumina::windowwords::kCancel), {kCancelLeft, layout.buttonsY});

    wheel_.minimum = layout.minimum;
    wheel_.maximum = layout.maximum;
    wheel_.setValue(initial);
    ok_->installEventFilter(this);
    cancel_->installEventFilter(this);
    // Tab walks the digits' buttons from the left, then OK and Cancel.
    QWidget* previous = nullptr;
    for (QWidget* next : {panels_[0]->plusButton(), panels_[0]->minusButton(), panels_[1]->plusButton(),
                          panels_[1]->minusButton(), panels_[2]->plusButton(), panels_[2]->minusButton(),
                          static_cast<QAbstractButton*>(ok_), static_cast<QAbstractButton*>(cancel_)}) {
        if (previous) setTabOrder(previous, next);
        previous = next;
    }
    showDigits();
    panels_[0]->plusButton()->setFocus(Qt::OtherFocusReason);
    setCurrentDigit(0);
    ZoomBuiltWindow(this);
}

void DigitDialog::ChangeDigit(int position, int delta) {
    wheel_.ChangeDigit(position, delta);
    showDigits();
}

void DigitDialog::showDigits() {
    for (int position = 2; position >= 0; --position)  // units first
        panels_[position]->setCaption(QString::number(wheel_.digits[position]));
    // The whole value is every button's description, so the one with the
    // focus reads it after each press; Qt announces the change.
    const QString words = valueWords();
    setAccessibleDescription(words);
    for (const DigitPanel* panel : panels_) {
        panel->plusButton()->setAccessibleDescription(words);
        panel->minusButton()->setAccessibleDescription(words);
    }
    ok_->setAccessibleDescription(words);
}

QString DigitDialog::valueWords() const {
    const int value = captionValue();
    return QString::fromStdString(tenths_ ? kerumina::wording::Time(value) : kerumina::wording::RepeatCount(value));
}

int DigitDialog::captionValue() const {
    return panels_[0]->caption().toInt() * 100 + panels_[1]->caption().toInt() * 10 + panels_[2]->caption().toInt();
}

void DigitDialog::OkClick() {
    value_ = captionValue();
    accept();
}

void DigitDialog::CancelClick() { reject(); }

void DigitDialog::setCurrentDigit(int position) {
    current_ = position;
    for (int i = 0; i < 3; ++i) panels_[i]->setCurrent(i == current_);
}

// The digit marked is the one whose buttons have the focus, however it came
// there. The arrows are the dialog's: a button would move the focus with them.
bool DigitDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right || key->key() == Qt::Key_Up ||
            key->key() == Qt::Key_Down) {
            keyPressEvent(key);
            return true;
        }
    }
    if (event->type() == QEvent::FocusIn) {
        int position = -1;
        for (int i = 0; i < 3; ++i)
            if (watched == panels_[i]->plusButton() || watched == panels_[i]->minusButton()) position = i;
        setCurrentDigit(position);
    }
    return QDialog::eventFilter(watched, event);
}

// Left and Right go to the same button of the next digit, or between OK and Cancel.
void DigitDialog::moveFocusAlong(int direction) {
    const QWidget* focused = QApplication::focusWidget();
    if (focused == ok_ || focused == cancel_) {
        (direction < 0 ? ok_ : cancel_)->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (current_ < 0) return;
    const int next = std::clamp(current_ + direction, 0, 2);
    const bool plus = focused != panels_[current_]->minusButton();
    (plus ? panels_[next]->plusButton() : panels_[next]->minusButton())->setFocus(Qt::OtherFocusReason);
}

// Without a title bar the window has no close button: the keys must be enough.
// Space presses the button with the focus (the buttons' own key); Enter is
// OK and Escape Cancel wherever the focus is.
void DigitDialog::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left:
        moveFocusAlong(-1);
        break;
    case Qt::Key_Right:
        moveFocusAlong(+1);
        break;
    case Qt::Key_Up:
    case Qt::Key_Plus:
        if (current_ >= 0) ChangeDigit(current_, +1);
        break;
    case Qt::Key_Down:
    case Qt::Key_Minus:
        if (current_ >= 0) ChangeDigit(current_, -1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        OkClick();
        break;
    case Qt::Key_Escape:
        CancelClick();
        break;
    default:
        QDialog::keyPressEvent(event);
        return;
    }
    event->accept();
}

void DigitDialog::centreOver(const QWidget* window) {
    CentreFrameOn(this, window);
}
