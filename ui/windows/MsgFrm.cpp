#include "ui/windows/MsgFrm.h"
#include "model/menucaptions.h"
#include "model/windowwords.h"
#include "ui/support/Fonts.h"
#include "ui/widgets/QuestionBands.h"
#include "ui/support/WindowPlacement.h"
#include "ui/support/ZoomMap.h"

#include <algorithm>

#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QKeySequence>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QStringList>

namespace {

constexpr int kClientWidth = 491;
constexpr int kBandHeight = 83;
constexpr int kTextTop = 29;
constexpr int kMaxLines = 3;

// The question's two sentences break only between them, never inside a word;
// a file name has no spaces to break at, so it breaks between any two
// characters (surrogate pairs kept whole).
const QStringList kQuestionPieces{QStringLiteral("は既に存在します。"), QStringLiteral("上書きしますか？")};

QStringList Wrap(const QString& name, const QFontMetrics& metrics, int width) {
    QStringList pieces;
    for (int i = 0; i < name.size();) {
        const int length = name.at(i).isHighSurrogate() && i + 1 < name.size() ? 2 : 1;
        pieces.append(name.mid(i, length));
        i += length;
    }
    pieces += kQuestionPieces;
    QStringList lines;
    QString line;
    for (const QString& piece : pieces) {
        if (!line.isEmpty() && metrics.horizontalAdvance(line + piece) > width) {
            lines.append(line);
            line.clear();
        }
        line += piece;
    }
    if (!line.isEmpty()) lines.append(line);
    return lines;
}

}  // namespace

TFrmMsg::TFrmMsg(QWidget* parent) : QDialog(parent) {
    setObjectName("FrmMsg");
    setWindowTitle(QStringLiteral("名前を付けて保存の確認"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    const QuestionFrame frame = BuildQuestionFrame(this, kClientWidth);
    TntImage1 = frame.top;
    TntImage2 = frame.bottom;

    TntLabel2 = new QLabel(this);
    TntLabel2->setObjectName("TntLabel2");
    TntLabel2->setGeometry(57, 29, 424, 19);
    TntLabel2->setAttribute(Qt::WA_TranslucentBackground);
    TntLabel2->setFont(UiFont(16, true));
    QPalette text = TntLabel2->palette();
    text.setColor(QPalette::WindowText, Qt::black);
    TntLabel2->setPalette(text);

    FlatButton1 = QuestionButton(this, "FlatButton1", QString::fromUtf8(kerumina::PlainCaption(kerumina::windowwords::kYes)), {248, 103, 113, 30});
    FlatButton2 = QuestionButton(this, "FlatButton2", QString::fromUtf8(kerumina::PlainCaption(kerumina::windowwords::kNo)), {368, 103, 113, 30});
    connect(FlatButton1, &QPushButton::clicked, this, &QDialog::accept);
    connect(FlatButton2, &QPushButton::clicked, this, &QDialog::reject);
    // The letters in the buttons' captions answer the question from the keyboard.
    AnswerByLetters(this, FlatButton1, FlatButton2);

    // いいえ is the default and has the focus: a stray Enter or Space keeps the file.
    setTabOrder(FlatButton1, FlatButton2);
    FlatButton2->setDefault(true);
    FlatButton2->setFocus();
    ZoomBuiltWindow(this);
}

void TFrmMsg::askAbout(const QString& fullFileName) {
    // The label keeps its designed width and wraps onto up to three lines of
    // the white band; only a name longer than that loses its middle, so that
    // its start, its extension and the whole question still show.
    const QString question = kQuestionPieces.join(QString());
    const QString name = BareFileName(fullFileName);
    const QFontMetrics metrics(TntLabel2->font());
    const int width = TntLabel2->width();
    QStringList lines = Wrap(name, metrics, width);
    for (int room = kMaxLines * width - metrics.horizontalAdvance(question); lines.size() > kMaxLines && room > 0;
         room -= metrics.averageCharWidth())
        lines = Wrap(metrics.elidedText(name, Qt::ElideMiddle, room), metrics, width);
    TntLabel2->setText(lines.join(QLatin1Char('\n')));
    // One line stands where it was designed; more are centred in the band.
    const int height = std::max(Zoomed(19), static_cast<int>(lines.size()) * metrics.lineSpacing());
    const int top = lines.size() <= 1 ? Zoomed(kTextTop) : std::max(Zoomed(2), (Zoomed(kBandHeight) - height) / 2);
    TntLabel2->setGeometry(TntLabel2->x(), top, width, height);
    TntLabel2->setAccessibleName(name + question);  // read whole, not by lines
    TntLabel2->setToolTip(QDir::toNativeSeparators(fullFileName));
}

QString BareFileName(const QString& fullFileName) {
    return fullFileName.mid(fullFileName.lastIndexOf(QLatin1Char('/')) + 1);
}

bool ConfirmOverwrite(QWidget* mainWindow, const QString& fullFileName) {
    // Parented to the main window so that it opens centred on it.
    TFrmMsg form(mainWindow);
    form.askAbout(fullFileName);
    CentreFrameOn(&form, mainWindow);
    return form.exec() == QDialog::Accepted;
}
