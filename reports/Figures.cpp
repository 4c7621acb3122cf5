#include "Figures.h"

#include "Database.h"
#include "EngineError.h"
#include "Formats.h"

#include <QHash>
#include <QVarLengthArray>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

using namespace Qt::Literals::StringLiterals;

QStringList EngineFigures::read(const QString &statement, const QStringList &aliases) {
    m_temp.close();
    m_temp.open(statement);
    QStringList values;
    for (const QString &alias : aliases)
        values << m_temp.text(alias);
    m_temp.close();
    return values;
}

namespace {

// ---------------------------------------------------------------------------------------
// Values as the engine holds them.

// A stored value with its storage class.
struct Cell {
    enum class Kind : std::uint8_t { Null, Integer, Real, Text, Blob };
    Kind kind = Kind::Null;
    qint64 integer = 0;
    double real = 0;
    QString text; // Text; Blob as Latin-1

    bool isNumber() const { return kind == Kind::Integer || kind == Kind::Real; }
};

Cell cellOf(const QVariant &v) {
    Cell c;
    if (!v.isValid() || v.isNull())
        return c;
    switch (v.metaType().id()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::Bool:
        c.kind = Cell::Kind::Integer;
        c.integer = v.toLongLong();
        return c;
    case QMetaType::ULongLong:
        c.kind = Cell::Kind::Integer;
        c.integer = qint64(v.toULongLong());
        return c;
    case QMetaType::Double:
    case QMetaType::Float:
        c.kind = Cell::Kind::Real;
        c.real = v.toDouble();
        return c;
    case QMetaType::QByteArray:
        c.kind = Cell::Kind::Blob;
        c.text = QString::fromLatin1(v.toByteArray());
        return c;
    default:
        c.kind = Cell::Kind::Text;
        c.text = v.toString();
        return c;
    }
}

// The type affinity of a declared column type, by the engine's rules.
enum class Affinity { Integer, Text, Blob, Real, Numeric };

Affinity affinityOf(const QString &declared) {
    const QString t = declared.toUpper();
    if (t.contains(u"INT"_s))
        return Affinity::Integer;
    if (t.contains(u"CHAR"_s) || t.contains(u"CLOB"_s) || t.contains(u"TEXT"_s))
        return Affinity::Text;
    if (t.isEmpty() || t.contains(u"BLOB"_s))
        return Affinity::Blob;
    if (t.contains(u"REAL"_s) || t.contains(u"FLOA"_s) || t.contains(u"DOUB"_s))
        return Affinity::Real;
    return Affinity::Numeric;
}

bool isNumeric(Affinity a) {
    return a == Affinity::Integer || a == Affinity::Real || a == Affinity::Numeric;
}

// A text that reads as a number whole (blanks around it allowed) becomes that number, as
// numeric affinity makes it; any other text stays text.
Cell withNumericAffinity(const Cell &c) {
    if (c.kind != Cell::Kind::Text)
        return c;
    const QString t = c.text.trimmed();
    if (t.isEmpty())
        return c;
    bool ok = false;
    const qint64 i = t.toLongLong(&ok);
    if (ok) {
        Cell n;
        n.kind = Cell::Kind::Integer;
        n.integer = i;
        return n;
    }
    for (const QChar ch : t) {
        if (!((ch >= u'0' && ch <= u'9') || ch == u'.' || ch == u'-' || ch == u'+' || ch == u'e' ||
              ch == u'E'))
            return c;
    }
    const double d = t.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return c;
    Cell n;
    n.kind = Cell::Kind::Real;
    n.real = d;
    return n;
}

// A number given to a text column is compared as its text.
Cell withTextAffinity(const Cell &c) {
    if (!c.isNumber())
        return c;
    Cell t;
    t.kind = Cell::Kind::Text;
    if (c.kind == Cell::Kind::Integer) {
        t.text = QString::number(c.integer);
    } else {
        t.text = QString::number(c.real, 'g', 15);
        if (!t.text.contains(u'.') && !t.text.contains(u'e') && !t.text.contains(u'n') &&
            !t.text.contains(u'i'))
            t.text += u".0"_s;
    }
    return t;
}

// Texts compare by code point, as the engine compares their UTF-8 bytes.
int compareText(const QString &a, const QString &b) {
    const QList<uint> x = a.toUcs4();
    const QList<uint> y = b.toUcs4();
    const qsizetype n = std::min(x.size(), y.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (x[i] != y[i])
            return x[i] < y[i] ? -1 : 1;
    }
    return x.size() == y.size() ? 0 : (x.size() < y.size() ? -1 : 1);
}

// Orders two values that are not NULL: numbers before texts before blobs, numbers by value
// (a whole number and a fraction exactly), texts by code point.
int compareCells(const Cell &a, const Cell &b) {
    const auto rank = [](const Cell &c) {
        return c.isNumber() ? 1 : (c.kind == Cell::Kind::Text ? 2 : 3);
    };
    if (rank(a) != rank(b))
        return rank(a) < rank(b) ? -1 : 1;
    if (a.isNumber()) {
        if (a.kind == Cell::Kind::Integer && b.kind == Cell::Kind::Integer)
            return a.integer == b.integer ? 0 : (a.integer < b.integer ? -1 : 1);
        const long double x =
            a.kind == Cell::Kind::Integer ? (long double)a.integer : (long double)a.real;
        const long double y =
            b.kind == Cell::Kind::Integer ? (long double)b.integer : (long double)b.real;
        return x == y ? 0 : (x < y ? -1 : 1);
    }
    return compareText(a.text, b.text);
}

enum class Op { Eq, Ne, Lt, Le, Gt, Ge };

bool holds(Op op, int order) {
    switch (op) {
    case Op::Eq:
        return order == 0;
    case Op::Ne:
        return order != 0;
    case Op::Lt:
        return order < 0;
    case Op::Le:
        return order <= 0;
    case Op::Gt:
        return order > 0;
    case Op::Ge:
        return order >= 0;
    }
    return false;
}

// The operator read from the other side: 5 < x is x > 5.
Op mirrored(Op op) {
    switch (op) {
    case Op::Lt:
        return Op::Gt;
    case Op::Le:
        return Op::Ge;
    case Op::Gt:
        return Op::Lt;
    case Op::Ge:
        return Op::Le;
    default:
        return op;
    }
}

// ---------------------------------------------------------------------------------------
// Sets of cases as bits, case i of the year at bit i.

using Bits = std::vector<std::uint64_t>;

Bits allOnes(int n) {
    Bits b((n + 63) / 64, ~std::uint64_t(0));
    if (n % 64)
        b.back() = (std::uint64_t(1) << (n % 64)) - 1;
    return b;
}

template <typename F> void forEachSet(const Bits &b, F f) {
    for (std::size_t w = 0; w < b.size(); ++w) {
        std::uint64_t word = b[w];
        while (word) {
            const int bit = std::countr_zero(word);
            f(int(w * 64 + bit));
            word &= word - 1;
        }
    }
}

// ---------------------------------------------------------------------------------------
// The statement's words.

struct Token {
    enum class Kind { End, Word, Number, String, Punct };
    Kind kind = Kind::End;
    QString text; // a word without brackets, a string without its quotes, a punctuation
};

// Thrown for a statement outside the shape this evaluator knows; it then goes to the engine.
struct Unsupported {};

bool isWordChar(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') ||
           u == u'_' || u >= 0x80;
}

QList<Token> tokenize(QStringView s) {
    QList<Token> tokens;
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n) {
        const QChar c = s[i];
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r') {
            ++i;
            continue;
        }
        Token t;
        if (c == u'\'') {
            t.kind = Token::Kind::String;
            ++i;
            for (;;) {
                if (i >= n)
                    throw Unsupported{};
                if (s[i] == u'\'') {
                    if (i + 1 < n && s[i + 1] == u'\'') {
                        t.text += u'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                t.text += s[i++];
            }
        } else if (c == u'[' || c == u'"') {
            const QChar close = c == u'[' ? u']' : u'"';
            const qsizetype end = s.indexOf(close, i + 1);
            if (end < 0)
                throw Unsupported{};
            t.kind = Token::Kind::Word;
            t.text = s.mid(i + 1, end - i - 1).toString();
            i = end + 1;
        } else if (isWordChar(c)) {
            qsizetype j = i;
            bool digits = true;
            int points = 0;
            while (j < n && (isWordChar(s[j]) || (digits && s[j] == u'.'))) {
                if (s[j] == u'.')
                    ++points;
                else if (!(s[j] >= u'0' && s[j] <= u'9'))
                    digits = false;
                ++j;
            }
            t.text = s.mid(i, j - i).toString();
            const bool number = digits && points <= 1 && c != u'.';
            if (!number && points > 0)
                throw Unsupported{};
            t.kind = number ? Token::Kind::Number : Token::Kind::Word;
            i = j;
        } else {
            t.kind = Token::Kind::Punct;
            const QStringView two = s.mid(i, 2);
            if (two == u"<=" || two == u">=" || two == u"<>" || two == u"!=" || two == u"==") {
                t.text = two.toString();
                i += 2;
            } else if (c == u'(' || c == u')' || c == u',' || c == u'=' || c == u'<' ||
                       c == u'>') {
                t.text = QString(c);
                ++i;
            } else {
                throw Unsupported{};
            }
        }
        tokens.append(t);
    }
    tokens.append(Token{});
    return tokens;
}

bool isKeyword(const Token &t, QLatin1StringView word) {
    return t.kind == Token::Kind::Word && t.text.compare(word, Qt::CaseInsensitive) == 0;
}

} // namespace

