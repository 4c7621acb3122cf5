#pragma once

#include "FiscalCalendar.h"

#include <QDate>
#include <QString>
#include <QStringList>

class Query;

// A roster: a count and 1-based lists (index 0 holds nothing). The full roster fills the
// trades too; the three trade lists fill only the names.
struct TKensain {
    int count = 0;
    QStringList names{QString()};
    QStringList trades{QString()};

    // Sets the count to n and makes room for entries 1 to n.
    void resize(int n);
    // The name and trade of entry i (1-based); "" outside the roster.
    QString name(int i) const { return i >= 0 && i < names.size() ? names.at(i) : QString(); }
    QString trade(int i) const { return i >= 0 && i < trades.size() ? trades.at(i) : QString(); }
};

// The numbering books of 22諸定義.
struct TBunsyo {
    QString receiptBookName;
    qint64 receiptStartNo = 0;
    QString dispatchBookName;
    qint64 dispatchStartNo = 0;
    // Whether the row was there with both book names and both start numbers in range: an
    // empty or missing row gives no numbering, never numbers without a book name.
    bool defined = false;

    // The largest start number: nine digits, far from where adding a year's cases would
    // overflow.
    static constexpr qint64 MaxStartNumber = 999999999;
};

// The inspectors of one fiscal year: the whole roster in the order the file gives it, and
// the civil, building and equipment inspectors each in their own list.
struct Roster {
    TKensain all;       // InspectorCount, InspectorNames, InspectorTrades
    TKensain civil;     // CivilInspectors
    TKensain building;  // BuildingInspectors
    TKensain equipment; // EquipmentInspectors

    // The number of inspectors in the whole roster.
    int count() const { return all.count; }
    // The trade class of an inspector of this roster; "未定義" when absent. The first equal
    // name wins (exact comparison).
    QString tradeOf(const QString &name) const;
    // Civil, building and equipment inspectors, each list in roster order: the order in
    // which the forms write rows per inspector.
    QStringList byTrade() const;
};

// The values every window reads; written only by the start-up and by the year box.
struct SharedState {
    QString fiscalYear;
    QString workDir;
    qint64 firstYearId = 0;
    Roster roster;
    TBunsyo numbering;
    // Whether start-up read the numbering record; without it no case is registered.
    bool numberingRead = false;
    // The inspector whose tab is selected; empty while the tab 全検査員 is.
    QString selectedInspector;

    // The selected inspector's trade class (TradeLookup of the selection).
    QString selectedTrade() const { return roster.tradeOf(selectedInspector); }

    // The number of inspectors of the year.
    int inspectorCount() const { return roster.count(); }
    // Forgets everything: the values before start-up.
    void reset() { *this = SharedState(); }
};

// The program's one set of shared values.
SharedState &shared();

// The trade class of an inspector of the current roster (TradeLookup of the windows).
QString TradeLookup(const QString &name);

// Reads the roster of a fiscal year (the reads of LoadRoster): "select * from 20検査員
// where 年度= " + fiscalYear, then once per trade. Throws EngineError.
Roster readRoster(Query &query, const QString &fiscalYear);

// Reads FirstYearId and the numbering record, as at start-up.
qint64 readFirstYearId(Query &query, const QString &fiscalYear);
TBunsyo readNumbering(Query &query);

// Trade classes, construction classes, inspection classes and contract classes.
namespace Classes {
inline const QStringList trades = {QStringLiteral("土木"), QStringLiteral("建築"),
                                   QStringLiteral("設備")};
inline const QStringList construction = {QStringLiteral("土木"),     QStringLiteral("舗装"),
                                         QStringLiteral("造園"),     QStringLiteral("建築"),
                                         QStringLiteral("電気設備"), QStringLiteral("機械設備")};
inline const QStringList inspection = {QStringLiteral("完成検査"), QStringLiteral("出来高検査"),
                                       QStringLiteral("中間検査"), QStringLiteral("部分完成検査"),
                                       QStringLiteral("清算出来高検査")};
inline const QStringList contract = {QStringLiteral("契約依頼"), QStringLiteral("各課執行")};

// The construction classes the inspectors of a trade inspect: 土木 → 土木, 舗装, 造園;
// 建築 → 建築; 設備 → 電気設備, 機械設備; none for any other trade.
QStringList constructionOfTrade(const QString &trade);
// The trade whose inspectors inspect a construction class (土木 for a class of none).
QString tradeOfConstruction(const QString &constructionClass);
} // namespace Classes
