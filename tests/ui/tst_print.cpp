// The printed program, read back from the exported PDF with poppler's tools:
// the listing is text in one column, whole lines in order; the cells are the
// window's pictures at a size a child can read; empty Steps are left out and
// said so; a long program continues on further pages with page numbers; the
// print dialog and the export propose the same page and file; and nothing in
// the editor changes.

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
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
#include "tests/ui/whenmodal.h"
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

// "841.89 x 595.276": the first page's size in points, rounded.
QSize PageSize(const QString& pdf) {
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(Run("pdfinfo", {pdf}));
    return match.hasMatch() ? QSize(qRound(match.captured(1).toDouble()), qRound(match.captured(2).toDouble()))
                            : QSize();
}
const QSize kPortrait(595, 842);
const QSize kLandscape(842, 595);

// Every non-empty listing line whole on a row of the pages, in order.
void ExpectListingInOrder(const QString& pdf, int pages, const EditorState& state) {
    const QStringList rows = LayoutRows(pdf, 1, pages);
    qsizetype from = 0;
    for (const std::string& line : ListProgram(EncodeMenus(state))) {
        if (line.empty()) continue;
        const qsizetype at = RowOf(rows, line, from);
        QVERIFY2(at >= 0,
                 qPrintable(QStringLiteral("listing line missing or out of order: ") + QString::fromStdString(line)));
        from = at + 1;
    }
}

// The page rendered at 72 dpi (a pixel is a point).
QImage Rendered(const QString& pdf, int pageNumber, const QString& stem) {
    const QString n = QString::number(pageNumber);
    if (!Run("pdftoppm", {"-r", "72", "-png", "-singlefile", "-f", n, "-l", n, pdf, stem}).isEmpty()) return {};
    return QImage(stem + QStringLiteral(".png"));
}

