#include "ui/TextFrm.h"

#include <memory>
#include <optional>

#include <QCloseEvent>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QTextOption>

#include "transfer/listing.h"
#include "ui/Fonts.h"
#include "ui/WindowPlacement.h"

namespace {

constexpr int kClientWidth = 508;
constexpr int kClientHeight = 362;

// Where the last listing window stood when it closed; the next one opens there.
std::optional<QPoint> lastPlace;

// The lines have three tab-separated columns before their condition: the number,
// the repeat-start answer and the action. Stops just past the widest text of
// each column keep the columns aligned; the default stops are far too wide.
void SetColumnStops(QPlainTextEdit* memo) {
    const QFontMetrics metrics(memo->font());
    const int gap = metrics.horizontalAdvance(QLatin1Char(' '));
    qreal stop = 0;
    QList<QTextOption::Tab> tabs;
    for (const QString& widest :
         {QStringLiteral("00. "), QStringLiteral("リピート開始点：いいえ"), QStringLiteral("タッチセンサー ")}) {
        stop += metrics.horizontalAdvance(widest) + gap;
        tabs.append(QTextOption::Tab(stop, QTextOption::LeftTab));
    }
    QTextOption option = memo->document()->defaultTextOption();
    option.setTabs(tabs);
    memo->document()->setDefaultTextOption(option);
    memo->setTabStopDistance(metrics.horizontalAdvance(QStringLiteral("0000")));
}

}  // namespace

TFrmText::TFrmText(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName("FrmText");
    setWindowTitle(QStringLiteral("ケルミナ"));
    setFixedSize(kClientWidth, kClientHeight);

    // Editable like the designed memo; nothing reads what is typed.
    FlatMemo1 = new QPlainTextEdit(this);
    FlatMemo1->setObjectName("FlatMemo1");
    FlatMemo1->setGeometry(0, 0, kClientWidth, kClientHeight);
    FlatMemo1->setFont(UiFont(13));
    // A main menu of 24 Steps lists more lines than fit: a scroll bar shows then.
    FlatMemo1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    FlatMemo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SetColumnStops(FlatMemo1);
}

void ShowListing(QWidget* mainWindow, const kerumina::MenuBytes& menus) {
    const auto window = std::make_unique<TFrmText>(mainWindow);
    if (lastPlace) {
        MoveFrameTo(window.get(), *lastPlace, mainWindow);
    } else {
        AlignTopRightWith(window.get(), mainWindow);  // the two windows share their top right corner
    }

    QStringList lines;
    for (const std::string& line : kerumina::ListProgram(menus)) lines.append(QString::fromStdString(line));
    window->FlatMemo1->setPlainText(lines.join(QLatin1Char('\n')));
    // A screen reader reads the lines themselves; the name says what they are.
    window->FlatMemo1->setAccessibleName(QStringLiteral("テキスト表示"));
    window->FlatMemo1->setAccessibleDescription(QStringLiteral("プログラムの一覧 %1 行").arg(lines.size()));

    window->exec();
    lastPlace = window->pos();
}
