#pragma once
// The program on paper: one layout for the printer and for PDF files, drawn
// from the core's plan (model/printlayout.h: which Steps, the rows, the page
// breaks, the orientation). A heading with the file name and the date, the
// RobotMenus drawn with the window's pictures up to their last used Step, the
// presets and the count, then the listing as "テキスト表示" shows it, in one
// column; the page number at the foot.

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

// Sets A4 in the plan's orientation with its margins on a printer or PDF writer.
void SetUpPage(QPagedPaintDevice& device, const kerumina::EditorState& state);
// Sets the device up for the program, then paints every page; false when the
// device could not be painted on. Returns the number of pages through `pages`.
bool PaintProgram(QPagedPaintDevice& device, const kerumina::EditorState& state, const PrintHeading& heading,
                  int* pages = nullptr);
// Writes the pages as a PDF file, replacing it only when all went well.
bool WriteProgramPdf(const kerumina::EditorState& state, const PrintHeading& heading, const QString& fileName,
                     QString& error);

// The PDF file both the print dialog and the export propose: the heading's
// name with ".pdf" in `folder`.
QString ProposedPdfName(const PrintHeading& heading, const QString& folder);
// The printer as the print dialog opens on it: the page set up, the document
// named; without a printer to print on, the file ProposedPdfName.
void SetUpPrinter(QPrinter& printer, const kerumina::EditorState& state, const PrintHeading& heading,
                  const QString& folder);

class QWidget;
// 印刷: the print dialog, then the pages.
void PrintProgramAsked(QWidget* parent, const kerumina::EditorState& state, const PrintHeading& heading,
                       const QString& folder);
// PDF に書き出し: the save dialog in `folder`, then the file; a failure is shown.
void ExportPdfAsked(QWidget* parent, const kerumina::EditorState& state, const PrintHeading& heading,
                    const QString& folder);