// ---------------------------------------------------------------------------------------

struct MemoryFigures::Impl {
    Database &db;
    EngineFigures engine;
    QString fiscalYear;
    qint64 year = 0;
    bool yearIsNumber = false;

    bool loaded = false;
    int rowCount = 0;
    bool exactRealSums = true;
    QHash<QString, Affinity> affinities; // by column name, upper-cased
    struct ColumnData {
        std::vector<Cell> cells;
        Affinity affinity = Affinity::Blob;
        Bits notNull;
    };
    QHash<QString, int> columnIndex; // by column name, upper-cased
    std::vector<ColumnData> columns;
    QHash<QString, int> atomIndex;
    std::vector<Bits> atoms;

    int engineStatements = 0;
    int caseReads = 0;

    Impl(Database &d, Query &temp, const QString &fy)
        : db(d)
        , engine(temp)
        , fiscalYear(fy) {
        bool ok = false;
        year = fy.trimmed().toLongLong(&ok);
        yearIsNumber = ok && fy == QString::number(year);
    }

    // The first statement reads the ledger's column types and the number of the year's
    // cases; the engine's own version decides how fractional sums are added.
    void load() {
        if (loaded)
            return;
        const Database::Rows info = db.select(u"PRAGMA table_info(10工事検査台帳)"_s);
        const int nameAt = info.columnIndex(u"name"_s);
        const int typeAt = info.columnIndex(u"type"_s);
        for (const auto &row : info.rows)
            affinities.insert(row.at(nameAt).toString().toUpper(),
                              affinityOf(row.at(typeAt).toString()));
        const Database::Rows version = db.select(u"SELECT sqlite_version()"_s);
        const QStringList parts = version.rows.value(0).value(0).toString().split(u'.');
        const int major = parts.value(0).toInt();
        const int minor = parts.value(1).toInt();
        // From 3.43 on, the engine adds fractional values with a compensated sum.
        exactRealSums = major == 3 && minor < 43;
        loaded = true;
        rowCount = -1;
    }

