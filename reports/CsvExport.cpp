#include "CsvExport.h"

#include "ReportSheet.h"

#include "WholeFile.h"

#include <QIODevice>

using namespace Qt::Literals::StringLiterals;

namespace {

QString quoted(const QString &cell) {
    static const QString special = u",\"\r\n"_s;
    if (std::none_of(cell.begin(), cell.end(), [](QChar c) { return special.contains(c); }))
        return cell;
    return u'"' + QString(cell).replace(u'"', u"\"\""_s) + u'"';
}

// A text that a spreadsheet program would take for a formula ("=1+2", "+81…", "-x", "@SUM",
// or one that begins with a tab or a carriage return) gets a leading apostrophe, so that it
// is read as the text it is. Numbers are written as numbers and never pass through here.
QString inert(const QString &text) {
    static const QString starters = u"=+-@\t\r"_s;
    if (!text.isEmpty() && starters.contains(text.front()))
        return u'\'' + text;
    return text;
}

QString csvLine(const QStringList &cells) {
    QStringList quotedCells;
    quotedCells.reserve(cells.size());
    for (const QString &cell : cells)
        quotedCells << quoted(cell);
    return quotedCells.join(u',') + u"\r\n"_s;
}

} // namespace

QByteArray csvBytes(const ReportSheet &sheet) {
    auto inertAll = [](QStringList cells) {
        for (QString &cell : cells)
            cell = inert(cell);
        return cells;
    };
    // A value the page names once above a block of rows (form 1-5's inspector) is written
    // on every row of the block in a column of its own, so that each line stands alone.
    const bool groupColumn = !sheet.groupHead.isEmpty();
    QString text = csvLine(inertAll(groupColumn ? QStringList{sheet.groupHead} + sheet.columnHeads
                                                : sheet.columnHeads));
    QString group;
    for (const SheetRow &row : sheet.body) {
        if (row.group) {
            if (groupColumn) {
                QStringList texts;
                for (const SheetText &t : row.texts)
                    texts << t.text;
                group = texts.join(u'　');
            } else {
                text += csvLine(inertAll(sheet.cellsOf(row.texts)));
            }
            continue;
        }
        QStringList cells;
        cells.reserve(row.cells.size() + 1);
        if (groupColumn)
            cells << inert(group);
        for (const SheetCell &cell : row.cells)
            cells << (cell.kind == SheetCell::Kind::Number ? cell.text : inert(cell.text));
        text += csvLine(cells);
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

QString writeCsv(const Page &page, const ReportRows &rows, const QString &file,
                 const QDate &printDate) {
    const QByteArray bytes = csvBytes(reportSheet(page, rows, printDate));
    return writeWholeFile(file, [&](QIODevice &out) {
        return out.write(bytes) == bytes.size() ? QString() : out.errorString();
    });
}
