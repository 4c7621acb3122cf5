/*
 * Sets the program's tables and columns against an old file's by name, reading no row. planImport
 * takes the program's tables in their order, finds each among the file's table names and lets
 * match pair its columns, recording for each program column the old column's index or -1. A
 * history table found in the file is matched last. Names nothing claimed become otherTables or
 * unknownColumns, and complete and problems judge only the missing lists.
 */
#include "ImportPlan.h"

#include "History.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The position of `name` in `names`: the same spelling first, else the same name in other
// letter case (Access does not tell "ID" from "Id"); -1 when absent.
template <typename List, typename NameOf>
int findName(const List &names, const QString &name, NameOf nameOf) {
    // Two passes, so an exact spelling wins even when a case variant comes earlier: with names
    // {"Id", "ID"} and name "ID" the result is 1, not 0.
    for (int i = 0; i < names.size(); ++i) {
        if (nameOf(names.at(i)) == name)
            return i;
    }
    for (int i = 0; i < names.size(); ++i) {
        if (nameOf(names.at(i)).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

TableMatch match(const Schema::Table &table, const QString &legacyName,
                 const QList<LegacyColumn> &legacyColumns) {
    TableMatch m;
    m.table = &table;
    m.legacyName = legacyName;
    m.legacyColumns = legacyColumns;
    QList<bool> used(legacyColumns.size(), false);
    for (const Schema::Column &column : table.columns) {
        const int at =
            findName(legacyColumns, column.name, [](const LegacyColumn &c) { return c.name; });
        // One entry per program column in the table's order, -1 included, so sources lines up
        // index for index with table.columns.
        m.sources.append(at);
        if (at < 0)
            m.missingColumns.append(column.name);
        else
            used[at] = true;
    }
    for (int i = 0; i < legacyColumns.size(); ++i) {
        if (!used.at(i))
            m.unknownColumns.append(legacyColumns.at(i).name);
    }
    return m;
}

} // namespace

bool ImportPlan::complete() const {
    if (!missingTables.isEmpty())
        return false;
    for (const TableMatch &m : tables) {
        if (!m.missingColumns.isEmpty())
            return false;
    }
    return true;
}

QStringList ImportPlan::problems() const {
    QStringList lines;
    // With no table found at all, the file is named as no ledger instead of every table being
    // listed as missing.
    if (tables.isEmpty()) {
        lines.append(u"台帳のファイルではありません（台帳の表が一つもありません）。"_s);
        return lines;
    }
    if (!missingTables.isEmpty())
        lines.append(u"表がありません: "_s + missingTables.join(u"、"_s));
    for (const TableMatch &m : tables) {
        if (!m.missingColumns.isEmpty())
            lines.append(u"表 "_s + m.table->name + u" に列がありません: "_s +
                         m.missingColumns.join(u"、"_s));
    }
    return lines;
}

ImportPlan planImport(LegacySource &source) {
    ImportPlan plan;
    plan.format = source.formatName();
    const QStringList names = source.tableNames();
    QList<bool> used(names.size(), false);
    for (const Schema::Table &table : Schema::tables()) {
        const int at = findName(names, table.name, [](const QString &n) { return n; });
        if (at < 0) {
            plan.missingTables.append(table.name);
            continue;
        }
        used[at] = true;
        plan.tables.append(match(table, names.at(at), source.columns(names.at(at))));
    }
    // A ledger of this program brings its history of changes along.
    if (const int at = findName(names, History::TableName, [](const QString &n) { return n; });
        at >= 0) {
        used[at] = true;
        plan.tables.append(match(History::table(), names.at(at), source.columns(names.at(at))));
    }
    for (int i = 0; i < names.size(); ++i) {
        if (!used.at(i))
            plan.otherTables.append(names.at(i));
    }
    return plan;
}