    // The values of one column for the year's cases, in the order of registration.
    int column(const QString &name) {
        const QString key = name.toUpper();
        if (auto it = columnIndex.constFind(key); it != columnIndex.cend())
            return *it;
        ++caseReads;
        const Database::Rows rows =
            db.select(u"SELECT "_s + u'[' + name + u']' + u" FROM 10工事検査台帳 WHERE (年度="_s +
                      fiscalYear + u") ORDER BY rowid"_s);
        ColumnData data;
        data.affinity = affinities.value(key, Affinity::Blob);
        data.cells.reserve(rows.rows.size());
        for (const auto &row : rows.rows)
            data.cells.push_back(cellOf(row.at(0)));
        if (rowCount < 0)
            rowCount = int(data.cells.size());
        else if (rowCount != int(data.cells.size()))
            throw EngineError(u"台帳の読み込み中に件数が変わりました。"_s);
        data.notNull.assign((rowCount + 63) / 64, 0);
        for (int i = 0; i < rowCount; ++i) {
            if (data.cells[i].kind != Cell::Kind::Null)
                data.notNull[i / 64] |= std::uint64_t(1) << (i % 64);
        }
        columns.push_back(std::move(data));
        const int index = int(columns.size()) - 1;
        columnIndex.insert(key, index);
        return index;
    }

