#include "Figures.h"

#include "Database.h"
#include "EngineError.h"
#include "Formats.h"
#include "Schema.h"

#include <QHash>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr qint64 Scale = 10000; // ten-thousandths
constexpr qint64 Int64Max = std::numeric_limits<qint64>::max();
constexpr qint64 Int64Min = std::numeric_limits<qint64>::min();

// a + b, or nothing when the sum does not fit in 64 bits.
bool addChecked(qint64 &sum, qint64 b) {
    if ((b > 0 && sum > Int64Max - b) || (b < 0 && sum < Int64Min - b))
        return false;
    sum += b;
    return true;
}

// a × b for b > 0, or nothing when the product does not fit.
bool multiplyChecked(qint64 &a, qint64 b) {
    if (a > Int64Max / b || a < Int64Min / b)
        return false;
    a *= b;
    return true;
}

// The double nearest to num / den (den > 0): the quotient's decimal digits by long division,
// far beyond a double's precision, with a last digit that marks a remainder, read by a
// correctly rounding conversion. A quotient of ten-thousandths by a count is never so close
// to the middle of two doubles that the digits cut off could decide the rounding.
double nearestDouble(qint64 num, qint64 den) {
    const bool negative = num < 0;
    const quint64 n = negative ? quint64(0) - quint64(num) : quint64(num);
    const quint64 d = quint64(den);
    if (d > std::numeric_limits<quint64>::max() / 10)
        throw EngineError(u"平均を求める件数が大きすぎます。"_s);
    QByteArray digits = QByteArray::number(n / d);
    quint64 rest = n % d;
    if (rest != 0) {
        digits += '.';
        for (int i = 0; i < 60 && rest != 0; ++i) {
            rest *= 10;
            digits += char('0' + rest / d);
            rest %= d;
        }
        if (rest != 0)
            digits += '1';
    }
    const double value = digits.toDouble();
    return negative ? -value : value;
}

// The number of decimals a mask asks for ("0.0" → 1, "#,##0" → 0).
int decimalsOf(const QString &mask) {
    const qsizetype point = mask.indexOf(u'.');
    if (point < 0)
        return 0;
    int n = 0;
    for (qsizetype i = point + 1; i < mask.size() && mask.at(i) == u'0'; ++i)
        ++n;
    return n;
}

// num / den rounded half away from zero to whole units (den > 0).
qint64 roundedQuotient(qint64 num, qint64 den) {
    const qint64 q = num / den;
    const qint64 r = num % den;
    // |r| ≥ den / 2, compared without doubling r.
    const qint64 ar = r < 0 ? -r : r;
    if (ar >= den - ar)
        return num < 0 ? q - 1 : q + 1;
    return q;
}

} // namespace

FigureValue FigureValue::whole(qint64 n) {
    FigureValue f;
    f.m_kind = Kind::Whole;
    f.m_units = n;
    return f;
}

FigureValue FigureValue::decimal(qint64 tenThousandths) {
    FigureValue f;
    f.m_kind = Kind::Decimal;
    f.m_units = tenThousandths;
    return f;
}

FigureValue FigureValue::ratio(qint64 tenThousandths, qint64 count) {
    FigureValue f;
    f.m_kind = Kind::Ratio;
    f.m_units = tenThousandths;
    f.m_count = count;
    return f;
}

FigureValue FigureValue::real(double value) {
    FigureValue f;
    f.m_kind = Kind::Real;
    f.m_real = value;
    return f;
}

qint64 FigureValue::whole() const {
    switch (m_kind) {
    case Kind::Null:
        return 0;
    case Kind::Whole:
        return m_units;
    case Kind::Decimal:
        if (m_units % Scale == 0)
            return m_units / Scale;
        break;
    case Kind::Ratio: {
        qint64 den = m_count;
        if (multiplyChecked(den, Scale) && m_units % den == 0)
            return m_units / den;
        break;
    }
    case Kind::Real:
        if (std::isfinite(m_real) && m_real == std::trunc(m_real) && std::fabs(m_real) < 9.2e18)
            return qint64(m_real);
        break;
    }
    throw EngineError(u"'"_s + text() + u"' は整数ではありません。"_s);
}

double FigureValue::toDouble() const {
    switch (m_kind) {
    case Kind::Null:
        return 0;
    case Kind::Whole:
        return double(m_units);
    case Kind::Decimal:
        return nearestDouble(m_units, Scale);
    case Kind::Ratio: {
        qint64 den = m_count;
        if (!multiplyChecked(den, Scale))
            throw EngineError(u"平均を求める件数が大きすぎます。"_s);
        return nearestDouble(m_units, den);
    }
    case Kind::Real:
        return m_real;
    }
    return 0;
}

