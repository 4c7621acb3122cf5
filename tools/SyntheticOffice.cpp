/*
 * Fills a ledger file with a made-up office: for each fiscal year, a roster of inspectors and a
 * run of cases. Writer prepares one insert for the roster table and one for the ledger, builds the
 * section names, then walks the years in order, inserting the year's roster before its cases.
 * Every random choice comes from one DemoRandom seeded from the office's seed, and the rows are
 * drawn in a fixed order. SyntheticOffice::write runs the whole Writer inside one transaction.
 */
#include "SyntheticOffice.h"

#include "Database.h"
#include "DemoRandom.h"
#include "Formats.h"
#include "Numbering.h"
#include "Schema.h"
#include "SharedState.h"

#include <QStringList>
#include <QVariant>

using namespace Qt::Literals::StringLiterals;

namespace {

const QStringList Surnames{u"山田"_s, u"佐藤"_s, u"鈴木"_s, u"高橋"_s, u"田中"_s, u"渡辺"_s,
                           u"伊藤"_s, u"中村"_s, u"小林"_s, u"加藤"_s, u"吉田"_s, u"山口"_s,
                           u"松本"_s, u"井上"_s, u"木村"_s, u"林"_s,   u"清水"_s, u"森"_s};
const QStringList GivenNames{u"太郎"_s, u"次郎"_s, u"健一"_s, u"誠"_s,   u"浩二"_s, u"修"_s,
                             u"隆"_s,   u"茂"_s,   u"智子"_s, u"直樹"_s, u"哲也"_s, u"聡"_s};
const QStringList SectionHeads{u"建設部"_s,     u"都市整備部"_s, u"上下水道局"_s,
                               u"教育委員会"_s, u"環境部"_s,     u"市民生活部"_s};
const QStringList SectionNames{u"道路"_s, u"河川"_s, u"公園"_s, u"建築"_s, u"住宅"_s,
                               u"施設"_s, u"管理"_s, u"工務"_s, u"整備"_s, u"計画"_s};

struct Inspector {
    QString name;
    QString trade;
};

QString twoDigits(int n) {
    return u"%1"_s.arg(n, 2, 10, QChar(u'0'));
}

class Writer {
public:
    // The whole random stream follows from the seed, spread by a fixed multiplier plus 17 before
    // it seeds DemoRandom.
    Writer(const SyntheticOffice &office, Database &db)
        : o(office)
        , random(office.seed * 0x9e3779b97f4a7c15ULL + 17)
        , inspectors(
              db, Schema::insertStatement(u"20検査員"_s, {u"年度"_s, u"検査員番号"_s, u"検査員"_s,
                                                          u"職種区分"_s, u"職員コード"_s}))
        , ledger(db, Schema::insertStatement(Schema::LedgerTable, ledgerColumns())) {
        // The heads cycle fastest and the names next. After all 60 pairs (6 × 10), a number is
        // added: i = 0 gives 建設部道路課, i = 6 gives 建設部河川課, i = 61 gives 都市整備部道路1課.
        for (int i = 0; i < o.sections; ++i)
            sections << SectionHeads.at(i % SectionHeads.size()) +
                            SectionNames.at((i / SectionHeads.size()) % SectionNames.size()) +
                            (i >= SectionHeads.size() * SectionNames.size()
                                 ? QString::number(i / (SectionHeads.size() * SectionNames.size()))
                                 : QString()) +
                            u"課"_s;
        // The odd sections are appended after the first o.sections names. caseRow picks only from
        // sections.mid(0, o.sections), so these never come from the ordinary pick.
        if (o.oddValues)
            sections << u"O'Neil課"_s << u"道路課 "_s << u" "_s << u""_s;
    }

    void write() {
        // Years run oldest first, ending at lastYear: years 10 and lastYear 2025 give 2016 to
        // 2025.
        for (int year = o.lastYear - o.years + 1; year <= o.lastYear; ++year) {
            const QList<Inspector> roster = rosterOf(year);
            for (int i = 0; i < roster.size(); ++i)
                inspectors.exec({year, i + 1, roster[i].name, roster[i].trade, u" "_s});
            for (int n = 0; n < o.casesPerYear; ++n)
                ledger.exec(caseRow(year, roster, n));
        }
    }

private:
    // The order of these columns must match the order in which caseRow appends its values.
    static QStringList ledgerColumns() {
        return {u"受付番号"_s,   u"発送番号"_s, u"受付日"_s,   u"受付月"_s,     u"時間"_s,
                u"工事番号"_s,   u"備考"_s,     u"工事名"_s,   u"請負業者名"_s, u"業種名称"_s,
                u"請負金額"_s,   u"工期自"_s,   u"工期至"_s,   u"変更工期"_s,   u"担当局"_s,
                u"担当部"_s,     u"担当課"_s,   u"監督員"_s,   u"評定監督員"_s, u"評定係長"_s,
                u"評定検査員"_s, u"評定合計"_s, u"年度"_s,     u"合格年"_s,     u"合格月"_s,
                u"検査員"_s,     u"職種区分"_s, u"契約区分"_s, u"検査区分"_s,   u"工事区分"_s,
                u"件名"_s,       u"公印種類"_s, u"件数"_s,     u"押印数"_s,     u"財務チェック"_s,
                u"検査日"_s,     u"合格日"_s,   u"発送日"_s};
    }

