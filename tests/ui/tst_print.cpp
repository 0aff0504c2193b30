// The printed program, read back from the exported PDF with poppler's tools:
// the listing is text, the cells are the window's pictures, a long program
// continues on a second page with page numbers, and nothing in the editor
// changes.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "files/programfile.h"
#include "model/captions.h"
#include "model/programcontent.h"
#include "model/record.h"
#include "tests/ui/uitest.h"
#include "transfer/listing.h"
#include "transfer/menubytes.h"
#include "ui/document/FileCommands.h"
#include "ui/document/ProgramPrint.h"

using namespace kerumina;

namespace {

QString Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return QStringLiteral("<%1 failed>").arg(program);
    return QString::fromUtf8(process.readAllStandardOutput());
}

int PageCount(const QString& pdf) {
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(Run("pdfinfo", {pdf}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QString WithoutSpace(QString text) { return text.remove(QRegularExpression(QStringLiteral("\\s"))); }

// The rows of the pages as pdftotext lays them out, without their spaces
// (it turns the listing's tabs into runs of spaces).
QStringList LayoutRows(const QString& pdf, int firstPage, int lastPage) {
    QStringList rows;
    const QString text = Run("pdftotext", {"-layout", "-enc", "UTF-8", "-f", QString::number(firstPage), "-l",
                                           QString::number(lastPage), pdf, "-"});
    for (const QString& row : text.split(QLatin1Char('\n'))) rows.append(WithoutSpace(row));
    return rows;
}

// The first row at or after `from` that holds the listing line, or -1.
qsizetype RowOf(const QStringList& rows, const std::string& line, qsizetype from = 0) {
    const QString want = WithoutSpace(QString::fromStdString(line));
    for (qsizetype i = from; i < rows.size(); ++i)
        if (rows[i].contains(want)) return i;
    return -1;
}

EditorState WorkedExample() {
    EditorState state = MakeStartupState();
    const QString path = QStringLiteral(KERUMINA_CLI_CASES "/worked-example/program.dat");
    const auto record = ReadProgramForOpen(nullptr, path, state.workingRecord());
    if (!record) qFatal("cannot read the worked example");
    ApplyLoadedRecord(state, *record, /*saved=*/true);
    return state;
}

void Fill(RobotMenu& menu, int step, CellCode action, Picture actionPicture, CellCode condition,
          Picture conditionPicture, int value) {
    const auto s = static_cast<std::size_t>(step);
    menu.actions[s] = {action, actionPicture};
    menu.conditions[s] = {condition, conditionPicture};
    menu.values[s].value = value;
    menu.values[s].caption = value ? FormatTime(value) : std::string();
    menu.values[s].visible = value != 0;
}

// Every Step of MenuMain used, each sub menu called once and full.
EditorState FullProgram() {
    EditorState state = MakeStartupState();
    for (int s = 0; s < 24; ++s)
        Fill(state.menus[kMenuMain], s, BasicItemCode(s % 4), BasicPicture(s % 4), TimeItemCode(s % 9),
             TimePicture(s % 9), 10 * (s % 9 + 1));
    Fill(state.menus[kMenuMain], 5, kSub1CallCode, Picture::Sub1Call, kBlockedCode, Picture::BlockedCell, 0);
    Fill(state.menus[kMenuMain], 9, kSub2CallCode, Picture::Sub2Call, kBlockedCode, Picture::BlockedCell, 0);
    for (int m = kMenuSub1; m <= kMenuSub2; ++m)
        for (int s = 0; s < 8; ++s)
            Fill(state.menus[static_cast<std::size_t>(m)], s, kStopCode, Picture::Stop, TimeItemCode(1),
                 Picture::Time1, 20);
    return state;
}

// Share of pixels in `area` (points at 72 dpi) that are neither white nor the
// menu's background.
double InkShare(const QImage& page, QRect area) {
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = page.pixelColor(x, y);
            const bool white = c.red() > 235 && c.green() > 235 && c.blue() > 235;
            const bool background = qAbs(c.red() - 201) < 12 && qAbs(c.green() - 229) < 12 && qAbs(c.blue() - 253) < 12;
            if (!white && !background) ++ink;
        }
    return double(ink) / (area.width() * area.height());
}

}  // namespace

class TestPrint : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (QStandardPaths::findExecutable("pdftotext").isEmpty() || QStandardPaths::findExecutable("pdftoppm").isEmpty())
            QFAIL("poppler-utils is missing (tools/install-deps.sh installs it)");
    }

    void workedExampleFitsOnePageAsText() {
        const EditorState state = WorkedExample();
        const QByteArray before = ProgramBytes(state);
        const QString pdf = dir_.filePath("worked.pdf");
        QString error;
        QVERIFY2(WriteProgramPdf(state, HeadingFor({}), pdf, error), qPrintable(error));
        QCOMPARE(PageCount(pdf), 1);

        const QString text = Run("pdftotext", {"-enc", "UTF-8", pdf, "-"});
        QVERIFY2(text.contains(QStringLiteral("無題")), qPrintable(text));
        QVERIFY(text.contains(QDate::currentDate().toString(Qt::ISODate)));
        QVERIFY(text.contains(QStringLiteral("1 / 1")));
        // Each line of the listing window, whole on one row, in order.
        const QStringList rows = LayoutRows(pdf, 1, 1);
        qsizetype from = 0;
        for (const std::string& line : ListProgram(EncodeMenus(state))) {
            if (line.empty()) continue;
            const qsizetype at = RowOf(rows, line, from);
            QVERIFY2(at >= 0, qPrintable(QStringLiteral("listing line missing: ") + QString::fromStdString(line)));
            from = at + 1;
        }
        const QString flat = WithoutSpace(text);
        QVERIFY(flat.contains(QStringLiteral("2.0秒")));  // the presets
        QVERIFY(flat.contains(QStringLiteral("005回")));  // and the count
        // Empty sub menus are left out.
        QVERIFY(!text.contains(QStringLiteral("サブメニュー")));

        // The cells are pictures: Step 2's forward has ink, Step 11's empty cell none.
        QVERIFY(Run("pdftoppm", {"-r", "72", "-png", "-singlefile", pdf, dir_.filePath("worked")}).isEmpty());
        const QImage page(dir_.filePath("worked.png"));
        QCOMPARE(page.size(), QSize(842, 595));
        const auto actionCell = [](int step) {
            const double scale = 0.78;
            const int x = int(28 + (32 + 21 + 71 * step) * scale) + 2;
            const int y = int(28 + 28 + 14 + 48 * scale) + 2;
            return QRect(x, y, int(57 * scale) - 4, int(56 * scale) - 4);
        };
        QVERIFY2(InkShare(page, actionCell(1)) > 0.1, qPrintable(QString::number(InkShare(page, actionCell(1)))));
        QVERIFY2(InkShare(page, actionCell(10)) < 0.02, qPrintable(QString::number(InkShare(page, actionCell(10)))));

        QCOMPARE(ProgramBytes(state), before);
        QCOMPARE(state.snapshotCount, std::uint8_t{0});
    }

    void fullProgramRunsOntoASecondPage() {
        const EditorState state = FullProgram();
        const QString pdf = dir_.filePath("full.pdf");
        QString error;
        QVERIFY2(WriteProgramPdf(state, HeadingFor("/somewhere/long program.dat"), pdf, error), qPrintable(error));
        QCOMPARE(PageCount(pdf), 2);
        const QString first = Run("pdftotext", {"-enc", "UTF-8", "-f", "1", "-l", "1", pdf, "-"});
        const QString second = Run("pdftotext", {"-enc", "UTF-8", "-f", "2", "-l", "2", pdf, "-"});
        for (const QString& page : {first, second}) QVERIFY(page.contains(QStringLiteral("long program.dat")));
        QVERIFY(first.contains(QStringLiteral("1 / 2")));
        QVERIFY(second.contains(QStringLiteral("2 / 2")));
        QVERIFY(first.contains(QStringLiteral("サブメニュー 1")));
        QVERIFY(first.contains(QStringLiteral("サブメニュー２")));
        // Every numbered line of the listing is on one of the pages, whole on
        // its row (the columns put two lines on a row); the last ends page 2.
        const std::vector<std::string> lines = ListProgram(EncodeMenus(state));
        const QStringList rows = LayoutRows(pdf, 1, 2);
        int numbered = 0;
        for (const std::string& line : lines) {
            if (line.size() < 3 || line[2] != '.') continue;
            ++numbered;
            QVERIFY2(RowOf(rows, line) >= 0, qPrintable(QString::fromStdString(line)));
        }
        QCOMPARE(numbered, 24 + 8 + 8);
        QVERIFY(second.contains(QStringLiteral("動作終了!")));
        QVERIFY(!first.contains(QStringLiteral("動作終了!")));
    }

    void unwritableTargetFails() {
        QString error;
        QVERIFY(!WriteProgramPdf(WorkedExample(), HeadingFor({}), dir_.filePath("no/such/folder/x.pdf"), error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!QFile::exists(dir_.filePath("no")));
    }

private:
    QTemporaryDir dir_;
};

QTEST_MAIN(TestPrint)
#include "tst_print.moc"
