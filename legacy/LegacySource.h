#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

// The column types an Access (Jet) file declares.
enum class JetType {
    Boolean,
    Byte,
    Integer, // 16 bits
    Long,    // 32 bits; AutoNumber keys are Long
    Currency,
    Single,
    Double,
    DateTime,
    Binary,
    Text,
    Ole,
    Memo,
    ReplicationId,
    Numeric,
    Other,
};

// The name Access gives the type ("Long Integer", "Currency", …).
QString jetTypeName(JetType type);

// An Access currency amount exactly as the file keeps it: a count of ten-thousandths.
struct JetCurrency {
    qint64 tenThousandths = 0;
    // Four decimals, as Access and mdb-export write it: "12345.6789", "-0.5000".
    QString toString() const;
    friend bool operator==(const JetCurrency &, const JetCurrency &) = default;
};
Q_DECLARE_METATYPE(JetCurrency)

struct LegacyColumn {
    QString name;
    JetType type;
};

// An old ledger file as the importer reads it: its tables, their columns and their rows.
// A row's values stand in column order; each is null or, by the column's type:
// bool (Boolean); qint64 (Byte, Integer, Long); JetCurrency (Currency); double (Single,
// Double); QDateTime in UTC (DateTime); QString (Text, Memo, and ReplicationId and Numeric
// as their exact texts); QByteArray (Binary, Ole).
class LegacySource {
public:
    virtual ~LegacySource() = default;

    // The file's format as the summary names it, e.g. "Jet 4".
    virtual QString formatName() const = 0;
    // The tables the office made (no system tables), in the file's order.
    virtual QStringList tableNames() = 0;
    // Throws EngineError when the table cannot be read.
    virtual QList<LegacyColumn> columns(const QString &table) = 0;
    // Calls `row` with every row of the table in the file's stored order. Throws
    // EngineError when the table cannot be read.
    virtual void readRows(const QString &table,
                          const std::function<void(const QVariantList &row)> &row) = 0;
    // Lets go of the file before it is renamed; nothing can be read afterwards.
    virtual void release() {}
};