    // Half the inspectors civil, a quarter building, a quarter equipment; a few move on
    // each year.
    QList<Inspector> rosterOf(int year) {
        QList<Inspector> roster;
        for (int i = 0; i < o.inspectors; ++i) {
            // Only every third inspector (i % 3 == 0) shifts with year % 5, so the rest keep their
            // names. For example, i = 3 is person 21 (高橋 次郎) in 2025 and person 22 (田中 次郎) in
            // 2026. The modulus is the 216 pairs of the 18 surnames and 12 given names.
            const int person =
                (i * 7 + (year % 5) * (i % 3 == 0 ? 1 : 0)) % (Surnames.size() * GivenNames.size());
            const QString name = Surnames.at(person % Surnames.size()) + u' ' +
                                 GivenNames.at(person / Surnames.size() % GivenNames.size());
            // i % 4 of 0 or 1 is civil, 2 is building and 3 is equipment.
            const QString trade = i % 4 < 2 ? u"土木"_s : (i % 4 == 2 ? u"建築"_s : u"設備"_s);
            roster.append({name, trade});
        }
        // The three odd inspectors are appended at the end and take numbers after the ordinary
        // ones.
        if (o.oddValues && !roster.isEmpty()) {
            roster.append({u"O'Brien 健"_s, u"土木"_s});
            roster.append({roster.first().name, u"設備"_s}); // the same name twice
            roster.append({u"事務 花子"_s, u"事務"_s});      // a trade of none of the lists
        }
        return roster;
    }

    // Mostly `usual`, now and then one of the odd values.
    QVariant odd(const QVariant &usual, const QVariantList &oddOnes, int percent = 8) {
        // Returns the usual value when odd values are off, when the list is empty, or when the
        // percent draw fails; otherwise it picks one odd value evenly. The draw happens only with
        // odd values on, so switching them on changes every later random value.
        if (!o.oddValues || oddOnes.isEmpty() || !random.percent(percent))
            return usual;
        return oddOnes.at(int(random.between(0, oddOnes.size() - 1)));
    }

    // The contractor of the year's n-th case: one of 150 companies, now and then written
    // another way (（株）, ㈱ or after the name), as the ledger of a real office has them.
    // Chosen from n and the year alone, so the figures drawn at random stay as they were.
    static QString contractor(int year, int n) {
        static const QStringList heads{u"山田"_s, u"川田"_s, u"青葉"_s,   u"みどり"_s, u"東"_s,
                                       u"西部"_s, u"北斗"_s, u"南海"_s,   u"中央"_s,   u"丸山"_s,
                                       u"大成"_s, u"新栄"_s, u"日の出"_s, u"市川"_s,   u"光"_s};
        static const QStringList tails{u"建設"_s, u"工業"_s, u"組"_s,     u"土木"_s, u"造園"_s,
                                       u"電気"_s, u"設備"_s, u"工務店"_s, u"舗道"_s, u"興業"_s};
        // For example, n = 0 in 2025 gives company 2025 % 150 = 75: head 7 (南海) and tail 5 (電気).
        // Since n % 20 is 0, it is written as （株）南海電気.
        const int company = int((qint64(n) * 37 + year) % (heads.size() * tails.size()));
        const QString name = heads.at(company / tails.size()) + tails.at(company % tails.size());
        switch (n % 20) {
        case 0:
            return u"（株）"_s + name;
        case 7:
            return name + u"㈱"_s;
        case 13:
            return name + u"株式会社"_s;
        default:
            return u"株式会社"_s + name;
        }
    }

