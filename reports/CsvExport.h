#pragma once

#include "Page.h"
#include "Rows.h"

#include <QByteArray>
#include <QDate>
#include <QString>

struct ReportSheet;

// A report page as a CSV file for other offices' spreadsheets: UTF-8 with a byte-order mark
// (so that Excel reads the Japanese right), lines ending in CR LF, one line of heads (a head
// on two rows joined with a blank, a head over several columns named in the first), then one line
// per report row with the page's columns in order and every cell as the page prints it ("1,234",
// "12.5%"); a group line of the page (form 1-5's inspector) stands as a line of its own. Cells
// holding a comma, a quote or a line break are quoted, a quote inside written twice.

QByteArray csvBytes(const ReportSheet &sheet);

// Writes the file whole or not at all; an error text when it could not be written, an empty
// one when it was.
QString writeCsv(const Page &page, const ReportRows &rows, const QString &file,
                 const QDate &printDate);
