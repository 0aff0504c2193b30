#include "ui/document/ProgramPrint.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QFontMetricsF>
#include <QHash>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgRenderer>

#include <algorithm>
#include <array>
#include <memory>

#include "model/programcontent.h"
#include "transfer/listing.h"
#include "transfer/menubytes.h"
#include "ui/support/Artwork.h"
#include "ui/support/Fonts.h"
#include "ui/document/FileCommands.h"
#include "ui/document/FileNames.h"
#include "ui/windows/MsgFrm.h"

using namespace kerumina;

namespace {

// Everything below is laid out in points (1/72 inch) and the grid in the
// window's pixels times a scale; Page turns both into device units.
constexpr qreal kMargin = 28;                  // about 10 mm
constexpr qreal kMainScale = 0.78;             // MenuMain: twelve Steps fill the width
constexpr qreal kSubScale = 0.52;              // the two sub menus side by side
constexpr int kStepsPerRow = 12;
constexpr qreal kRowTitleWidth = 32;           // window pixels, before the first Step
constexpr qreal kGridHeight = 180;             // marker row to below the condition row
constexpr qreal kFooter = 16;
constexpr qreal kColumnGap = 24;
const QColor kMenuColours[kMenuCount] = {{201, 229, 253}, {150, 206, 253}, {100, 183, 253}};

QFont PrintFont(qreal points, bool bold = false) {
    QFont font;
    font.setFamilies(UiFontFamilies());
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

class Page {
public:
    Page(QPainter& painter, qreal unitsPerPoint) : p(painter), u(unitsPerPoint) {}

    QRectF rect(qreal x, qreal y, qreal w, qreal h) const { return {x * u, y * u, w * u, h * u}; }
    void picture(Picture picture, const QRectF& area) {
        auto& renderer = renderers_[static_cast<int>(picture)];
        if (!renderer) renderer = std::make_unique<QSvgRenderer>(ArtworkPath(picture));
        renderer->render(&p, area);
    }
    void text(const QRectF& area, const QString& text, const QFont& font, int flags) {
        p.setFont(font);
        p.drawText(area, flags, text);
    }

    QPainter& p;
    qreal u;

private:
    QHash<int, std::shared_ptr<QSvgRenderer>> renderers_;
};

// One row of a RobotMenu's grid, as the window lays it out: MarkerCells
// (MenuMain only) with the Step numbers, ActionCells, ConditionCells and the
// values under them. (x, y) in points; `scale` points per window pixel.
void DrawGridRow(Page& page, const RobotMenu& menu, int menuIndex, int first, int count, qreal x, qreal y,
                 qreal scale) {
    const auto at = [&](qreal gx, qreal gy, qreal w, qreal h) {
        return page.rect(x + gx * scale, y + gy * scale, w * scale, h * scale);
    };
    const qreal width = kRowTitleWidth + 71 * count + 14;
    page.p.fillRect(at(0, 0, width, kGridHeight), kMenuColours[menuIndex]);
    const bool main = menuIndex == kMenuMain;
    page.picture(main ? Picture::RowTitleMainMarker
                      : menuIndex == kMenuSub1 ? Picture::RowTitleSub1Marker : Picture::RowTitleSub2Marker,
                 at(0, 10, 29, 29));
    page.picture(main ? Picture::RowTitleMainAction : Picture::RowTitleSubAction, at(0, 48, 29, 57));
    page.picture(Picture::RowTitleCondition, at(0, 114, 29, 58));

    QFont label = PrintFont(9 * scale / kMainScale, true);
    for (int i = 0; i < count; ++i) {
        const int s = first + i;
        const auto k = static_cast<std::size_t>(s);
        const qreal xs = kRowTitleWidth + 71 * i;
        if (main) page.picture(menu.markers[k].picture, at(xs, 10, 29, 28));
        page.text(at(xs + 35, 10, 29, 28), QString::number(s + 1), label, Qt::AlignCenter);
        page.picture(menu.actions[k].picture, at(xs + 21, 48, 57, 56));
        page.picture(menu.conditions[k].picture, at(xs + 21, 114, 57, 56));
        const ValueLabel& value = menu.values[k];
        if (value.visible)
            page.text(at(xs + 21, 114 + 56 - 3 - 16, 28, 16), QString::fromStdString(value.caption), label,
                      Qt::AlignRight | Qt::AlignVCenter);
    }
}

bool MenuIsEmpty(const ProgramContent& content, int m) {
    return content.menus[static_cast<std::size_t>(m)] == MenuContent{};
}

QString MenuTitle(const EditorState& state, int m) { return QString::fromStdString(state.menuTabs.caption(m)); }

// The pictures part of the first page, from `top`; returns where it ends.
qreal DrawProgramPictures(Page& page, const EditorState& state, qreal top, qreal width) {
    const QFont title = PrintFont(10, true);
    const qreal titleHeight = 14;
    page.text(page.rect(0, top, width, titleHeight), MenuTitle(state, kMenuMain), title, Qt::AlignLeft);
    qreal y = top + titleHeight;
    const RobotMenu& main = state.menus[kMenuMain];
    for (int row = 0; row < 2; ++row) {
        DrawGridRow(page, main, kMenuMain, row * kStepsPerRow, kStepsPerRow, 0, y, kMainScale);
        y += kGridHeight * kMainScale + 4;
    }

    const ProgramContent content = ContentOf(state);
    qreal x = 0;
    qreal subBottom = y;
    for (int m = kMenuSub1; m <= kMenuSub2; ++m) {
        if (MenuIsEmpty(content, m)) continue;
        page.text(page.rect(x, y + 2, width / 2, titleHeight), MenuTitle(state, m), title, Qt::AlignLeft);
        DrawGridRow(page, state.menus[static_cast<std::size_t>(m)], m, 0, 8, x, y + 2 + titleHeight, kSubScale);
        subBottom = y + 2 + titleHeight + kGridHeight * kSubScale + 4;
        x += (kRowTitleWidth + 71 * 8 + 14) * kSubScale + 24;
    }
    y = subBottom + 4;

    // The presets with their stopwatches, then the count beside the repeat picture.
    const QFont value = PrintFont(10);
    const qreal icon = 20;
    qreal vx = 0;
    for (int j = 0; j < kTimePresetCount; ++j) {
        page.picture(TimePicture(j), page.rect(vx, y, icon, icon));
        const QString caption = QString::fromStdString(state.timeLabels[static_cast<std::size_t>(j)].caption) +
                                QStringLiteral(" 秒");
        page.text(page.rect(vx + icon + 3, y, 52, icon), caption, value, Qt::AlignLeft | Qt::AlignVCenter);
        vx += icon + 58;
    }
    page.picture(Picture::Repeat, page.rect(vx + 6, y, icon, icon));
    page.text(page.rect(vx + 6 + icon + 3, y, 60, icon),
              QString::fromStdString(state.repeatLabel.caption) + QStringLiteral(" 回"), value,
              Qt::AlignLeft | Qt::AlignVCenter);
    return y + icon + 8;
}

void DrawHeading(Page& page, const PrintHeading& heading, qreal width) {
    const QFont font = PrintFont(13, true);
    page.text(page.rect(0, 0, width * 0.7, 20), heading.name, font, Qt::AlignLeft | Qt::AlignVCenter);
    page.text(page.rect(width * 0.7, 0, width * 0.3, 20), heading.date.toString(Qt::ISODate), PrintFont(10),
              Qt::AlignRight | Qt::AlignVCenter);
    page.p.setPen(QPen(Qt::darkGray, 0.5 * page.u));
    page.p.drawLine(QPointF(0, 22 * page.u), QPointF(width * page.u, 22 * page.u));
    page.p.setPen(Qt::black);
}

// The listing's columns (number, repeat start, action, condition), each just
// past the widest text it can hold, as in the listing window; in points.
std::array<qreal, 4> ListingColumns(const QFont& font, QPaintDevice* device, qreal unitsPerPoint) {
    const QFontMetricsF metrics(font, device);
    const qreal gap = metrics.horizontalAdvance(QLatin1Char(' '));
    std::array<qreal, 4> columns{};
    qreal x = 0;
    int i = 1;
    for (const QString& widest :
         {QStringLiteral("00. "), QStringLiteral("リピート開始点：いいえ"), QStringLiteral("タッチセンサー ")}) {
        x += metrics.horizontalAdvance(widest) + gap;
        columns[static_cast<std::size_t>(i++)] = x / unitsPerPoint;
    }
    return columns;
}

// One listing line: its tab-separated pieces, each at its column.
void DrawListingLine(Page& page, const QString& line, const std::array<qreal, 4>& columns, qreal x, qreal y,
                     qreal width, qreal height) {
    const QStringList pieces = line.split(QLatin1Char('\t'));
    for (int i = 0; i < pieces.size(); ++i) {
        if (pieces[i].isEmpty()) continue;
        const qreal at = columns[static_cast<std::size_t>(std::min(i, 3))];
        page.p.drawText(page.rect(x + at, y, width - at, height), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                        pieces[i]);
    }
}

}  // namespace

PrintHeading HeadingFor(const QString& currentFile) {
    return {currentFile.isEmpty() ? QStringLiteral("無題") : ReadableFileName(BareFileName(currentFile)),
            QDate::currentDate()};
}

void SetUpPage(QPagedPaintDevice& device) {
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                     QMarginsF(kMargin, kMargin, kMargin, kMargin), QPageLayout::Point));
}

