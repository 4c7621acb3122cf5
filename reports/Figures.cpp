#include "Figures.h"

#include "Database.h"
#include "EngineError.h"
#include "Formats.h"

#include <QHash>
#include <QVarLengthArray>

#include <bit>
#include <cmath>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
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
// The statement's words, as views into the statement text.

struct Token {
    enum class Kind : std::uint8_t { End, Word, Number, String, Punct };
    Kind kind = Kind::End;
    bool escaped = false; // a string holding a doubled quote
    QStringView text;     // a word without brackets, a string without its quotes
};

// Thrown for a statement outside the shape this evaluator knows; it then goes to the engine.
struct Unsupported {};

bool isWordChar(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') ||
           u == u'_' || u >= 0x80;
}

void tokenize(QStringView s, std::vector<Token> &tokens) {
    tokens.clear();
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
            const qsizetype start = ++i;
            for (;;) {
                if (i >= n)
                    throw Unsupported{};
                if (s[i] == u'\'') {
                    if (i + 1 < n && s[i + 1] == u'\'') {
                        t.escaped = true;
                        i += 2;
                        continue;
                    }
                    break;
                }
                ++i;
            }
            t.text = s.mid(start, i - start);
            ++i;
        } else if (c == u'[' || c == u'"') {
            const QChar close = c == u'[' ? u']' : u'"';
            const qsizetype end = s.indexOf(close, i + 1);
            if (end < 0)
                throw Unsupported{};
            t.kind = Token::Kind::Word;
            t.text = s.mid(i + 1, end - i - 1);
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
            if (!digits && points > 0)
                throw Unsupported{};
            t.kind = digits && points <= 1 ? Token::Kind::Number : Token::Kind::Word;
            t.text = s.mid(i, j - i);
            i = j;
        } else {
            t.kind = Token::Kind::Punct;
            const QStringView two = s.mid(i, 2);
            if (two == u"<=" || two == u">=" || two == u"<>" || two == u"!=" || two == u"==") {
                t.text = two;
                i += 2;
            } else if (c == u'(' || c == u')' || c == u',' || c == u'=' || c == u'<' || c == u'>') {
                t.text = s.mid(i, 1);
                ++i;
            } else {
                throw Unsupported{};
            }
        }
        tokens.push_back(t);
    }
    tokens.push_back(Token{});
}

bool isKeyword(const Token &t, QLatin1StringView word) {
    return t.kind == Token::Kind::Word && t.text.compare(word, Qt::CaseInsensitive) == 0;
}

bool isPunct(const Token &t, char16_t c) {
    return t.kind == Token::Kind::Punct && t.text.size() == 1 && t.text[0] == c;
}

std::optional<Op> opOf(const Token &t) {
    if (t.kind != Token::Kind::Punct)
        return std::nullopt;
    if (t.text == u"=" || t.text == u"==")
        return Op::Eq;
    if (t.text == u"<>" || t.text == u"!=")
        return Op::Ne;
    if (t.text == u"<")
        return Op::Lt;
    if (t.text == u"<=")
        return Op::Le;
    if (t.text == u">")
        return Op::Gt;
    if (t.text == u">=")
        return Op::Ge;
    return std::nullopt;
}

// The value a literal token stands for.
Cell literalCell(const Token &t) {
    Cell c;
    if (t.kind == Token::Kind::String) {
        c.kind = Cell::Kind::Text;
        c.text = t.text.toString();
        if (t.escaped)
            c.text.replace(u"''"_s, u"'"_s);
        return c;
    }
    bool ok = false;
    const qint64 i = t.text.toLongLong(&ok);
    if (ok) {
        c.kind = Cell::Kind::Integer;
        c.integer = i;
    } else {
        c.kind = Cell::Kind::Real;
        c.real = t.text.toDouble();
    }
    return c;
}

// A text read as a number the way the engine does when it must add it up: its leading
// number, 0 when there is none.
double leadingNumber(const QString &text) {
    const QString t = text.trimmed();
    qsizetype end = 0;
    while (end < t.size() && ((t[end] >= u'0' && t[end] <= u'9') || t[end] == u'.' ||
                              ((t[end] == u'-' || t[end] == u'+') && end == 0)))
        ++end;
    bool ok = false;
    const double d = t.left(end).toDouble(&ok);
    return ok ? d : 0.0;
}

// Looks texts up by view, without making a string of them first.
struct ViewHash {
    using is_transparent = void;
    std::size_t operator()(std::u16string_view v) const noexcept {
        return std::hash<std::u16string_view>{}(v);
    }
};

} // namespace

// ---------------------------------------------------------------------------------------

