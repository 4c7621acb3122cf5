/*
 * Describes the database once, as a lazily built static list of eleven tables: the ledger, three
 * masters and seven report tables. Create statements, fixed rows, the conversion of typed text
 * into stored values and the check of an open file against the definition all derive from that
 * list. createLedgerFile runs createTables and then writeFixedRows in one write transaction.
 * upgradeLedgerFile adds missing indexes, search tables and the history table, then refreshes the
 * search. On an engine whose dialect does not share report tables, those tables are skipped both
 * when a file is created and when it is upgraded.
 */
#include "Schema.h"

#include "History.h"

#include "Database.h"
#include "EngineError.h"
#include "FiscalCalendar.h"
#include "SearchIndex.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace Schema {

namespace {

using T = ColumnType;

// Columns are appended in call order, and that order is the order the table is made with and that
// columnNames returns.
void addColumns(QList<Column> &columns, ColumnType type, const QStringList &names) {
    for (const QString &name : names)
        columns.append({name, type});
}

// "4月c" … "3月c" followed by the row total, e.g. "横計c".
void addMonthColumns(QList<Column> &columns, const QString &suffix, ColumnType type,
                     const QString &total) {
    for (int month : FiscalCalendar::Months)
        columns.append({QString::number(month) + u"月"_s + suffix, type});
    columns.append({total, type});
}

Table ledgerTable() {
    // ID comes first and is typed Key, so the engine numbers the ledger's cases.
    Table t{LedgerTable, {{u"ID"_s, T::Key}}};
    addColumns(t.columns, T::Text, {u"受付番号"_s, u"発送番号"_s, u"受付日"_s});
    addColumns(t.columns, T::Integer, {u"受付月"_s});
    addColumns(t.columns, T::Text,
               {u"時間"_s, u"工事番号"_s, u"備考"_s, u"工事名"_s, u"請負業者名"_s, u"業種名称"_s});
    addColumns(t.columns, T::Integer, {u"請負金額"_s});
    addColumns(t.columns, T::Text,
               {u"工期自"_s, u"工期至"_s, u"変更工期"_s, u"担当局"_s, u"担当部"_s, u"担当課"_s,
                u"監督員"_s});
    addColumns(t.columns, T::Real,
               {u"評定監督員"_s, u"評定係長"_s, u"評定検査員"_s, u"評定合計"_s});
    addColumns(t.columns, T::Integer, {u"年度"_s, u"合格年"_s, u"合格月"_s});
    addColumns(t.columns, T::Text,
               {u"検査員"_s, u"職種区分"_s, u"契約区分"_s, u"検査区分"_s, u"工事区分"_s, u"件名"_s,
                u"公印種類"_s});
    addColumns(t.columns, T::Integer, {u"件数"_s, u"押印数"_s});
    addColumns(t.columns, T::Text,
               {u"財務チェック"_s, u"立入点検日"_s, u"立入点検結果"_s, u"検査日"_s, u"合格日"_s,
                u"発送日"_s});
    // The list opens one fiscal year and every report run reads one fiscal year. Nothing
    // else is indexed on purpose: with an index on a column that a run compares by range
    // (合格月>0, 評定合計<100) the engine may visit a year's cases in that column's order
    // instead of the order of registration, and the scores would be added up in another
    // order, changing an average in its last binary digit.
    t.indexes = {{u"10工事検査台帳_年度"_s, {u"年度"_s}}};
    return t;
}

QList<Table> makeTables() {
    QList<Table> tables;
    tables.append(ledgerTable());

    Table inspectors{u"20検査員"_s, {{u"ID"_s, T::Key}}};
    addColumns(inspectors.columns, T::Integer, {u"年度"_s, u"検査員番号"_s});
    addColumns(inspectors.columns, T::Text, {u"検査員"_s, u"職種区分"_s, u"職員コード"_s});
    inspectors.indexes = {{u"20検査員_年度"_s, {u"年度"_s}}};
    tables.append(inspectors);

    Table seals{u"21公印"_s, {{u"ID"_s, T::Key}, {u"公印種類"_s, T::Text}}};
    // ID is not among the fixed columns, so the engine numbers the seal row.
    seals.fixedRows = {{u"公印種類"_s}, {{u"市長印"_s}}};
    tables.append(seals);

    Table books{u"22諸定義"_s,
                {{u"ID"_s, T::Key},
                 {u"収受名"_s, T::Text},
                 {u"収受開始番号"_s, T::Integer},
                 {u"発送名"_s, T::Text},
                 {u"発送開始番号"_s, T::Integer}}};
    // This row gives its ID, 1, itself. Both start numbers are 0, so through Numbering::bookNumber
    // the year's first case gets 工検0000.
    books.fixedRows = {{u"ID"_s, u"収受名"_s, u"収受開始番号"_s, u"発送名"_s, u"発送開始番号"_s},
                       {{1, u"工検"_s, 0, u"工検発"_s, 0}}};
    tables.append(books);
    // Marks the boundary used at the end: every table appended before this point is a master,
    // every table appended after it becomes a report table.
    const qsizetype ledgerAndMasters = tables.size();

    // The report tables have no key of their own: their rows come back in the order they
    // were inserted, which is the order the pages print.
    Table form1{u"様式1：工事検査件数調書"_s, {}};
    // Form 1's columns follow one another: 職種区分 and 見出しc, a count per month with 横計c, then 見出しp
    // and a percentage per month with 横計p.
    addColumns(form1.columns, T::Text, {u"職種区分"_s, u"見出しc"_s});
    addMonthColumns(form1.columns, u"c"_s, T::Integer, u"横計c"_s);
    addColumns(form1.columns, T::Text, {u"見出しp"_s});
    addMonthColumns(form1.columns, u"p"_s, T::Real, u"横計p"_s); // percentages
    tables.append(form1);

    Table form2{u"様式2：月別検査調書"_s, {}};
    addColumns(form2.columns, T::Text, {u"検査員"_s, u"職種区分"_s, u"見出しc"_s});
    addMonthColumns(form2.columns, u"c"_s, T::Integer, u"横計c"_s);
    addColumns(form2.columns, T::Text, {u"見出しp"_s});
    addMonthColumns(form2.columns, u"p"_s, T::Integer, u"横計p"_s); // amounts in yen
    tables.append(form2);

    const QStringList classes{u"土木"_s,     u"舗装"_s,     u"造園"_s, u"建築"_s,
                              u"電気設備"_s, u"機械設備"_s, u"横計"_s};
    Table form3{u"様式3：業種別検査集計表"_s, {}};
    addColumns(form3.columns, T::Text, {u"月"_s, u"検査員"_s, u"職種区分"_s});
    // Because 横計 is the last class, the counts run 土木c … 横計c and are followed by the amounts 土木p …
    // 横計p.
    for (const QString &c : classes)
        form3.columns.append({c + u"c"_s, T::Integer});
    for (const QString &c : classes)
        form3.columns.append({c + u"p"_s, T::Integer});
    tables.append(form3);

    Table form5{u"様式5：工事完成検査集計表"_s, {}};
    addColumns(form5.columns, T::Text, {u"月"_s, u"検査員"_s, u"職種区分"_s});
    addColumns(form5.columns, T::Integer,
               {u"完成検査c"_s, u"中間検査c"_s, u"主管課c"_s, u"完成検査p"_s, u"中間検査p"_s,
                u"主管課p"_s});
    tables.append(form5);

    // This table has no ID at all, so its rows are only appended and read back in that order.
    tables.append({u"40工事成績評定点総括"_s,
                   {{u"職種区分"_s, T::Text},
                    {u"件数"_s, T::Integer},
                    {u"平均点数"_s, T::Real},
                    {u"内50点未満"_s, T::Integer}}});

    // Form 2-2 overwrites the cells of eighteen fixed rows by ID; the cells hold sums,
    // counts and averages alike. Rank r owns the rows 3(r-1)+1 … 3(r-1)+3: sum, number and
    // average of the total score; the rank label stands on the first row of its three.
    Table form22{u"41工事成績評定点集計表"_s, {{u"ID"_s, T::FixedKey}}};
    addColumns(form22.columns, T::Text, {u"表示"_s, u"見出"_s});
    addMonthColumns(form22.columns, QString(), T::Real, u"合計"_s);
    form22.fixedRows.columns = {u"ID"_s, u"表示"_s, u"見出"_s};
    const QStringList ranks{u"85～100点未満"_s, u"70～85点未満"_s, u"50～70点未満"_s,
                            u"35～50点未満"_s,  u"0～35点未満"_s,  u"全体"_s};
    const QStringList measures{u"合計点"_s, u"件数"_s, u"平均点"_s};
    int id = 1;
    // The loop numbers the rows 1 to 18. For example, rank 70～85点未満 takes rows 4, 5 and 6: row 4
    // carries the label with 合計点, rows 5 and 6 have an empty label with 件数 and 平均点.
    for (const QString &rank : ranks) {
        for (int m = 0; m < measures.size(); ++m)
            form22.fixedRows.rows.append({id++, m == 0 ? rank : u""_s, measures[m]});
    }
    tables.append(form22);

    Table form31{u"31部署別集計表"_s, {}};
    addColumns(form31.columns, T::Text, {u"検査員"_s, u"合格月"_s, u"工事区分"_s, u"担当課"_s});
    addColumns(form31.columns, T::Integer,
               {u"完成検査"_s, u"中間検査"_s, u"出来高検査"_s, u"部分完成検査"_s,
                u"清算出来高検査"_s, u"合計件数"_s, u"合計金額"_s, u"設計協議件数"_s,
                u"設計協議金額"_s});
    tables.append(form31);

    // Every table after the ledger and the three master tables is a report table.
    for (qsizetype i = ledgerAndMasters; i < tables.size(); ++i)
        tables[i].report = true;
    return tables;
}

} // namespace

