/*
 * Keeps an append-only change log in a table of the ledger database, with the clerk name stamped
 * on each entry. record() creates the table on first use, compares the row before and after by
 * plain text, and stores the differing columns and the kept row as compact JSON texts. entryOf()
 * turns a stored row back into an Entry, retyping each JSON value by its column's type in Schema.
 * entries() and deletedCases() read the table back newest first. The clerk name comes from the
 * settings file that computerSettings() opens, else from the login.
 */
#include "History.h"

#include "Database.h"
#include "Dialect.h"
#include "EngineError.h"
#include "Formats.h"
#include "Schema.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;

namespace History {

namespace {

// Settings key that setClerkName() writes or removes and clerkNameSet() reads, in the file
// computerSettings() opens.
const QString ClerkKey = u"clerk/name"_s;

// The settings of this computer, one file for the desktop program and the companion. On
// Windows the program writes to its own folder and the office's only: the file lies beside
// the program (the tests' in their own folder).
QSettings computerSettings() {
#ifdef Q_OS_WIN
    // In test mode the file goes to the test configuration folder, so tests never touch the one
    // beside the program.
    const QString dir =
        QStandardPaths::isTestModeEnabled()
            ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
            : QCoreApplication::applicationDirPath();
    // An INI file at an explicit path rather than the platform store, so every program run from
    // that folder reads the same file.
    return QSettings(QDir(dir).filePath(u"kensa-ledger.ini"_s), QSettings::IniFormat);
#else
    // On other platforms the usual per-user store is used, under organization "kensa-ledger" and
    // application "clerk".
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, u"kensa-ledger"_s, u"clerk"_s);
#endif
}

// A value as an entry keeps it: numbers as numbers (whole numbers of the ledger stay exact
// far beyond its largest amount), texts as texts, no value as null.
QJsonValue toJson(const QVariant &v) {
    // A missing value and a SQL null both become JSON null, which fromJson() turns back into an
    // empty value of the column's type.
    if (v.isNull() || !v.isValid())
        return QJsonValue::Null;
    // Integer types go through toLongLong, so a 12-digit amount keeps every digit; any other type
    // (dates, booleans, byte arrays) is stored as its text.
    switch (v.metaType().id()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
        return QJsonValue(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return QJsonValue(v.toDouble());
    default:
        return QJsonValue(v.toString());
    }
}

// A value read back from an entry, typed as the table's column is.
QVariant fromJson(const QJsonValue &v, const Schema::Table *table, const QString &column) {
    // A table or column that Schema does not know is read as text.
    const Schema::Column *c = table ? table->column(column) : nullptr;
    const Schema::ColumnType type = c ? c->type : Schema::ColumnType::Text;
    const bool whole = type == Schema::ColumnType::Key || type == Schema::ColumnType::FixedKey ||
                       type == Schema::ColumnType::Integer;
    // A null keeps the column's type: a QVariant built from the metatype with no value, qlonglong
    // for key and integer columns, double for real ones and QString otherwise.
    if (v.isNull() || v.isUndefined())
        return whole || type == Schema::ColumnType::Real
                   ? QVariant(whole ? QMetaType::fromType<qlonglong>()
                                    : QMetaType::fromType<double>())
                   : QVariant(QMetaType::fromType<QString>());
    // A JSON number in a whole-number column comes back as qlonglong; any other JSON value is
    // passed through as JSON gives it.
    if (whole)
        return v.isDouble() ? QVariant(qlonglong(v.toInteger())) : QVariant(v.toVariant());
    if (type == Schema::ColumnType::Real)
        return v.isDouble() ? QVariant(v.toDouble()) : v.toVariant();
    // In a text column a JSON number or boolean is turned into its text, so 5 reads "5".
    return v.isString() ? QVariant(v.toString()) : QVariant(v.toVariant().toString());
}

// Local time with zero-padded fields, so the texts compare in time order; the since filter of
// entries() relies on that.
QString now() {
    return QDateTime::currentDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s);
}

// Reads a row selected with Columns: indexes 0 to 8 follow that list's order, so the two must
// change together.
Entry entryOf(const QVariantList &row) {
    Entry e;
    e.id = row.value(0).toLongLong();
    e.when = row.value(1).toString();
    e.clerk = row.value(2).toString();
    e.operation = row.value(3).toString();
    e.table = row.value(4).toString();
    e.rowId = row.value(5).toLongLong();
    const Schema::Table *table = Schema::table(e.table);
    // 変更 holds an array of [column, before, after] triples; a text that is not a JSON array gives
    // no changes rather than an error.
    for (const QJsonValue &change :
         QJsonDocument::fromJson(row.value(6).toString().toUtf8()).array()) {
        const QJsonArray c = change.toArray();
        const QString column = c.at(0).toString();
        e.changes << Change{column, fromJson(c.at(1), table, column),
                            fromJson(c.at(2), table, column)};
    }
    // 行 is a JSON object of the whole row; the empty text that record() stores when no row was
    // kept gives an empty map.
    const QJsonObject whole = QJsonDocument::fromJson(row.value(7).toString().toUtf8()).object();
    for (auto it = whole.begin(); it != whole.end(); ++it)
        e.row.insert(it.key(), fromJson(it.value(), table, it.key()));
    e.note = row.value(8).toString();
    return e;
}

// The nine columns, in the order entryOf() reads them by position.
const Sql Columns(u"{ID}, {日時}, {担当者}, {操作}, {表}, {行ID}, {変更}, {行}, {備考}");

} // namespace

