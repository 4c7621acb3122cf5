#include "XlsxExport.h"

#include "Formats.h"
#include "ReportSheet.h"

#include "WholeFile.h"
#include <QDir>
#include <QHash>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr double MmPerInch = 25.4;
constexpr double PointsPerMm = 72.0 / MmPerInch;
constexpr double PixelsPerMm = 96.0 / MmPerInch;
constexpr int WidestColumnPixels = 420;
constexpr uint8_t PaperA4 = 9;
constexpr uint8_t PaperA3 = 8;

// The paper a sheet prints on: landscape A4 when the table fits its width at 75 % or more,
// else landscape A3, one page wide; a table too wide even for that prints at 75 % over
// several pages, never smaller, so that every figure stays legible.
struct SheetPaper {
    uint8_t paper = PaperA4;
    bool onePageWide = true;
    int scalePercent = 100; // when not one page wide
};

constexpr double SmallestScale = 0.75;

SheetPaper sheetPaper(double tableMm, double marginsMm) {
    const double a4 = 297.0 - marginsMm;
    const double a3 = 420.0 - marginsMm;
    if (tableMm * SmallestScale <= a4)
        return {PaperA4, true, 100};
    if (tableMm * SmallestScale <= a3)
        return {PaperA3, true, 100};
    return {PaperA3, false, int(SmallestScale * 100)};
}

// How a cell looks; one workbook format per distinct look.
struct Look {
    FontSpec font;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool framed = false;
    bool wrapped = false;
    QString numberFormat;

    QString key() const {
        return u"%1|%2|%3|%4|%5|%6|%7"_s.arg(font.face)
            .arg(font.pointSize)
            .arg(font.bold)
            .arg(int(alignment))
            .arg(framed)
            .arg(wrapped)
            .arg(numberFormat);
    }
};

class Workbook {
public:
    // The library takes file names in UTF-8 on every system.
    explicit Workbook(const QString &file)
        : m_book(workbook_new(QDir::toNativeSeparators(file).toUtf8().constData())) {}
    ~Workbook() {
        if (m_book && !m_closed)
            workbook_close(m_book); // only on an early return: frees the workbook
    }
    Workbook(const Workbook &) = delete;
    Workbook &operator=(const Workbook &) = delete;

    lxw_workbook *book() const { return m_book; }

    lxw_format *format(const Look &look) {
        const QString key = look.key();
        if (lxw_format *known = m_formats.value(key))
            return known;
        lxw_format *f = workbook_add_format(m_book);
        format_set_font_name(f, look.font.face.toUtf8().constData());
        format_set_font_size(f, look.font.pointSize);
        if (look.font.bold)
            format_set_bold(f);
        if (look.alignment & Qt::AlignHCenter)
            format_set_align(f, LXW_ALIGN_CENTER);
        else if (look.alignment & Qt::AlignRight)
            format_set_align(f, LXW_ALIGN_RIGHT);
        else
            format_set_align(f, LXW_ALIGN_LEFT);
        format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        if (look.framed)
            format_set_border(f, LXW_BORDER_THIN);
        if (look.wrapped)
            format_set_text_wrap(f);
        if (!look.numberFormat.isEmpty())
            format_set_num_format(f, look.numberFormat.toUtf8().constData());
        m_formats.insert(key, f);
        return f;
    }

    // Closes the workbook, which writes the file; an error text when that failed.
    QString close() {
        m_closed = true;
        const lxw_error error = workbook_close(m_book);
        return error == LXW_NO_ERROR ? QString() : QString::fromUtf8(lxw_strerror(error));
    }

private:
    lxw_workbook *m_book = nullptr;
    bool m_closed = false;
    QHash<QString, lxw_format *> m_formats;
};

// The most characters a workbook cell holds, and the mark at the end of a text cut to fit.
constexpr qsizetype MaxCellText = 32767;
const QString CutMark = u"…（以下略）"_s;

