#include "LegacyImport.h"

#include "History.h"

#include "Database.h"
#include "EngineError.h"
#include "Formats.h"
#include "LegacyFile.h"
#include "LegacyValues.h"
#include "SearchIndex.h"
#include "StaleFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryFile>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

using Schema::ColumnType;

const QString IdColumn = u"ID"_s;
const QString AmountColumn = u"請負金額"_s;
const QString ScoreColumn = u"評定合計"_s;
// A refusal lists this many values at most; the count says how many more there are.
constexpr int ListedProblems = 50;

QString shownPath(const QString &path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

int columnIndex(const Schema::Table &table, const QString &name) {
    for (int i = 0; i < table.columns.size(); ++i) {
        if (table.columns.at(i).name == name)
            return i;
    }
    return -1;
}

// The old value of a program column in an old row; null when the row is short.
QVariant legacyValue(const TableMatch &m, const QVariantList &row, int column) {
    const int at = m.sources.value(column, -1);
    return at >= 0 ? row.value(at) : QVariant();
}

// "10工事検査台帳 ID 7" or "様式1：工事検査件数調書 3 行目": where a value of the old file is.
QString rowPlace(const TableMatch &m, const QVariantList &row, qint64 rowNumber) {
    const int id = columnIndex(*m.table, IdColumn);
    if (id < 0)
        return m.table->name + u" %1 行目"_s.arg(rowNumber);
    const QVariant value = legacyValue(m, row, id);
    return m.table->name + u" ID "_s +
           (value.typeId() == QMetaType::QString ? value.toString() : LegacyValues::shown(value));
}

void copyTable(LegacySource &source, const TableMatch &m, Database &db, QStringList &problems) {
    const Schema::Table &table = *m.table;
    PreparedStatement insert(db, Schema::insertStatement(table.name, table.columnNames()));
    const int key = table.keyed() ? columnIndex(table, IdColumn) : -1;
    QSet<qint64> keys;
    qint64 rowNumber = 0;
    source.readRows(m.legacyName, [&](const QVariantList &row) {
        ++rowNumber;
        QVariantList values;
        bool fits = true;
        for (int i = 0; i < table.columns.size(); ++i) {
            const Schema::Column &column = table.columns.at(i);
            const LegacyValues::Converted c =
                LegacyValues::convert(legacyValue(m, row, i), column.type);
            if (!c.ok()) {
                problems.append(rowPlace(m, row, rowNumber) + u" の "_s + column.name + u": "_s +
                                c.problem);
                fits = false;
            }
            values.append(c.value);
        }
        // A file whose key was not a key may hold one ID twice: named, never merged.
        if (fits && key >= 0 && !values.at(key).isNull()) {
            const qint64 id = values.at(key).toLongLong();
            if (keys.contains(id)) {
                problems.append(rowPlace(m, row, rowNumber) +
                                u": 同じ ID の行がほかにもあります（ID は行ごとに違う番号です）"_s);
                return;
            }
            keys.insert(id);
        }
        if (!fits)
            return;
        try {
            insert.exec(values);
        } catch (const EngineError &error) {
            // A full disk or a lost server is no fault of the row: the import stops there.
            if (error.kind() != EngineError::Kind::Other)
                throw;
            problems.append(rowPlace(m, row, rowNumber) + u": "_s + error.message());
            // On a server the failure has ended the transaction: nothing more can be written.
            if (db.dialect().failureEndsTransaction())
                throw EngineError(problems.join(u'\n'));
        }
    });
}

// Makes every table in the open, empty ledger and copies every row into it, inside the
// caller's transaction; throws EngineError listing every value that does not fit.
void copyRows(LegacySource &source, const ImportPlan &plan, Database &db, const QString &notMade) {
    Schema::createTables(db);
    QStringList problems;
    for (const TableMatch &m : plan.tables)
        copyTable(source, m, db, problems);
    if (!problems.isEmpty()) {
        QStringList lines{u"移せない値が %1 件あります。"_s.arg(problems.size()) + notMade};
        lines.append(problems.mid(0, ListedProblems));
        if (problems.size() > ListedProblems)
            lines.append(u"ほか %1 件"_s.arg(problems.size() - ListedProblems));
        throw EngineError(lines.join(u'\n'));
    }
    // The rows keep their IDs; each table numbers on past the highest, so that the next
    // registration continues after the old file's last case. The checks compare it.
    for (const TableMatch &m : plan.tables) {
        if (!m.table->numbered())
            continue;
        const QVariant highest =
            db.select(Sql(u"SELECT max({ID}) FROM ") + Sql::name(m.table->name)).rows.at(0).at(0);
        if (!highest.isNull())
            db.dialect().setNextId(
                db, m.table->name,
                std::max(db.dialect().nextId(db, m.table->name), highest.toLongLong() + 1));
    }
}

// One entry in the history for the whole import, after the entries the file brought along
// and after the comparison (which counts the rows brought over): the cases brought over.
void recordImport(Database &db) {
    Transaction transaction(db, Transaction::Kind::Write);
    const qint64 cases = db.select(Sql(u"SELECT count(*) FROM ") + Sql::name(Schema::LedgerTable))
                             .rows.at(0)
                             .at(0)
                             .toLongLong();
    History::record(db, History::Operation::Import, Schema::LedgerTable, 0, std::nullopt,
                    std::nullopt, u"%1 件を取り込みました"_s.arg(cases));
    transaction.commit();
}

// Writes the new file; throws EngineError listing every value that does not fit.
void writeCopy(LegacySource &source, const ImportPlan &plan, const QString &path) {
    Database db;
    db.create(path);
    Transaction transaction(db, Transaction::Kind::Write);
    copyRows(source, plan, db, u"DB.mdb は作成しませんでした。"_s);
    transaction.commit();
}

struct Figures {
    qint64 rows = 0;
    std::optional<qint64> highestId;
    std::optional<qint64> nextId;
    std::optional<qint64> amount; // ten-thousandths
    std::optional<qint64> score;  // ten-thousandths
};

void add(std::optional<qint64> &sum, const std::optional<qint64> &value) {
    if (value)
        sum = sum.value_or(0) + *value;
}

// The figures of the old table, read again from the old file in its own terms.
Figures legacyFigures(LegacySource &source, const TableMatch &m) {
    const int id = columnIndex(*m.table, IdColumn);
    const int amount = columnIndex(*m.table, AmountColumn);
    const int score = columnIndex(*m.table, ScoreColumn);
    Figures f;
    if (amount >= 0)
        f.amount = 0;
    if (score >= 0)
        f.score = 0;
    source.readRows(m.legacyName, [&](const QVariantList &row) {
        ++f.rows;
        if (id >= 0) {
            if (const auto units = LegacyValues::tenThousandths(legacyValue(m, row, id)))
                f.highestId = std::max(f.highestId.value_or(*units / 10000), *units / 10000);
        }
        if (amount >= 0)
            add(f.amount, LegacyValues::tenThousandths(legacyValue(m, row, amount)));
        if (score >= 0)
            add(f.score, LegacyValues::tenThousandths(legacyValue(m, row, score)));
    });
    if (m.table->numbered())
        f.nextId = f.highestId.value_or(0) + 1;
    return f;
}

// The figures of the copied table, read from the new file.
Figures copyFigures(Database &db, const Schema::Table &table) {
    const Sql name = Sql::name(table.name);
    Figures f;
    f.rows = db.select(Sql(u"SELECT count(*) FROM ") + name).rows.at(0).at(0).toLongLong();
    if (table.column(IdColumn)) {
        const QVariant highest = db.select(Sql(u"SELECT max({ID}) FROM ") + name).rows.at(0).at(0);
        if (!highest.isNull())
            f.highestId = highest.toLongLong();
    }
    // The number the engine gives the next row.
    if (table.numbered())
        f.nextId = db.dialect().nextId(db, table.name);
    for (const auto &[column, sum] :
         {std::pair{AmountColumn, &f.amount}, std::pair{ScoreColumn, &f.score}}) {
        if (!table.column(column))
            continue;
        *sum = 0;
        for (const auto &row :
             db.select(Sql(u"SELECT ") + Sql::name(column) + Sql(u" FROM ") + name).rows)
            add(*sum, LegacyValues::tenThousandths(row.at(0)));
    }
    return f;
}

QList<ImportCheck> verify(LegacySource &source, const ImportPlan &plan, Database &db) {
    QList<ImportCheck> checks;
    using Unit = ImportCheck::Unit;
    for (const TableMatch &m : plan.tables) {
        const Figures old = legacyFigures(source, m);
        const Figures copy = copyFigures(db, *m.table);
        const QString &t = m.table->name;
        checks.append({t, u"行数"_s, Unit::Count, old.rows, copy.rows});
        if (m.table->column(IdColumn))
            checks.append({t, u"最大の ID"_s, Unit::Count, old.highestId, copy.highestId});
        if (m.table->numbered())
            checks.append({t, u"次の ID"_s, Unit::Count, old.nextId, copy.nextId});
        if (m.table->column(AmountColumn))
            checks.append({t, AmountColumn + u"の合計"_s, Unit::Amount, old.amount, copy.amount});
        if (m.table->column(ScoreColumn))
            checks.append({t, ScoreColumn + u"の合計"_s, Unit::Score, old.score, copy.score});
    }
    return checks;
}

const QString ImportMarker = u".import-"_s;

// A name in `dir` that no file has yet, for the new file while it is written.
// Named after this process, so that the next import removes what a killed one left.
QString temporaryName(const QDir &dir) {
    removeStaleFiles(dir, {u"DB.mdb.import-*"_s}, ImportMarker);
    QTemporaryFile reserve(dir.filePath(u"DB.mdb"_s + ownedNamePart(ImportMarker) + u"XXXXXX"_s));
    if (!reserve.open())
        throw EngineError(u"フォルダに書き込めません: "_s + shownPath(dir.path()));
    const QString name = reserve.fileName();
    reserve.close();
    reserve.remove();
    return name;
}

void removeTemporary(const QString &path) {
    QFile::remove(path);
    QFile::remove(path + u"-journal"_s);
}

bool sameFile(const QString &a, const QString &b) {
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

// DB(旧形式).mdb, else DB(旧形式2).mdb, DB(旧形式3).mdb …: the first that does not exist.
QString keptName(const QDir &dir) {
    for (int n = 1;; ++n) {
        const QString name = n == 1 ? u"DB(旧形式).mdb"_s : u"DB(旧形式%1).mdb"_s.arg(n);
        const QFileInfo info(dir.filePath(name));
        if (!info.exists() && !info.isSymLink())
            return info.filePath();
    }
}

void refuseExisting(const QString &ledgerPath) {
    if (isAccessFile(ledgerPath))
        throw EngineError(u"移す先のフォルダに別の Access のファイル DB.mdb があります。"_s
                          u"置き換えません: "_s +
                          shownPath(ledgerPath));
    throw EngineError(u"移す先のフォルダに既に DB.mdb があります。置き換えません: "_s +
                      shownPath(ledgerPath));
}

} // namespace

QString ImportCheck::text(Unit unit, const std::optional<qint64> &value) {
    if (!value)
        return u"なし"_s;
    if (*value < 0)
        return u'-' + text(unit, -*value);
    // Whole numbers through a double are exact far beyond any office's yen.
    if (unit == Unit::Count)
        return Formats::formatNumber(double(*value), u"#,##0"_s);
    const QString plain = Formats::Fixed{*value}.toPlainText();
    const qsizetype point = plain.indexOf(u'.');
    const QString whole = point < 0 ? plain : plain.left(point);
    return Formats::formatNumber(whole.toDouble(), u"#,##0"_s) +
           (point < 0 ? QString() : plain.mid(point));
}

ImportOutcome importLedger(LegacySource &source, const QString &legacyPath, const QString &dir) {
    ImportOutcome out;
    out.plan = planImport(source);
    if (!out.plan.complete())
        throw EngineError(out.plan.problems().join(u'\n'));
    if (!QFileInfo(dir).isDir())
        throw EngineError(u"フォルダがありません: "_s + shownPath(dir));
    const QDir folder(dir);
    out.ledgerPath = folder.filePath(u"DB.mdb"_s);
    const bool inPlace = sameFile(out.ledgerPath, legacyPath);
    if (!inPlace && (QFileInfo::exists(out.ledgerPath) || QFileInfo(out.ledgerPath).isSymLink()))
        refuseExisting(out.ledgerPath);

    const QString temporary = temporaryName(folder);
    try {
        writeCopy(source, out.plan, temporary);
        {
            Database copy;
            copy.open(temporary);
            out.checks = verify(source, out.plan, copy);
            if (std::all_of(out.checks.cbegin(), out.checks.cend(),
                            [](const ImportCheck &c) { return c.agrees(); }))
                recordImport(copy);
            // The search finds the cases brought over at once, not after a first catch-up.
            SearchIndex::refresh(copy);
        }
        out.agreed = std::all_of(out.checks.cbegin(), out.checks.cend(),
                                 [](const ImportCheck &c) { return c.agrees(); });
        if (!out.agreed) {
            removeTemporary(temporary);
            return out;
        }
        source.release();
        if (inPlace) {
            const QString kept = keptName(folder);
            if (!QFile::rename(legacyPath, kept))
                throw EngineError(u"元のファイルの名前を変えられません: "_s +
                                  shownPath(legacyPath));
            out.keptLegacyPath = kept;
        }
        if (!QFile::rename(temporary, out.ledgerPath)) {
            if (inPlace)
                QFile::rename(out.keptLegacyPath, legacyPath);
            throw EngineError(u"新しいファイルを DB.mdb にできません: "_s +
                              shownPath(out.ledgerPath));
        }
    } catch (const EngineError &error) {
        removeTemporary(temporary);
        if (error.kind() == EngineError::Kind::DiskFull)
            throw EngineError(
                u"ディスクに書き込めません（空きがないか、書き込みを拒まれました）。"_s
                u"DB.mdb は作成しませんでした。フォルダは元のままです: "_s +
                    shownPath(dir),
                error.kind());
        throw;
    } catch (...) {
        removeTemporary(temporary);
        throw;
    }
    return out;
}

ImportOutcome importLedgerToServer(LegacySource &source, const QString &location) {
    ImportOutcome out;
    out.plan = planImport(source);
    if (!out.plan.complete())
        throw EngineError(out.plan.problems().join(u'\n'));
    Database db;
    db.create(location);
    out.ledgerPath = db.shownLocation();
    // The report tables hold nothing but the old file's last run; on a server each
    // connection makes its own.
    out.plan.tables.removeIf([](const TableMatch &m) { return m.table->report; });
    // One transaction: the tables, the rows, the numbering and the comparison. Anything
    // short of full agreement leaves the server database as empty as it was.
    Transaction transaction(db, Transaction::Kind::Write);
    copyRows(source, out.plan, db, u"サーバのデータベースには何も書き込んでいません。"_s);
    out.checks = verify(source, out.plan, db);
    out.agreed = std::all_of(out.checks.cbegin(), out.checks.cend(),
                             [](const ImportCheck &c) { return c.agrees(); });
    if (out.agreed) {
        transaction.commit();
        recordImport(db);
        // The search finds the cases brought over at once, not after a first long catch-up.
        SearchIndex::refresh(db);
    }
    return out;
}