// Returns copies of the report tables, in definition order.
QList<Table> reportTables() {
    QList<Table> report;
    for (const Table &t : tables()) {
        if (t.report)
            report.append(t);
    }
    return report;
}

const Column *Table::column(const QString &name) const {
    // Names compare exactly, with case, unlike Rows::columnIndex. The pointer refers into this
    // Table's own list and lives as long as that Table does.
    for (const Column &c : columns) {
        if (c.name == name)
            return &c;
    }
    return nullptr;
}

QStringList Table::columnNames() const {
    QStringList names;
    for (const Column &c : columns)
        names.append(c.name);
    return names;
}

// The ledger is keyed and numbered. Form 2-2 is keyed but not numbered. Form 1 is neither.
bool Table::keyed() const {
    const Column *id = column(u"ID"_s);
    return id && (id->type == ColumnType::Key || id->type == ColumnType::FixedKey);
}

bool Table::numbered() const {
    const Column *id = column(u"ID"_s);
    return id && id->type == ColumnType::Key;
}

const QList<Table> &tables() {
    // Built on the first call and kept for the program's run, so the references and pointers
    // handed out by table() stay valid.
    static const QList<Table> all = makeTables();
    return all;
}

const Table *table(const QString &name) {
    for (const Table &t : tables()) {
        if (t.name == name)
            return &t;
    }
    return nullptr;
}