    // The cases where `column op literal` holds, by the engine's rules.
    const Bits &comparison(const QString &columnName, Op op, const Cell &literal) {
        const QString key = columnName.toUpper() + QChar(u'0' + int(op)) +
                            QChar(u'0' + int(literal.kind)) + literal.text +
                            QString::number(literal.integer) + u'|' +
                            QString::number(literal.real, 'g', 17);
        if (auto it = atomIndex.constFind(key); it != atomIndex.cend())
            return atoms[*it];
        const int c = column(columnName);
        const ColumnData &data = columns[c];
        Cell value = literal;
        if (isNumeric(data.affinity))
            value = withNumericAffinity(value);
        else if (data.affinity == Affinity::Text)
            value = withTextAffinity(value);
        Bits bits((rowCount + 63) / 64, 0);
        for (int i = 0; i < rowCount; ++i) {
            const Cell &cell = data.cells[i];
            if (cell.kind == Cell::Kind::Null)
                continue;
            if (holds(op, compareCells(cell, value)))
                bits[i / 64] |= std::uint64_t(1) << (i % 64);
        }
        atoms.push_back(std::move(bits));
        atomIndex.insert(key, int(atoms.size()) - 1);
        return atoms.back();
    }

    // ---- the statement

    struct Item {
        enum class Function { Count, Sum, Avg } function;
        QString column;
        QString alias;
    };

    // A condition's value: the cases it holds for, or a column or a literal still to be
    // compared.
    struct Operand {
        enum class Kind { Cases, Column, Literal } kind = Kind::Cases;
        Bits cases;
        QString column;
        Cell literal;
    };

    struct Parser {
        Impl &impl;
        QList<Token> tokens;
        int at = 0;
        bool yearSeen = false;

        const Token &peek() const { return tokens[at]; }
        Token take() { return tokens[at++]; }
        void expectPunct(const QString &p) {
            if (peek().kind != Token::Kind::Punct || peek().text != p)
                throw Unsupported{};
            ++at;
        }

        QList<Item> items() {
            if (!isKeyword(take(), "SELECT"_L1))
                throw Unsupported{};
            QList<Item> list;
            for (;;) {
                const Token f = take();
                Item item;
                if (isKeyword(f, "Count"_L1))
                    item.function = Item::Function::Count;
                else if (isKeyword(f, "Sum"_L1))
                    item.function = Item::Function::Sum;
                else if (isKeyword(f, "Avg"_L1))
                    item.function = Item::Function::Avg;
                else
                    throw Unsupported{};
                expectPunct(u"("_s);
                const Token c = take();
                if (c.kind != Token::Kind::Word)
                    throw Unsupported{};
                item.column = c.text;
                expectPunct(u")"_s);
                if (isKeyword(peek(), "as"_L1))
                    ++at;
                const Token alias = take();
                if (alias.kind != Token::Kind::Word)
                    throw Unsupported{};
                item.alias = alias.text;
                list.append(item);
                if (peek().kind == Token::Kind::Punct && peek().text == u","_s) {
                    ++at;
                    continue;
                }
                break;
            }
            if (!isKeyword(take(), "FROM"_L1))
                throw Unsupported{};
            const Token table = take();
            if (table.kind != Token::Kind::Word ||
                table.text.compare(u"10工事検査台帳"_s, Qt::CaseInsensitive) != 0)
                throw Unsupported{};
            return list;
        }

        Bits where() {
            if (peek().kind == Token::Kind::End)
                throw Unsupported{}; // every case of every year
            if (!isKeyword(take(), "WHERE"_L1))
                throw Unsupported{};
            Operand result = conjunction();
            if (peek().kind != Token::Kind::End || result.kind != Operand::Kind::Cases ||
                !yearSeen)
                throw Unsupported{};
            return result.cases;
        }

