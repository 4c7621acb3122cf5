/*
 * Reads an .xlsx package back into an XlsxBook by having unzip copy each part to standard output
 * and parsing the XML with QXmlStreamReader. The shared strings and the style formats are turned
 * into index lists first, because the sheet pass needs both to resolve a cell's value and format.
 * After the sheet, an optional chart, the workbook part and the core properties fill in the rest
 * of the book. Any part that fails leaves its message in the book's error field. CSV records and
 * raw file bytes are read for the tests here too.
 */
#include "XlsxReading.h"

#include <QFile>
#include <QList>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>

using namespace Qt::Literals::StringLiterals;

namespace {

// One part of the package; a null array when it is not there.
QByteArray part(const QString &file, const QString &name, QString &error) {
    // Each call starts its own unzip process, so one workbook read runs one process for each part.
    QProcess unzip;
    unzip.start(QStandardPaths::findExecutable(u"unzip"_s), {u"-p"_s, file, name});
    // A process that runs past 30 seconds, or ends with a non-zero code (as for a member absent
    // from the archive), counts as a failure. The message overwrites any earlier one, so after
    // several failures error names only the last.
    if (!unzip.waitForFinished(30000) || unzip.exitCode() != 0) {
        error = u"unzip -p %1 %2 failed"_s.arg(file, name);
        return QByteArray();
    }
    return unzip.readAllStandardOutput();
}

// Each si element gives one entry, in order, so a cell's shared-string index reads straight from
// the list. The text of every t inside one si is joined, so rich-text runs come back as one
// string.
QStringList sharedStrings(const QByteArray &xml) {
    QStringList strings;
    QXmlStreamReader r(xml);
    QString current;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == u"si"_s)
            current.clear();
        else if (r.isStartElement() && r.name() == u"t"_s)
            current += r.readElementText();
        else if (r.isEndElement() && r.name() == u"si"_s)
            strings << current;
    }
    return strings;
}

// The number format code of each cell style, by the style's index.
QStringList styleFormats(const QByteArray &xml) {
    // Ids 0 and 3 are seeded with their built-in codes because no numFmt element declares them. A
    // numFmt with the same id replaces the seed.
    QMap<QString, QString> codes{{u"0"_s, u"General"_s}, {u"3"_s, u"#,##0"_s}};
    QStringList formats;
    // Only xf elements inside cellXfs count. The cellStyleXfs list also holds xf elements, and
    // taking those would shift every index.
    bool inCellXfs = false;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == u"numFmt"_s)
            codes.insert(r.attributes().value(u"numFmtId"_s).toString(),
                         r.attributes().value(u"formatCode"_s).toString());
        else if (r.isStartElement() && r.name() == u"cellXfs"_s)
            inCellXfs = true;
        else if (r.isEndElement() && r.name() == u"cellXfs"_s)
            inCellXfs = false;
        else if (inCellXfs && r.isStartElement() && r.name() == u"xf"_s)
            formats << codes.value(r.attributes().value(u"numFmtId"_s).toString(), u"<unknown>"_s);
    }
    return formats;
}

} // namespace

bool haveUnzip() {
    // findExecutable returns an empty string when no unzip is on the search path.
    return !QStandardPaths::findExecutable(u"unzip"_s).isEmpty();
}

