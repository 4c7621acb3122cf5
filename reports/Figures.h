#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class Database;
class Query;

// Where the figures of a report run come from. Every figure of every form is defined by
// its counting statement (a count A, a sum B, an average C over the cases its WHERE clause
// names), built exactly as the office's forms have always built it.
class FigureSource {
public:
    virtual ~FigureSource() = default;
    // The named results of one statement as text: "" for a null (a sum over no case), a
    // count as its digits. Throws EngineError as the engine would for that statement.
    virtual QStringList read(const QString &statement, const QStringList &aliases) = 0;
};

// Sends each statement to the engine through ADOQuery_Temp, one after another: the way the
// forms are defined, kept as the reference that the fast path is checked against.
class EngineFigures : public FigureSource {
public:
    explicit EngineFigures(Query &temp)
        : m_temp(temp) {}
    QStringList read(const QString &statement, const QStringList &aliases) override;

private:
    Query &m_temp;
};

// Answers the statements from the fiscal year's cases read once. The statement text is
// evaluated as the engine evaluates it: the same comparisons (a NULL matches nothing, a
// text compares greater than any number, texts compare exactly, a column's type affinity
// applies to the value it is compared with), Count of the values that are not NULL, Sum
// exact over whole numbers, Avg as the engine adds up, in the order of registration. The
// cases are read column by column as statements first need them, with the year condition
// the statements themselves carry, so a file that lacks a column fails at the same
// statement as on the engine.
//
// A statement outside the forms' shape (no year condition, another table, an OR) goes to
// the engine instead, and so does a sum of fractional values when the engine adds them up
// in a way this class does not reproduce (SQLite 3.43 and later). engineStatements() counts
// them; the forms leave it at zero on the engines this program is built with.
class MemoryFigures : public FigureSource {
public:
    // fiscalYear: the year whose cases are read (the text the statements carry, "2011").
    MemoryFigures(Database &db, Query &temp, const QString &fiscalYear);
    ~MemoryFigures() override;
    QStringList read(const QString &statement, const QStringList &aliases) override;

    // Statements handed to the engine because this class does not compute them itself.
    int engineStatements() const;
    // Statements the engine received so far to read the cases (one per column used).
    int caseReads() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