QString FigureValue::text() const {
    switch (m_kind) {
    case Kind::Null:
        return QString();
    case Kind::Whole:
        return QString::number(m_units);
    case Kind::Decimal:
        return Formats::Fixed{m_units}.toPlainText();
    case Kind::Ratio:
    case Kind::Real:
        return Formats::plainText(QVariant(toDouble()));
    }
    return QString();
}

QVariant FigureValue::bound() const {
    switch (m_kind) {
    case Kind::Null:
        return QVariant();
    case Kind::Whole:
        return QVariant(m_units);
    default:
        return QVariant(toDouble());
    }
}

QString FigureValue::format(const QString &mask) const {
    if (m_kind != Kind::Ratio && m_kind != Kind::Decimal)
        return Formats::formatNumber(toDouble(), mask);
    // Exact: the quotient rounded to the mask's decimals in whole units of them, whose
    // double then prints as it is.
    const int decimals = decimalsOf(mask);
    qint64 den = m_kind == Kind::Ratio ? m_count : 1;
    qint64 scale = Scale;
    for (int i = 0; i < decimals; ++i)
        scale /= 10;
    if (scale == 0 || !multiplyChecked(den, scale))
        return Formats::formatNumber(toDouble(), mask);
    const qint64 units = roundedQuotient(m_units, den);
    double value = double(units);
    for (int i = 0; i < decimals; ++i)
        value /= 10;
    return Formats::formatNumber(value, mask);
}

StatementFigures::StatementFigures(const Counting::Statement &statement, QList<FigureValue> values)
    : m_select(statement.select())
    , m_values(std::move(values)) {}

const FigureValue &StatementFigures::at(const QString &alias) const {
    qsizetype i = 0;
    while (i < m_select.size() && m_select.at(i).alias != alias)
        ++i;
    if (i >= m_select.size() || i >= m_values.size())
        throw EngineError(u"項目 "_s + alias + u" がありません。"_s);
    return m_values.at(i);
}

QList<FigureValue> EngineFigures::read(const Counting::Statement &statement) {
    m_temp.close();
    m_temp.open(statement.sql());
    QList<FigureValue> values;
    for (const Counting::Measure &m : statement.select()) {
        const QVariant v = m_temp.value(m.alias);
        if (!v.isValid() || v.isNull()) {
            values.append(m.aggregate == Counting::Aggregate::Count ? FigureValue::whole(0)
                                                                    : FigureValue());
            continue;
        }
        switch (v.metaType().id()) {
        case QMetaType::LongLong:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
            values.append(FigureValue::whole(v.toLongLong()));
            break;
        default: {
            bool ok = false;
            // A server hands a sum of whole numbers back as exact digits.
            if (v.metaType().id() == QMetaType::QString) {
                const qint64 n = v.toString().toLongLong(&ok);
                if (ok) {
                    values.append(FigureValue::whole(n));
                    break;
                }
            }
            const double d = v.toDouble(&ok);
            if (!ok)
                throw EngineError(u"'"_s + v.toString() + u"' は有効な数値ではありません。"_s);
            values.append(FigureValue::real(d));
        }
        }
    }
    m_temp.close();
    return values;
}

// ---------------------------------------------------------------------------------------
// The fast path.