XlsxBook readXlsx(const QString &file) {
    XlsxBook book;
    // All five parts are required, and each is extracted even after an earlier one fails. If any
    // fails, the book is returned unparsed with the last message.
    const QByteArray sheet = part(file, u"xl/worksheets/sheet1.xml"_s, book.error);
    const QStringList strings = sharedStrings(part(file, u"xl/sharedStrings.xml"_s, book.error));
    const QStringList formats = styleFormats(part(file, u"xl/styles.xml"_s, book.error));
    const QByteArray workbook = part(file, u"xl/workbook.xml"_s, book.error);
    const QByteArray core = part(file, u"docProps/core.xml"_s, book.error);
    if (!book.error.isEmpty())
        return book;

    QXmlStreamReader r(sheet);
    QString ref;
    XlsxCell cell;
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement())
            continue;
        const QXmlStreamAttributes a = r.attributes();
        // A c element is stored as soon as it starts, so a cell with no v is still in cells with
        // its format. Its v, when present, stores the cell again with the value.
        if (r.name() == u"c"_s) {
            ref = a.value(u"r"_s).toString();
            cell = XlsxCell();
            cell.text = a.value(u"t"_s) == u"s"_s;
            // A missing s attribute reads as 0 and so takes the first xf's format. "General" is
            // used only when the index lies past the end of the list.
            cell.format = formats.value(a.value(u"s"_s).toInt(), u"General"_s);
            book.cells.insert(ref, cell); // a blank cell holds no value
        } else if (r.name() == u"v"_s) {
            const QString v = r.readElementText();
            // For a shared string the text is an index: v "2" picks the third si. Other values
            // keep the file's own text.
            cell.value = cell.text ? strings.value(v.toInt()) : v;
            book.cells.insert(ref, cell);
        } else if (r.name() == u"mergeCell"_s) {
            book.merges << a.value(u"ref"_s).toString();
        } else if (r.name() == u"pane"_s && a.value(u"state"_s) == u"frozen"_s) {
            book.frozenAt = a.value(u"topLeftCell"_s).toString();
        } else if (r.name() == u"pageSetup"_s) {
            book.orientation = a.value(u"orientation"_s).toString();
            book.paperSize = a.value(u"paperSize"_s).toString();
            // Without a scale attribute the default of 100 stays.
            if (a.hasAttribute(u"scale"_s))
                book.scale = a.value(u"scale"_s).toInt();
        } else if (r.name() == u"pageSetUpPr"_s) {
            book.fitToPage = a.value(u"fitToPage"_s) == u"1"_s;
        } else if (r.name() == u"col"_s) {
            // A width in characters of the default font (7 pixels each) that includes the
            // cell's padding, at 96 pixels an inch.
            const int count = a.value(u"max"_s).toInt() - a.value(u"min"_s).toInt() + 1;
            const double pixels = a.value(u"width"_s).toDouble() * 7;
            // Example: min 1, max 3, width 10 gives 3 columns × 70 pixels × 25.4 / 96 ≈ 55.56 mm.
            book.tableWidthMm += count * pixels * 25.4 / 96;
        } else if (r.name() == u"pageMargins"_s) {
            // Margins are given in inches: left 0.7 and right 0.7 give 1.4 × 25.4 = 35.56 mm.
            book.marginsMm =
                (a.value(u"left"_s).toDouble() + a.value(u"right"_s).toDouble()) * 25.4;
        }
    }
    // The error is recorded, but the cells read before it stay in the book, and the chart,
    // workbook and core parts are still read.
    if (r.hasError())
        book.error = u"sheet1.xml: "_s + r.errorString();

    // The first chart, when the sheet has one.
    QString noChart;
    // A separate error string keeps a sheet with no chart from counting as a failure.
    const QByteArray chart = part(file, u"xl/charts/chart1.xml"_s, noChart);
    if (!chart.isEmpty()) {
        QXmlStreamReader c(chart);
        // The chart's own title is its first; the axes' come later.
        bool inTitle = false, inSeriesName = false, inCategories = false, inValues = false;
        int titles = 0, series = 0;
        while (!c.atEnd()) {
            c.readNext();
            if (c.isStartElement() && c.name() == u"title"_s)
                inTitle = ++titles == 1;
            else if (c.isEndElement() && c.name() == u"title"_s)
                inTitle = false;
            else if (c.isStartElement() && c.name() == u"tx"_s && !inTitle)
                inSeriesName = true;
            else if (c.isEndElement() && c.name() == u"tx"_s)
                inSeriesName = false;
            else if (c.isStartElement() && c.name() == u"t"_s && inTitle)
                book.chartTitle += c.readElementText();
            else if (c.isStartElement() && c.name() == u"v"_s && inSeriesName)
                book.chartSeries << c.readElementText();
            else if (c.isStartElement() && c.name() == u"barDir"_s)
                book.chartBarDirection = c.attributes().value(u"val"_s).toString();
            else if (c.isStartElement() && c.name() == u"ser"_s)
                ++series;
            else if (c.isStartElement() && (c.name() == u"cat"_s || c.name() == u"val"_s))
                (c.name() == u"cat"_s ? inCategories : inValues) = series == 1;
            else if (c.isEndElement() && (c.name() == u"cat"_s || c.name() == u"val"_s))
                inCategories = inValues = false;
            else if (c.isStartElement() && c.name() == u"v"_s && (inCategories || inValues))
                (inCategories ? book.chartCategories : book.chartValues) << c.readElementText();
        }
    }

    QXmlStreamReader w(workbook);
    while (!w.atEnd()) {
        w.readNext();
        // Only the first sheet element gives the name.
        if (w.isStartElement() && w.name() == u"sheet"_s && book.sheetName.isEmpty())
            book.sheetName = w.attributes().value(u"name"_s).toString();
        else if (w.isStartElement() && w.name() == u"definedName"_s &&
                 w.attributes().value(u"name"_s) == u"_xlnm.Print_Titles"_s)
            book.printTitles = w.readElementText();
    }
    QXmlStreamReader c(core);
    while (!c.atEnd()) {
        c.readNext();
        // Matches the local name, so the dc:title element of the core properties is found.
        if (c.isStartElement() && c.name() == u"title"_s)
            book.title = c.readElementText();
    }
    return book;
}

// The records of a CSV file as written (quoted fields, CRLF ends), its mark of UTF-8 dropped.
QList<QStringList> csvRecords(const QByteArray &bytes) {
    // The UTF-8 mark is the three bytes EF BB BF at the start.
    const QString text = QString::fromUtf8(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes);
    QList<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // Inside quotes, a doubled quote adds one quote and skips the second. Example: "x
            // ""y""",z followed by CRLF gives the record [x "y", z].
            if (c == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"') {
                field += c;
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            // An opening quote switches to quoted mode anywhere in a field. Characters outside the
            // quotes in that field are kept as well.
            quoted = true;
        } else if (c == u',') {
            record << field;
            field.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
            record << field;
            records << record;
            record.clear();
            field.clear();
            ++i;
        } else {
            field += c;
        }
    }
    return records;
}

QByteArray contents(const QString &file) {
    QFile f(file);
    // The result is also empty for a file that exists but holds no bytes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