namespace {
// The blanks the engines skip around a number.
bool isNumberBlank(QChar c) {
    // Only these six ASCII characters are skipped; a full-width space around a number makes it
    // refused.
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

// A decimal literal: sign, digits with at most one point, an optional exponent; ASCII only.
bool isDecimalLiteral(QStringView t) {
    // Worked cases: "5.", ".5" and "+3E-2" pass. ".", "1e", "1,000" and "0x10" fail, because every
    // digit must be ASCII and nothing may follow the exponent.
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    bool digits = false;
    while (i < t.size() && t[i] >= u'0' && t[i] <= u'9') {
        ++i;
        digits = true;
    }
    if (i < t.size() && t[i] == u'.') {
        ++i;
        while (i < t.size() && t[i] >= u'0' && t[i] <= u'9') {
            ++i;
            digits = true;
        }
    }
    if (!digits)
        return false;
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        ++i;
        if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
            ++i;
        bool exponent = false;
        while (i < t.size() && t[i] >= u'0' && t[i] <= u'9') {
            ++i;
            exponent = true;
        }
        if (!exponent)
            return false;
    }
    return i == t.size();
}
} // namespace

QVariant storedValue(const QString &table, const Column &column, const QString &text) {
    // Text is stored exactly as typed, blanks included.
    if (column.type == ColumnType::Text)
        return text;
    qsizetype begin = 0, end = text.size();
    while (begin < end && isNumberBlank(text.at(begin)))
        ++begin;
    while (end > begin && isNumberBlank(text.at(end - 1)))
        --end;
    const QStringView t = QStringView(text).mid(begin, end - begin);
    // The message is built before any check so that every refusal below names the same column. Key
    // and FixedKey columns are reported as INTEGER.
    const QString refusal = u"cannot store TEXT value in "_s +
                            (column.type == ColumnType::Real ? u"REAL"_s : u"INTEGER"_s) +
                            u" column "_s + table + u'.' + column.name;
    if (!isDecimalLiteral(t))
        throw EngineError(refusal);
    bool ok = false;
    // An integer column first tries a plain whole number. Texts such as "5.0", "2.5e1" or digits
    // beyond qint64 fail here and are retried as a double.
    if (column.type != ColumnType::Real) {
        const qint64 whole = t.toLongLong(&ok);
        if (ok)
            return whole;
    }
    const double d = t.toString().toDouble(&ok);
    // A conversion that fails or overflows to infinity, such as "1e999", is refused.
    if (!ok || !std::isfinite(d))
        throw EngineError(refusal);
    if (column.type == ColumnType::Real)
        return d;
    // The value must be whole and below 9.2e18 in magnitude so that the qint64 cast stays in
    // range. "2.5e1" gives 25, while "5.5" and "1e19" are refused.
    if (d != std::trunc(d) || std::fabs(d) >= 9.2e18)
        throw EngineError(refusal);
    return qint64(d);
}

