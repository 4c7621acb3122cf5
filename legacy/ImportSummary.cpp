/*
 * Formats the import's console listing and summary, aligning columns by display width rather than
 * by character count. displayWidth counts each UTF-16 unit from U+1100 up as two columns, except
 * half-width kana U+FF61 to U+FF9F, so "表A" is three columns wide. padRight and padLeft fill with
 * spaces up to a width and leave longer text as it is.
 */
#include "ImportSummary.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

int displayWidth(const QString &text) {
    int width = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool halfWidthKana = u >= 0xff61 && u <= 0xff9f;
        width += u >= 0x1100 && !halfWidthKana ? 2 : 1;
    }
    return width;
}

QString padRight(const QString &text, int width) {
    return text + QString(std::max(0, width - displayWidth(text)), u' ');
}

QString padLeft(const QString &text, int width) {
    return QString(std::max(0, width - displayWidth(text)), u' ') + text;
}

QStringList leftBehindLines(const ImportPlan &plan) {
    QStringList lines;
    if (!plan.otherTables.isEmpty())
        lines.append(u"移さない表（プログラムが使わない表）: "_s + plan.otherTables.join(u"、"_s));
    for (const TableMatch &m : plan.tables) {
        if (!m.unknownColumns.isEmpty())
            lines.append(u"移さない列（プログラムが使わない列）: "_s + m.table->name + u": "_s +
                         m.unknownColumns.join(u"、"_s));
    }
    return lines;
}

} // namespace

QStringList listingLines(const QList<QPair<QString, qint64>> &tableRows, const ImportPlan &plan) {
    int width = 0;
    // The name column is as wide as the widest table name, and each row count is right-aligned in
    // ten columns after it.
    for (const auto &[name, rows] : tableRows)
        width = std::max(width, displayWidth(name));
    QStringList lines{u"表と行数:"_s};
    for (const auto &[name, rows] : tableRows)
        lines.append(u"  "_s + padRight(name, width) +
                     padLeft(ImportCheck::text(ImportCheck::Unit::Count, rows), 10) + u" 行"_s);
    // The count of tables includes the history table when the file had one.
    if (plan.complete()) {
        lines.append(u"プログラムが使う %1 の表がすべてあります。kensa import で移せます。"_s.arg(
            plan.tables.size()));
    } else {
        lines.append(plan.problems());
        lines.append(u"このままでは移せません。"_s);
    }
    lines.append(leftBehindLines(plan));
    return lines;
}

QStringList summaryLines(const ImportOutcome &outcome) {
    constexpr int LabelWidth = 16;
    constexpr int ValueWidth = 16;
    QStringList lines = leftBehindLines(outcome.plan);
    lines.append(u"照合（元のファイル | 新しいファイル）:"_s);
    QString table;
    for (const ImportCheck &c : outcome.checks) {
        // A heading is printed each time the table changes, so one table's checks must come
        // together in outcome.checks to share one heading.
        if (c.table != table) {
            table = c.table;
            lines.append(u"  "_s + table);
        }
        lines.append(u"    "_s + padRight(c.measure, LabelWidth) +
                     padLeft(ImportCheck::text(c.unit, c.legacy), ValueWidth) + u" | "_s +
                     padLeft(ImportCheck::text(c.unit, c.copy), ValueWidth) +
                     (c.agrees() ? u"  一致"_s : u"  不一致"_s));
    }
    return lines;
}
