#include "ui/windows/TextFrm.h"

#include <cmath>
#include <memory>
#include <optional>

#include <QCloseEvent>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTextOption>

#include "model/windowwords.h"
#include "transfer/listing.h"
#include "ui/support/Fonts.h"
#include "ui/support/WindowPlacement.h"
#include "ui/support/ZoomMap.h"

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

// Where a line of tab-separated entries ends, with the memo's tab stops.
qreal LineWidth(const QStringList& entries, const QFontMetrics& metrics, const QTextOption& option) {
    qreal x = 0;
    for (int i = 0; i < entries.size(); ++i) {
        if (i > 0) {
            qreal next = 0;
            for (const QTextOption::Tab& tab : option.tabs())
                if (tab.position > x) {
                    next = tab.position;
                    break;
                }
            if (next <= x) next = (std::floor(x / option.tabStopDistance()) + 1) * option.tabStopDistance();
            x = next;
        }
        x += metrics.horizontalAdvance(entries[i]);
    }
    return x;
}

// A line too wide for `room` goes on under the second column from the last
// entry that still fits: the memo's own wrapping would break a Japanese word
// anywhere ("…検出するま" / "で"); entries are never broken.
QStringList FitLine(const QString& line, const QFontMetrics& metrics, const QTextOption& option, qreal room) {
    const QStringList entries = line.split(QLatin1Char('\t'));
    if (LineWidth(entries, metrics, option) <= room) return {line};
    int firstWord = 0;
    while (firstWord < entries.size() && entries[firstWord].isEmpty()) ++firstWord;
    for (int keep = static_cast<int>(entries.size()) - 1; keep > firstWord; --keep) {
        const QStringList head = entries.mid(0, keep);
        if (LineWidth(head, metrics, option) > room) continue;
        const QString rest = QLatin1Char('\t') + entries.mid(keep).join(QLatin1Char('\t'));
        return QStringList{head.join(QLatin1Char('\t'))} + FitLine(rest, metrics, option, room);
    }
    return {line};  // one entry wider than the memo: left to the memo's own wrapping
}

}  // namespace

QString FitListing(const QStringList& lines, const QPlainTextEdit* memo) {
    // Room for the text beside a vertical scroll bar, whether one shows or not.
    const int bar = memo->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, memo);
    const qreal margin = 2 * memo->document()->documentMargin() + 2 * memo->frameWidth() + memo->cursorWidth();
    const qreal room = memo->width() - bar - margin;
    const QFontMetrics metrics(memo->font());
    const QTextOption option = memo->document()->defaultTextOption();
    QStringList shown;
    for (const QString& line : lines) shown += FitLine(line, metrics, option, room);
    return shown.join(QLatin1Char('\n'));
}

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
    ZoomBuiltWindow(this);
    SetColumnStops(FlatMemo1);  // measured in the zoomed font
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
    window->FlatMemo1->setPlainText(FitListing(lines, window->FlatMemo1));
    // A screen reader reads the lines themselves; the name says what they are.
    window->FlatMemo1->setAccessibleName(QString::fromUtf8(kerumina::windowwords::kListingName));
    window->FlatMemo1->setAccessibleDescription(
        QString::fromStdString(kerumina::windowwords::ListingDescription(static_cast<std::size_t>(lines.size()))));

    window->exec();
    lastPlace = window->pos();
}