namespace {

using Bits = std::vector<quint64>;

// How a column's values are held: whole numbers, ten-thousandths, or texts.
enum class Held { Whole, Decimal, Text };

// A text as a key of the condition caches: the library's string hash is made for long,
// hostile input and costs more than the rest of a lookup; these are a few short texts of the
// ledger, hashed with FNV-1a.
struct TextKey {
    QString text;
    bool operator==(const TextKey &o) const { return text == o.text; }
};

size_t qHash(const TextKey &k, size_t seed = 0) {
    quint64 h = 14695981039346656037ULL ^ seed;
    for (const QChar ch : k.text) {
        h ^= ch.unicode();
        h *= 1099511628211ULL;
    }
    return size_t(h);
}

// A condition on one column, as the cases it selects are kept.
struct ConditionKey {
    Counting::Op op;
    QString number;
    QStringList texts;
    bool operator==(const ConditionKey &o) const {
        return op == o.op && number == o.number && texts == o.texts;
    }
};

size_t qHash(const ConditionKey &k, size_t seed = 0) {
    size_t h = qHash(TextKey{k.number}, seed ^ size_t(k.op));
    for (const QString &text : k.texts)
        h = qHash(TextKey{text}, h);
    return h;
}

struct Column {
    QString name;
    Held held = Held::Text;
    std::vector<qint64> numbers;
    std::vector<QString> texts;
    Bits present; // the cases whose value is not NULL
    // The cases each condition on the column selects, made when first asked for: the
    // conditions "= 'text'" (most of them) by their text, the others by their whole key.
    QHash<TextKey, Bits> equalsText;
    QHash<ConditionKey, Bits> conditions;
};

// A raw number of a condition in ten-thousandths.
qint64 unitsOfOperand(const QString &number) {
    const auto fixed = Formats::Fixed::parse(number);
    const qsizetype point = number.indexOf(u'.');
    if (!fixed || (point >= 0 && number.size() - point - 1 > 4))
        throw std::logic_error("a condition's number is not a decimal of four places");
    return fixed->units;
}

bool compareHolds(Counting::Op op, qint64 a, qint64 b) {
    switch (op) {
    case Counting::Op::Eq:
        return a == b;
    case Counting::Op::Lt:
        return a < b;
    case Counting::Op::Le:
        return a <= b;
    case Counting::Op::Gt:
        return a > b;
    case Counting::Op::Ge:
        return a >= b;
    case Counting::Op::In:
        break;
    }
    return false;
}

const QString YearColumn = u"年度"_s;

} // namespace

struct MemoryFigures::Impl {
    Database &db;
    QString fiscalYear;
    QString formName;
    int caseReads = 0;
    bool haveIds = false;
    std::vector<qint64> ids; // the year's cases in the order of registration
    Bits all;
    Bits selected; // the cases of the statement being read
    // The columns read so far; a statement names a few, looked up by comparing names.
    std::vector<std::unique_ptr<Column>> columns;

    Impl(Database &db, const QString &fiscalYear, const QString &formName)
        : db(db)
        , fiscalYear(fiscalYear)
        , formName(formName) {}

    // Reads one column of the year's cases, in the order of registration, and checks every
    // value against the column's type.
    Column *find(const QString &name) {
        for (const auto &c : columns) {
            if (c->name == name)
                return c.get();
        }
        return nullptr;
    }

    Column &column(const QString &name) {
        if (Column *c = find(name))
            return *c;
        readColumns({name});
        return *find(name);
    }

    // Reads columns of the year's cases, in the order of registration, with one query, and
    // checks every value against its column's type, the columns in the order named.
    void readColumns(const QStringList &names) {
        const Schema::Table *ledger = Schema::table(Schema::LedgerTable);
        Sql select(u"SELECT {ID}");
        for (const QString &name : names) {
            if (!ledger->column(name))
                throw EngineError(u"no such column: "_s + name);
            select += Sql(u", ") + Sql::name(name);
        }
        ++caseReads;
        const Rows rows = db.select(select + Sql(u" FROM {10工事検査台帳} WHERE {年度}=") +
                                    Sql::number(fiscalYear) + Sql(u" ORDER BY {ID}"));
        const std::size_t n = std::size_t(rows.rows.size());
        if (!haveIds) {
            ids.resize(n);
            for (std::size_t i = 0; i < n; ++i)
                ids[i] = rows.rows.at(qsizetype(i)).value(0).toLongLong();
            all.assign((n + 63) / 64, 0);
            for (std::size_t i = 0; i < n; ++i)
                all[i / 64] |= quint64(1) << (i % 64);
            haveIds = true;
        } else if (n != ids.size()) {
            throw EngineError(u"集計中に台帳が変わりました。もう一度集計してください。"_s);
        }
        for (qsizetype k = 0; k < names.size(); ++k)
            columns.push_back(convert(names.at(k), *ledger->column(names.at(k)), rows, k + 1));
    }