        Operand conjunction() {
            Operand left = comparisonOrPrimary();
            while (isKeyword(peek(), "AND"_L1)) {
                ++at;
                Operand right = comparisonOrPrimary();
                if (left.kind != Operand::Kind::Cases || right.kind != Operand::Kind::Cases)
                    throw Unsupported{};
                for (std::size_t w = 0; w < left.cases.size(); ++w)
                    left.cases[w] &= right.cases[w];
            }
            return left;
        }

        Operand primary() {
            const Token t = take();
            Operand o;
            switch (t.kind) {
            case Token::Kind::Punct:
                if (t.text != u"("_s)
                    throw Unsupported{};
                o = conjunction();
                expectPunct(u")"_s);
                return o;
            case Token::Kind::Word:
                if (isKeyword(t, "AND"_L1) || isKeyword(t, "OR"_L1) || isKeyword(t, "NOT"_L1) ||
                    isKeyword(t, "IN"_L1) || isKeyword(t, "NULL"_L1) || isKeyword(t, "IS"_L1))
                    throw Unsupported{};
                o.kind = Operand::Kind::Column;
                o.column = t.text;
                return o;
            case Token::Kind::Number: {
                o.kind = Operand::Kind::Literal;
                bool ok = false;
                const qint64 i = t.text.toLongLong(&ok);
                if (ok) {
                    o.literal.kind = Cell::Kind::Integer;
                    o.literal.integer = i;
                } else {
                    o.literal.kind = Cell::Kind::Real;
                    o.literal.real = t.text.toDouble();
                }
                return o;
            }
            case Token::Kind::String:
                o.kind = Operand::Kind::Literal;
                o.literal.kind = Cell::Kind::Text;
                o.literal.text = t.text;
                return o;
            case Token::Kind::End:
                break;
            }
            throw Unsupported{};
        }

        static std::optional<Op> opOf(const Token &t) {
            if (t.kind != Token::Kind::Punct)
                return std::nullopt;
            if (t.text == u"="_s || t.text == u"=="_s)
                return Op::Eq;
            if (t.text == u"<>"_s || t.text == u"!="_s)
                return Op::Ne;
            if (t.text == u"<"_s)
                return Op::Lt;
            if (t.text == u"<="_s)
                return Op::Le;
            if (t.text == u">"_s)
                return Op::Gt;
            if (t.text == u">="_s)
                return Op::Ge;
            return std::nullopt;
        }

        Operand comparisonOrPrimary() {
            Operand left = primary();
            if (const std::optional<Op> op = opOf(peek())) {
                ++at;
                const Operand right = primary();
                if (left.kind == Operand::Kind::Column && right.kind == Operand::Kind::Literal)
                    return compare(left.column, *op, right.literal);
                if (left.kind == Operand::Kind::Literal && right.kind == Operand::Kind::Column)
                    return compare(right.column, mirrored(*op), left.literal);
                throw Unsupported{};
            }
            if (isKeyword(peek(), "IN"_L1)) {
                ++at;
                if (left.kind != Operand::Kind::Column)
                    throw Unsupported{};
                expectPunct(u"("_s);
                Operand result;
                result.kind = Operand::Kind::Cases;
                result.cases.assign((impl.rowCountNow() + 63) / 64, 0);
                for (;;) {
                    const Operand value = primary();
                    if (value.kind != Operand::Kind::Literal)
                        throw Unsupported{};
                    const Operand one = compare(left.column, Op::Eq, value.literal);
                    for (std::size_t w = 0; w < result.cases.size(); ++w)
                        result.cases[w] |= one.cases[w];
                    if (peek().kind == Token::Kind::Punct && peek().text == u","_s) {
                        ++at;
                        continue;
                    }
                    break;
                }
                expectPunct(u")"_s);
                return result;
            }
            return left;
        }