// Each text is what the 操作 column stores; deletedCases() filters on the Delete text, so changing
// one leaves older entries with the old text unmatched.
QString operationName(Operation operation) {
    switch (operation) {
    case Operation::Register:
        return u"登録"_s;
    case Operation::Edit:
        return u"修正"_s;
    case Operation::Result:
        return u"結果"_s;
    case Operation::Dispatch:
        return u"発送"_s;
    case Operation::Delete:
        return u"削除"_s;
    case Operation::Import:
        return u"取込"_s;
    case Operation::Restore:
        return u"復元"_s;
    case Operation::Settings:
        return u"設定"_s;
    }
    // Reached only for a value outside the enum, which gets an empty name.
    return QString();
}

QStringList changedColumns(const QString &tableName, const RowValues &before,
                           const RowValues &after) {
    // Candidate columns start in the table's declared order when Schema knows the table; otherwise
    // only the rows' own keys are used.
    QStringList columns;
    if (const Schema::Table *t = Schema::table(tableName))
        columns = t->columnNames();
    // Keys that either row holds and the table does not declare are appended once each, those of
    // before first, in QVariantMap's sorted key order.
    for (const QString &c : before.keys() + after.keys()) {
        if (!columns.contains(c))
            columns << c;
    }
    // Both empty (NULL), or both there with the same text: no change.
    columns.removeIf([&](const QString &c) {
        // A column missing from a map reads as an invalid QVariant, which counts as null, so
        // missing and NULL are the same. Example: 82.0 before and integer 82 after both read "82",
        // so that column is dropped; NULL before and "" after differ, so it is kept.
        const QVariant a = before.value(c), b = after.value(c);
        if (a.isNull() || b.isNull())
            return a.isNull() == b.isNull();
        return Formats::plainText(a) == Formats::plainText(b);
    });
    return columns;
}

QString changeText(const QString &column, const QVariant &before, const QVariant &after) {
    auto shown = [](const QVariant &v) {
        // Null and whitespace-only texts both show the blank placeholder; any other text is shown
        // untrimmed.
        const QString text = v.isNull() ? QString() : Formats::plainText(v);
        return text.trimmed().isEmpty() ? u"（空欄）"_s : text;
    };
    return column + u"："_s + shown(before) + u" → "_s + shown(after);
}

