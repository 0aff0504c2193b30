#pragma once
// The program on paper: one layout for the printer and for PDF files. A
// heading with the file name and the date, the three RobotMenus drawn with the
// window's pictures (MenuMain in two rows of twelve Steps, a sub menu only
// when it holds something), the presets and the count, then the listing as
// "テキスト表示" shows it, continued on further pages. A4 landscape.

#include <QDate>
#include <QString>

#include "model/editorstate.h"

class QPagedPaintDevice;
class QPrinter;

struct PrintHeading {
    QString name;  // the file name, or "無題"
    QDate date;
};

// The heading for a program with this current file (none: "無題") today.
PrintHeading HeadingFor(const QString& currentFile);

// Sets A4 landscape with the layout's margins on a printer or PDF writer.
void SetUpPage(QPagedPaintDevice& device);
// Paints every page onto a device already set up; false when the device
// could not be painted on. Returns the number of pages through `pages`.
bool PaintProgram(QPagedPaintDevice& device, const kerumina::EditorState& state, const PrintHeading& heading,
                  int* pages = nullptr);
// Writes the pages as a PDF file, replacing it only when all went well.
bool WriteProgramPdf(const kerumina::EditorState& state, const PrintHeading& heading, const QString& fileName,
                     QString& error);

class QWidget;
// 印刷: the print dialog, then the pages.
void PrintProgramAsked(QWidget* parent, const kerumina::EditorState& state, const PrintHeading& heading);
// PDF に書き出し: the save dialog in `folder`, then the file; a failure is shown.
void ExportPdfAsked(QWidget* parent, const kerumina::EditorState& state, const PrintHeading& heading,
                    const QString& folder);