// About how many pixels a text takes in the font: the forms' Japanese fonts draw Latin
// letters, digits and half-width kana at half the size, the others (kana, kanji, full-width
// forms) at the whole size; a little more for the few proportional Latin letters.
int textPixels(const QString &text, const FontSpec &font) {
    const double em = font.pointSize * 96.0 / 72.0;
    double pixels = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool narrow = u < 0x2000 || (u >= 0xFF61 && u <= 0xFF9F);
        pixels += narrow ? 0.53 * em : em;
    }
    return int(pixels) + 8;
}

void writeText(lxw_worksheet *ws, int row, const SheetText &t, Workbook &book) {
    const Look look{t.font, t.alignment, false, false, QString()};
    const QByteArray text = t.text.toUtf8();
    if (t.lastColumn > t.column)
        worksheet_merge_range(ws, row, t.column, row, t.lastColumn, text.constData(),
                              book.format(look));
    else
        worksheet_write_string(ws, row, t.column, text.constData(), book.format(look));
}

// The series of the page's chart from the table's rows: a name and a value per category.
struct ChartSeries {
    QString name;
    QList<double> values;
};

QList<ChartSeries> chartSeries(const SheetChart &chart, const ReportSheet &sheet) {
    auto columnOf = [&](const QString &field) {
        for (int c = 0; c < sheet.columns.size(); ++c) {
            if (sheet.columns.at(c).field == field)
                return c;
        }
        return -1;
    };
    const int nameColumn = columnOf(chart.nameField);
    const int filterColumn = chart.filterField.isEmpty() ? -1 : columnOf(chart.filterField);
    QList<int> valueColumns;
    for (const QString &field : chart.valueFields)
        valueColumns << columnOf(field);
    QList<ChartSeries> series;
    QString lastName;
    for (const SheetRow &row : sheet.body) {
        if (row.group)
            continue;
        const QString name = nameColumn >= 0 ? row.cells.value(nameColumn).text : QString();
        if (!name.isEmpty())
            lastName = name;
        if (!chart.filterField.isEmpty() &&
            (filterColumn < 0 || row.cells.value(filterColumn).text != chart.filterValue))
            continue;
        if (lastName.isEmpty() || chart.skippedNames.contains(lastName))
            continue;
        ChartSeries s{lastName, {}};
        for (int c : std::as_const(valueColumns)) {
            const SheetCell cell = c >= 0 ? row.cells.value(c) : SheetCell();
            s.values << (cell.kind == SheetCell::Kind::Number ? cell.number : 0.0);
        }
        series << s;
    }
    return series;
}

// A bar per series (a contractor) measured by its first value: the names and values as two
// columns from `row` down and the bars under them, listed from the top in the table's order,
// the chart as tall as the bars need. Returns the row after them.
int writeBarChart(lxw_workbook *book, lxw_worksheet *ws, const QByteArray &sheetName, int row,
                  const SheetChart &chart, const QList<ChartSeries> &series, lxw_format *format) {
    const int dataTop = row;
    worksheet_write_string(ws, row, 0, (u"グラフのデータ"_s).toUtf8().constData(), format);
    worksheet_write_string(ws, row, 1, chart.valueAxis.toUtf8().constData(), format);
    for (const ChartSeries &s : series) {
        ++row;
        worksheet_write_string(ws, row, 0, s.name.toUtf8().constData(), format);
        worksheet_write_number(ws, row, 1, s.values.value(0), format);
    }
    lxw_chart *drawn = workbook_add_chart(book, LXW_CHART_BAR);
    lxw_chart_series *bars = chart_add_series(drawn, nullptr, nullptr);
    chart_series_set_categories(bars, sheetName.constData(), lxw_row_t(dataTop + 1), 0,
                                lxw_row_t(row), 0);
    chart_series_set_values(bars, sheetName.constData(), lxw_row_t(dataTop + 1), 1, lxw_row_t(row),
                            1);
    chart_series_set_name_range(bars, sheetName.constData(), lxw_row_t(dataTop), 1);
    const QByteArray title = chart.title.toUtf8();
    const QByteArray axis = chart.valueAxis.toUtf8();
    chart_title_set_name(drawn, title.constData());
    // In a bar chart the values run along the x axis and the categories down the y axis,
    // which draws its first category at the bottom: reversed, the table's first is on top.
    chart_axis_set_name(drawn->x_axis, axis.constData());
    chart_axis_set_min(drawn->x_axis, 0);
    chart_axis_set_max(drawn->x_axis, 100);
    chart_axis_set_reverse(drawn->y_axis);
    chart_legend_set_position(drawn, LXW_CHART_LEGEND_NONE);
    row += 2;
    // A default chart is 288 pixels high; about 16 pixels a bar, never lower than 1.3 times.
    constexpr double DefaultHeightPx = 288, PixelsPerBar = 16, RowPx = 20;
    lxw_chart_options options{};
    options.x_scale = 1.6;
    options.y_scale = std::max(1.3, double(series.size()) * PixelsPerBar / DefaultHeightPx + 0.3);
    worksheet_insert_chart_opt(ws, lxw_row_t(row), 0, drawn, &options);
    return row + int(std::ceil(options.y_scale * DefaultHeightPx / RowPx)) + 1;
}