struct MemoryFigures::Impl {
    Database &db;
    EngineFigures engine;
    QString fiscalYear;
    qint64 year = 0;
    bool yearIsNumber = false;

    bool loaded = false;
    int rowCount = -1;
    bool exactRealSums = true;
    QHash<QString, Affinity> affinities; // by column name, upper-cased

    // One column of the year's cases, in the order of registration, with the sets of cases
    // that its comparisons gave so far.
    struct ColumnData {
        QString name;
        Affinity affinity = Affinity::Blob;
        std::vector<Cell> cells;
        Bits notNull;
        // The values as the sums take them (numeric affinity applied): kind 0 null,
        // 1 whole number, 2 fraction, 3 a text counted by its leading number.
        std::vector<std::uint8_t> sumKind;
        std::vector<qint64> wholes;
        std::vector<double> fractions;
        // The comparisons worked out so far: by operator and literal kind, the literal's text
        // (as written, quotes doubled) → index into atoms.
        std::unordered_map<std::u16string, int, ViewHash, std::equal_to<>> comparisons[6][5];
    };
    // Deques: the conditions of a statement point into them while new ones are added.
    std::deque<ColumnData> columns;
    std::deque<Bits> atoms;

    // Reused from statement to statement.
    std::vector<Token> tokens;
    std::vector<const Bits *> conjuncts;
    Bits cases;

    int engineStatements = 0;
    int caseReads = 0;

    Impl(Database &d, Query &temp, const QString &fy)
        : db(d)
        , engine(temp)
        , fiscalYear(fy) {
        bool ok = false;
        year = fy.toLongLong(&ok);
        yearIsNumber = ok && fy == QString::number(year);
    }