QVariant storedValue(const QString &table, const QString &column, const QString &text) {
    // An unknown table and an unknown column give the same "no such column" error.
    const Table *t = Schema::table(table);
    const Column *c = t ? t->column(column) : nullptr;
    if (!c)
        throw EngineError(u"no such column: "_s + table + u'.' + column);
    return storedValue(table, *c, text);
}

// Names and value slots run in the same order. For example, 21公印 with {公印種類} gives one name and
// one empty value, bound when the PreparedStatement runs.
Sql insertStatement(const QString &table, const QStringList &columns) {
    Sql s = Sql(u"INSERT INTO ") + Sql::name(table) + Sql(u" (");
    for (qsizetype i = 0; i < columns.size(); ++i)
        s += (i > 0 ? Sql(u", ") : Sql()) + Sql::name(columns.at(i));
    s += Sql(u") VALUES (");
    for (qsizetype i = 0; i < columns.size(); ++i)
        s += (i > 0 ? Sql(u", ") : Sql()) + Sql::value(QString(), QVariant());
    return s + Sql(u")");
}

void createTables(Database &db) {
    const Dialect &dialect = db.dialect();
    // Each table's indexes are made right after the table. The search tables and the history table
    // follow last. Nothing here opens a transaction; createLedgerFile supplies one.
    for (const Table &table : tables()) {
        if (table.report && !dialect.sharedReportTables())
            continue;
        for (const QString &statement : dialect.createTable(table))
            db.execNative(statement);
        for (const Index &index : table.indexes)
            db.execNative(dialect.createIndex(table, index));
    }
    for (const QString &statement : dialect.createSearchTables())
        db.execNative(statement);
    History::ensureTable(db);
}

namespace {
void writeFixedRowsOf(Database &db, const QList<Table> &tables) {
    // One prepared statement per table that has fixed rows. Only 21公印, 22諸定義 and 41工事成績評定点集計表 have
    // them.
    for (const Table &table : tables) {
        if (table.fixedRows.rows.isEmpty())
            continue;
        PreparedStatement insert(db, insertStatement(table.name, table.fixedRows.columns));
        for (const QVariantList &row : table.fixedRows.rows)
            insert.exec(row);
    }
}
} // namespace

void writeFixedRows(Database &db) {
    QList<Table> kept;
    for (const Table &t : tables()) {
        // This uses the same rule as createTables, so fixed rows go only into tables that were
        // made in the file.
        if (!t.report || db.dialect().sharedReportTables())
            kept.append(t);
    }
    writeFixedRowsOf(db, kept);
}

void writeReportFixedRows(Database &db) {
    writeFixedRowsOf(db, reportTables());
}