// Writes the chart's data as a small table from `row` down and the chart under it; returns
// the row after them.
int writeChart(lxw_workbook *book, lxw_worksheet *ws, const QByteArray &sheetName, int row,
               const SheetChart &chart, const QList<ChartSeries> &series, lxw_format *format) {
    const int dataTop = row;
    worksheet_write_string(ws, row, 0, (u"グラフのデータ"_s).toUtf8().constData(), format);
    for (int c = 0; c < chart.categories.size(); ++c)
        worksheet_write_string(ws, row, c + 1, chart.categories.at(c).toUtf8().constData(), format);
    for (const ChartSeries &s : series) {
        ++row;
        worksheet_write_string(ws, row, 0, s.name.toUtf8().constData(), format);
        for (int c = 0; c < s.values.size(); ++c)
            worksheet_write_number(ws, row, c + 1, s.values.at(c), format);
    }
    if (chart.barPerRow)
        return writeBarChart(book, ws, sheetName, row, chart, series, format);
    lxw_chart *drawn = workbook_add_chart(book, LXW_CHART_COLUMN);
    const lxw_col_t lastColumn = lxw_col_t(chart.categories.size());
    for (int i = 0; i < series.size(); ++i) {
        lxw_chart_series *s = chart_add_series(drawn, nullptr, nullptr);
        chart_series_set_categories(s, sheetName.constData(), lxw_row_t(dataTop), 1,
                                    lxw_row_t(dataTop), lastColumn);
        chart_series_set_values(s, sheetName.constData(), lxw_row_t(dataTop + 1 + i), 1,
                                lxw_row_t(dataTop + 1 + i), lastColumn);
        chart_series_set_name_range(s, sheetName.constData(), lxw_row_t(dataTop + 1 + i), 0);
    }
    const QByteArray title = chart.title.toUtf8();
    const QByteArray axis = chart.valueAxis.toUtf8();
    chart_title_set_name(drawn, title.constData());
    chart_axis_set_name(drawn->y_axis, axis.constData());
    chart_legend_set_position(drawn, LXW_CHART_LEGEND_BOTTOM);
    row += 2;
    lxw_chart_options options{};
    options.x_scale = 1.6;
    options.y_scale = 1.3;
    worksheet_insert_chart_opt(ws, lxw_row_t(row), 0, drawn, &options);
    return row + 22;
}

double lineHeightPoints(const QList<SheetText> &line) {
    double points = 0;
    for (const SheetText &t : line)
        points = std::max(points, t.font.pointSize * 1.5);
    return std::max(points, 12.0);
}

} // namespace

