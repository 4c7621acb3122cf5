/*
 * Builds the two analysis pages from the inspection ledger: a record of each contractor's graded
 * works over a span of fiscal years, and a ranking of one year's works by total score within each
 * construction class. Both read their works through gradedWorks, which refuses the whole run on an
 * unreadable score or amount and skips scores outside 0 up to 100. The record groups works by
 * contractorKey and tallies each group with appendBlock. The ranking groups works by class and
 * ranks them by score. analysisOntoPage picks the covered years, sets the page's year caption and
 * dispatches to one of the two, and documentName derives the names from the same span text.
 */
#include "ContractorRecord.h"

#include "Database.h"
#include "EngineError.h"
#include "Figures.h"
#include "Formats.h"
#include "ReportRun.h"
#include "SearchText.h"
#include "SharedState.h"

#include <QCollator>
#include <QHash>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <map>

using namespace Qt::Literals::StringLiterals;

const QList<AnalysisDef> &analysisDefs() {
    static const QList<AnalysisDef> defs{
        {AnalysisKind::ContractorRecord, u"contractor-record"_s,
         u"業者別工事成績表（業者別、工事区分別の件数、金額、評定点）"_s, u"業者別成績"_s,
         PageId::ContractorRecord, u"RecordYears"_s},
        {AnalysisKind::TopWorks, u"top-works"_s,
         u"評定点上位工事一覧（工事区分別、評定合計の順位）"_s, u"評定点上位工事"_s,
         PageId::TopWorks, u"TopWorksYear"_s},
    };
    return defs;
}

const AnalysisDef &analysisDef(AnalysisKind kind) {
    // Indexes by the enum's value, so analysisDefs must list its entries in AnalysisKind's order:
    // ContractorRecord at 0, TopWorks at 1.
    return analysisDefs().at(int(kind));
}

const AnalysisDef *analysisDef(const QString &key) {
    for (const AnalysisDef &def : analysisDefs()) {
        if (def.key == key)
            return &def;
    }
    return nullptr;
}

YearSpan recordSpanEnding(int fiscalYear) {
    // Both ends are included, so 2026 gives the span 2024 to 2026.
    return {fiscalYear - 2, fiscalYear};
}

QString contractorKey(const QString &name) {
    // Folding turns ㈱ and （株） into "(株)", ㈲ and （有） into "(有)".
    static const QStringList marks{u"株式会社"_s, u"(株)"_s, u"有限会社"_s, u"(有)"_s};
    // The marks are removed after folding, so every variant that folding maps onto these four
    // spellings goes too. A name made only of a mark, such as 株式会社, gives an empty key and is
    // counted with the works that have no name.
    QString key = SearchText::folded(name);
    for (const QString &mark : marks)
        key.remove(mark);
    return key;
}

namespace {

const QString TotalName = u"<合計>"_s;
const QString AllClasses = u"全工事"_s;
const QString NoName = u"（業者名なし）"_s;
const QString NoClass = u"（区分なし）"_s;
constexpr qint64 Scale = 10000; // scores in ten-thousandths

// One graded work as the analyses read it.
struct Work {
    qint64 id = 0;
    QString contractor;
    QString constructionClass;
    qint64 amount = 0;
    bool hasAmount = false;
    qint64 score = 0;   // ten-thousandths
    QVariantList shown; // 受付番号, 工事名, 検査員, 合格日 as stored
};

// The graded works of the fiscal years, in the order of registration; the scores and the
// amounts checked as a run checks them.
QList<Work> gradedWorks(Database &db, const YearSpan &span) {
    const Rows rows = db.select(
        Sql(u"SELECT {ID}, {請負業者名}, {工事区分}, {請負金額}, {評定合計}, {受付番号}, {工事名}, "
            u"{検査員}, {合格日} FROM {10工事検査台帳} WHERE {年度}>=") +
        Sql::number(span.from) + Sql(u" AND {年度}<=") + Sql::number(span.to) +
        Sql(u" AND {合格月}>0 AND {検査区分} IN (") + Sql::value(u"完成検査"_s) + Sql(u",") +
        Sql::value(u"清算出来高検査"_s) + Sql(u") ORDER BY {ID}"));
    QList<Work> works;
    for (const QVariantList &row : rows.rows) {
        const QVariant scoreValue = row.value(4);
        // An empty score skips the case quietly, while a score that cannot be read stops the whole
        // run below.
        if (scoreValue.isNull())
            continue;
        Work w;
        w.id = row.value(0).toLongLong();
        const auto units = scoreUnits(scoreValue);
        if (const QString *why = std::get_if<QString>(&units))
            throw EngineError(caseValueRefusal(w.id, u"評定合計"_s, scoreValue, *why));
        w.score = std::get<qint64>(units);
        // The score bands of forms 2-1 and 2-2 end at 0 and 100.
        if (w.score < 0 || w.score >= 100 * Scale)
            continue;
        w.contractor = Formats::plainText(row.value(1)).trimmed();
        w.constructionClass = Formats::plainText(row.value(2)).trimmed();
        const QVariant amount = row.value(3);
        if (!amount.isNull()) {
            const double yen = amount.toDouble();
            // Only integer and double values count as numbers, so a text "1000" is refused as
            // surely as 1000.5.
            const int type = amount.metaType().id();
            const bool number =
                type == QMetaType::LongLong || type == QMetaType::Int || type == QMetaType::Double;
            if (!number || yen != std::trunc(yen))
                throw EngineError(
                    caseValueRefusal(w.id, u"請負金額"_s, amount, u"整数ではありません。"_s));
            // The limit is checked on the double, before the conversion to qint64 below.
            if (std::fabs(yen) > double(Formats::MaxAmountYen))
                throw EngineError(amountBeyondLimit(row.value(0), amount));
            w.amount = amount.toLongLong();
            w.hasAmount = true;
        }
        // Keeps columns 5 to 8 as read, so topWorksRows finds 受付番号, 工事名, 検査員 and 合格日 at positions
        // 0 to 3.
        w.shown = row.mid(5);
        works << w;
    }
    return works;
}

// A score in ten-thousandths as the pages print it: one decimal, rounded half away from
// zero exactly, held as the number it reads (a workbook keeps it a number).
QVariant scoreCell(const FigureValue &score) {
    return score.format(u"0.0"_s).toDouble();
}

// Count, amount and scores of a set of works.
struct Tally {
    qint64 count = 0;
    qint64 amount = 0;
    bool anyAmount = false;
    qint64 scoreSum = 0;
    qint64 lowest = 0;
    qint64 highest = 0;

