/*
 * Paints a program onto any paged device. PaintProgram is the path that both printing and PDF
 * export take: it derives the listing and the plan from the editor state, sets the page up, begins
 * the painter and draws each page's blocks at the offsets the plan gives. Positions stay in points
 * until Page multiplies them into device units. One painter serves the whole run, so font and pen
 * carry over from one drawing step to the next: the helpers set the font they need and put the pen
 * back to black after using another colour. The functions ending in Asked put a dialog in front of
 * this path.
 */
#include "ui/document/ProgramPrint.h"

#include <algorithm>
#include <array>
#include <memory>

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QLineEdit>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QSvgRenderer>

#include "model/printlayout.h"
#include "transfer/listing.h"
#include "transfer/menubytes.h"
#include "ui/document/FileCommands.h"
#include "ui/document/FileNames.h"
#include "ui/support/Artwork.h"
#include "ui/support/Fonts.h"
#include "ui/windows/MsgFrm.h"

using namespace kerumina;

namespace {

// The plan is in points from the top left of the printable area; Page turns
// them into device units. The grid is drawn in the window's pixels times the
// plan's scale.
const QColor kMenuColours[kMenuCount] = {{201, 229, 253}, {150, 206, 253}, {100, 183, 253}};

// The size is in points and Qt scales it by the resolution of the device painted on, so callers
// must not multiply it by Page's unit factor as they do with positions.
QFont PrintFont(qreal points, bool bold = false) {
    QFont font;
    font.setFamilies(UiFontFamilies());
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Wraps the painter for one run over the device. Callers give rectangles in points to rect() and
// pass the result on; picture() and text() expect areas already in device units.
class Page {
public:
    Page(QPainter& painter, qreal unitsPerPoint) : p(painter), u(unitsPerPoint) {}

    QRectF rect(qreal x, qreal y, qreal w, qreal h) const { return {x * u, y * u, w * u, h * u}; }
    void picture(Picture picture, const QRectF& area) {
        // Each picture's SVG is parsed at its first use and kept for the run, since the same few
        // pictures recur in many Steps and on several pages.
        auto& renderer = renderers_[static_cast<int>(picture)];
        if (!renderer) renderer = std::make_unique<QSvgRenderer>(ArtworkPath(picture));
        renderer->render(&p, area);
    }
    void text(const QRectF& area, const QString& text, const QFont& font, int flags) {
        p.setFont(font);
        p.drawText(area, flags, text);
    }

    QPainter& p;
    // Device units per point: at 600 dpi it is 600 / 72, about 8.33, so 36 points become 300
    // units.
    qreal u;

private:
    // Keyed by the Picture's integer value. The pointers are shared ones because QHash needs
    // values it can copy.
    QHash<int, std::shared_ptr<QSvgRenderer>> renderers_;
};

// One row of a RobotMenu's grid, as the window lays it out: MarkerCells
// (MenuMain only) with the Step numbers, ActionCells, ConditionCells and the
// values under them. (x, y) in points.
void DrawGridRow(Page& page, const RobotMenu& menu, int menuIndex, print::GridRow row, qreal x, qreal y) {
    const qreal scale = print::kGridScale;
    // Takes window pixels relative to the row's corner, scales them to points, adds the row's
    // position and lets Page turn the sum into device units. Font sizes do not pass through here:
    // they are points on the paper, whatever the grid's scale.
    const auto at = [&](qreal gx, qreal gy, qreal w, qreal h) {
        return page.rect(x + gx * scale, y + gy * scale, w * scale, h * scale);
    };
    const qreal width = print::kRowTitleWidth + print::kStepPitch * row.count + print::kRowEnd;
    // The background goes first, as everything after it is painted on top.
    page.p.fillRect(at(0, 0, width, print::kGridHeight), kMenuColours[menuIndex]);
    const bool main = menuIndex == kMenuMain;
    const std::array<Picture, 3> titles = print::RowTitlePictures(menuIndex);
    page.picture(titles[0], at(0, 10, 29, 29));
    page.picture(titles[1], at(0, 48, 29, 57));
    page.picture(titles[2], at(0, 114, 29, 58));

    const QFont number = PrintFont(11, true);
    const QFont value = PrintFont(10, true);
    for (int i = 0; i < row.count; ++i) {
        // k indexes the Step within the whole menu, while i is the column within this row. With
        // row.first = 5 the first cell shows Step 6 but stands at the first column.
        const auto k = static_cast<std::size_t>(row.first + i);
        const qreal xs = print::kRowTitleWidth + print::kStepPitch * i;
        if (main) page.picture(menu.markers[k].picture, at(xs, 10, 29, 28));
        page.text(at(xs + 33, 10, 33, 28), QString::number(row.first + i + 1), number, Qt::AlignCenter);
        page.picture(menu.actions[k].picture, at(xs + 21, 48, 57, 56));
        page.picture(menu.conditions[k].picture, at(xs + 21, 114, 57, 56));
        // The caption lies over the lower part of the condition picture: its box starts at 114 +
        // 56 - 3 - 17 = 150 and ends at 167, three pixels above the picture's bottom edge at 170.
        const ValueLabel& label = menu.values[k];
        if (label.visible)
            page.text(at(xs + 21, 114 + 56 - 3 - 17, 30, 17), QString::fromStdString(label.caption), value,
                      Qt::AlignRight | Qt::AlignVCenter);
    }
}

QString MenuTitle(const EditorState& state, int m) { return QString::fromStdString(state.menuTabs.caption(m)); }

void DrawMenu(Page& page, const EditorState& state, const print::MenuDrawing& drawing, qreal top, qreal width) {
    const QRectF title = page.rect(0, top, width, print::kMenuTitleHeight);
    page.text(title, MenuTitle(state, drawing.menu), PrintFont(12, true), Qt::AlignLeft | Qt::AlignTop);
    if (!drawing.emptyNote.empty()) {
        // The note follows the title on the same line, so the title is measured with the same font
        // on the same device. The metrics answer in device units, and dividing by the unit factor
        // gives the points that rect() takes.
        const qreal titleWidth =
            QFontMetricsF(PrintFont(12, true), page.p.device()).horizontalAdvance(MenuTitle(state, drawing.menu)) /
            page.u;
        page.p.setPen(Qt::darkGray);
        page.text(page.rect(titleWidth + 16, top, width, print::kMenuTitleHeight),
                  QString::fromStdString(drawing.emptyNote), PrintFont(11), Qt::AlignLeft | Qt::AlignTop);
        page.p.setPen(Qt::black);
    }
    qreal y = top + print::kMenuTitleHeight;
    for (const print::GridRow& row : drawing.rows) {
        DrawGridRow(page, state.menus[static_cast<std::size_t>(drawing.menu)], drawing.menu, row, 0, y);
        y += print::kGridHeight * print::kGridScale + print::kGridRowGap;
    }
}

// The presets with their stopwatches, then the count beside the repeat picture.
void DrawPresets(Page& page, const EditorState& state, int perRow, qreal top) {
    const QFont font = PrintFont(11);
    const qreal icon = print::kPresetIcon;
    // The loop runs one past the last preset on purpose: index kTimePresetCount is the repeat
    // count. Cells fill row by row, so with perRow = 4, j = 5 lands in column 1 of row 1.
    for (int j = 0; j <= kTimePresetCount; ++j) {
        const qreal x = (j % perRow) * print::kPresetWidth;
        const qreal y = top + (j / perRow) * print::kPresetHeight;
        page.picture(print::PresetPicture(j), page.rect(x, y, icon, icon));
        const QString caption = QString::fromStdString(print::PresetText(state, j));
        page.text(page.rect(x + icon + 4, y, print::kPresetWidth - icon - 4, icon), caption, font,
                  Qt::AlignLeft | Qt::AlignVCenter);
    }
}

void DrawHeading(Page& page, const PrintHeading& heading, qreal width) {
    const QFont font = PrintFont(14, true);
    page.text(page.rect(0, 0, width * 0.7, 20), heading.name, font, Qt::AlignLeft | Qt::AlignVCenter);
    page.text(page.rect(width * 0.7, 0, width * 0.3, 20), heading.date.toString(Qt::ISODate), PrintFont(11),
              Qt::AlignRight | Qt::AlignVCenter);
    // These calls go straight to the painter, without rect(), so the pen's width and both end
    // points are multiplied into device units here.
    page.p.setPen(QPen(Qt::darkGray, 0.5 * page.u));
    page.p.drawLine(QPointF(0, 22 * page.u), QPointF(width * page.u, 22 * page.u));
    page.p.setPen(Qt::black);
}

// The listing's columns (number, repeat start, action, condition), each just
// past the widest text it can hold, as in the listing window; in points.
std::array<qreal, 4> ListingColumns(const QFont& font, QPaintDevice* device, qreal unitsPerPoint) {
    // Measured on the target device, because text widths at screen resolution would not fit the
    // printed font. The font must be the one the lines are later drawn with.
    const QFontMetricsF metrics(font, device);
    const qreal gap = metrics.horizontalAdvance(QLatin1Char(' '));
    std::array<qreal, 4> columns{};
    qreal x = 0;
    // Column 0 stays at 0; the three texts give the starts of columns 1 to 3. x adds up in device
    // units and is converted only when stored.
    int i = 1;
    for (const QString& widest :
         {QStringLiteral("00. "), QStringLiteral("リピート開始点：いいえ"), QStringLiteral("タッチセンサー ")}) {
        x += metrics.horizontalAdvance(widest) + gap;
        columns[static_cast<std::size_t>(i++)] = x / unitsPerPoint;
    }
    return columns;
}

// One listing line: its tab-separated pieces, each at its column.
void DrawListingLine(Page& page, const QString& line, const std::array<qreal, 4>& columns, qreal y, qreal width) {
    // Empty pieces are kept by the split, so a piece's index is still its column when an earlier
    // one is blank. Pieces beyond the fourth are drawn at the last column. The painter's current
    // font is used, so the caller sets it first.
    const QStringList pieces = line.split(QLatin1Char('\t'));
    for (int i = 0; i < pieces.size(); ++i) {
        if (pieces[i].isEmpty()) continue;
        const qreal at = columns[static_cast<std::size_t>(std::min(i, 3))];
        page.p.drawText(page.rect(at, y, width - at, print::kListingLineHeight),
                        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, pieces[i]);
    }
}

std::vector<std::string> Listing(const EditorState& state) { return ListProgram(EncodeMenus(state)); }

QPageLayout::Orientation PageOrientation(const print::PrintPlan& plan) {
    return plan.orientation == print::Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

}  // namespace

PrintHeading HeadingFor(const QString& currentFile) {
    const QString bare = currentFile.isEmpty() ? QString() : ReadableFileName(BareFileName(currentFile));
    return {QString::fromStdString(print::PrintTitle(bare.toStdString())), QDate::currentDate()};
}

// Must run before a painter begins on the device, so that the first page already has the plan's
// orientation. The margins are given in points, the same unit as the plan.
void SetUpPage(QPagedPaintDevice& device, const EditorState& state) {
    const print::PrintPlan plan = print::PlanPrint(state, Listing(state));
    const qreal m = print::kMargin;
    device.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), PageOrientation(plan), QMarginsF(m, m, m, m), QPageLayout::Point));
}