    // The first statement reads the ledger's column types; the engine's own version
    // decides how fractional sums are added.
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
        // From 3.43 on, the engine adds fractional values with a compensated sum.
        exactRealSums = parts.value(0).toInt() == 3 && parts.value(1).toInt() < 43;
        loaded = true;
        // The columns the forms compare and add up, all in one read; a column the file
        // lacks is left to the statement that needs it, which then fails as on the engine.
        QStringList present;
        for (const QString &name :
             {u"年度"_s, u"合格月"_s, u"職種区分"_s, u"工事区分"_s, u"検査区分"_s, u"契約区分"_s,
              u"検査員"_s, u"担当課"_s, u"請負金額"_s, u"評定合計"_s}) {
            if (affinities.contains(name.toUpper()))
                present << name;
        }
        if (!present.isEmpty())
            readColumns(present);
    }

    // The column of that name, read on first use.
    ColumnData &column(QStringView name) {
        for (ColumnData &c : columns) {
            if (c.name.compare(name, Qt::CaseInsensitive) == 0)
                return c;
        }
        readColumns({name.toString()});
        return columns.back();
    }

    // Reads columns of the year's cases in one statement, in the order of registration.
    void readColumns(const QStringList &names) {
        ++caseReads;
        QStringList selected;
        for (const QString &name : names)
            selected << u'[' + name + u']';
        const Database::Rows rows =
            db.select(u"SELECT "_s + selected.join(u", "_s) +
                      u" FROM 10工事検査台帳 WHERE (年度="_s + fiscalYear + u") ORDER BY rowid"_s);
        const int n = int(rows.rows.size());
        if (rowCount < 0)
            rowCount = n;
        else if (rowCount != n)
            throw EngineError(u"台帳の読み込み中に件数が変わりました。"_s);
        for (int c = 0; c < names.size(); ++c) {
            ColumnData data;
            data.name = names.at(c);
            data.affinity = affinities.value(data.name.toUpper(), Affinity::Blob);
            data.cells.reserve(n);
            data.notNull.assign((n + 63) / 64, 0);
            for (int i = 0; i < n; ++i) {
                data.cells.push_back(cellOf(rows.rows[i].at(c)));
                if (data.cells.back().kind != Cell::Kind::Null)
                    data.notNull[i / 64] |= std::uint64_t(1) << (i % 64);
            }
            columns.push_back(std::move(data));
        }
    }

    // The values of a column as the sums take them, worked out when first summed.
    void prepareSums(ColumnData &data) {
        if (!data.sumKind.empty() || rowCount == 0)
            return;
        data.sumKind.assign(rowCount, 0);
        data.wholes.assign(rowCount, 0);
        data.fractions.assign(rowCount, 0);
        for (int i = 0; i < rowCount; ++i) {
            const Cell &cell = data.cells[i];
            if (cell.kind == Cell::Kind::Null)
                continue;
            const Cell number = withNumericAffinity(cell);
            if (number.kind == Cell::Kind::Integer) {
                data.sumKind[i] = 1;
                data.wholes[i] = number.integer;
            } else if (number.kind == Cell::Kind::Real) {
                data.sumKind[i] = 2;
                data.fractions[i] = number.real;
            } else {
                data.sumKind[i] = 3;
                data.fractions[i] = leadingNumber(number.text);
            }
        }
    }

    // The cases where `column op literal` holds, by the engine's rules; each comparison is
    // worked out once per run.
    const Bits &comparison(QStringView columnName, Op op, const Token &literal) {
        ColumnData &data = column(columnName);
        auto &known = data.comparisons[int(op)][int(literal.kind)];
        const std::u16string_view text(literal.text.utf16(), std::size_t(literal.text.size()));
        if (auto it = known.find(text); it != known.end())
            return atoms[it->second];
        Cell value = literalCell(literal);
        if (isNumeric(data.affinity))
            value = withNumericAffinity(value);
        else if (data.affinity == Affinity::Text)
            value = withTextAffinity(value);
        Bits bits((rowCount + 63) / 64, 0);
        for (int i = 0; i < rowCount; ++i) {
            const Cell &cell = data.cells[i];
            if (cell.kind != Cell::Kind::Null && holds(op, compareCells(cell, value)))
                bits[i / 64] |= std::uint64_t(1) << (i % 64);
        }
        atoms.push_back(std::move(bits));
        known.emplace(std::u16string(text), int(atoms.size()) - 1);
        return atoms.back();
    }

    // ---- the statement: SELECT f(column) [as] alias, … FROM 10工事検査台帳 WHERE conditions
    // joined by AND, each a column compared with a literal or a column IN a list of literals,
    // parenthesised at will.

    struct Item {
        enum class Function { Count, Sum, Avg } function = Function::Count;
        QStringView column;
        QStringView alias;
    };
    // A parsed term: a condition already added to the conjuncts, or a column or literal still
    // to be compared.
    struct Term {
        enum class Kind { Condition, Column, Literal } kind = Kind::Condition;
        int token = 0;
    };

    std::size_t at = 0;
    bool yearSeen = false;
    QVarLengthArray<Item, 4> items;
    std::vector<Bits> inResults; // the IN conditions of the statement

    const Token &peek() const { return tokens[at]; }
    const Token &take() { return tokens[at++]; }
    void expect(char16_t c) {
        if (!isPunct(take(), c))
            throw Unsupported{};
    }

    void parseItems() {
        if (!isKeyword(take(), "SELECT"_L1))
            throw Unsupported{};
        items.clear();
        for (;;) {
            const Token &f = take();
            Item item;
            if (isKeyword(f, "Count"_L1))
                item.function = Item::Function::Count;
            else if (isKeyword(f, "Sum"_L1))
                item.function = Item::Function::Sum;
            else if (isKeyword(f, "Avg"_L1))
                item.function = Item::Function::Avg;
            else
                throw Unsupported{};
            expect(u'(');
            const Token &c = take();
            if (c.kind != Token::Kind::Word)
                throw Unsupported{};
            item.column = c.text;
            expect(u')');
            if (isKeyword(peek(), "as"_L1))
                ++at;
            const Token &alias = take();
            if (alias.kind != Token::Kind::Word)
                throw Unsupported{};
            item.alias = alias.text;
            items.append(item);
            if (!isPunct(peek(), u','))
                break;
            ++at;
        }
        if (!isKeyword(take(), "FROM"_L1))
            throw Unsupported{};
        const Token &table = take();
        if (table.kind != Token::Kind::Word ||
            table.text.compare(u"10工事検査台帳", Qt::CaseInsensitive) != 0)
            throw Unsupported{};
    }

    void parseWhere() {
        // Without a WHERE the statement covers every case of every year.
        if (!isKeyword(take(), "WHERE"_L1))
            throw Unsupported{};
        const Term t = conjunction();
        if (peek().kind != Token::Kind::End || t.kind != Term::Kind::Condition || !yearSeen)
            throw Unsupported{};
    }

    Term conjunction() {
        Term first = comparison();
        if (!isKeyword(peek(), "AND"_L1))
            return first;
        if (first.kind != Term::Kind::Condition)
            throw Unsupported{};
        while (isKeyword(peek(), "AND"_L1)) {
            ++at;
            if (comparison().kind != Term::Kind::Condition)
                throw Unsupported{};
        }
        return {};
    }

    Term primary() {
        const int index = int(at);
        const Token &t = take();
        switch (t.kind) {
        case Token::Kind::Punct: {
            if (!isPunct(t, u'('))
                throw Unsupported{};
            const Term inner = conjunction();
            expect(u')');
            return inner;
        }
        case Token::Kind::Word:
            for (const char *reserved :
                 {"AND", "OR", "NOT", "IN", "NULL", "IS", "LIKE", "BETWEEN"}) {
                if (isKeyword(t, QLatin1StringView(reserved)))
                    throw Unsupported{};
            }
            return {Term::Kind::Column, index};
        case Token::Kind::Number:
        case Token::Kind::String:
            return {Term::Kind::Literal, index};
        case Token::Kind::End:
            break;
        }
        throw Unsupported{};
    }

    Term comparison() {
        const Term left = primary();
        if (const std::optional<Op> op = opOf(peek())) {
            ++at;
            const Term right = primary();
            if (left.kind == Term::Kind::Column && right.kind == Term::Kind::Literal)
                addCondition(tokens[left.token].text, *op, tokens[right.token]);
            else if (left.kind == Term::Kind::Literal && right.kind == Term::Kind::Column)
                addCondition(tokens[right.token].text, mirrored(*op), tokens[left.token]);
            else
                throw Unsupported{};
            return {};
        }
        if (isKeyword(peek(), "IN"_L1)) {
            ++at;
            if (left.kind != Term::Kind::Column)
                throw Unsupported{};
            const QStringView name = tokens[left.token].text;
            if (name.compare(u"年度", Qt::CaseInsensitive) == 0)
                throw Unsupported{};
            expect(u'(');
            Bits any((rowCountNow() + 63) / 64, 0);
            for (;;) {
                const Term value = primary();
                if (value.kind != Term::Kind::Literal)
                    throw Unsupported{};
                const Bits &one = comparison(name, Op::Eq, tokens[value.token]);
                for (std::size_t w = 0; w < any.size(); ++w)
                    any[w] |= one[w];
                if (!isPunct(peek(), u','))
                    break;
                ++at;
            }
            expect(u')');
            inResults.push_back(std::move(any));
            return {};
        }
        return left;
    }

    void addCondition(QStringView columnName, Op op, const Token &literal) {
        if (columnName.compare(u"年度", Qt::CaseInsensitive) == 0) {
            // Only the cases of the year read are in memory: the statement must ask for
            // exactly that year, which every case held satisfies.
            bool ok = false;
            const qint64 asked = literal.text.toLongLong(&ok);
            if (op != Op::Eq || literal.kind != Token::Kind::Number || !ok || !yearIsNumber ||
                asked != year)
                throw Unsupported{};
            yearSeen = true;
            rowCountNow();
            return;
        }
        conjuncts.push_back(&comparison(columnName, op, literal));
    }

    int rowCountNow() {
        if (rowCount < 0)
            column(u"年度");
        return rowCount;
    }

    // The aggregate of one column over the chosen cases.
    QVariant aggregate(const Item &item) {
        ColumnData &data = column(item.column);
        if (item.function == Item::Function::Count) {
            qint64 n = 0;
            for (std::size_t w = 0; w < cases.size(); ++w)
                n += std::popcount(cases[w] & data.notNull[w]);
            return QVariant(qlonglong(n));
        }
        prepareSums(data);
        // The engine's sum: whole numbers exactly, and beside them every value in a
        // floating-point total added in the order of the cases; as soon as one value is not
        // a whole number the floating-point total is the result.
        qint64 count = 0;
        qint64 wholeSum = 0;
        double realSum = 0;
        bool approximate = false;
        bool overflow = false;
        forEachSet(cases, [&](int i) {
            switch (data.sumKind[i]) {
            case 0:
                return;
            case 1:
                ++count;
                realSum += double(data.wholes[i]);
                if (!approximate && !overflow &&
                    __builtin_add_overflow(wholeSum, data.wholes[i], &wholeSum))
                    approximate = overflow = true;
                return;
            default:
                ++count;
                realSum += data.fractions[i];
                approximate = true;
                return;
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
        return approximate ? QVariant(realSum) : QVariant(qlonglong(wholeSum));
    }

    QStringList evaluate(const QString &statement, const QStringList &aliases) {
        load();
        tokenize(statement, tokens);
        at = 0;
        yearSeen = false;
        conjuncts.clear();
        inResults.clear();
        parseItems();
        parseWhere();
        for (const Bits &b : inResults)
            conjuncts.push_back(&b);
        cases.assign((rowCount + 63) / 64, ~std::uint64_t(0));
        if (rowCount % 64 && !cases.empty())
            cases.back() = (std::uint64_t(1) << (rowCount % 64)) - 1;
        for (const Bits *b : conjuncts) {
            for (std::size_t w = 0; w < cases.size(); ++w)
                cases[w] &= (*b)[w];
        }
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
            values << Formats::plainText(aggregate(*item));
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
