#include "ReportSheet.h"

#include "Formats.h"
#include "PageRenderer.h"

#include <algorithm>
#include <cmath>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr double PointMm = 25.4 / 72.0;
// Tops closer than this stand on one line of the page header or footer.
constexpr double LineTolerance = 2.0;
// Tops closer than this stand on one line of a head cell.
constexpr double HeadLineTolerance = 1.0;

// A text of the page as it stands there: a label, one line of a note, a field's value.
struct Piece {
    QRectF rect;
    QString text;
    FontSpec font;
    Qt::Alignment alignment;
};

bool isData(const Element &e) {
    return e.kind == Element::Kind::Field || e.kind == Element::Kind::Expression;
}

bool isNumber(const QVariant &v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// The texts an element prints for a row, a note giving one piece per line, one under the
// other.
QList<Piece> piecesOf(const Element &e, const ReportRows &rows, int row, const QDate &printDate) {
    if (e.kind == Element::Kind::Rule)
        return {};
    if (e.kind == Element::Kind::Note) {
        QList<Piece> pieces;
        const qsizetype n = e.lines.size();
        const double lineHeight =
            n > 0 ? std::min(e.rect.height() / n, e.font.pointSize * PointMm * 1.3) : 0;
        for (qsizetype i = 0; i < n; ++i) {
            if (e.lines.at(i).isEmpty())
                continue;
            pieces.append(
                {QRectF(e.rect.left(), e.rect.top() + i * lineHeight, e.rect.width(), lineHeight),
                 e.lines.at(i), e.font, e.alignment});
        }
        return pieces;
    }
    const QString text = elementText(e, rows, row, printDate);
    if (text.isEmpty())
        return {};
    return {{e.rect, text, e.font, e.alignment}};
}

// Where the page's x positions fall among the columns.
class ColumnMap {
public:
    explicit ColumnMap(const QList<QRectF> &rects)
        : m_rects(rects) {}

    // The column under x: the last whose left edge is at or before x; of fields stacked
    // there the upper, or the lower when `lower` (a right-aligned text then stands at the
    // table's right end). The first column when none is.
    int at(double x, bool lower = false) const {
        int found = 0;
        for (int i = 0; i < m_rects.size(); ++i) {
            const bool further = lower || m_rects[i].left() > m_rects[found].left() + 0.05;
            if (m_rects[i].left() <= x + 0.01 && further)
                found = i;
        }
        return found;
    }

    // The first and last column the span covers, a column being covered when the span
    // overlaps at least half of the column's width or the column holds at least half of the
    // span (two heads side by side over one column); {-1, -1} when it covers none.
    std::pair<int, int> covered(double left, double right) const {
        int first = -1, last = -1;
        for (int i = 0; i < m_rects.size(); ++i) {
            const QRectF &c = m_rects[i];
            const double overlap = std::min(right, c.right()) - std::max(left, c.left());
            if (overlap <= 0)
                continue;
            if (overlap >= 0.5 * c.width() - 0.01 || overlap >= 0.5 * (right - left) - 0.01) {
                if (first < 0)
                    first = i;
                last = i;
            }
        }
        return {first, last};
    }

    int count() const { return int(m_rects.size()); }

private:
    QList<QRectF> m_rects;
};

// Joins texts that stand on one line and lines of one cell; pieces in reading order.
QString joinedText(QList<Piece> pieces, double tolerance) {
    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const Piece &a, const Piece &b) { return a.rect.top() < b.rect.top(); });
    QStringList lines;
    QList<Piece> line;
    auto flush = [&] {
        std::stable_sort(line.begin(), line.end(), [](const Piece &a, const Piece &b) {
            return a.rect.left() < b.rect.left();
        });
        QStringList words;
        for (const Piece &p : std::as_const(line))
            words << p.text;
        if (!words.isEmpty())
            lines << words.join(u'　');
        line.clear();
    };
    for (const Piece &p : std::as_const(pieces)) {
        if (!line.isEmpty() && p.rect.top() > line.first().rect.top() + tolerance)
            flush();
        line.append(p);
    }
    flush();
    return lines.join(u'\n');
}

// One line of texts placed in columns; texts meeting in one column are joined.
QList<SheetText> placeLine(const QList<Piece> &pieces, const ColumnMap &columns) {
    QList<SheetText> line;
    for (const Piece &p : pieces) {
        SheetText t;
        t.text = p.text;
        t.font = p.font;
        t.alignment = p.alignment;
        if (p.alignment & Qt::AlignHCenter) {
            const auto [first, last] = columns.covered(p.rect.left(), p.rect.right());
            t.column = first >= 0 ? first : columns.at(p.rect.center().x());
            t.lastColumn = first >= 0 ? last : t.column;
        } else if (p.alignment & Qt::AlignRight) {
            t.column = t.lastColumn = columns.at(p.rect.right() - 0.01, true);
        } else {
            t.column = t.lastColumn = columns.at(p.rect.left());
        }
        bool placed = false;
        for (SheetText &other : line) {
            if (t.column <= other.lastColumn && other.column <= t.lastColumn) {
                // Two texts in one cell: one text, and no merging over the other's columns.
                other.text += u'　' + t.text;
                other.lastColumn = other.column;
                placed = true;
                break;
            }
        }
        if (!placed)
            line.append(t);
    }
    std::sort(line.begin(), line.end(),
              [](const SheetText &a, const SheetText &b) { return a.column < b.column; });
    return line;
}