bool PaintProgram(QPagedPaintDevice& device, const EditorState& state, const PrintHeading& heading, int* pages) {
    // The blocks hold indexes into these lines, so the plan and the drawing must use the same
    // listing.
    const std::vector<std::string> lines = Listing(state);
    const print::PrintPlan plan = print::PlanPrint(state, lines);
    // Done here even if the caller has set the page up already: a print dialog may have changed
    // the layout in between, and the drawing fits only the plan's own.
    SetUpPage(device, state);
    QPainter painter;
    if (!painter.begin(&device)) return false;
    Page page(painter, device.logicalDpiY() / 72.0);
    const qreal width = plan.width;
    const QFont listingFont = PrintFont(print::kListingFontSize);
    const std::array<qreal, 4> columns = ListingColumns(listingFont, &device, page.u);
    const int pageCount = static_cast<int>(plan.pages.size());

    for (int n = 0; n < pageCount; ++n) {
        // The device starts out with its first page, so a new one is asked for only from the
        // second on. On failure the page count is left unwritten.
        if (n > 0 && !device.newPage()) return false;
        DrawHeading(page, heading, width);
        for (const print::Block& block : plan.pages[static_cast<std::size_t>(n)].blocks) {
            switch (block.kind) {
            case print::BlockKind::Menu:
                DrawMenu(page, state, plan.menus[static_cast<std::size_t>(block.menu)], block.top, width);
                break;
            case print::BlockKind::Presets:
                DrawPresets(page, state, plan.presetsPerRow, block.top);
                break;
            case print::BlockKind::Listing:
                // The heading, menus and footer leave other fonts on the painter, so it is set
                // again for each listing block. A listing may continue over pages: with firstLine
                // = 40, i = 2 draws lines[42] as the block's third line.
                painter.setFont(listingFont);
                for (int i = 0; i < block.lineCount; ++i)
                    DrawListingLine(page, QString::fromStdString(lines[static_cast<std::size_t>(block.firstLine + i)]),
                                    columns, block.top + i * print::kListingLineHeight, width);
                break;
            }
        }
        page.text(page.rect(0, plan.height - print::kFooterHeight + 2, width, print::kFooterHeight - 2),
                  QStringLiteral("%1 / %2").arg(n + 1).arg(pageCount), PrintFont(10),
                  Qt::AlignHCenter | Qt::AlignBottom);
    }
    if (pages) *pages = pageCount;
    return painter.end();
}