bool PaintProgram(QPagedPaintDevice& device, const EditorState& state, const PrintHeading& heading, int* pages) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    Page page(painter, device.logicalDpiY() / 72.0);
    const QRectF paper = device.pageLayout().paintRect(QPageLayout::Point);
    const qreal width = paper.width();
    const qreal bottom = paper.height() - kFooter;

    std::vector<QString> lines;
    for (const std::string& line : ListProgram(EncodeMenus(state))) lines.push_back(QString::fromStdString(line));
    const QFont listingFont = PrintFont(9);
    const std::array<qreal, 4> columns = ListingColumns(listingFont, &device, page.u);
    const qreal lineHeight = QFontMetricsF(listingFont, &device).lineSpacing() / page.u;
    // The listing runs down the left half of the page, then the right half.
    const qreal columnWidth = (width - kColumnGap) / 2;

    // The first page's pictures are drawn before the count of pages is known:
    // their height decides how many lines follow them.
    DrawHeading(page, heading, width);
    const qreal firstTop = DrawProgramPictures(page, state, 28, width);
    const int firstRows = std::max(0, static_cast<int>((bottom - firstTop) / lineHeight));
    const int firstLines = 2 * firstRows;
    const qreal laterTop = 30;
    const int laterRows = std::max(1, static_cast<int>((bottom - laterTop) / lineHeight));
    const int laterLines = 2 * laterRows;
    const int rest = std::max(0, static_cast<int>(lines.size()) - firstLines);
    const int pageCount = 1 + (rest + laterLines - 1) / laterLines;

    std::size_t next = 0;
    for (int n = 1; n <= pageCount; ++n) {
        if (n > 1) {
            if (!device.newPage()) return false;
            DrawHeading(page, heading, width);
        }
        const qreal top = n == 1 ? firstTop : laterTop;
        const int rows = n == 1 ? firstRows : laterRows;
        painter.setFont(listingFont);
        for (int i = 0; i < 2 * rows && next < lines.size(); ++i, ++next) {
            const qreal x = i < rows ? 0 : columnWidth + kColumnGap;
            DrawListingLine(page, lines[next], columns, x, top + (i % rows) * lineHeight, columnWidth, lineHeight);
        }
        page.text(page.rect(0, bottom + 2, width, kFooter - 2), QStringLiteral("%1 / %2").arg(n).arg(pageCount),
                  PrintFont(9), Qt::AlignHCenter | Qt::AlignBottom);
    }
    if (pages) *pages = pageCount;
    return painter.end();
}