// Pieces grouped into the lines they stand on, top to bottom.
QList<QList<SheetText>> placeLines(QList<Piece> pieces, const ColumnMap &columns) {
    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const Piece &a, const Piece &b) { return a.rect.top() < b.rect.top(); });
    QList<QList<SheetText>> lines;
    QList<Piece> line;
    for (const Piece &p : std::as_const(pieces)) {
        if (!line.isEmpty() && p.rect.top() > line.first().rect.top() + LineTolerance) {
            lines << placeLine(line, columns);
            line.clear();
        }
        line.append(p);
    }
    if (!line.isEmpty())
        lines << placeLine(line, columns);
    return lines;
}

QList<Piece> bandPieces(const Band *band, const ReportRows &rows, int row, const QDate &printDate) {
    QList<Piece> pieces;
    if (!band)
        return pieces;
    for (const Element &e : band->elements)
        pieces << piecesOf(e, rows, row, printDate);
    return pieces;
}

// The month of a row of forms 1-3 to 1-5, which their tables keep as a text beside the
// markers of the total rows ("<合計>"): a month is a number in a sheet, a marker a text.
std::optional<int> monthOf(const Element &e, const QString &text) {
    if (e.kind != Element::Kind::Field || e.text != u"[月]"_s)
        return std::nullopt;
    bool ok = false;
    const int month = text.toInt(&ok);
    if (!ok || month < 1 || month > 12 || text != QString::number(month))
        return std::nullopt;
    return month;
}

SheetCell cellOf(const Element &e, const ReportRows &rows, int row, const QDate &printDate) {
    SheetCell cell;
    const auto value =
        evaluateExpression(e.text, [&](const QString &column) { return rows.value(row, column); });
    cell.text = elementText(e, rows, row, printDate);
    if (value && isNumber(*value)) {
        cell.kind = SheetCell::Kind::Number;
        cell.number = value->toDouble();
        cell.mask = e.mask;
    } else if (const auto month = monthOf(e, cell.text)) {
        cell.kind = SheetCell::Kind::Number;
        cell.number = *month;
    } else if (!cell.text.isEmpty()) {
        cell.kind = SheetCell::Kind::Text;
    }
    return cell;
}

// The head rows of the column header: divided where a horizontal rule crosses it.
QList<double> headBoundaries(const Band &band) {
    QList<double> ys;
    for (const Element &e : band.elements) {
        if (e.kind != Element::Kind::Rule || e.ruleDirection != Qt::Horizontal)
            continue;
        const double y = e.rect.top();
        if (y <= 0.5 || y >= band.heightMm - 0.5)
            continue;
        if (std::none_of(ys.begin(), ys.end(), [&](double o) { return std::abs(o - y) < 0.5; }))
            ys << y;
    }
    std::sort(ys.begin(), ys.end());
    return ys;
}

// The names the page gives its columns and its column header's values in sheets.
QStringList sheetHeadsOf(const QList<const Element *> &elements) {
    QStringList heads;
    for (const Element *e : elements) {
        if (!e->sheetHead.isEmpty())
            heads << e->sheetHead;
    }
    return heads;
}

