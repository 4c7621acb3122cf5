#pragma once

#include "LegacySource.h"
#include "Schema.h"

#include <optional>

// Values of an old file as they go into the program's columns.
namespace LegacyValues {

// The value for the column, or the reason it does not fit (a text for the clerk).
struct Converted {
    QVariant value;
    QString problem;
    bool ok() const { return problem.isEmpty(); }
};

// Converts an old file's value (one of the kinds LegacySource yields) to a column type:
// - a null stays null, except for a key, which must have a value;
// - integer columns take integers, currency amounts and floating-point numbers without a
//   fraction, and texts that are whole numbers; a fraction of a yen is refused;
// - real columns take any number and texts that are numbers;
// - text columns take texts unchanged and integers as their digits;
// - anything else (Yes/No, dates, binary data) does not fit.
Converted convert(const QVariant &legacy, Schema::ColumnType type);

// A number of the old file in ten-thousandths, for the sums compared after the copy:
// integers, currency amounts, floating-point numbers (rounded to the fourth decimal) and
// number texts. Nothing for a null or a value that is no number.
std::optional<qint64> tenThousandths(const QVariant &legacy);

// A value as a message quotes it: texts in 「」, currency amounts with four decimals.
QString shown(const QVariant &legacy);

} // namespace LegacyValues
