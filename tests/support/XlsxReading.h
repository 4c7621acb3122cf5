#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// Reads a workbook written by the program back from its XML parts (through `unzip -p`), as
// Excel would read it: the first sheet's cells with their shared strings resolved and their
// number formats looked up in the styles, its merged ranges, frozen pane and page set-up,
// the print titles and the document title.

struct XlsxCell {
    QString value; // the text, or the number as written in the file
    bool text = false;
    QString format; // the number format's code; "General" for none
};

struct XlsxBook {
    QString error; // why the workbook could not be read; empty when it was
    QString sheetName;
    QMap<QString, XlsxCell> cells; // by reference, "A1"
    QStringList merges;            // "A4:C4"
    QString frozenAt;              // the first cell below the frozen pane, "A5"
    QString printTitles;           // "'様式1-1'!$4:$4"
    QString orientation;           // "landscape"
    QString paperSize;             // "9" for A4, "8" for A3
    bool fitToPage = false;        // printed fitted to pages (one page wide)
    int scale = 100;               // the print scale in per cent when not fitted
    double tableWidthMm = 0;       // the columns' widths together, as printed at 100 %
    double marginsMm = 0;          // the left and right margins together
    QString title;                 // the document title
    QString chartTitle;            // the sheet's chart: its title, empty when there is none
    QStringList chartSeries;       // and the names of its series
    QString chartBarDirection;     // "col" for columns, "bar" for horizontal bars
    QStringList chartCategories;   // the first series' categories and values, as cached
    QStringList chartValues;

    // The cell's value; empty for a cell not in the file.
    QString value(const QString &ref) const { return cells.value(ref).value; }
};

// Whether `unzip` is installed.
bool haveUnzip();

XlsxBook readXlsx(const QString &file);

// The records of a CSV file as written (quoted fields, CRLF ends), its mark of UTF-8 dropped.
QList<QStringList> csvRecords(const QByteArray &bytes);
// A file's bytes; empty when it cannot be read.
QByteArray contents(const QString &file);