void addHeads(ReportSheet &sheet, const Band &band, const ColumnMap &columns,
              const QList<const Element *> &fields, const QStringList &groupHeads,
              const ReportRows &rows, const QDate &printDate) {
    const QList<double> boundaries = headBoundaries(band);
    double previous = 0;
    for (double y : boundaries) {
        sheet.headHeightsMm << y - previous;
        previous = y;
    }
    sheet.headHeightsMm << band.heightMm - previous;
    auto rowOf = [&](double y) {
        return int(
            std::count_if(boundaries.begin(), boundaries.end(), [&](double b) { return b <= y; }));
    };

    // A head text that names a column beneath it, or a value of the column header, is left
    // to that column's own head (the row of column names below, or the CSV file's column of
    // the value), so that it is not said twice.
    auto namedElsewhere = [&](const QString &text, int first, int last) {
        if (groupHeads.contains(text))
            return true;
        for (int c = first; c <= last; ++c) {
            if (fields.at(c)->sheetHead == text)
                return true;
        }
        return false;
    };

    // The pieces of each cell: heads over the same columns and the same head rows.
    struct Cell {
        SheetHead head;
        QList<Piece> pieces;
    };
    QList<Cell> cells;
    for (const Element &e : band.elements) {
        if (isData(e))
            continue;
        for (const Piece &p : piecesOf(e, rows, -1, printDate)) {
            const auto [first, last] = columns.covered(p.rect.left(), p.rect.right());
            if (first < 0 || namedElsewhere(p.text, first, last))
                continue;
            SheetHead head;
            head.firstColumn = first;
            head.lastColumn = last;
            head.firstRow = rowOf(p.rect.top() + 0.5);
            head.lastRow = std::max(head.firstRow, rowOf(p.rect.bottom() - 0.5));
            head.font = p.font;
            auto same = std::find_if(cells.begin(), cells.end(), [&](const Cell &c) {
                return c.head.firstColumn == head.firstColumn &&
                       c.head.lastColumn == head.lastColumn && c.head.firstRow == head.firstRow &&
                       c.head.lastRow == head.lastRow;
            });
            if (same == cells.end()) {
                cells.append({head, {p}});
            } else {
                same->pieces.append(p);
            }
        }
    }
    std::stable_sort(cells.begin(), cells.end(), [](const Cell &a, const Cell &b) {
        return std::pair(a.head.firstRow, a.head.firstColumn) <
               std::pair(b.head.firstRow, b.head.firstColumn);
    });

    // A cell overlapping one placed before it joins that one, so that no cell is merged
    // twice.
    for (Cell &cell : cells) {
        cell.head.text = joinedText(cell.pieces, HeadLineTolerance);
        const SheetHead &h = cell.head;
        auto overlapping =
            std::find_if(sheet.heads.begin(), sheet.heads.end(), [&](const SheetHead &o) {
                return h.firstColumn <= o.lastColumn && o.firstColumn <= h.lastColumn &&
                       h.firstRow <= o.lastRow && o.firstRow <= h.lastRow;
            });
        if (overlapping == sheet.heads.end())
            sheet.heads.append(h);
        else
            overlapping->text += u'\n' + h.text;
    }

    // The columns' own names make a head row of their own beneath the page's heads ("件数",
    // "金額" under "４月"). A head over columns without one reaches down into it; a head of
    // the lowest row over such columns and named ones too names the former alone, the names
    // of the latter taking its rows beside it (form 1-4's "月" over the month and the
    // inspector: "月" and "検査員" side by side).
    if (!sheetHeadsOf(fields).isEmpty()) {
        const int row = sheet.headRows();
        sheet.headHeightsMm << std::max(5.0, sheet.headHeightsMm.constLast() / 2);
        QList<int> nameTop(fields.size(), row);
        for (SheetHead &h : sheet.heads) {
            QList<int> unnamed;
            for (int c = h.firstColumn; c <= h.lastColumn; ++c) {
                if (fields.at(c)->sheetHead.isEmpty())
                    unnamed << c;
            }
            if (h.lastRow != row - 1 || unnamed.isEmpty())
                continue;
            for (int c = h.firstColumn; c <= h.lastColumn; ++c) {
                if (!unnamed.contains(c))
                    nameTop[c] = std::min(nameTop[c], h.firstRow);
            }
            h.firstColumn = unnamed.constFirst();
            h.lastColumn = unnamed.constLast();
            h.lastRow = row;
        }
        for (int c = 0; c < fields.size(); ++c) {
            if (fields.at(c)->sheetHead.isEmpty())
                continue;
            SheetHead h;
            h.firstRow = nameTop[c];
            h.lastRow = row;
            h.firstColumn = h.lastColumn = c;
            h.text = fields.at(c)->sheetHead;
            h.font = fields.at(c)->font;
            sheet.heads.append(h);
        }
    }
}

// Per column, the heads over it from the top down on one line ("４月 件数"); a column no
// head stands over is named after its field. A name taken by a column further left gets
// the column's number, so that no two are alike.
QStringList columnHeadsOf(const ReportSheet &sheet, const QList<const Element *> &fields) {
    QStringList names;
    for (int c = 0; c < sheet.columns.size(); ++c) {
        QList<const SheetHead *> over;
        for (const SheetHead &h : sheet.heads) {
            if (h.firstColumn <= c && c <= h.lastColumn)
                over << &h;
        }
        std::stable_sort(over.begin(), over.end(), [](const SheetHead *a, const SheetHead *b) {
            return a->firstRow < b->firstRow;
        });
        QStringList words;
        for (const SheetHead *h : std::as_const(over))
            words << QString(h->text).replace(u'\n', u' ');
        QString name = words.join(u' ');
        if (name.isEmpty() && fields.at(c)->kind == Element::Kind::Field)
            name = fields.at(c)->text.mid(1, fields.at(c)->text.size() - 2);
        if (names.contains(name))
            name += u"（%1列目）"_s.arg(c + 1);
        names << name;
    }
    return names;
}

} // namespace

