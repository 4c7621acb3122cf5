#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class Database;

// Finding a case of any fiscal year by the words a clerk remembers of it.
namespace CaseSearch {

// One case found: what the results list shows of it.
struct Hit {
    qint64 id = 0;
    int fiscalYear = 0;
    QString receiptNumber; // 受付番号
    QString name;          // 工事名
    QString contractor;    // 請負業者名
    QString inspector;     // 検査員
    QString passDate;      // 合格日, as stored ("mm/dd")
    QString state;         // "受付", "合格" or "発送済"
};

struct Result {
    QStringList words; // the query's words as compared
    QList<Hit> hits;   // newest first: by fiscal year, then by ID, descending
    int total = 0;     // cases found; more than hits when the list was cut at the limit
};

// The state a case is in: 受付 until a pass date is recorded, 発送済 once the finance check
// of its dispatch is ○, else 合格.
QString stateOf(const QString &passDate, const QString &financeCheck);

// The cases of every fiscal year in whose searched columns every word of the query stands
// (SearchText::folded on both sides: full- and half-width forms, katakana and hiragana,
// case and blanks make no difference), the folded texts brought up to date first
// (SearchIndex::refresh). At most `limit` hits are listed.
Result find(Database &db, const QString &query, int limit = 500);

} // namespace CaseSearch