    void add(const Work &w) {
        // The first work sets both ends, so a tally with no works reports 0 as its lowest and
        // highest.
        lowest = count == 0 ? w.score : std::min(lowest, w.score);
        highest = count == 0 ? w.score : std::max(highest, w.score);
        ++count;
        scoreSum += w.score; // at most 100 × 10000 a work
        if (w.hasAmount) {
            amount += w.amount;
            anyAmount = true;
        }
    }

    // The average comes from the summed units over the count: 80.0 and 85.5 sum to 1655000 units
    // over 2 works, which is 82.75, printed as 82.8.
    QVariantList cells(const QString &name, const QString &constructionClass) const {
        return {name,
                constructionClass,
                count,
                amount,
                scoreCell(FigureValue::ratio(scoreSum, count)),
                scoreCell(FigureValue::decimal(lowest)),
                scoreCell(FigureValue::decimal(highest))};
    }
};

// The construction classes in the office's order, then any other class the ledger holds in
// text order, an empty class last.
QStringList classesInOrder(const QList<QString> &present) {
    QStringList classes;
    for (const QString &c : Classes::construction) {
        // Known classes keep the order of Classes::construction, and only those actually present
        // are listed.
        if (present.contains(c))
            classes << c;
    }
    QStringList others;
    for (const QString &c : present) {
        // The empty class and repeated names are kept out here; the empty class is appended last
        // below.
        if (!Classes::construction.contains(c) && !c.isEmpty() && !others.contains(c))
            others << c;
    }
    // std::sort on QString compares UTF-16 code units, not the Japanese collation used for
    // contractor names.
    std::sort(others.begin(), others.end());
    classes << others;
    if (present.contains(QString()))
        classes << QString();
    return classes;
}

QString classShown(const QString &constructionClass) {
    return constructionClass.isEmpty() ? NoClass : constructionClass;
}

// The lines of one contractor (or of the total): all works, then one per class.
void appendBlock(Rows &out, const QString &name, const QList<const Work *> &works) {
    Tally all;
    QMap<QString, Tally> byClass;
    for (const Work *w : works) {
        all.add(*w);
        // The class lines come from the same works as the first line, so their counts add up to
        // its count.
        byClass[w->constructionClass].add(*w);
    }
    out.rows << all.cells(name, AllClasses);
    for (const QString &c : classesInOrder(byClass.keys()))
        out.rows << byClass.value(c).cells(QString(), classShown(c));
}

} // namespace

