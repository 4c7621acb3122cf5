#include "CsvExport.h"

#include "ReportSheet.h"

#include <QSaveFile>

using namespace Qt::Literals::StringLiterals;

namespace {

QString quoted(const QString &cell) {
    static const QString special = u",\"\r\n"_s;
    if (std::none_of(cell.begin(), cell.end(), [](QChar c) { return special.contains(c); }))
        return cell;
    return u'"' + QString(cell).replace(u'"', u"\"\""_s) + u'"';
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
    QString text = csvLine(sheet.columnHeads);
    for (const SheetRow &row : sheet.body) {
        if (row.group) {
            text += csvLine(sheet.cellsOf(row.texts));
            continue;
        }
        QStringList cells;
        cells.reserve(row.cells.size());
        for (const SheetCell &cell : row.cells)
            cells << cell.text;
        text += csvLine(cells);
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

QString writeCsv(const Page &page, const ReportRows &rows, const QString &file,
                 const QDate &printDate) {
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return out.errorString();
    out.write(csvBytes(reportSheet(page, rows, printDate)));
    if (!out.commit())
        return out.errorString();
    return QString();
}