bool WriteProgramPdf(const EditorState& state, const PrintHeading& heading, const QString& fileName,
                     QString& error) {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    {
        QPdfWriter writer(&file);
        writer.setResolution(600);
        writer.setTitle(heading.name);
        writer.setCreator(QStringLiteral("ケルミナ"));
        SetUpPage(writer);
        if (!PaintProgram(writer, state, heading)) {
            error = file.error() != QFileDevice::NoError ? file.errorString() : QStringLiteral("cannot paint");
            file.cancelWriting();
            return false;
        }
    }
    if (file.error() != QFileDevice::NoError || !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

void PrintProgramAsked(QWidget* parent, const EditorState& state, const PrintHeading& heading) {
    QPrinter printer(QPrinter::HighResolution);
    SetUpPage(printer);
    printer.setDocName(heading.name);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted) return;
    PaintProgram(printer, state, heading);
}

void ExportPdfAsked(QWidget* parent, const EditorState& state, const PrintHeading& heading, const QString& folder) {
    QFileDialog dialog(parent, QStringLiteral("PDF に書き出し"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("PDF (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.setDirectory(folder);
    dialog.selectFile(QFileInfo(heading.name).completeBaseName() + QStringLiteral(".pdf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString fileName = dialog.selectedFiles().constFirst();
    QString error;
    if (!WriteProgramPdf(state, heading, fileName, error)) ShowSaveFailure(parent, fileName, 0, error);
}
