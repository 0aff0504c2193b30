#pragma once
// The look the editor's two small question windows share: a white band with
// a warning triangle over a grey band of buttons.

#include <QColor>
#include <QPixmap>
#include <QRect>
#include <QSize>

class QDialog;
class QLabel;
class QPushButton;
class QString;
class QWidget;

// A band of `size`, drawn in code at the screen's pixel ratio so it stays sharp.
QPixmap QuestionBand(QSize size, QColor fill, qreal ratio, bool withTriangle);

// The question windows are this high; their width follows their text.
inline constexpr int kQuestionHeight = 143;

// Makes `dialog` a silver window of `width` × kQuestionHeight with its two
// bands: the white one with the triangle at the top (2 pixels narrower, as
// drawn) and the grey one of the buttons along the bottom. Created first, so
// the texts and buttons made after them lie on top.
struct QuestionFrame {
    QLabel* top;     // TntImage1
    QLabel* bottom;  // TntImage2
};
QuestionFrame BuildQuestionFrame(QDialog* dialog, int width);

// A flat push button that Enter does not press unless it has the focus.
QPushButton* QuestionButton(QWidget* parent, const char* name, const QString& text, QRect place);

// The letter of each answer presses its button, typed alone or with Alt, so
// both questions answer the same keys; Escape stays the dialog's reject (the
// Cancel button where there is one, otherwise the "no" answer).
void AnswerByLetters(QDialog* dialog, QPushButton* yes, QPushButton* no);
