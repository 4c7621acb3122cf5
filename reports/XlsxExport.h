#pragma once

#include "DocumentName.h"
#include "Page.h"
#include "Rows.h"

#include <QDate>
#include <QString>

// A report page as an Excel workbook of one sheet, laid out as the page prints it
// (ReportSheet.h): the year label, title, subtitle and print date above, the heads with
// their merged cells and rows, one row per report row, the page's notes below. A number is
// a number with the page's mask as its number format ("0.0%" as 0.0"%", a literal percent
// sign); a text, a label or a marker is a text. Column widths follow the page's millimetres,
// widened where a value would not fit; the heads are frozen and repeated on every printed
// page, which is A4 landscape, one page wide. The sheet is named name.sheet and the
// workbook's title is name.title.
//
// The file is written whole or not at all (an existing file is replaced). Returns an error
// text when it could not be written, an empty one when it was.
// A text longer than a cell holds is cut with a visible mark, and a warning naming the page,
// the row and the column is added to warnings when given.
QString writeXlsx(const Page &page, const ReportRows &rows, const QString &file,
                  const QDate &printDate, const DocumentName &name,
                  QStringList *warnings = nullptr);