    // One column of the rows read, as the program holds it.
    std::unique_ptr<Column> convert(const QString &name, const Schema::Column &defined,
                                    const Rows &rows, qsizetype at) {
        const std::size_t n = ids.size();
        auto owned = std::make_unique<Column>();
        Column &c = *owned;
        c.name = name;
        switch (defined.type) {
        case Schema::ColumnType::Key:
        case Schema::ColumnType::FixedKey:
        case Schema::ColumnType::Integer:
            c.held = Held::Whole;
            break;
        case Schema::ColumnType::Real:
            c.held = Held::Decimal;
            break;
        case Schema::ColumnType::Text:
            c.held = Held::Text;
            break;
        }
        c.present.assign(all.size(), 0);
        if (c.held == Held::Text)
            c.texts.resize(n);
        else
            c.numbers.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            const QVariant v = rows.rows.at(qsizetype(i)).value(at);
            if (v.isNull())
                continue;
            c.present[i / 64] |= quint64(1) << (i % 64);
            const int type = v.metaType().id();
            const bool integer = type == QMetaType::LongLong || type == QMetaType::Int ||
                                 type == QMetaType::UInt || type == QMetaType::Long;
            const bool real = type == QMetaType::Double || type == QMetaType::Float;
            if (c.held == Held::Text) {
                if (type == QMetaType::QByteArray)
                    throw EngineError(caseValueRefusal(ids[i], name, v, u"文字ではありません。"_s));
                c.texts[i] = Formats::plainText(v);
                continue;
            }
            if (!integer && !real)
                throw EngineError(caseValueRefusal(ids[i], name, v, u"数値ではありません。"_s));
            if (c.held == Held::Whole) {
                if (integer) {
                    c.numbers[i] = v.toLongLong();
                    continue;
                }
                const double d = v.toDouble();
                if (d != std::trunc(d) || !(std::fabs(d) < 9.2e18))
                    throw EngineError(caseValueRefusal(ids[i], name, v, u"整数ではありません。"_s));
                c.numbers[i] = qint64(d);
                continue;
            }
            // A score: exact in ten-thousandths, as its shortest decimal text reads.
            const auto units = scoreUnits(v);
            if (const QString *why = std::get_if<QString>(&units))
                throw EngineError(caseValueRefusal(ids[i], name, v, *why));
            c.numbers[i] = std::get<qint64>(units);
        }
        return owned;
    }

    const Bits &bitsOf(const Counting::Condition &cond) {
        Column &c = column(cond.column);
        const bool equalsText =
            cond.isText() && cond.op == Counting::Op::Eq && cond.texts.size() == 1;
        if (equalsText) {
            auto it = c.equalsText.constFind(TextKey{cond.texts.first()});
            if (it != c.equalsText.cend())
                return *it;
        } else {
            auto it = c.conditions.constFind(ConditionKey{cond.op, cond.number, cond.texts});
            if (it != c.conditions.cend())
                return *it;
        }
        Bits bits(all.size(), 0);
        const std::size_t n = ids.size();
        if (cond.isText()) {
            if (c.held != Held::Text ||
                (cond.op != Counting::Op::Eq && cond.op != Counting::Op::In))
                throw std::logic_error("a text condition on a numeric column");
            for (std::size_t i = 0; i < n; ++i) {
                if (!(c.present[i / 64] >> (i % 64) & 1))
                    continue;
                if (cond.texts.contains(c.texts[i]))
                    bits[i / 64] |= quint64(1) << (i % 64);
            }
        } else {
            if (c.held == Held::Text || cond.op == Counting::Op::In)
                throw std::logic_error("a numeric condition on a text column");
            qint64 operand = unitsOfOperand(cond.number);
            if (c.held == Held::Whole) {
                // Whole values against a number in ten-thousandths: compare value × 10000.
                for (std::size_t i = 0; i < n; ++i) {
                    if (!(c.present[i / 64] >> (i % 64) & 1))
                        continue;
                    qint64 v = c.numbers[i];
                    const bool fits = multiplyChecked(v, Scale);
                    const bool holds = fits ? compareHolds(cond.op, v, operand)
                                            : compareHolds(cond.op, c.numbers[i] > 0 ? 1 : -1, 0);
                    if (holds)
                        bits[i / 64] |= quint64(1) << (i % 64);
                }
            } else {
                for (std::size_t i = 0; i < n; ++i) {
                    if ((c.present[i / 64] >> (i % 64) & 1) &&
                        compareHolds(cond.op, c.numbers[i], operand))
                        bits[i / 64] |= quint64(1) << (i % 64);
                }
            }
        }
        if (equalsText)
            return *c.equalsText.insert(TextKey{cond.texts.first()}, std::move(bits));
        return *c.conditions.insert(ConditionKey{cond.op, cond.number, cond.texts},
                                    std::move(bits));
    }

    [[noreturn]] void overflow(const QString &column, qint64 id) const {
        throw EngineError((formName.isEmpty() ? QString() : formName + u" の"_s) + column +
                          u"の合計が、計算できる桁数を超えました（ID "_s + QString::number(id) +
                          u" まで）。"_s);
    }
};

