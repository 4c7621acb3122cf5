// A second clerk for the tests, in a process of its own: registers cases through the ledger
// core's registration, or holds the ledger's write lock, on the ledger of a folder. No window
// is made: the core needs none.
//
//   kensa_clerk register DIR COUNT NAME  registers COUNT cases named NAME-1 … for the first
//                                        inspector of the current fiscal year; prints
//                                        "written" or "refused" and the message for each
//   kensa_clerk remark DIR ID TEXT       loads case ID, writes TEXT as its remark (修正) and
//                                        prints "written", "conflict" or "refused" with the
//                                        message
//   kensa_clerk hold DIR SPILL           begins a write, changes rows without committing
//                                        (SPILL 1: so many that the engine writes uncommitted
//                                        pages into the file), prints "holding" and waits
//                                        for a line on stdin, then rolls back
#include "Clock.h"
#include "Database.h"
#include "EntryBoxes.h"
#include "FiscalCalendar.h"
#include "LedgerLocation.h"
#include "LedgerWrites.h"
#include "SharedState.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <iostream>
#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

void print(const QString &line) {
    std::fputs((line + u'\n').toUtf8().constData(), stdout);
    std::fflush(stdout);
}

int registerCases(const QString &dir, int count, const QString &name) {
    Database db;
    db.open(ledgerLocationIn(dir).location);
    Query query(db);
    // As the window starts: the year of today, its roster, the numbering books; the first
    // inspector's tab selected.
    LedgerWrites::Registration registration;
    registration.fiscalYear = QString::number(fiscalYearOf(Clock::current().today()));
    const Roster roster = readRoster(query, registration.fiscalYear);
    registration.inspector = roster.all.name(1);
    registration.trade = roster.tradeOf(registration.inspector);
    registration.numbering = readNumbering(query);
    registration.numberingRead = registration.numbering.defined;
    for (int i = 1; i <= count; ++i) {
        // The boxes as a fresh window holds them, and the construction name.
        registration.boxes.clear();
        for (const EntryBox &box : entryBoxes())
            registration.boxes.insert(box.box, box.initial);
        registration.boxes.insert(Box::Edit6, name + u'-' + QString::number(i));
        const LedgerWrites::Outcome outcome = LedgerWrites::registerCase(db, registration);
        print((outcome.written() ? u"written "_s : u"refused "_s) +
              QString(outcome.message).replace(u'\r', u' '));
    }
    return 0;
}

int remark(const QString &dir, qint64 id, const QString &text) {
    Database db;
    db.open(ledgerLocationIn(dir).location);
    const std::optional<LedgerWrites::LoadedCase> loaded = LedgerWrites::readCase(db, id);
    if (!loaded) {
        print(u"missing"_s);
        return 1;
    }
    LedgerStatements::BoxTexts boxes = LedgerWrites::boxesOf(*loaded);
    boxes.insert(writingBox(u"備考"_s), text);
    const auto value = [&](const char16_t *column) {
        return loaded->values.value(QString::fromUtf16(column)).toString();
    };
    const LedgerWrites::Outcome outcome =
        LedgerWrites::editCase(db, QString::number(id), value(u"年度"), value(u"検査員"),
                               value(u"職種区分"), boxes, *loaded);
    print((outcome.written()    ? u"written "_s
           : outcome.conflict() ? u"conflict "_s
                                : u"refused "_s) +
          QString(outcome.message).replace(u'\r', u' '));
    return 0;
}

int hold(const QString &dir, bool spill) {
    Database db;
    const LedgerLocation where = ledgerLocationIn(dir);
    db.open(where.location);
    if (spill && !where.server)
        db.execNative(u"PRAGMA cache_size = 4"_s);
    const Dialect &dialect = db.dialect();
    db.execNative(dialect.beginWrite());
    if (const QString lock = dialect.lockTable(u"10工事検査台帳"_s); !lock.isEmpty())
        db.execNative(lock);
    const int rows = spill ? 3000 : 1;
    for (int i = 0; i < rows; ++i)
        db.exec(Sql(u"INSERT INTO {10工事検査台帳} ({年度}, {工事名}) VALUES (2011, ") +
                Sql::value(QString(200, u'仮')) + Sql(u")"));
    print(u"holding"_s);
    std::string line;
    std::getline(std::cin, line);
    db.execNative(u"ROLLBACK"_s);
    return 0;
}

} // namespace

int main(int argc, char **argv) {
#ifdef Q_OS_WIN
    _setmode(_fileno(stdout), _O_BINARY); // lines end in "\n" on every system
#endif
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() == 4 && args.at(0) == u"register"_s)
        return registerCases(args.at(1), args.at(2).toInt(), args.at(3));
    if (args.size() == 4 && args.at(0) == u"remark"_s)
        return remark(args.at(1), args.at(2).toLongLong(), args.at(3));
    if (args.size() == 3 && args.at(0) == u"hold"_s)
        return hold(args.at(1), args.at(2) == u"1"_s);
    return 2;
}