QString writeXlsx(const Page &page, const ReportRows &rows, const QString &file,
                  const QDate &printDate, const DocumentName &name, QStringList *warnings) {
    const ReportSheet sheet = reportSheet(page, rows, printDate);

    // The library writes a temporary file under a plain name of the program's own; the
    // workbook then takes its place as a whole, so that a failure leaves neither a broken
    // workbook nor a missing old one.
    QTemporaryFile partial(QDir::temp().filePath(u"kensa-XXXXXX.xlsx"_s));
    if (!partial.open())
        return partial.errorString();
    const QString partialName = partial.fileName();
    partial.close();

    Workbook book(partialName);
    if (!book.book())
        return u"ブックを作成できません"_s;
    const QByteArray sheetName = safeSheetName(name.sheet).toUtf8();
    lxw_worksheet *ws = workbook_add_worksheet(book.book(), sheetName.constData());
    if (!ws)
        return u"シート名が使えません: "_s + name.sheet;

    const QByteArray title = name.title.toUtf8();
    const QByteArray author = QByteArrayLiteral("Kensa Ledger");
    lxw_doc_properties properties{};
    properties.title = const_cast<char *>(title.constData());
    properties.author = const_cast<char *>(author.constData());
    workbook_set_properties(book.book(), &properties);

    int row = 0;
    for (const QList<SheetText> &line : sheet.top) {
        worksheet_set_row(ws, row, lineHeightPoints(line), nullptr);
        for (const SheetText &t : line)
            writeText(ws, row, t, book);
        ++row;
    }

    const int headTop = row;
    for (int r = 0; r < sheet.headRows(); ++r)
        worksheet_set_row(ws, headTop + r, sheet.headHeightsMm.at(r) * PointsPerMm, nullptr);
    for (const SheetHead &h : sheet.heads) {
        const Look look{h.font, Qt::AlignCenter, true, true, QString()};
        const QByteArray text = h.text.toUtf8();
        if (h.lastRow > h.firstRow || h.lastColumn > h.firstColumn)
            worksheet_merge_range(ws, headTop + h.firstRow, h.firstColumn, headTop + h.lastRow,
                                  h.lastColumn, text.constData(), book.format(look));
        else
            worksheet_write_string(ws, headTop + h.firstRow, h.firstColumn, text.constData(),
                                   book.format(look));
    }
    // Head cells no head stands in still get their frame.
    for (int r = 0; r < sheet.headRows(); ++r) {
        for (int c = 0; c < sheet.columns.size(); ++c) {
            const bool taken =
                std::any_of(sheet.heads.begin(), sheet.heads.end(), [&](const SheetHead &h) {
                    return h.firstRow <= r && r <= h.lastRow && h.firstColumn <= c &&
                           c <= h.lastColumn;
                });
            if (!taken)
                worksheet_write_blank(ws, headTop + r, c,
                                      book.format({sheet.columns.at(c).font, Qt::AlignCenter, true,
                                                   true, QString()}));
        }
    }
    row = headTop + sheet.headRows();
    const int bodyTop = row;

    // Widths from the page, widened to the widest value and single-column head.
    QList<int> pixels;
    for (const SheetColumn &c : sheet.columns)
        pixels << int(c.widthMm * PixelsPerMm + 0.5);
    auto widen = [&](int column, int needed) {
        if (column >= 0 && column < pixels.size())
            pixels[column] = std::max(pixels[column], std::min(needed, WidestColumnPixels));
    };
    for (const SheetHead &h : sheet.heads) {
        if (h.firstColumn == h.lastColumn) {
            for (const QString &line : h.text.split(u'\n'))
                widen(h.firstColumn, textPixels(line, h.font));
        }
    }

    std::vector<lxw_row_t> breaks;
    const double rowPoints = std::max(sheet.rowHeightMm * PointsPerMm, 12.0);
    for (const SheetRow &r : sheet.body) {
        if (r.group) {
            if (row > bodyTop && breaks.size() < 1023)
                breaks.push_back(lxw_row_t(row));
            worksheet_set_row(ws, row, lineHeightPoints(r.texts), nullptr);
            for (const SheetText &t : r.texts)
                writeText(ws, row, t, book);
            ++row;
            continue;
        }
        worksheet_set_row(ws, row, rowPoints, nullptr);
        for (int c = 0; c < r.cells.size(); ++c) {
            const SheetCell &cell = r.cells.at(c);
            const SheetColumn &column = sheet.columns.at(c);
            Look look{column.font, column.alignment, true, false, QString()};
            // An unmasked number keeps the cell's own General format.
            if (cell.kind == SheetCell::Kind::Number && !cell.mask.isEmpty())
                look.numberFormat = Formats::spreadsheetFormat(cell.mask);
            lxw_format *format = book.format(look);
            switch (cell.kind) {
            case SheetCell::Kind::Number:
                worksheet_write_number(ws, row, c, cell.number, format);
                break;
            case SheetCell::Kind::Text: {
                QString text = cell.text;
                if (text.size() > MaxCellText) {
                    // A cell holds 32,767 characters; the library would leave it empty.
                    qsizetype keep = MaxCellText - CutMark.size();
                    if (text.at(keep - 1).isHighSurrogate())
                        --keep;
                    text = text.left(keep) + CutMark;
                    if (warnings)
                        *warnings << u"%1: %2 行目 %3 列目（%4）の文字が %5 文字を超えるため、"
                                     u"切って「%6」を付けました（%7 文字）。"_s
                                         .arg(name.title.isEmpty() ? page.title() : name.title)
                                         .arg(row + 1)
                                         .arg(c + 1)
                                         .arg(sheet.columnHeads.value(c))
                                         .arg(MaxCellText)
                                         .arg(CutMark)
                                         .arg(cell.text.size());
                }
                worksheet_write_string(ws, row, c, text.toUtf8().constData(), format);
                break;
            }
            case SheetCell::Kind::Empty:
                worksheet_write_blank(ws, row, c, format);
                break;
            }
            widen(c, textPixels(cell.text, column.font));
        }
        ++row;
    }
    if (!sheet.foot.isEmpty())
        ++row; // one empty row between the table and the notes
    for (const QList<SheetText> &line : sheet.foot) {
        worksheet_set_row(ws, row, lineHeightPoints(line), nullptr);
        for (const SheetText &t : line)
            writeText(ws, row, t, book);
        ++row;
    }
    if (page.chart) {
        const QList<ChartSeries> series = chartSeries(*page.chart, sheet);
        if (!series.isEmpty())
            writeChart(book.book(), ws, sheetName, row + 1, *page.chart, series,
                       book.format(
                           {sheet.columns.value(0).font, Qt::AlignRight, false, false, QString()}));
    }

    for (int c = 0; c < pixels.size(); ++c)
        worksheet_set_column_pixels(ws, c, c, pixels.at(c), nullptr);

    // Printing: landscape in the page's margins on paper wide enough for 75 % or more, heads
    // on every page and the page number at the foot.
    const QMarginsF &m = page.setup.marginsMm;
    double tableMm = 0;
    for (int px : std::as_const(pixels))
        tableMm += px / PixelsPerMm;
    const SheetPaper paper = sheetPaper(tableMm, m.left() + m.right());
    worksheet_set_landscape(ws);
    worksheet_set_paper(ws, paper.paper);
    worksheet_set_margins(ws, m.left() / MmPerInch, m.right() / MmPerInch, m.top() / MmPerInch,
                          std::max(m.bottom(), 15.0) / MmPerInch);
    lxw_header_footer_options footer{};
    footer.margin = 0.2;
    worksheet_set_footer_opt(ws, "&C&P / &N", &footer);
    if (paper.onePageWide)
        worksheet_fit_to_pages(ws, 1, 0);
    else
        worksheet_set_print_scale(ws, uint16_t(paper.scalePercent));
    if (sheet.headRows() > 0) {
        worksheet_repeat_rows(ws, headTop, bodyTop - 1);
        worksheet_freeze_panes(ws, bodyTop, 0);
    }
    if (!breaks.empty()) {
        breaks.push_back(0);
        worksheet_set_h_pagebreaks(ws, breaks.data());
    }

    if (const QString error = book.close(); !error.isEmpty())
        return error;
    if (!partial.open())
        return partial.errorString();
    const QByteArray bytes = partial.readAll();
    if (partial.error() != QFileDevice::NoError)
        return partial.errorString();
    return writeWholeFile(file, [&](QIODevice &out) {
        return out.write(bytes) == bytes.size() ? QString() : out.errorString();
    });
}