const Schema::Table &table() {
    using T = Schema::ColumnType;
    // Built once on first call and shared; the index on (表, 行ID) serves the per-case filter of
    // entries().
    static const Schema::Table t{TableName,
                                 {{u"ID"_s, T::Key},
                                  {u"日時"_s, T::Text},
                                  {u"担当者"_s, T::Text},
                                  {u"操作"_s, T::Text},
                                  {u"表"_s, T::Text},
                                  {u"行ID"_s, T::Integer},
                                  {u"変更"_s, T::Text},
                                  {u"行"_s, T::Text},
                                  {u"備考"_s, T::Text}},
                                 {{u"変更履歴_行"_s, {u"表"_s, u"行ID"_s}}},
                                 {},
                                 false};
    return t;
}

QString clerkNameSet() {
    // Trimmed here too, so a hand-edited file with blanks around the name reads as setClerkName()
    // would have stored it.
    return computerSettings().value(ClerkKey).toString().trimmed();
}

void setClerkName(const QString &name) {
    QSettings settings = computerSettings();
    // A blank name removes the key rather than storing blanks, so clerkName() falls back to the
    // login again.
    if (name.trimmed().isEmpty())
        settings.remove(ClerkKey);
    else
        settings.setValue(ClerkKey, name.trimmed());
}

QString clerkName() {
    // Called for every recorded entry, so the settings are read on each write.
    if (const QString set = clerkNameSet(); !set.isEmpty())
        return set;
    // USER is tried first, then USERNAME, then LOGNAME; a blank variable is skipped.
    for (const char *variable : {"USER", "USERNAME", "LOGNAME"}) {
        if (const QString login = qEnvironmentVariable(variable).trimmed(); !login.isEmpty())
            return login;
    }
    // A session without those (a service, a bare shell): the home folder's name.
    const QString home = QDir::home().dirName();
    // The fixed unknown text is used only when even the home folder has no name, so an entry's
    // clerk is never empty.
    return home.isEmpty() ? u"（不明）"_s : home;
}

std::optional<RowValues> readRow(Database &db, const QString &tableName, qint64 id) {
    // Selects every column, so the map holds the row as stored, under the engine's column names;
    // the table needs an ID column.
    const Rows rows = db.select(Sql(u"SELECT * FROM ") + Sql::name(tableName) +
                                Sql(u" WHERE {ID}=") + Sql::number(id));
    if (rows.rows.isEmpty())
        return std::nullopt;
    RowValues values;
    for (int i = 0; i < rows.columns.size(); ++i)
        values.insert(rows.columns.at(i), rows.rows.first().value(i));
    return values;
}

void ensureTable(Database &db) {
    const Dialect &dialect = db.dialect();
    // The existence check runs on every call; table, indexes and guard are made only when the
    // table is missing, the guard last so that it finds the table.
    if (dialect.tableNames(db).contains(TableName))
        return;
    for (const QString &statement : dialect.createTable(table()))
        db.execNative(statement);
    for (const Schema::Index &index : table().indexes)
        db.execNative(dialect.createIndex(table(), index));
    for (const QString &statement : dialect.guardHistory())
        db.execNative(statement);
}