QString caseValueRefusal(qint64 id, const QString &column, const QVariant &value,
                         const QString &what) {
    return u"ID "_s + QString::number(id) + u" の"_s + column + u"（"_s +
           Formats::plainText(value) + u"）は"_s + what +
           u"\r台帳のこの件を直してから集計してください。"_s;
}

std::variant<qint64, QString> scoreUnits(const QVariant &stored) {
    const int type = stored.metaType().id();
    const bool integer = type == QMetaType::LongLong || type == QMetaType::Int ||
                         type == QMetaType::UInt || type == QMetaType::Long;
    const bool real = type == QMetaType::Double || type == QMetaType::Float;
    if (!integer && !real)
        return u"数値ではありません。"_s;
    if (integer) {
        qint64 units = stored.toLongLong();
        if (!multiplyChecked(units, Scale))
            return u"大きすぎます。"_s;
        return units;
    }
    const QString text = Formats::plainText(stored);
    const auto fixed = Formats::Fixed::parse(text);
    const qsizetype point = text.indexOf(u'.');
    const bool fourPlaces =
        !text.contains(u'e') && !text.contains(u'E') && (point < 0 || text.size() - point - 1 <= 4);
    if (!fixed || !fourPlaces)
        return u"小数第4位までの数値ではありません。"_s;
    return qint64(fixed->units);
}

MemoryFigures::MemoryFigures(Database &db, const QString &fiscalYear, const QString &formName)
    : d(std::make_unique<Impl>(db, fiscalYear, formName)) {}

MemoryFigures::~MemoryFigures() = default;

int MemoryFigures::caseReads() const {
    return d->caseReads;
}

QList<FigureValue> MemoryFigures::read(const Counting::Statement &statement) {
    // Only the year's cases are held: a statement must count within that year.
    bool yearNamed = false;
    for (const Counting::Condition &c : statement.conditions()) {
        if (c.column != YearColumn)
            continue;
        if (c.op != Counting::Op::Eq || c.number != d->fiscalYear)
            throw std::logic_error("a counting statement of another fiscal year");
        yearNamed = true;
    }
    if (!yearNamed)
        throw std::logic_error("a counting statement without its fiscal year");

    // The columns the statement names and no statement before it did come in with one query:
    // the year first, then those of the conditions and of the measures in order.
    QStringList missing;
    auto need = [&](const QString &name) {
        if (!d->find(name) && !missing.contains(name))
            missing.append(name);
    };
    need(YearColumn);
    for (const Counting::Condition &c : statement.conditions())
        need(c.column);
    for (const Counting::Measure &m : statement.select())
        need(m.column);
    if (!missing.isEmpty())
        d->readColumns(missing);
    Bits &selected = d->selected;
    selected = d->all;
    for (const Counting::Condition &c : statement.conditions()) {
        if (c.column == YearColumn)
            continue;
        const Bits &bits = d->bitsOf(c);
        for (std::size_t w = 0; w < selected.size(); ++w)
            selected[w] &= bits[w];
    }

    QList<FigureValue> values;
    values.reserve(statement.select().size());
    for (const Counting::Measure &m : statement.select()) {
        const Column &c = d->column(m.column);
        qint64 count = 0;
        for (std::size_t w = 0; w < selected.size(); ++w)
            count += std::popcount(selected[w] & c.present[w]);
        if (m.aggregate == Counting::Aggregate::Count) {
            values.append(FigureValue::whole(count));
            continue;
        }
        if (count == 0) {
            values.append(FigureValue());
            continue;
        }
        if (c.held == Held::Text)
            throw std::logic_error("a sum of a text column");
        qint64 sum = 0;
        for (std::size_t w = 0; w < selected.size(); ++w) {
            quint64 word = selected[w] & c.present[w];
            while (word) {
                const std::size_t i = w * 64 + std::size_t(std::countr_zero(word));
                if (!addChecked(sum, c.numbers[i]))
                    d->overflow(m.column, d->ids[i]);
                word &= word - 1;
            }
        }
        if (m.aggregate == Counting::Aggregate::Sum) {
            values.append(c.held == Held::Whole ? FigureValue::whole(sum)
                                                : FigureValue::decimal(sum));
            continue;
        }
        if (c.held == Held::Whole && !multiplyChecked(sum, Scale))
            d->overflow(m.column, d->ids.back());
        values.append(FigureValue::ratio(sum, count));
    }
    return values;
}