QStringList definitionDifferences(Database &db) {
    const Dialect &dialect = db.dialect();
    const QStringList present = dialect.tableNames(db);
    // Indexed by int(ColumnType), so the entries must follow the enum's order: Key, FixedKey and
    // Integer give INTEGER, Real gives REAL, Text gives TEXT.
    static const QString declared[] = {u"INTEGER"_s, u"INTEGER"_s, u"INTEGER"_s, u"REAL"_s,
                                       u"TEXT"_s};
    QStringList differences;
    for (const Table &table : tables()) {
        // A table the file lacks is skipped. Column names are matched exactly.
        if (!present.contains(table.name))
            continue;
        if (!dialect.typedTable(db, table.name))
            differences << u"表 %1 が型を守る表（STRICT）ではありません"_s.arg(table.name);
        const QList<Dialect::ColumnInfo> columns = dialect.columns(db, table.name);
        QStringList missing, untyped, otherType;
        for (const Column &column : table.columns) {
            const auto found =
                std::find_if(columns.begin(), columns.end(),
                             [&](const Dialect::ColumnInfo &c) { return c.name == column.name; });
            if (found == columns.end()) {
                missing << column.name;
                continue;
            }
            const QString wanted = declared[int(column.type)];
            if (found->type.isEmpty())
                untyped << column.name;
            else if (found->type != wanted)
                otherType << u"%1（%2、%3 のはず）"_s.arg(column.name, found->type, wanted);
            const bool key = column.type == ColumnType::Key || column.type == ColumnType::FixedKey;
            // Key problems are added inside the column loop, so for each table they come after the
            // STRICT line and before the grouped missing, untyped and other-type lines.
            if (key && !found->key)
                differences << u"表 %1 の %2 が整数の主キーではありません"_s
                               u"（同じ %2 の行がありえます）"_s.arg(table.name, column.name);
        }
        if (!missing.isEmpty())
            differences << u"表 %1 にない列: %2"_s.arg(table.name, missing.join(u'、'));
        if (!untyped.isEmpty())
            differences << u"表 %1 の型のない列（%2 列）: %3"_s.arg(table.name)
                               .arg(untyped.size())
                               .arg(untyped.join(u'、'));
        if (!otherType.isEmpty())
            differences << u"表 %1 の型の違う列: %2"_s.arg(table.name, otherType.join(u'、'));
    }
    return differences;
}

QString readOnlyMessage(const QString &shownLocation, const QStringList &differences) {
    QStringList lines{
        u"このファイルの表は、このプログラムの定義と違うため、読み取り専用で開きました"_s
        u"（登録・修正・削除・設定の変更はできません。集計と印刷はできます）:"_s,
        shownLocation};
    // Only the first ten differences are listed. With 13, the last line reads "ほか 3 件".
    for (const QString &d : differences.mid(0, 10))
        lines << u"・"_s + d;
    if (differences.size() > 10)
        lines << u"ほか %1 件"_s.arg(differences.size() - 10);
    lines
        << u"次のコマンドをこのファイルのフォルダで実行すると、このプログラムの定義で作り直せます"_s
           u"（値は一つずつ確かめて移し、元のファイルは名前を変えて残ります）:"_s
        << u"kensa upgrade"_s;
    return lines.join(u'\n');
}

} // namespace Schema

void createLedgerFile(const QString &location) {
    Database db;
    // An error from create is not caught here, so discardLocation runs only after this call has
    // created the location.
    db.create(location);
    try {
        Transaction transaction(db, Transaction::Kind::Write);
        Schema::createTables(db);
        Schema::writeFixedRows(db);
        transaction.commit();
    } catch (const EngineError &error) {
        // The shown location is read before close, and the cause's message is kept under the new
        // first line.
        const QString shown = db.shownLocation();
        db.close();
        db.dialect().discardLocation(location);
        throw EngineError(u"データベースファイルを作成できませんでした: "_s + shown + u"\n"_s +
                          error.message());
    }
}

QStringList upgradeLedgerFile(const QString &location) {
    Database db;
    db.open(location);
    Transaction transaction(db, Transaction::Kind::Write);
    const Dialect &dialect = db.dialect();
    // Table and index names are read once, before anything is added. A table missing from the file
    // throws before commit.
    const QStringList tables = dialect.tableNames(db);
    const QStringList indexes = dialect.indexNames(db);
    QStringList added;
    for (const Schema::Table &table : Schema::tables()) {
        if (table.report && !dialect.sharedReportTables())
            continue;
        if (!tables.contains(table.name))
            throw EngineError(u"表 "_s + table.name + u" がありません: "_s + db.shownLocation());
        for (const Schema::Index &index : table.indexes) {
            if (indexes.contains(index.name))
                continue;
            db.execNative(dialect.createIndex(table, index));
            added.append(index.name);
        }
    }
    if (!tables.contains(Schema::SearchTable)) {
        createSearchTables(db);
        added.append(Schema::SearchTable);
    }
    if (!tables.contains(History::TableName)) {
        History::ensureTable(db);
        added.append(History::TableName);
    }
    // The returned list holds missing indexes first, then the search table and the history table
    // in that order.
    transaction.commit();
    // Every case folded now, not at the first search.
    SearchIndex::refresh(db);
    return added;
}

void createSearchTables(Database &db) {
    for (const QString &statement : db.dialect().createSearchTables())
        db.execNative(statement);
    // Every case is read into the search the first time it runs.
    db.exec(Sql(u"INSERT INTO ") + Sql::name(Schema::SearchPendingTable) +
            Sql(u" ({ID}) SELECT {ID} FROM ") + Sql::name(Schema::LedgerTable));
}