void record(Database &db, Operation operation, const QString &tableName, qint64 id,
            const std::optional<RowValues> &before, const std::optional<RowValues> &after,
            const QString &note) {
    // Called on each write, so a ledger without the history table gets it at its first recorded
    // change.
    ensureTable(db);
    const RowValues none;
    // A missing side becomes an empty map, so for a new row every non-null column of after is a
    // change with a null before. Example: before {金額: 1000} and after {金額: 2000} store
    // [["金額",1000,2000]].
    const RowValues &a = before ? *before : none;
    const RowValues &b = after ? *after : none;
    QJsonArray changes;
    for (const QString &column : changedColumns(tableName, a, b))
        changes.append(QJsonArray{column, toJson(a.value(column)), toJson(b.value(column))});
    QJsonObject whole;
    // The row after is kept; for a delete, where after is absent, the row before.
    const RowValues &kept = after ? *after : a;
    for (auto it = kept.cbegin(); it != kept.cend(); ++it)
        whole.insert(it.key(), toJson(it.value()));
    const auto json = [](const QJsonDocument &d) {
        return QString::fromUtf8(d.toJson(QJsonDocument::Compact));
    };
    // ID is left out so the engine assigns it; 行 is stored as empty text when no row is kept, as
    // for an import that has only a note.
    db.exec(Sql(u"INSERT INTO ") + Sql::name(TableName) +
            Sql(u" ({日時}, {担当者}, {操作}, {表}, {行ID}, {変更}, {行}, {備考}) VALUES (") +
            Sql::value(now()) + Sql(u", ") + Sql::value(clerkName()) + Sql(u", ") +
            Sql::value(operationName(operation)) + Sql(u", ") + Sql::value(tableName) + Sql(u", ") +
            Sql::number(id) + Sql(u", ") + Sql::value(json(QJsonDocument(changes))) + Sql(u", ") +
            Sql::value(kept.isEmpty() ? QString() : json(QJsonDocument(whole))) + Sql(u", ") +
            Sql::value(note) + Sql(u")"));
    // Every change is recorded here: the other clerks' lists learn of it when it commits.
    if (const QString announce = db.dialect().announceChange(); !announce.isEmpty())
        db.execNative(announce);
}

QList<Entry> entries(Database &db, std::optional<qint64> caseId, const QDate &since) {
    // A ledger with no recorded write yet has no table; it reads as an empty history instead of
    // failing.
    if (!db.dialect().tableNames(db).contains(TableName))
        return {};
    // 1=1 lets each optional filter be added with AND, whichever of them are given.
    Sql where(u" WHERE 1=1");
    if (caseId)
        where += Sql(u" AND {表}=") + Sql::value(Schema::LedgerTable) + Sql(u" AND {行ID}=") +
                 Sql::number(*caseId);
    // 日時 is text, so this compares strings: an entry "yyyy-MM-dd HH:mm:ss" of the since day begins
    // with the since text and sorts after it, so that day is included.
    if (since.isValid())
        where += Sql(u" AND {日時}>=") + Sql::value(since.toString(u"yyyy-MM-dd"_s));
    QList<Entry> list;
    for (const QVariantList &row :
         db.select(Sql(u"SELECT ") + Columns + Sql(u" FROM ") + Sql::name(TableName) + where +
                   Sql(u" ORDER BY {ID} DESC"))
             .rows)
        list << entryOf(row);
    return list;
}

QList<Entry> deletedCases(Database &db) {
    if (!db.dialect().tableNames(db).contains(TableName))
        return {};
    // IDs of the cases now in the ledger; a deleted case that was restored shows up here again.
    QSet<qint64> present;
    for (const QVariantList &row :
         db.select(Sql(u"SELECT {ID} FROM ") + Sql::name(Schema::LedgerTable)).rows)
        present.insert(row.value(0).toLongLong());
    QList<Entry> deleted;
    QSet<qint64> seen;
    for (const QVariantList &row :
         db.select(Sql(u"SELECT ") + Columns + Sql(u" FROM ") + Sql::name(TableName) +
                   Sql(u" WHERE {表}=") + Sql::value(Schema::LedgerTable) + Sql(u" AND {操作}=") +
                   Sql::value(operationName(Operation::Delete)) + Sql(u" ORDER BY {ID} DESC"))
             .rows) {
        const Entry e = entryOf(row);
        // Skips cases that are present again and keeps only the first delete seen per case, which
        // in descending ID order is its latest: a case deleted, restored and deleted again gives
        // one entry.
        if (present.contains(e.rowId) || seen.contains(e.rowId))
            continue;
        seen.insert(e.rowId);
        deleted << e;
    }
    return deleted;
}

QString changesText(const Entry &entry) {
    QStringList parts;
    for (const Change &c : entry.changes)
        parts << changeText(c.column, c.before, c.after);
    // The note stands in only when no column changed; when there are changes it is not shown.
    if (parts.isEmpty() && !entry.note.isEmpty())
        return entry.note;
    return parts.join(u"、"_s);
}

} // namespace History
