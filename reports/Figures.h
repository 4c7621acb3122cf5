#pragma once

#include "Counting.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>
#include <variant>

class Database;
class Query;

// One result of a counting statement, owned by the program: a count or a sum of yen as a
// whole number, a sum of scores exactly in ten-thousandths, an average as the exact quotient
// of its sum and count. The per-statement path gives the engine's floating-point figures
// instead (Real), which the fast path is compared with.
class FigureValue {
public:
    enum class Kind : quint8 { Null, Whole, Decimal, Ratio, Real };

    FigureValue() = default;
    static FigureValue whole(qint64 n);
    static FigureValue decimal(qint64 tenThousandths);
    // sum / count, the sum in ten-thousandths; count > 0.
    static FigureValue ratio(qint64 tenThousandths, qint64 count);
    static FigureValue real(double value);

    Kind kind() const { return m_kind; }
    bool isNull() const { return m_kind == Kind::Null; }
    // The whole number of a count or a yen sum (0 for no value); throws EngineError when the
    // figure has a fraction.
    qint64 whole() const;
    // The nearest double (0 for no value).
    double toDouble() const;
    // The figure's plain text as a table stores it: "" for no value, digits, an exact decimal
    // without trailing zeros, or the shortest text of the nearest double.
    QString text() const;
    // What the engine is given to store: a whole number, a double, or null.
    QVariant bound() const;
    // The figure with one of the office's masks ("0.0"), rounded half away from zero; an
    // exact figure is rounded exactly.
    QString format(const QString &mask) const;

private:
    Kind m_kind = Kind::Null;
    qint64 m_units = 0; // Whole: the number; Decimal and Ratio: ten-thousandths
    qint64 m_count = 1; // Ratio: the divisor
    double m_real = 0;
};
Q_DECLARE_METATYPE(FigureValue)

// The figures of one statement, in the order of its select list.
class StatementFigures {
public:
    StatementFigures(const Counting::Statement &statement, QList<FigureValue> values);
    // The figure under that alias; throws EngineError for an alias the statement lacks.
    const FigureValue &at(const QString &alias) const;

private:
    Counting::Select m_select;
    QList<FigureValue> m_values;
};

// A score as stored, exact in ten-thousandths: a whole number, or a real whose shortest
// decimal text has at most four decimals; otherwise what is wrong with it ("数値ではありま
// せん。"), to be said with the case it belongs to.
std::variant<qint64, QString> scoreUnits(const QVariant &stored);

// A run's refusal of a case's value: "ID 12 の評定合計（70.12345）は…", what is wrong with it,
// and that the case must be mended before the run.
QString caseValueRefusal(qint64 id, const QString &column, const QVariant &value,
                         const QString &what);

// Where the figures of a report run come from. Every figure of every form is defined by its
// counting statement (a count, a sum, an average over the cases its conditions name).
class FigureSource {
public:
    virtual ~FigureSource() = default;
    // The figures of one statement, in the order of its select list. Throws EngineError.
    virtual QList<FigureValue> read(const Counting::Statement &statement) = 0;
    // Statements the source sent to the engine to read the cases (none for the engine's own
    // figures).
    virtual int caseReads() const { return 0; }
};

// Sends each statement to the engine through ADOQuery_Temp, one after another: the way the
// forms are defined, kept as the reference that the fast path is checked against.
class EngineFigures : public FigureSource {
public:
    explicit EngineFigures(Query &temp)
        : m_temp(temp) {}
    QList<FigureValue> read(const Counting::Statement &statement) override;

private:
    Query &m_temp;
};

// Computes every statement from the fiscal year's cases, read once from the engine as typed
// records; no counting statement ever reaches the engine. A condition holds when its column's
// value equals (or is among, or compares with) the operand exactly; an empty value (NULL)
// matches nothing; Count counts the values that are there, Sum adds them up exactly and Avg
// is the exact quotient. A column is checked when a statement first uses it: a value that is
// not of the column's type (a text among amounts, a fraction of a yen, a score with more than
// four decimals) stops the run with a message naming the case, and so does a sum beyond 64
// bits, naming the form and the figure.
class MemoryFigures : public FigureSource {
public:
    // fiscalYear: the year whose cases are read ("2011"); formName names the form in the
    // message of an overflowing sum.
    MemoryFigures(Database &db, const QString &fiscalYear, const QString &formName = QString());
    ~MemoryFigures() override;
    QList<FigureValue> read(const Counting::Statement &statement) override;
    int caseReads() const override;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