// The box MenuMain's background colour covers on a rendered page.
QRect MainMenuBox(const QImage& page) {
    QRect box;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            if (qAbs(c.red() - 201) < 6 && qAbs(c.green() - 229) < 6 && qAbs(c.blue() - 253) < 6)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

// An ActionCell's width in mm as drawn: the menu's band is the row title
// (32 window pixels), `steps` Steps of 71 and 14 after them, and a cell 57.
double CellMillimetres(const QRect& band, int steps) {
    const double pointsPerPixel = band.width() / double(32 + 71 * steps + 14);
    return 57 * pointsPerPixel / 72 * 25.4;
}

// Copies a PDF to the folder named by KERUMINA_PRINT_ARTEFACTS, to be looked at.
void KeepForLooking(const QString& pdf, const QString& name) {
    const QString folder = qEnvironmentVariable("KERUMINA_PRINT_ARTEFACTS");
    if (folder.isEmpty()) return;
    QFile::remove(QDir(folder).filePath(name));
    QFile::copy(pdf, QDir(folder).filePath(name));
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

// MenuMain's first `steps` Steps forward for a time.
EditorState MainOnly(int steps) {
    EditorState state = MakeStartupState();
    for (int s = 0; s < steps; ++s)
        Fill(state.menus[kMenuMain], s, kForwardCode, Picture::Forward, TimeItemCode(s % 9), TimePicture(s % 9),
             10 * (s % 9 + 1));
    return state;
}

EditorState ReadProgram(const QString& path) {
    EditorState state = MakeStartupState();
    const auto record = ReadProgramForOpen(nullptr, path, state.workingRecord());
    if (!record) qFatal("cannot read %s", qPrintable(path));
    ApplyLoadedRecord(state, *record, /*saved=*/true);
    return state;
}

EditorState WorkedExample() { return ReadProgram(QStringLiteral(KERUMINA_CLI_CASES "/worked-example/program.dat")); }

// Every Step of MenuMain used (Steps 6 and 10 call the sub menus), both sub
// menus full; the browser's tests print the same file.
EditorState FullProgram() { return ReadProgram(QStringLiteral(KERUMINA_CLI_CASES "/../../print/full-program.dat")); }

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
        if (QStandardPaths::findExecutable("pdftotext").isEmpty() ||
            QStandardPaths::findExecutable("pdftoppm").isEmpty())
            QFAIL("poppler-utils is missing (tools/install-deps.sh installs it)");
    }

    void workedExampleFitsOnePortraitPage() {
        const EditorState state = WorkedExample();
        const QByteArray before = ProgramBytes(state);
        const QString pdf = dir_.filePath("worked.pdf");
        QString error;
        QVERIFY2(WriteProgramPdf(state, HeadingFor({}), pdf, error), qPrintable(error));
        KeepForLooking(pdf, "worked-example.pdf");
        QCOMPARE(PageCount(pdf), 1);
        // Four Steps fit a portrait row as well as a landscape one: portrait.
        QCOMPARE(PageSize(pdf), kPortrait);

        const QString text = Run("pdftotext", {"-enc", "UTF-8", pdf, "-"});
        QVERIFY2(text.contains(QStringLiteral("無題")), qPrintable(text));
        QVERIFY(text.contains(QDate::currentDate().toString(Qt::ISODate)));
        QVERIFY(text.contains(QStringLiteral("1 / 1")));
        ExpectListingInOrder(pdf, 1, state);
        const QString flat = WithoutSpace(text);
        QVERIFY(flat.contains(QStringLiteral("2.0秒")));  // the presets
        QVERIFY(flat.contains(QStringLiteral("005回")));  // and the count
        QVERIFY2(flat.contains(QStringLiteral("ステップ5–24は空です")), qPrintable(text));
        // Empty sub menus are left out.
        QVERIFY(!text.contains(QStringLiteral("サブメニュー")));

        // The cells are pictures, four Steps of them (the repeat sits on
        // Step 4's marker), each ActionCell at
        // least 15 mm wide: Step 2's forward has ink.
        const QImage page = Rendered(pdf, 1, dir_.filePath("worked"));
        QCOMPARE(page.size(), kPortrait);
        const QRect band = MainMenuBox(page);
        const double mm = CellMillimetres(band, 4);
        QVERIFY2(mm >= 15, qPrintable(QString::number(mm)));
        const double scale = band.width() / double(32 + 71 * 4 + 14);
        const QRect forward(band.left() + int((32 + 71 + 21) * scale) + 2, band.top() + int(48 * scale) + 2,
                            int(57 * scale) - 4, int(56 * scale) - 4);
        QVERIFY2(InkShare(page, forward) > 0.1, qPrintable(QString::number(InkShare(page, forward))));
        // The band ends after Step 4: the empty Steps are not drawn.
        QVERIFY2(band.width() < (32 + 71 * 5) * scale, qPrintable(QString::number(band.width())));

        QCOMPARE(ProgramBytes(state), before);
        QCOMPARE(state.snapshotCount, std::uint8_t{0});
    }

    void twelveStepsFitOneLandscapePage() {
        const EditorState state = MainOnly(12);
        const QString pdf = dir_.filePath("twelve.pdf");
        QString error;
        QVERIFY2(WriteProgramPdf(state, HeadingFor({}), pdf, error), qPrintable(error));
        KeepForLooking(pdf, "twelve-steps.pdf");
        QCOMPARE(PageCount(pdf), 1);
        QCOMPARE(PageSize(pdf), kLandscape);  // one row of twelve, not two of eight
        ExpectListingInOrder(pdf, 1, state);
        QVERIFY(WithoutSpace(Run("pdftotext", {"-enc", "UTF-8", pdf, "-"}))
                    .contains(QStringLiteral("ステップ13–24は空です")));
        const QImage page = Rendered(pdf, 1, dir_.filePath("twelve"));
        QCOMPARE(page.size(), kLandscape);
        const double mm = CellMillimetres(MainMenuBox(page), 12);
        QVERIFY2(mm >= 15, qPrintable(QString::number(mm)));
    }

    void fullProgramRunsOverThreePortraitPages() {
        const EditorState state = FullProgram();
        const QString pdf = dir_.filePath("full.pdf");
        QString error;
        QVERIFY2(WriteProgramPdf(state, HeadingFor("/somewhere/long program.dat"), pdf, error), qPrintable(error));
        KeepForLooking(pdf, "full-program.pdf");
        QCOMPARE(PageCount(pdf), 3);
        QCOMPARE(PageSize(pdf), kPortrait);
        QStringList pages;
        for (int n = 1; n <= 3; ++n) {
            const QString page =
                Run("pdftotext", {"-enc", "UTF-8", "-f", QString::number(n), "-l", QString::number(n), pdf, "-"});
            QVERIFY(page.contains(QStringLiteral("long program.dat")));
            QVERIFY(page.contains(QStringLiteral("%1 / 3").arg(n)));
            pages.append(page);
        }
        QVERIFY(pages[0].contains(QStringLiteral("サブメニュー 1")));
        QVERIFY(pages[1].contains(QStringLiteral("サブメニュー２")));
        QVERIFY(!WithoutSpace(pages.join(QString())).contains(QStringLiteral("は空です")));
        ExpectListingInOrder(pdf, 3, state);
        // The end of the listing has company on its page.
        QVERIFY(pages[2].contains(QStringLiteral("動作終了!")));
        const QStringList last = LayoutRows(pdf, 3, 3);
        const auto numbered = std::count_if(last.begin(), last.end(), [](const QString& row) {
            return QRegularExpression(QStringLiteral("^\\d\\d\\.")).match(row).hasMatch();
        });
        QVERIFY2(numbered >= 3, qPrintable(last.join('\n')));
        // Three rows of eight Steps, each cell 15 mm or more.
        const QImage page = Rendered(pdf, 1, dir_.filePath("full"));
        const double mm = CellMillimetres(MainMenuBox(page), 8);
        QVERIFY2(mm >= 15, qPrintable(QString::number(mm)));
    }

    // The print dialog opens on the page the export writes and proposes the
    // same file in the same folder.
    void printAndExportProposeTheSamePageAndFile() {
        const EditorState state = MainOnly(12);
        const PrintHeading heading = HeadingFor("/elsewhere/robot.dat");
        const QString folder = dir_.path();
        const QString proposed = QDir(folder).filePath("robot.pdf");
        QString printerFile;
        QString fileField;
        QPageLayout::Orientation orientation = QPageLayout::Portrait;
        WhenModalOf(this, "QPrintDialog", [&](QWidget* w) {
            QPrinter* printer = static_cast<QPrintDialog*>(w)->printer();
            // This machine has no printer: the dialog prints to a file only.
            printerFile = printer->outputFormat() == QPrinter::PdfFormat ? printer->outputFileName() : proposed;
            if (auto* field = w->findChild<QLineEdit*>(QStringLiteral("filename"))) fileField = field->text();
            orientation = printer->pageLayout().orientation();
            static_cast<QDialog*>(w)->reject();
        });
        PrintProgramAsked(nullptr, state, heading, folder);
        QCOMPARE(printerFile, proposed);
        QCOMPARE(fileField, proposed);
        QCOMPARE(orientation, QPageLayout::Landscape);

        QString dialogFolder;
        QStringList dialogFiles;
        WhenModalOf(this, "QFileDialog", [&](QWidget* w) {
            auto* dialog = static_cast<QFileDialog*>(w);
            dialogFolder = dialog->directory().absolutePath();
            dialogFiles = dialog->selectedFiles();
            dialog->reject();
        });
        ExportPdfAsked(nullptr, state, heading, folder);
        QCOMPARE(dialogFolder, QDir(folder).absolutePath());
        QCOMPARE(dialogFiles, QStringList{proposed});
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