ReportRows contractorRecordRows(Database &db, const YearSpan &span) {
    // Each Contractor holds pointers into this list, so the list must outlive every appendBlock
    // call below.
    const QList<Work> works = gradedWorks(db, span);

    struct Contractor {
        QList<const Work *> works;
        QHash<QString, int> spellings; // how often each spelling is used
        QString shown;
    };
    // Ordered by folded key, so the empty key collects the unnamed works and equal names keep key
    // order after the stable sort.
    std::map<QString, Contractor> byKey;
    for (const Work &w : works) {
        Contractor &c = byKey[contractorKey(w.contractor)];
        c.works << &w;
        // Counts the trimmed spellings as written, not the folded key, so the shown name is always
        // one actually used.
        ++c.spellings[w.contractor];
    }
    QList<Contractor *> named;
    Contractor *unnamed = nullptr;
    for (auto &[key, c] : byKey) {
        if (key.isEmpty()) {
            unnamed = &c;
            continue;
        }
        // The spelling used most; of equally used ones, the one of the latest work.
        int best = -1;
        // Walks from the latest registration back to the first, and only a strictly higher count
        // replaces the name. If A and B are each used twice and the latest work says B, B is met
        // first and A cannot displace it.
        for (auto it = c.works.crbegin(); it != c.works.crend(); ++it) {
            const int uses = c.spellings.value((*it)->contractor);
            if (uses > best) {
                best = uses;
                c.shown = (*it)->contractor;
            }
        }
        named << &c;
    }
    QCollator collator{QLocale(QLocale::Japanese, QLocale::Japan)};
    // A stable sort keeps the key order for names that the collator ranks equal.
    std::stable_sort(named.begin(), named.end(), [&](const Contractor *a, const Contractor *b) {
        return collator.compare(a->shown, b->shown) < 0;
    });

    Rows out;
    out.columns = {u"請負業者名"_s, u"工事区分"_s, u"件数"_s,  u"請負金額"_s,
                   u"平均点"_s,     u"最低点"_s,   u"最高点"_s};
    for (const Contractor *c : std::as_const(named))
        appendBlock(out, c->shown, c->works);
    if (unnamed)
        appendBlock(out, NoName, unnamed->works);
    // With no graded works, the page gets only its column heads and no total line.
    if (!works.isEmpty()) {
        QList<const Work *> every;
        for (const Work &w : works)
            every << &w;
        appendBlock(out, TotalName, every);
    }
    return out;
}

ReportRows topWorksRows(Database &db, int fiscalYear, int ranks) {
    // Only the given fiscal year is read, even when the caller holds a longer span.
    const QList<Work> works = gradedWorks(db, {fiscalYear, fiscalYear});
    QMap<QString, QList<const Work *>> byClass;
    for (const Work &w : works)
        byClass[w.constructionClass] << &w;

    Rows out;
    out.columns = {u"工事区分"_s,   u"順位"_s,     u"評定合計"_s, u"受付番号"_s, u"工事名"_s,
                   u"請負業者名"_s, u"請負金額"_s, u"検査員"_s,   u"合格日"_s};
    for (const QString &c : classesInOrder(byClass.keys())) {
        QList<const Work *> ranked = byClass.value(c);
        // Highest score first; equal scores in the order of registration.
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const Work *a, const Work *b) { return a->score > b->score; });
        int rank = 0;
        for (int i = 0; i < ranked.size(); ++i) {
            const Work &w = *ranked.at(i);
            // Uses competition ranking: scores 90, 90 and 85 get ranks 1, 1 and 3.
            if (i == 0 || w.score != ranked.at(i - 1)->score)
                rank = i + 1;
            // Stops at the first work whose rank exceeds the limit. With ranks 10, every work tied
            // at 10th place is still listed, and ranks 0 lists nothing.
            if (rank > ranks)
                break;
            out.rows << QVariantList{i == 0 ? classShown(c) : QString(),
                                     rank,
                                     scoreCell(FigureValue::decimal(w.score)),
                                     w.shown.value(0),
                                     w.shown.value(1),
                                     w.contractor,
                                     w.hasAmount ? QVariant(w.amount) : QVariant(),
                                     w.shown.value(2),
                                     w.shown.value(3)};
        }
    }
    return out;
}

QString spanText(const YearSpan &span) {
    if (span.from == span.to)
        return yearText(QString::number(span.to));
    return yearText(QString::number(span.from)) + u"～"_s + yearText(QString::number(span.to));
}

namespace {
// The years a page covers: the span for the record, its last year for the ranking.
YearSpan coveredYears(const AnalysisDef &def, const YearSpan &span) {
    // The ranking covers one year, so a span 2024 to 2026 becomes 2026 to 2026, and its label
    // prints the single "2026年度".
    return def.kind == AnalysisKind::TopWorks ? YearSpan{span.to, span.to} : span;
}
} // namespace

ReportRows analysisOntoPage(const AnalysisDef &def, Database &db, const YearSpan &span,
                            Page &page) {
    const YearSpan years = coveredYears(def, span);
    // The caption is set before the rows are computed, so it stands on the page even when the
    // query throws.
    page.setCaption(def.yearLabel, spanText(years));
    if (def.kind == AnalysisKind::TopWorks)
        return topWorksRows(db, years.to);
    return contractorRecordRows(db, years);
}

DocumentName documentName(const AnalysisDef &def, const YearSpan &span) {
    const QString years = spanText(coveredYears(def, span));
    // The span text joins the short name with '_' in the file name but with a blank in the title
    // and sheet name, and each passes through its own safety filter.
    return {def.caption + u' ' + years, safeFileName(def.shortName + u'_' + years),
            safeSheetName(def.shortName + u' ' + years)};
}
