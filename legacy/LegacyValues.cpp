/*
 * Sorts each value an old file yields into a few kinds, and by that kind converts it for a program
 * column, turns it into ten-thousandths for the sums compared after the copy, or quotes it for a
 * message. convert deals with null first, then picks the integer, real or text path by column
 * type. Each path returns either the value or a refusal whose problem text quotes the value
 * through shown, so a non-empty problem marks the failure. Yes/No values, dates, bytes and other
 * unknown types fall into Kind::Other and fit no column.
 */
#include "LegacyValues.h"

#include "Formats.h"
#include "SqlText.h"

#include <QDateTime>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace LegacyValues {

namespace {

using Schema::ColumnType;

// Null covers both an invalid and a null variant; Other gathers bool, QDateTime, QByteArray and
// every type not listed.
enum class Kind { Null, Integer, Currency, Floating, Text, Other };

// JetCurrency is a registered custom metatype with no fixed QMetaType case, so it can only be
// recognised in the default branch.
Kind kindOf(const QVariant &v) {
    if (!v.isValid() || v.isNull())
        return Kind::Null;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return Kind::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return Kind::Floating;
    case QMetaType::QString:
        return Kind::Text;
    default:
        return v.typeId() == qMetaTypeId<JetCurrency>() ? Kind::Currency : Kind::Other;
    }
}

// What the clerk calls a value that fits no column of the program.
QString otherKindName(const QVariant &v) {
    switch (v.typeId()) {
    case QMetaType::Bool:
        return u"Yes/No"_s;
    case QMetaType::QDateTime:
        return u"日付/時刻"_s;
    case QMetaType::QByteArray:
        return u"バイナリ"_s;
    default:
        // Any other type is named by Qt's own type name.
        return QString::fromLatin1(v.typeName());
    }
}

// Largest magnitude a double carries as an exact integer.
constexpr double ExactLimit = 9007199254740992.0; // 2^53

// A null value with a non-empty problem, so ok() is false.
Converted refused(const QString &problem) {
    return {QVariant(), problem};
}

Converted toInteger(const QVariant &v) {
    switch (kindOf(v)) {
    case Kind::Integer:
        return {QVariant(v.toLongLong()), {}};
    case Kind::Currency: {
        const qint64 units = v.value<JetCurrency>().tenThousandths;
        // Only whole yen fit: 12340000 ten-thousandths become 1234, while 12345 (1.2345 yen) is
        // refused.
        if (units % 10000 != 0)
            return refused(u"1円未満の端数があります（"_s + shown(v) + u"）"_s);
        return {QVariant(units / 10000), {}};
    }
    case Kind::Floating: {
        const double d = v.toDouble();
        // Refuses NaN, infinity, any fraction, and magnitudes above 2^53, where doubles no longer
        // hold every integer exactly: 3.0 gives 3, 3.5 is refused.
        if (!std::isfinite(d) || d != std::trunc(d) || std::fabs(d) > ExactLimit)
            return refused(u"整数ではありません（"_s + shown(v) + u"）"_s);
        return {QVariant(qint64(d)), {}};
    }
    case Kind::Text: {
        bool ok = false;
        const qint64 n = SqlText::trimBlanks(v.toString()).toLongLong(&ok);
        // Both the SqlText check on the raw text and toLongLong on the trimmed text must pass;
        // toLongLong also fails when the number is out of the qint64 range.
        if (!SqlText::isWholeNumber(v.toString()) || !ok)
            return refused(u"数ではありません（"_s + shown(v) + u"）"_s);
        return {QVariant(n), {}};
    }
    default:
        return refused(otherKindName(v) + u" の値は数の列に移せません（"_s + shown(v) + u"）"_s);
    }
}