        Operand compare(const QString &column, Op op, const Cell &literal) {
            Operand result;
            result.kind = Operand::Kind::Cases;
            if (column.compare(u"年度"_s, Qt::CaseInsensitive) == 0) {
                // Only the cases of the year read are in memory: the statement must ask for
                // exactly that year, which every case held satisfies.
                if (op != Op::Eq || literal.kind != Cell::Kind::Integer || !impl.yearIsNumber ||
                    literal.integer != impl.year)
                    throw Unsupported{};
                yearSeen = true;
                impl.column(column);
                result.cases = allOnes(impl.rowCount);
                return result;
            }
            result.cases = impl.comparison(column, op, literal);
            return result;
        }
    };

    int rowCountNow() {
        if (rowCount < 0)
            column(u"年度"_s);
        return rowCount;
    }

    // The aggregate of one column over the chosen cases.
    QVariant aggregate(const Item &item, const Bits &cases) {
        const int c = column(item.column);
        const ColumnData &data = columns[c];
        if (item.function == Item::Function::Count) {
            qint64 n = 0;
            for (std::size_t w = 0; w < cases.size(); ++w)
                n += std::popcount(cases[w] & data.notNull[w]);
            return QVariant(qlonglong(n));
        }
        // The engine's sum: whole numbers exactly, and as soon as one value is fractional,
        // everything in a floating-point total added in the order of the cases.
        qint64 count = 0;
        qint64 integerSum = 0;
        double realSum = 0;
        bool approximate = false;
        bool overflow = false;
        forEachSet(cases, [&](int i) {
            const Cell cell = withNumericAffinity(data.cells[i]);
            if (cell.kind == Cell::Kind::Null)
                return;
            ++count;
            if (cell.kind == Cell::Kind::Integer) {
                realSum += double(cell.integer);
                if (!approximate && !overflow &&
                    __builtin_add_overflow(integerSum, cell.integer, &integerSum))
                    approximate = overflow = true;
            } else {
                double v = cell.real;
                if (cell.kind != Cell::Kind::Real)
                    v = leadingNumber(cell.text);
                realSum += v;
                approximate = true;
            }
        });
        if (count == 0)
            return QVariant();
        if (approximate && !exactRealSums)
            throw Unsupported{};
        if (item.function == Item::Function::Avg)
            return QVariant(realSum / double(count));
        if (overflow)
            throw EngineError(u"integer overflow"_s);
        return approximate ? QVariant(realSum) : QVariant(qlonglong(integerSum));
    }

    // A text read as a number the way the engine does when it must: its leading number,
    // 0 when there is none.
    static double leadingNumber(const QString &text) {
        const QString t = text.trimmed();
        qsizetype end = 0;
        while (end < t.size() && ((t[end] >= u'0' && t[end] <= u'9') || t[end] == u'.' ||
                                  ((t[end] == u'-' || t[end] == u'+') && end == 0)))
            ++end;
        bool ok = false;
        const double d = t.left(end).toDouble(&ok);
        return ok ? d : 0.0;
    }

    QStringList evaluate(const QString &statement, const QStringList &aliases) {
        load();
        Parser parser{*this, tokenize(statement)};
        const QList<Item> items = parser.items();
        const Bits cases = parser.where();
        QStringList values;
        for (const QString &alias : aliases) {
            const Item *item = nullptr;
            for (const Item &i : items) {
                if (i.alias.compare(alias, Qt::CaseInsensitive) == 0) {
                    item = &i;
                    break;
                }
            }
            if (!item)
                throw EngineError(u"項目 "_s + alias + u" がありません。"_s);
            values << Formats::plainText(aggregate(*item, cases));
        }
        return values;
    }
};

MemoryFigures::MemoryFigures(Database &db, Query &temp, const QString &fiscalYear)
    : d(std::make_unique<Impl>(db, temp, fiscalYear)) {}

MemoryFigures::~MemoryFigures() = default;

QStringList MemoryFigures::read(const QString &statement, const QStringList &aliases) {
    try {
        return d->evaluate(statement, aliases);
    } catch (const Unsupported &) {
        ++d->engineStatements;
        return d->engine.read(statement, aliases);
    }
}

int MemoryFigures::engineStatements() const {
    return d->engineStatements;
}

int MemoryFigures::caseReads() const {
    return d->caseReads;
}
