#pragma once

#include "Page.h"
#include "Rows.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// A report page laid out as a table, for a workbook or a CSV file, from the page's own
// definition and the rows it prints:
// - the detail band's fields and expressions are the columns, ordered by their left edge
//   (fields stacked on two lines of one row become two neighbouring columns, the upper
//   first); one table row per report row;
// - the column header's labels and notes are the heads: a head stands over every column it
//   covers (merged when several), horizontal rules inside the column header divide it into
//   head rows, and a head reaching over several of them is merged downwards; a head over no
//   column (the empty remarks column of a printed form) is left out; the columns' own
//   names (Element::sheetHead) make a head row beneath; captions repeated on every row
//   (Element::rowCaption) and columns nothing is written in are left out;
// - fields and expressions in the column header (form 1-5's inspector) become a line of
//   their own before the rows of each printed page whose value they change;
// - the page header's texts (year label, title, subtitle, print date, notes) are lines
//   above the table, the page footer's texts lines below it, each placed in the column
//   under its left edge (right edge when right-aligned).
// Lengths are in mm as on the page.

// A text of a line above or below the table, or of a group line.
struct SheetText {
    int column = 0;
    int lastColumn = 0; // the last column of a text centred across several; else column
    QString text;
    FontSpec font;
    Qt::Alignment alignment = Qt::AlignLeft;
};

// A head cell; rows count from the first head row.
struct SheetHead {
    int firstRow = 0;
    int lastRow = 0;
    int firstColumn = 0;
    int lastColumn = 0;
    QString text; // its lines separated by '\n'
    FontSpec font;
};

struct SheetColumn {
    QString field;      // the column of the row it shows ("4月c"); empty for an expression
    double widthMm = 0; // the field's width on the page
    FontSpec font;
    Qt::Alignment alignment = Qt::AlignRight;
};

// One cell of a report row: a number wherever the row holds a number (masked or not), with
// the page's text beside it; a text (labels, markers, expressions joining several terms)
// exactly as the page prints it; empty for a null or an empty text.
struct SheetCell {
    enum class Kind { Empty, Text, Number };
    Kind kind = Kind::Empty;
    QString text; // as the page prints it
    double number = 0;
    QString mask; // the page's mask of a number; empty: none
};

struct SheetRow {
    bool group = false;     // a group line: texts; otherwise a report row: cells
    QList<SheetText> texts; // of a group line
    QList<SheetCell> cells; // of a report row, one per column
};

struct ReportSheet {
    QList<SheetColumn> columns;
    QList<QList<SheetText>> top; // lines above the heads
    QList<double> headHeightsMm; // one per head row
    QList<SheetHead> heads;
    // Per column, every head over it, top to bottom, on one line ("４月 件数"); no two alike.
    QStringList columnHeads;
    // The name of the values the column header carries, which group lines show (form 1-5's
    // inspector); a CSV file gives them a column of their own. Empty: none.
    QString groupHead;
    QList<SheetRow> body;
    QList<QList<SheetText>> foot; // lines below the table
    double rowHeightMm = 0;       // of a report row

    // The number of heading lines above the table.
    int headRows() const { return int(headHeightsMm.size()); }
    // The texts of a line as a row of cells, one per column ("" where none stands).
    QStringList cellsOf(const QList<SheetText> &line) const;
};

// The table of the page with the rows, the print date in the page header's date.
ReportSheet reportSheet(const Page &page, const ReportRows &rows, const QDate &printDate);