Converted toReal(const QVariant &v) {
    switch (kindOf(v)) {
    case Kind::Integer:
        return {QVariant(double(v.toLongLong())), {}};
    case Kind::Currency:
        // For example, 12345 ten-thousandths give 1.2345.
        return {QVariant(double(v.value<JetCurrency>().tenThousandths) / 10000.0), {}};
    case Kind::Floating:
        if (!std::isfinite(v.toDouble()))
            return refused(u"数ではありません（"_s + shown(v) + u"）"_s);
        return {QVariant(v.toDouble()), {}};
    case Kind::Text:
        if (const auto d = Formats::parseFloat(v.toString()))
            return {QVariant(*d), {}};
        return refused(u"数ではありません（"_s + shown(v) + u"）"_s);
    default:
        return refused(otherKindName(v) + u" の値は数の列に移せません（"_s + shown(v) + u"）"_s);
    }
}

Converted toText(const QVariant &v) {
    switch (kindOf(v)) {
    case Kind::Text:
        // The text passes through unchanged.
        return {v, {}};
    case Kind::Integer:
        return {QVariant(QString::number(v.toLongLong())), {}};
    case Kind::Currency:
        // Currency and floating values are refused here rather than formatted as digits.
        return refused(u"通貨の値は文字の列に移せません（"_s + shown(v) + u"）"_s);
    case Kind::Floating:
        return refused(u"小数の値は文字の列に移せません（"_s + shown(v) + u"）"_s);
    default:
        return refused(otherKindName(v) + u" の値は文字の列に移せません（"_s + shown(v) + u"）"_s);
    }
}

} // namespace

Converted convert(const QVariant &legacy, ColumnType type) {
    const bool key = type == ColumnType::Key || type == ColumnType::FixedKey;
    if (kindOf(legacy) == Kind::Null)
        return key ? refused(u"ID がありません"_s) : Converted{};
    switch (type) {
    case ColumnType::Key:
    case ColumnType::FixedKey:
    case ColumnType::Integer:
        return toInteger(legacy);
    case ColumnType::Real:
        return toReal(legacy);
    case ColumnType::Text:
        // Text leaves the switch and goes on to toText below.
        break;
    }
    return toText(legacy);
}

std::optional<qint64> tenThousandths(const QVariant &legacy) {
    switch (kindOf(legacy)) {
    case Kind::Integer:
        return legacy.toLongLong() * 10000;
    case Kind::Currency:
        return legacy.value<JetCurrency>().tenThousandths;
    case Kind::Floating: {
        const double scaled = legacy.toDouble() * 10000.0;
        if (!std::isfinite(scaled) || std::fabs(scaled) > ExactLimit)
            return std::nullopt;
        return std::llround(scaled);
    }
    case Kind::Text:
        if (const auto fixed = Formats::Fixed::parse(legacy.toString()))
            return fixed->units;
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

QString shown(const QVariant &legacy) {
    switch (kindOf(legacy)) {
    case Kind::Null:
        return u"NULL"_s;
    case Kind::Currency:
        return legacy.value<JetCurrency>().toString();
    case Kind::Floating:
        // The shortest form that reads back as the same double, so 0.1 prints as "0.1".
        return QString::number(legacy.toDouble(), 'g', QLocale::FloatingPointShortest);
    case Kind::Text:
        return u"「"_s + legacy.toString() + u"」"_s;
    case Kind::Integer:
        return QString::number(legacy.toLongLong());
    case Kind::Other:
        break;
    }
    // Kind::Other values are quoted by their actual type: bool as Yes/No, a date to the second,
    // and bytes only by their count, such as "12 バイト".
    switch (legacy.typeId()) {
    case QMetaType::Bool:
        return legacy.toBool() ? u"Yes"_s : u"No"_s;
    case QMetaType::QDateTime:
        return legacy.toDateTime().toString(u"yyyy-MM-dd hh:mm:ss"_s);
    case QMetaType::QByteArray:
        return u"%1 バイト"_s.arg(legacy.toByteArray().size());
    default:
        return legacy.toString();
    }
}

} // namespace LegacyValues