bool WriteProgramPdf(const EditorState& state, const PrintHeading& heading, const QString& fileName, QString& error) {
    // QSaveFile collects the output in a temporary file and puts it in place of the target only in
    // commit(), so each early return leaves an existing PDF as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    {
        // The writer works on the file through a pointer, and this inner scope ends it before the
        // file is committed.
        QPdfWriter writer(&file);
        writer.setResolution(600);
        writer.setTitle(heading.name);
        writer.setCreator(QStringLiteral("ケルミナ"));
        if (!PaintProgram(writer, state, heading)) {
            // The file's own error says more when writing failed; the fixed text covers a painter
            // that failed without one.
            error = file.error() != QFileDevice::NoError ? file.errorString() : QStringLiteral("cannot paint");
            file.cancelWriting();
            return false;
        }
    }
    // An error already recorded on the file skips the commit, so incomplete output does not
    // replace the target.
    if (file.error() != QFileDevice::NoError || !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

QString ProposedPdfName(const PrintHeading& heading, const QString& folder) {
    // Only the last suffix is dropped: "a.b.dat" gives "a.b.pdf", and a name without a suffix just
    // gains ".pdf".
    return QDir(folder).filePath(QFileInfo(heading.name).completeBaseName() + QStringLiteral(".pdf"));
}

void SetUpPrinter(QPrinter& printer, const EditorState& state, const PrintHeading& heading, const QString& folder) {
    SetUpPage(printer, state);
    printer.setDocName(heading.name);
    // Without a printer the dialog can only print to a file: ours. With one,
    // the printer stays the choice (a file name would make the file it).
    if (printer.outputFormat() == QPrinter::PdfFormat) printer.setOutputFileName(ProposedPdfName(heading, folder));
}

void PrintProgramAsked(QWidget* parent, const EditorState& state, const PrintHeading& heading, const QString& folder) {
    QPrinter printer(QPrinter::HighResolution);
    // Set up before the dialog is made on this printer, so that it opens with the plan's
    // orientation and the document's name.
    SetUpPrinter(printer, state, heading, folder);
    QPrintDialog dialog(&printer, parent);
    // Qt's own dialog proposes its file in the field named "filename"; should
    // the user choose to print to a file, it is the export's.
    if (auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename")))
        file->setText(ProposedPdfName(heading, folder));
    if (dialog.exec() != QDialog::Accepted) return;
    PaintProgram(printer, state, heading);
}

void ExportPdfAsked(QWidget* parent, const EditorState& state, const PrintHeading& heading, const QString& folder) {
    QFileDialog dialog(parent, QStringLiteral("PDF に書き出し"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Unlike the program file dialogs, this one keeps Qt's own overwrite question, so none is
    // asked after it closes.
    dialog.setNameFilter(QStringLiteral("PDF (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    const QFileInfo proposed(ProposedPdfName(heading, folder));
    dialog.setDirectory(proposed.absolutePath());
    dialog.selectFile(proposed.fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString fileName = dialog.selectedFiles().constFirst();
    QString error;
    // QSaveFile reports its failure as text, so the message gets 0 for the errno and the text as
    // the reason.
    if (!WriteProgramPdf(state, heading, fileName, error)) ShowSaveFailure(parent, fileName, 0, error);
}