QStringList ReportSheet::cellsOf(const QList<SheetText> &line) const {
    QStringList cells(std::max<qsizetype>(1, columns.size()));
    for (const SheetText &t : line) {
        if (t.column >= 0 && t.column < cells.size())
            cells[t.column] = t.text;
    }
    return cells;
}

ReportSheet reportSheet(const Page &page, const ReportRows &rows, const QDate &printDate) {
    ReportSheet sheet;
    const Band *detail = page.band(Band::Kind::Detail);
    const Band *columnHeader = page.band(Band::Kind::ColumnHeader);
    QList<const Element *> fields;
    if (detail) {
        for (const Element &e : detail->elements) {
            if (isData(e) && !e.rowCaption)
                fields << &e;
        }
    }
    // Left to right; fields stacked in one row, top to bottom.
    std::stable_sort(fields.begin(), fields.end(), [](const Element *a, const Element *b) {
        if (std::abs(a->rect.left() - b->rect.left()) > 0.05)
            return a->rect.left() < b->rect.left();
        return a->rect.top() < b->rect.top();
    });

    const int rowCount = detail ? rows.rowCount() : 0;
    QList<QList<SheetCell>> cells(rowCount);
    for (int r = 0; r < rowCount; ++r) {
        cells[r].reserve(fields.size());
        for (const Element *e : std::as_const(fields))
            cells[r].append(cellOf(*e, rows, r, printDate));
    }

    // A column nothing is written in, which no head of the column header names alone, is
    // left out (form 1-3's inspector, printed on form 1-4 only).
    {
        QList<QRectF> rects;
        for (const Element *e : std::as_const(fields))
            rects << e->rect;
        const ColumnMap all(rects);
        QList<bool> headed(fields.size(), false);
        if (columnHeader) {
            for (const Element &e : columnHeader->elements) {
                if (isData(e) || e.kind == Element::Kind::Rule)
                    continue;
                const auto [first, last] = all.covered(e.rect.left(), e.rect.right());
                if (first >= 0 && first == last)
                    headed[first] = true;
            }
        }
        for (qsizetype c = fields.size() - 1; c >= 0; --c) {
            const bool empty = std::all_of(cells.begin(), cells.end(), [&](const auto &row) {
                return row.at(c).kind == SheetCell::Kind::Empty;
            });
            if (!empty || headed.at(c))
                continue;
            fields.removeAt(c);
            for (auto &row : cells)
                row.removeAt(c);
        }
    }

    QList<QRectF> rects;
    double rowHeight = 0;
    for (const Element *e : std::as_const(fields)) {
        rects << e->rect;
        const QString field =
            e->kind == Element::Kind::Field ? e->text.mid(1, e->text.size() - 2) : QString();
        sheet.columns.append({field, e->rect.width(), e->font, e->alignment});
        rowHeight = std::max(rowHeight, e->font.pointSize * PointMm * 1.6);
    }
    sheet.rowHeightMm = rowHeight;
    const ColumnMap columns(rects);

    sheet.top = placeLines(
        bandPieces(page.band(Band::Kind::PageHeader), rows, rowCount > 0 ? 0 : -1, printDate),
        columns);
    sheet.foot = placeLines(
        bandPieces(page.band(Band::Kind::PageFooter), rows, rowCount - 1, printDate), columns);

    QList<const Element *> groupElements;
    if (columnHeader) {
        for (const Element &e : columnHeader->elements) {
            if (isData(e))
                groupElements << &e;
        }
        sheet.groupHead = sheetHeadsOf(groupElements).join(u'　');
        addHeads(sheet, *columnHeader, columns, fields, sheetHeadsOf(groupElements), rows,
                 printDate);
    }
    sheet.columnHeads = columnHeadsOf(sheet, fields);

    // The rows of each printed page, led by a group line when the column header carries
    // values and they change.
    const int perPage = std::max(1, rowsPerPage(page));
    QString lastGroup;
    for (int r = 0; r < rowCount; ++r) {
        if (!groupElements.isEmpty() && r % perPage == 0) {
            QList<Piece> pieces;
            for (const Element *e : std::as_const(groupElements))
                pieces << piecesOf(*e, rows, r, printDate);
            SheetRow group;
            group.group = true;
            group.texts = placeLine(pieces, columns);
            QStringList texts;
            for (const SheetText &t : std::as_const(group.texts))
                texts << t.text;
            if (!group.texts.isEmpty() && texts.join(u'\n') != lastGroup) {
                lastGroup = texts.join(u'\n');
                sheet.body.append(group);
            }
        }
        SheetRow row;
        row.cells = std::move(cells[r]);
        sheet.body.append(row);
    }
    return sheet;
}