    QVariantList caseRow(int year, const QList<Inspector> &roster, int n) {
        const QVariant null(QMetaType::fromType<QString>());
        const QVariant nullNumber(QMetaType::fromType<qlonglong>());
        // With an empty roster, the inspector is 不在, a civil inspector.
        const Inspector inspector = roster.isEmpty()
                                        ? Inspector{u"不在"_s, u"土木"_s}
                                        : roster.at(int(random.between(0, roster.size() - 1)));
        // An inspector of no trade (the odd roster) inspects civil works.
        QStringList own = Classes::constructionOfTrade(inspector.trade);
        if (own.isEmpty())
            own = Classes::constructionOfTrade(Classes::trades.at(0));
        const QString constructionClass =
            random.percent(3) ? random.pick(Classes::construction) : random.pick(own);
        // The index drawn with the weights 64, 10, 14, 4 and 8 selects one of the first five
        // inspection classes.
        const QString inspectionClass = Classes::inspection.at(random.weighted({64, 10, 14, 4, 8}));
        const bool completion =
            inspectionClass == u"完成検査"_s || inspectionClass == u"清算出来高検査"_s;
        const int receivedMonth = FiscalMonthAt(int(random.between(0, 11)));
        const bool passed = random.percent(85);
        int passMonth = 0;
        if (passed) {
            // A case passes zero to two months after it is received, but never after March (index
            // 11): a case received in February plus two months passes in March.
            const int at = std::min(11, FiscalIndexOf(receivedMonth) + int(random.between(0, 2)));
            passMonth = FiscalMonthAt(at);
        }
        // January to March fall in the next calendar year: in fiscal 2025, a pass in month 2 is
        // recorded as 2026. A case that did not pass has year and month 0.
        const int passYear = passed ? (passMonth >= 4 ? year : year + 1) : 0;
        // Amounts run from 2,000,000 to 350,000,000 yen in steps of 1,000.
        const qint64 amount = random.between(2'000, 350'000) * 1000;
        double scores[4] = {0, 0, 0, 0};
        // Only passed completion inspections are graded; every other case keeps four zero scores.
        if (passed && completion) {
            const int quality = int(random.between(300, 980));
            // The three grades are drawn around one quality, each clamped to 0–1000 and stored in
            // tenths. totalScore combines the unscaled values.
            const int a = std::clamp(quality + int(random.between(-40, 40)), 0, 1000);
            const int b = std::clamp(quality + int(random.between(-30, 30)), 0, 1000);
            const int c = std::clamp(quality + int(random.between(-50, 50)), 0, 1000);
            scores[0] = a / 10.0;
            scores[1] = b / 10.0;
            scores[2] = c / 10.0;
            scores[3] = totalScore(a, b, c);
        }
        const QString day = twoDigits(receivedMonth) + u'/' + twoDigits(int(random.between(1, 28)));
        const QString passDay =
            passed ? twoDigits(passMonth) + u'/' + twoDigits(int(random.between(1, 28)))
                   : QString();
        const int sequence = n; // the numbers registration gives: the year's first takes 0
        // Picks only among the generated sections, leaving out the odd ones appended in the
        // constructor.
        const QString section = random.pick(sections.mid(0, o.sections));

        QVariantList row;
        // The values follow ledgerColumns one for one. Amount, section, total score, pass month,
        // inspector, trade, contract, inspection and construction class can turn odd. The last
        // three columns hold the pass day for a passed case and NULL otherwise.
        row << Numbering::bookNumber(u"工検"_s, 0, sequence)
            << Numbering::bookNumber(u"工検発"_s, 0, sequence) << day << receivedMonth << u"10:00"_s
            << u"%1-00"_s.arg(100 + n % 900) << u"＊＊＊"_s << u"市道%1号線工事"_s.arg(n % 97 + 1)
            << contractor(year, n) << u"土木一式工事"_s
            << odd(amount, {nullNumber, 0, 999'999'999'999LL, -1000, 1}, 4)
            << Formats::eraDate(QDate(year, 4, 1)) << Formats::eraDate(QDate(year + 1, 3, 20))
            << u" "_s << u" "_s << u" "_s
            << odd(section, {u"O'Neil課"_s, u"道路課 "_s, u" "_s, u""_s, null}) << u"監督 一郎"_s
            << scores[0] << scores[1] << scores[2]
            << odd(scores[3], {QVariant(QMetaType::fromType<double>()), 0.0, 0.1, 0.2, 0.3, 85.0,
                               84.9, 100.0, 50.0, 35.05})
            << year << passYear
            << odd(passMonth, {nullNumber, 0, 13, -1, int(random.between(1, 12))})
            << odd(inspector.name, {u"退職 三郎"_s, null, u""_s})
            << odd(inspector.trade, {u" "_s, u""_s, null, u"事務"_s})
            << odd(random.percent(15) ? u"各課執行"_s : u"契約依頼"_s, {null, u" "_s})
            << odd(inspectionClass, {null, u" "_s, u"完成検査 "_s})
            << odd(constructionClass, {null, u" "_s, u""_s, u"その他"_s}) << u"完成検査等"_s
            << u"市長印"_s << 1 << 2 << u"○"_s << (passed ? QVariant(passDay) : null)
            << (passed ? QVariant(passDay) : null) << (passed ? QVariant(passDay) : null);
        return row;
    }

    // Index 0 is April, 8 is December, 9 is January and 11 is March; FiscalIndexOf is its inverse.
    static int FiscalMonthAt(int index) { return index < 9 ? index + 4 : index - 8; }
    static int FiscalIndexOf(int month) { return month >= 4 ? month - 4 : month + 8; }

    const SyntheticOffice &o;
    DemoRandom random;
    QStringList sections;
    PreparedStatement inspectors;
    PreparedStatement ledger;
};

} // namespace

// The commit is reached only after every row was written; an EngineError thrown by the Writer
// skips it.
void SyntheticOffice::write(Database &db) const {
    Transaction transaction(db);
    Writer(*this, db).write();
    transaction.commit();
}
