/*
 * Gives each Jet column type the name Access uses for it, and prints a currency amount (a signed
 * count of ten-thousandths) with exactly four decimals.
 */
#include "LegacySource.h"

using namespace Qt::Literals::StringLiterals;

QString jetTypeName(JetType type) {
    switch (type) {
    case JetType::Boolean:
        return u"Boolean"_s;
    case JetType::Byte:
        return u"Byte"_s;
    case JetType::Integer:
        return u"Integer"_s;
    case JetType::Long:
        return u"Long Integer"_s;
    case JetType::Currency:
        return u"Currency"_s;
    case JetType::Single:
        return u"Single"_s;
    case JetType::Double:
        return u"Double"_s;
    case JetType::DateTime:
        return u"DateTime"_s;
    case JetType::Binary:
        return u"Binary"_s;
    case JetType::Text:
        return u"Text"_s;
    case JetType::Ole:
        return u"OLE"_s;
    case JetType::Memo:
        return u"Memo"_s;
    case JetType::ReplicationId:
        return u"Replication ID"_s;
    case JetType::Numeric:
        return u"Numeric"_s;
    case JetType::Other:
        break;
    }
    // Reached for JetType::Other and for any value outside the enum, since the switch has no
    // default.
    return u"Other"_s;
}

QString JetCurrency::toString() const {
    const bool negative = tenThousandths < 0;
    // Through the unsigned magnitude, so that the most negative amount prints too.
    const quint64 magnitude = negative ? 0 - quint64(tenThousandths) : quint64(tenThousandths);
    // The integer part is the magnitude divided by 10000, and the remainder is padded to four
    // digits: -5000 gives "-0.5000", 123456789 gives "12345.6789", and 5 gives "0.0005".
    return (negative ? u"-"_s : QString()) + QString::number(magnitude / 10000) + u'.' +
           u"%1"_s.arg(magnitude % 10000, 4, 10, QLatin1Char('0'));
}
